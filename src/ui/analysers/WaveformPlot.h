#pragma once

// The geometry of the waveform view's picture, as pure maths: the plot inside the card, the level
// scale from +2 dB at the top to the chosen bottom, the 2-dB label steps, the reduction of a long
// history slice to at most one point per pixel and where a trace's points go. Any thread.

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace WaveformPlot
{
inline constexpr int left = 65; // the y-axis strip with the dB labels
inline constexpr int top = 40;  // header buttons and toolbar
inline constexpr int right = 10;
inline constexpr int bottom = 30;
inline constexpr int minWidth = 76; // below these only the card is drawn
inline constexpr int minHeight = 71;
inline constexpr float topDb = 2.0f;
inline constexpr float labelStepDb = 2.0f;

/** (65, 40, w - 75, h - 70). */
juce::Rectangle<int> plotBounds (int w, int h) noexcept;

/** min(min(w, h) / 2, 15) of a rectangle. */
float cornerRadius (juce::Rectangle<float> r) noexcept;

/** The y of a level on a plot h - 70 high: 40 at +2 dB, h - 30 at the scale bottom. */
float dbToY (float db, int componentHeight, float floorDb) noexcept;

/** The labelled (and gridded) levels: +2, 0, -2 ... down to the bottom, every 2 dB. */
std::vector<int> labelLevels (float floorDb);

/** The label of a level: "2 dB", "0 dB", "-2 dB" ... */
juce::String labelText (int db);

/** A series reduced to at most pixels values: each the largest (or smallest) of its share of
    the series; the series itself when it already fits; leftovers join the last share. */
void decimateMax (const std::vector<float>& series, int pixels, std::vector<float>& out);
void decimateMin (const std::vector<float>& series, int pixels, std::vector<float>& out);

/** The points of a reduced trace across the plot: x = 65 + j pw / m (m the number of values, or 1
    for a single value), y = dbToY of the value. */
void tracePoints (const std::vector<float>& values, int componentWidth, int componentHeight, float floorDb, std::vector<juce::Point<float>>& out);
} // namespace WaveformPlot
