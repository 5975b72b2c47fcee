/*
 * Softens images by replacing each channel byte with a triangle-weighted mean of its neighbours,
 * and recolours or captures the pixels around that step. A snapshot is clipped, painted at a
 * reduced or enlarged scale and then blurred in place. The blur runs the same line routine twice
 * over one buffer, so the second direction works on the first one's result. Its division is a
 * multiply and shift, read from tables built on first use.
 */
#include "ImageFilters.h"

#include <vector>

namespace StackBlurTables
{
    namespace
    {
        struct Tables
        {
            std::array<int, maxRadius + 1> multiplier {};
            std::array<int, maxRadius + 1> shift {};

            Tables()
            {
                for (int r = 0; r <= maxRadius; ++r)
                {
                    const auto divisor = (juce::int64) (r + 1) * (r + 1);
                    int s = 0;
                    // Radius 2 divides by 9: shift 11 gives 228, so the loop goes on to 12 and
                    // 456. Rounding up keeps a flat 255 at 255, and a multiplier above 256 keeps
                    // the excess too small to reach 256.
                    while ((((juce::int64) 1 << s) + divisor - 1) / divisor <= 256)
                        ++s;
                    shift[(size_t) r] = s;
                    multiplier[(size_t) r] = (int) ((((juce::int64) 1 << s) + divisor - 1) / divisor);
                }
            }
        };

        const Tables& tables()
        {
            static const Tables t;
            return t;
        }
    } // namespace

    const std::array<int, maxRadius + 1>& multipliers() { return tables().multiplier; }
    const std::array<int, maxRadius + 1>& shifts() { return tables().shift; }
} // namespace StackBlurTables

namespace
{
    /** One pass of the blur along `count` lines of `length` pixels. */
    void blurLines (juce::uint8* data, int channels, int count, int length, int lineStride, int pixelStride, int radius)
    {
        // 64-bit because at radius 254 a white window sums to 16581375, and times 259 that exceeds
        // a signed int.
        const auto multiplier = (juce::int64) StackBlurTables::multipliers()[(size_t) radius];
        const auto shift = StackBlurTables::shifts()[(size_t) radius];
        const int window = 2 * radius + 1;
        const int last = length - 1;
        const int radiusPlus1 = radius + 1;
        // Total of the weights 1 to radius + 1, the half of the window up to and including the
        // centre, which starts out filled with the edge pixel.
        const auto sumFactor = (juce::int64) radiusPlus1 * (radiusPlus1 + 1) / 2;

        // A ring of original values, needed because the line is overwritten while later outputs
        // still depend on them. Both loops below refill it for each line and channel.
        std::vector<juce::uint8> stack ((size_t) (window * channels));

        for (int line = 0; line < count; ++line)
        {
            auto* p = data + line * lineStride;
            const auto at = [p, pixelStride] (int i) { return p + i * pixelStride; };

            for (int c = 0; c < channels; ++c)
            {
                juce::int64 sum = 0, inSum = 0, outSum = 0;
                const auto first = at (0)[c];

                outSum = radiusPlus1 * (juce::int64) first;
                sum = sumFactor * first;
                for (int i = 0; i < radiusPlus1; ++i)
                    stack[(size_t) (i * channels + c)] = first;

                for (int i = 1; i <= radius; ++i)
                {
                    const auto v = at (juce::jmin (i, last))[c];
                    stack[(size_t) ((i + radius) * channels + c)] = v;
                    sum += (juce::int64) v * (radiusPlus1 - i);
                    inSum += v;
                }

                // stackStart is the oldest entry (it leaves the window next); the entry
                // radius + 1 places on moves from the incoming to the outgoing half.
                int stackStart = 0;

                for (int x = 0; x < length; ++x)
                {
                    at (x)[c] = (juce::uint8) ((sum * multiplier) >> shift);

                    // With radius 1 and pixels 10, 20, 30, sum goes from 50 to 30 here, then inSum
                    // becomes 50 and sum 80, which is 10 + 2 * 20 + 30.
                    sum -= outSum;
                    const auto leaving = stack[(size_t) (stackStart * channels + c)];
                    outSum -= leaving;

                    // Reads ahead of the write position; only at the last pixel is the value
                    // already blurred, and no output follows it.
                    const auto incoming = at (juce::jmin (x + radiusPlus1, last))[c];
                    stack[(size_t) (stackStart * channels + c)] = incoming;
                    inSum += incoming;
                    sum += inSum;

                    const auto centre = (stackStart + radiusPlus1) % window;
                    const auto moving = stack[(size_t) (centre * channels + c)];
                    outSum += moving;
                    inSum -= moving;

                    stackStart = (stackStart + 1) % window;
                }
            }
        }
    }
} // namespace

void stackBlurImage (juce::Image& image, int radius)
{
    if (radius < 1 || ! image.isValid())
        return;

    radius = juce::jmin (radius, StackBlurTables::maxRadius);

    const juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::readWrite);
    const auto channels = bitmap.pixelStride;

    blurLines (bitmap.data, channels, bitmap.height, bitmap.width, bitmap.lineStride, bitmap.pixelStride, radius);
    // Swapping the strides turns columns into lines.
    blurLines (bitmap.data, channels, bitmap.width, bitmap.height, bitmap.pixelStride, bitmap.lineStride, radius);
}

void scaleImageSaturation (juce::Image& image, float factor)
{
    if (! image.isValid())
        return;

    juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::readWrite);
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
        {
            const auto colour = bitmap.getPixelColour (x, y);
            bitmap.setPixelColour (x, y, colour.withSaturation (juce::jlimit (0.0f, 1.0f, colour.getSaturation() * factor)));
        }
}

juce::Image createBlurredSnapshot (juce::Component* component, juce::Rectangle<int>& area, int radius, float scale)
{
    if (component == nullptr || area.isEmpty() || scale <= 0.0f)
        return {};

    // The caller's area is changed even if an empty image is returned below.
    area = area.getIntersection (component->getLocalBounds());
    if (area.isEmpty())
        return {};

    if (juce::roundToInt ((float) area.getWidth() * scale) <= 0 || juce::roundToInt ((float) area.getHeight() * scale) <= 0)
        return {};

    auto image = component->createComponentSnapshot (area, true, scale);
    if (! image.isValid())
        return {};

    // Scaling the radius keeps the blur's extent in component units: 20 at scale 0.5 becomes 10.
    stackBlurImage (image, juce::jmax (1, juce::roundToInt ((float) radius * scale)));
    return image;
}
