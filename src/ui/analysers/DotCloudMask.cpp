/*
 * Gathers dots into a single-channel image in physical pixels and paints that image once in a
 * colour. A frame calls begin(), then addDot() for its dots, then fill(). The range dirtyTop to
 * dirtyBottom holds the rows the dots have touched; fill() paints only those rows and the next
 * begin() clears only those.
 */
#include "DotCloudMask.h"

#include <algorithm>
#include <cmath>

void DotCloudMask::begin (int width, int height, float scale, float diameter)
{
    const auto s = scale > 0.0f ? scale : 1.0f;
    // Rounded up, so a fractional scale still covers the last partial pixel: 101 units at 1.5 make
    // 152 pixels.
    const auto w = juce::jmax (1, (int) std::ceil ((float) width * s));
    const auto h = juce::jmax (1, (int) std::ceil ((float) height * s));
    const auto d = juce::jmax (0.0f, diameter * s);

    if (!mask.isValid() || w != maskWidth || h != maskHeight)
    {
        // A software image, so its pixels stay where they are for as long as it lives.
        mask = juce::Image (juce::Image::SingleChannel, w, h, true, juce::SoftwareImageType());
        maskWidth = w;
        maskHeight = h;
        empty = true;
    }
    else if (!empty)
    {
        // The band still describes the previous cloud here, so this must come before dirtyTop and
        // dirtyBottom are reset below.
        mask.clear ({ 0, dirtyTop, maskWidth, dirtyBottom - dirtyTop });
        empty = true;
    }

    physicalScale = s;
    // Stamps depend on the physical diameter alone, so a mere resize keeps them.
    if (!juce::exactlyEqual (d, physicalDiameter) || stamps.empty())
    {
        physicalDiameter = d;
        makeStamps();
    }
    // An inverted band means no rows yet; the jmin and jmax in addDot() then grow it from the
    // first dot.
    dirtyTop = maskHeight;
    dirtyBottom = 0;
}

void DotCloudMask::makeStamps()
{
    // Each stamp is the renderer's own fill of the dot at that sub-pixel position, so a dot looks
    // exactly as the ellipse it stands for, however the renderer shapes such a small ellipse.
    stampSize = (int) std::ceil (physicalDiameter) + 2;
    // The two spare pixels leave room for the sub-pixel shift, at most 15/16, and the soft edge. A
    // diameter of 2.5 gives stamps of 5 x 5 and 16 x 16 of them, 6400 bytes.
    stamps.assign ((size_t) (phases * phases * stampSize * stampSize), 0);
    juce::Image stampImage (juce::Image::SingleChannel, stampSize, stampSize, true, juce::SoftwareImageType());

    for (int py = 0; py < phases; ++py)
        for (int px = 0; px < phases; ++px)
        {
            stampImage.clear (stampImage.getBounds());
            {
                juce::Graphics g (stampImage);
                juce::Path dot;
                dot.addEllipse ((float) px / (float) phases, (float) py / (float) phases, physicalDiameter, physicalDiameter);
                g.setColour (juce::Colours::white);
                g.fillPath (dot);
            }
            auto* stamp = stamps.data() + (size_t) ((py * phases + px) * stampSize * stampSize);
            const juce::Image::BitmapData data (stampImage, juce::Image::BitmapData::readOnly);
            for (int j = 0; j < stampSize; ++j)
                for (int i = 0; i < stampSize; ++i)
                    stamp[j * stampSize + i] = *data.getPixelPointer (i, j);
        }
}

void DotCloudMask::addDot (float x, float y) noexcept
{
    if (!mask.isValid() || stampSize <= 0 || !std::isfinite (x) || !std::isfinite (y))
        return;

    const auto place = [] (float edge, int& whole, int& phase)
    {
        const auto floorEdge = std::floor (edge);
        // Splits an edge into a whole pixel and a sixteenth. 7.98 gives 15.68, rounded to 16,
        // which is no valid phase, so it becomes pixel 8 with phase 0.
        phase = (int) std::lround ((edge - floorEdge) * (float) phases);
        whole = (int) floorEdge;
        if (phase == phases)
        {
            phase = 0;
            ++whole;
        }
    };

    const auto r = physicalDiameter / 2.0f;
    const auto left = x * physicalScale - r;
    const auto top = y * physicalScale - r;
    // Comes before the conversion to int in place(), so a dot far outside never reaches a cast it
    // would overflow.
    if (left >= (float) maskWidth || top >= (float) maskHeight || left + physicalDiameter < 0.0f || top + physicalDiameter < 0.0f)
        return;

    int ox = 0, oy = 0, phaseX = 0, phaseY = 0;
    place (left, ox, phaseX);
    place (top, oy, phaseY);

    const auto* stamp = stamps.data() + (size_t) ((phaseY * phases + phaseX) * stampSize * stampSize);
    // The part of the stamp that lies on the mask: with ox = -2 the first two columns are skipped.
    const auto i0 = juce::jmax (0, -ox), i1 = juce::jmin (stampSize, maskWidth - ox);
    const auto j0 = juce::jmax (0, -oy), j1 = juce::jmin (stampSize, maskHeight - oy);
    if (i0 >= i1 || j0 >= j1)
        return;

    juce::Image::BitmapData data (mask, ox + i0, oy + j0, i1 - i0, j1 - j0, juce::Image::BitmapData::readWrite);
    for (int j = j0; j < j1; ++j)
    {
        auto* line = data.getLinePointer (j - j0);
        const auto* row = stamp + j * stampSize;
        for (int i = i0; i < i1; ++i)
        {
            const auto a = (unsigned) line[(i - i0) * data.pixelStride];
            const auto b = (unsigned) row[i];
            // The union of two partial coverages: a + b - ab.
            line[(i - i0) * data.pixelStride] = (std::uint8_t) (a + b - (a * b + 127u) / 255u);
        }
    }

    empty = false;
    dirtyTop = juce::jmin (dirtyTop, oy + j0);
    dirtyBottom = juce::jmax (dirtyBottom, oy + j1);
}

void DotCloudMask::fill (juce::Graphics& g, juce::Colour colour) const
{
    if (empty || !mask.isValid())
        return;

    juce::Graphics::ScopedSaveState saved (g);
    // The mask is in physical pixels, so the component scale is undone to put one mask pixel on
    // one screen pixel.
    if (!juce::exactlyEqual (physicalScale, 1.0f))
        g.addTransform (juce::AffineTransform::scale (1.0f / physicalScale));
    g.reduceClipRegion (0, dirtyTop, maskWidth, dirtyBottom - dirtyTop);
    g.setColour (colour);
    // The last argument makes the image act as a stencil for the current colour.
    g.drawImageAt (mask, 0, 0, true);
}

std::uint8_t DotCloudMask::coverageAt (int physicalX, int physicalY) const
{
    if (!mask.isValid() || physicalX < 0 || physicalY < 0 || physicalX >= maskWidth || physicalY >= maskHeight)
        return 0;
    return (std::uint8_t) mask.getPixelAt (physicalX, physicalY).getAlpha();
}
