#pragma once

// Geometry of the graph selector bar: how many rows the graph buttons need at a width, how high
// the bar wants to be, where the chevron goes and where each button of a row goes. Pure functions
// of sizes and counts, so the numbers are testable without a display. Any thread.

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace GraphSelectorBarLayout
{
inline constexpr int sideInset = 8;
inline constexpr int verticalInset = 6;
inline constexpr int rowHeight = 30;
inline constexpr int gap = 8;
inline constexpr int minButtonWidth = 54;
inline constexpr int maxButtonWidth = 120;
inline constexpr int chevronSize = 24;
/** The chevron and the gap before it. */
inline constexpr int chevronRoom = chevronSize + gap;
/** The height of a bar that has no buttons. */
inline constexpr int emptyBarHeight = 42;

struct RowLayout
{
    int rows = 1;
    /** The buttons need more than one row (the chevron is shown). */
    bool overflow = false;

    bool operator== (const RowLayout&) const = default;
};

/** The rows numButtons need at a bar width; on overflow the chevron's room is taken off first. */
RowLayout computeRowLayout (int numButtons, int width) noexcept;

/** 12 + 30 r + 8 (r - 1) for the rows shown (one when collapsed with overflow); 42 without buttons. */
int preferredHeight (int numButtons, int width, bool collapsed) noexcept;

/** Where the chevron goes and the room left for the buttons in a bar of width x height. */
struct BarGeometry
{
    RowLayout rowLayout;
    /** Empty when the chevron is hidden. */
    juce::Rectangle<int> chevron;
    juce::Rectangle<int> buttonArea;
};

BarGeometry computeBarGeometry (int numButtons, int width, int height) noexcept;

/** The bounds of k buttons centred in one row (widths 54..120, gaps of 8). Empty when k, the width
    or the height is 0. */
std::vector<juce::Rectangle<int>> layoutButtonRow (juce::Rectangle<int> row, int k);

/** The bounds of numButtons buttons over the given number of rows, ceil (n / rows) per row. */
std::vector<juce::Rectangle<int>> layoutButtonRows (juce::Rectangle<int> area, int numButtons, int rows);

/** The one row a collapsed bar shows its k buttons in: at most 30 high, centred vertically. */
juce::Rectangle<int> collapsedRowBounds (juce::Rectangle<int> area) noexcept;

/** Whether a button of this width shows the compact label instead of a full one this wide. */
bool useCompactLabel (int buttonWidth, int fullLabelWidth) noexcept;
} // namespace GraphSelectorBarLayout
