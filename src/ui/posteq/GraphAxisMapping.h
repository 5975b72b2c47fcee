#pragma once

// The filter graph's axis maths as plain functions: where a frequency lies across the plot (a
// logarithmic axis bent so that 1 kHz sits at a chosen point), how far apart the dB grid lines
// are, how the mouse wheel changes the dB span and the bend, the axis label texts and the plot
// rectangle. GridComponent draws and reacts with them; tests call them directly. Any thread.

#include <juce_graphics/juce_graphics.h>

namespace GraphAxis
{
/** Frequencies below this are not shown apart: the axis starts here at the earliest. */
inline constexpr float lowestFrequency = 20.0f;

/** The frequency whose place the warp moves. */
inline constexpr float kneeFrequency = 1000.0f;

/** Limits of the dB span that the wheel zoom reaches. */
inline constexpr float minimumSpan = 4.0f;
inline constexpr float maximumSpan = 200.0f;

/** Where 1 kHz lies, as a fraction of the plot width, for a warp of -1..1: 0.35 at 0, further
    left for positive warps, further right for negative ones, always within 0.05..0.95. */
float kneePositionForWarp (float warp) noexcept;

/** Maps a plain logarithmic position t (0..1) onto a smooth two-piece curve through (0, 0),
    (kneeIn, kneeOut) and (1, 1); t itself when kneeIn is not strictly inside 0..1. */
float warpedLogPosition (float t, float kneeIn, float kneeOut) noexcept;

/** The fraction (0..1) of the plot width at which a frequency lies on an axis from axisMinimum
    to axisMaximum Hz (the axis starting no lower than 20 Hz) with the given warp. Frequencies
    that are not positive or not finite lie at 0; frequencies beyond the axis at its ends. */
float frequencyPosition (float frequency, float axisMinimum, float axisMaximum, float warp) noexcept;

/** The dB distance between grid lines for a range: a base step from the range (finer for exact
    ranges up to 20 dB), then the first of 0.5, 1, 2, 5, 10, 20, 50 not below it that leaves at
    least 16 px per line on a plot of plotHeight pixels (at least two lines). */
float chooseGridStep (float range, bool exact, float plotHeight) noexcept;

/** The dB span after one wheel step on the axis strip: span x e^(-0.1 deltaY), within 4..200. */
float zoomedSpan (float span, float wheelDeltaY) noexcept;

/** The warp after one wheel step in the warp zone: warp - 0.25 deltaY, within -1..1. */
float warpAfterWheel (float warp, float wheelDeltaY) noexcept;

/** A frequency label: whole hertz below 1 kHz ("0", "50"), else kilohertz with a "k", whole
    when it is ("1k", "20k") and with one decimal otherwise ("1.5k"). */
juce::String frequencyLabel (float frequency);

/** A level label: one decimal when the grid step is below 1 dB, else whole, then a space and the
    unit ("-2 dB", "1.5 dB"). */
juce::String levelLabel (float value, float step, const juce::String& unit);

/** The plot rectangle of a W x H grid: the axis strip on the left and the margins taken off, as
    far as the size allows. */
juce::Rectangle<float> plotBoundsFor (int width, int height, float axisStripWidth, float marginTop, float marginBottom, float marginRight) noexcept;

/** The invisible zone under the axis strip whose wheel bends the frequency axis. */
juce::Rectangle<int> warpZoneFor (float axisStripWidth, int height) noexcept;
} // namespace GraphAxis
