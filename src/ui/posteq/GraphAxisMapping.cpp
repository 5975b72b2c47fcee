/*
 * Computes axis positions, grid steps, wheel responses and label texts from plain arguments,
 * keeping no state. Horizontal placement is a chain: frequencyPosition turns hertz into a
 * logarithmic fraction, kneePositionForWarp says where 1 kHz should land, and warpedLogPosition
 * bends the fraction through that point. The wheel functions return clamped values for the caller
 * to keep and pass in next time.
 */
#include "GraphAxisMapping.h"

#include "ui/graphs/HermiteInterpolate.h"

#include <cmath>

namespace GraphAxis
{
namespace
{
    constexpr float kneeAtNoWarp = 0.35f;
    constexpr float kneeTravel = 0.34f;
    constexpr float kneeLimitLow = 0.05f;
    constexpr float kneeLimitHigh = 0.95f;
    constexpr float zoomPerWheelUnit = 0.1f;
    constexpr float warpPerWheelUnit = 0.25f;
    constexpr float pixelsPerGridLine = 16.0f;
    constexpr float stepCandidates[] = { 0.5f, 1.0f, 2.0f, 5.0f, 10.0f, 20.0f, 50.0f };

    constexpr int warpZoneInset = 5;
    constexpr int warpZoneWidth = 100;
    constexpr int warpZoneHeight = 20;
    constexpr int warpZoneBottomGap = 25;
} // namespace

float kneePositionForWarp (float warp) noexcept
{
    // A warp of -1 gives 0.69; a warp of 1 would give 0.01, so the lower limit holds it at 0.05.
    return juce::jlimit (kneeLimitLow, kneeLimitHigh, kneeAtNoWarp - kneeTravel * warp);
}

float warpedLogPosition (float t, float kneeIn, float kneeOut) noexcept
{
    if (kneeIn <= 0.0f || kneeIn >= 1.0f)
        return t;

    // Example for 20 to 20000 Hz without warp: 1 kHz moves from 0.566 to 0.35, so the chord slopes
    // are about 0.62 and 1.50 and the knee slope about 0.88.
    const auto slope1 = kneeOut / kneeIn;
    const auto slope2 = (1.0f - kneeOut) / (1.0f - kneeIn);
    // The harmonic mean of the two chord slopes keeps both pieces monotonic through the knee.
    const auto kneeSlope = slope1 > 0.0f && slope2 > 0.0f ? 2.0f * slope1 * slope2 / (slope1 + slope2) : 1.0f;

    if (t <= kneeIn)
        return hermiteInterpolate (t / kneeIn, 0.0f, kneeOut, slope1, kneeSlope, kneeIn);

    return hermiteInterpolate ((t - kneeIn) / (1.0f - kneeIn), kneeOut, 1.0f, kneeSlope, slope2, 1.0f - kneeIn);
}

float frequencyPosition (float frequency, float axisMinimum, float axisMaximum, float warp) noexcept
{
    // The negated test also catches NaN before any logarithm is taken.
    if (!(frequency > 0.0f) || !std::isfinite (frequency))
        return 0.0f;

    const auto low = juce::jmax (axisMinimum, lowestFrequency);
    const auto high = juce::jmax (axisMaximum, low + 0.1f);
    const auto l = std::log10 (low);
    const auto m = std::log10 (high);
    const auto o = std::log10 (juce::jlimit (low, high, frequency));
    // If 1 kHz is not strictly inside the axis, the knee is clamped onto one end, the test below
    // fails and the axis stays plainly logarithmic.
    const auto k = std::log10 (juce::jlimit (low, high, kneeFrequency));

    float t = 0.0f;
    if (l < k && k < m)
        t = warpedLogPosition ((o - l) / (m - l), (k - l) / (m - l), kneePositionForWarp (warp));
    else if (m > l)
        t = (o - l) / (m - l);

    if (!std::isfinite (t) || t < 0.0f)
        return 0.0f;
    return juce::jmin (t, 1.0f);
}

float chooseGridStep (float range, bool exact, float plotHeight) noexcept
{
    float step;
    if (exact && range <= 20.0f)
        step = range <= 5.0f ? 0.5f : (range <= 10.0f ? 1.0f : 2.0f);
    else
        step = range <= 40.0f ? 2.0f : (range <= 80.0f ? 5.0f : 10.0f);

    if (!(plotHeight > 0.0f) || !(range > 0.0f))
        return step;

    // Example: a range of 12 starts at step 2. A plot 80 px high allows 5 lines; 12 / 2 = 6 is too
    // many, 12 / 5 = 2.4 fits, so the step becomes 5. If nothing fits, it ends at 50.
    const auto lines = juce::jmax (std::floor (plotHeight / pixelsPerGridLine), 2.0f);
    for (const auto candidate : stepCandidates)
    {
        if (candidate < step)
            continue;
        step = candidate;
        if (lines >= range / candidate)
            return step;
    }
    return step;
}

float zoomedSpan (float span, float wheelDeltaY) noexcept
{
    // With the exponential, equal and opposite wheel steps cancel out unless a limit cuts in. A
    // span of 12 and a delta of 1 give about 10.9.
    return juce::jlimit (minimumSpan, maximumSpan, span * std::exp (-zoomPerWheelUnit * wheelDeltaY));
}

float warpAfterWheel (float warp, float wheelDeltaY) noexcept
{
    return juce::jlimit (-1.0f, 1.0f, warp - wheelDeltaY * warpPerWheelUnit);
}

juce::String frequencyLabel (float frequency)
{
    if (frequency < 1000.0f)
        return juce::String ((int) frequency);

    const auto k = frequency / 1000.0f;
    if (std::abs (k - std::round (k)) < 0.001f)
        return juce::String ((int) std::round (k)) + "k";
    return juce::String (k, 1) + "k";
}

juce::String levelLabel (float value, float step, const juce::String& unit)
{
    value += 0.0f; // no "-0.0" for a line that lands on zero from below
    const auto number = step < 1.0f ? juce::String (value, 1) : juce::String ((int) value);
    return number + " " + unit;
}

juce::Rectangle<float> plotBoundsFor (int width, int height, float axisStripWidth, float marginTop, float marginBottom, float marginRight) noexcept
{
    const auto w = (float) width;
    const auto h = (float) height;
    const auto x = juce::jmin (w, axisStripWidth);
    const auto y = juce::jmin (h, marginTop);
    // Each margin takes at most what is left, so the size stops at 0: width 60, strip 50 and right
    // margin 20 leave 0, not -10.
    return { x, y, w - x - juce::jmin (w - x, marginRight), h - y - juce::jmin (h - y, marginBottom) };
}

juce::Rectangle<int> warpZoneFor (float axisStripWidth, int height) noexcept
{
    return { (int) (axisStripWidth - (float) warpZoneInset), height - warpZoneBottomGap, warpZoneWidth, warpZoneHeight };
}
} // namespace GraphAxis
