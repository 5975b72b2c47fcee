#pragma once

// The header row of the spectrum views (the FFT and the spectrogram): the range drop-down and the
// STEREO, L and R buttons from the left, MID and SIDES from the right, and the container's
// settings button at the right edge. Where the row is too narrow for all of them, controls drop
// out whole instead of lying over one another: L and R first, then MID and SIDES, then STEREO,
// then the range drop-down; the settings button stays. A row lower than its controls shows none.
// Pure functions (rectangles in, rectangles out); any thread.

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace AnalyserHeaderRow
{
struct Row
{
    juce::Rectangle<int> rangeBox;
    std::array<juce::Rectangle<int>, 5> channels; // stereo, L, R, mid, sides; empty = left out
};

/** The row as laid out for a wide view, with what does not fit left out: every control kept
    lies clear of the others, right of x 0, left of the settings button and above height. The
    range drop-down ends where STEREO starts when the two would share a pixel or two. */
Row dropWhatDoesNotFit (Row row, int settingsButtonX, int height) noexcept;
} // namespace AnalyserHeaderRow
