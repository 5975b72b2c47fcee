#pragma once

// Draws one frame of a hero background on any graphics context: the themed base colour, the
// artwork along the bottom of a 3508 x 2481 design canvas stretched over the target (mirrored on
// request), two soft elliptical glows and a faint logo-mark watermark. Stateless; any thread.

#include "HeroBackgroundStyle.h"

#include <juce_graphics/juce_graphics.h>

namespace HeroBackground
{
struct Renderer
{
    /** One frame over the area; nothing for an area without width or height. */
    static void draw (juce::Graphics& g, juce::Rectangle<float> area, const Style& style, const juce::Image& artwork);

    /** One soft glow filling rect, centred on centre with radii rx and ry (design units). */
    static void drawGlow (juce::Graphics& g, juce::Rectangle<float> rect, juce::Point<float> centre, float rx, float ry, const Style& style);

    /** Halves the image (integer halves, high quality) while pixelsPerArtworkPixel is below 0.5
        and the image is wider than 64 and taller than 16, doubling it each time. */
    static juce::Image shrinkForScale (const juce::Image& artwork, float& pixelsPerArtworkPixel);

    /** The logo mark: the largest path of the embedded logo artwork, even-odd, built once
        (thread-safe); empty when the artwork has none. */
    static const juce::Path& getLogoMarkPath();

    /** The largest path (by bounding-box area; the first of equal ones) of an SVG document's
        path elements, parsed with a 512 x 512 viewport. */
    static juce::Path findLargestPath (const juce::XmlElement& svg);
};
} // namespace HeroBackground
