/*
 * Builds a tinted copy of an image by reading one alpha per source pixel and writing the colour
 * premultiplied by it, pixel by pixel, into a new ARGB image.
 */
#include "ui/editor/TintImageByAlpha.h"

namespace
{
juce::uint8 tintPremultiply (int alpha, juce::uint8 channel) noexcept
{
    // Opaque pixels keep the colour exactly, as JUCE's own premultiplication does; the rounding
    // formula alone would turn 255 into 254.
    if (alpha >= 255)
        return channel;
    // Divides by 256 instead of 255 with a rounding term. For alpha 128 and channel 255 it gives
    // (32640 + 127) >> 8 = 127, so the result does not exceed the alpha, as premultiplied pixels
    // require.
    return (juce::uint8) ((alpha * channel + 127) >> 8);
}
} // namespace

juce::Image tintImageByAlpha (const juce::Image& source, juce::Colour colour)
{
    if (!source.isValid())
        return {};

    const auto width = source.getWidth();
    const auto height = source.getHeight();
    juce::Image result (juce::Image::ARGB, width, height, true);

    const juce::Image::BitmapData in (source, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData out (result, juce::Image::BitmapData::writeOnly);
    const auto format = source.getFormat();

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            int alpha = 255;
            if (format == juce::Image::ARGB)
                alpha = in.getPixelColour (x, y).getAlpha();
            else if (format == juce::Image::SingleChannel)
                alpha = *in.getPixelPointer (x, y);

            auto* pixel = reinterpret_cast<juce::PixelARGB*> (out.getPixelPointer (x, y));
            if (alpha <= 0)
            {
                // A fully transparent pixel is written as all zeros, since a premultiplied pixel
                // with no alpha can carry no colour.
                pixel->setARGB (0, 0, 0, 0);
                continue;
            }
            pixel->setARGB ((juce::uint8) alpha,
                            tintPremultiply (alpha, colour.getRed()),
                            tintPremultiply (alpha, colour.getGreen()),
                            tintPremultiply (alpha, colour.getBlue()));
        }
    }
    return result;
}
