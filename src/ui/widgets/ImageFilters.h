#pragma once

// Image work of the frosted surfaces: the Stack Blur, a saturation change and a blurred snapshot
// of part of a component. Message thread (the snapshot paints components); the two filters work
// on any image on any thread.

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace StackBlurTables
{
    static constexpr int maxRadius = 254;

    /** Multiplier and shift per radius r such that (sum * multiplier) >> shift divides the
        weighted sum of a window by (r + 1)²: the Stack Blur algorithm's published tables, which
        are the smallest shift giving a multiplier above 256, and that multiplier rounded up. */
    const std::array<int, maxRadius + 1>& multipliers();
    const std::array<int, maxRadius + 1>& shifts();
} // namespace StackBlurTables

/** Stack Blur in place on every 8-bit channel of every pixel: a horizontal pass over all rows,
    then a vertical pass over all columns, repeating edge pixels. Radii below 1 do nothing; radii
    above 254 are taken as 254. */
void stackBlurImage (juce::Image& image, int radius);

/** Multiplies every pixel's HSB saturation by the factor (result clamped to 0..1). */
void scaleImageSaturation (juce::Image& image, float factor);

/** A snapshot of the area of the component (clipped to it, written back) at the given scale,
    blurred with max(1, round(radius × scale)). Null when there is no component, no area, a
    scale of 0 or less, or an area that rounds to no pixel. */
juce::Image createBlurredSnapshot (juce::Component* component, juce::Rectangle<int>& area, int radius, float scale);
