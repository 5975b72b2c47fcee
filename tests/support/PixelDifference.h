#pragma once

// How many pixels two pictures differ in; pictures of different sizes count more than the first
// one has.

#include <juce_graphics/juce_graphics.h>

namespace PixelDifference
{
inline int differingPixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return a.getWidth() * a.getHeight() + 1;
    int n = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return n;
}
} // namespace PixelDifference
