/*
 * Converts between fractional range indices and scale bottoms in dB by interpolating in
 * rangeTable, and turns wheel movements into index steps by scaling the span in dB and converting
 * back. InteractionZone only forwards hover and wheel events, each through a callback that may be
 * unset.
 */
#include "WaveformYAxis.h"

#include <cmath>

namespace WaveformYAxis
{
float indexToDb (float index) noexcept
{
    const auto x = juce::jlimit (0.0f, (float) (rangeCount - 1), index);
    const auto i = juce::jmin ((int) std::floor (x), rangeCount - 1);
    const auto j = juce::jmin (i + 1, rangeCount - 1);
    return rangeTable[i] + (rangeTable[j] - rangeTable[i]) * (x - (float) i);
}

float dbToIndex (float db) noexcept
{
    if (db >= rangeTable[0])
        return 0.0f;
    if (db <= rangeTable[rangeCount - 1])
        return (float) (rangeCount - 1);

    // The table falls from entry to entry, so the first pair that encloses the level is the right
    // one: -18 dB lies between -16 (index 2) and -20, giving 2 + 2 / 4 = 2.5.
    for (int i = 0; i < rangeCount - 1; ++i)
        if (rangeTable[i] >= db && db >= rangeTable[i + 1])
            return (float) i + (rangeTable[i] - db) / (rangeTable[i] - rangeTable[i + 1]);

    return (float) (rangeCount - 1); // not reached: the table covers -8..-60
}

float indexAfterWheel (float currentIndex, float deltaY) noexcept
{
    // From index 2 the span is 18 dB; deltaY = 1 shrinks it to about 16.29, so the bottom is
    // -14.29 dB and the index about 1.57.
    const auto span = juce::jlimit (minSpanDb, maxSpanDb, (topDb - indexToDb (currentIndex)) * std::exp (-0.1f * deltaY));
    return juce::jlimit (0.0f, (float) (rangeCount - 1), dbToIndex (topDb - span));
}

InteractionZone::InteractionZone()
{
    setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
}

InteractionZone::~InteractionZone() = default;

void InteractionZone::mouseEnter (const juce::MouseEvent&)
{
    if (onHoverChanged)
        onHoverChanged (true);
}

void InteractionZone::mouseExit (const juce::MouseEvent&)
{
    if (onHoverChanged)
        onHoverChanged (false);
}

void InteractionZone::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (onWheel)
        onWheel (wheel);
}
} // namespace WaveformYAxis
