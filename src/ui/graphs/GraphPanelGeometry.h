#pragma once

// Geometry of the graph panel and its tiles: the selector bar, the tile area and the arrangement
// picker's strip under it, the room of the empty-panel message and a tile's header buttons.
// Pure functions of sizes, testable without a display. Any thread.

#include <juce_graphics/juce_graphics.h>

namespace GraphPanelGeometry
{
inline constexpr int panelInset = 8;
/** Largest gap between the selector bar and the tiles. */
inline constexpr int barGap = 12;
inline constexpr int pickerWidth = 168;
inline constexpr int pickerHeight = 24;
inline constexpr int pickerInset = 10;
/** Between the tiles and the picker's strip. */
inline constexpr int pickerGap = 6;
/** The picker shows only in an area wider and higher than these. */
inline constexpr int pickerMinAreaWidth = 187;
inline constexpr int pickerMinAreaHeight = 43;
/** The empty message keeps this far inside the tile area. */
inline constexpr int messageInset = 12;

/** The panel's inner width (0 when the panel is 16 px or narrower). */
int innerWidth (int panelWidth) noexcept;

struct PanelAreas
{
    /** Empty without a selector bar. */
    juce::Rectangle<int> bar;
    /** Where the tiles go. */
    juce::Rectangle<int> content;
    /** The arrangement picker, under the tiles; empty without a picker or room for it. */
    juce::Rectangle<int> picker;
};

/** barPreferredHeight: the bar's preferred height at the inner width, or -1 without a bar.
    withPicker: the panel has an arrangement picker; in an area larger than 187 x 43 below the
    bar it gets the bottom-left corner (10 px in, on the area's bottom edge) and the tiles keep
    clear of its strip, so that it never lies over a plot's labels. */
PanelAreas computePanelAreas (int panelWidth, int panelHeight, int barPreferredHeight, bool withPicker = false) noexcept;

/** The picker's place in an area below the bar: bottom left, 10 px in. */
juce::Rectangle<int> pickerBounds (juce::Rectangle<int> area) noexcept;

/** Whether the picker has room in the area below the bar: larger than 187 x 43. */
bool hasRoomForPicker (juce::Rectangle<int> area) noexcept;

/** The room of the empty-panel message: the tile area inset by 12 px on each side, with
    barHeight the bar's current height (0 without a bar). */
juce::Rectangle<int> emptyMessageArea (int panelWidth, int panelHeight, int barHeight, bool hasBar) noexcept;

/** A tile's header row and content. A part that is not shown is empty. */
struct TileGeometry
{
    juce::Rectangle<int> title, lockButton, openButton, removeButton, content;
};

inline constexpr int tileInset = 6;
inline constexpr int tileHeaderHeight = 24;
inline constexpr int tileHeaderGap = 4;
inline constexpr int removeButtonWidth = 26;
inline constexpr int openButtonWidth = 52;
inline constexpr int lockButtonWidth = 48;
/** A press arms a drag only inside this band of the header (tile y coordinates). */
inline constexpr int dragBandTop = 6;
inline constexpr int dragBandBottom = 29;

/** With lockWidth the lock button's width: lockButtonWidth, or more where a language's word for
    "lock" needs it; the title gives up the room. A header without room for everything drops
    parts whole instead of squeezing them: the buttons go from the left (LOCK, then OPEN, then
    "X"), each only when it does not fit, and a header lower than its full height shows none.
    titleWidth is what the title's text needs: the title shows only where it gets that much. */
TileGeometry computeTileGeometry (int tileWidth, int tileHeight, int lockWidth = lockButtonWidth, int titleWidth = 0) noexcept;

/** Whether a press at this tile y coordinate lies on the header's drag band. */
bool isInDragBand (int y) noexcept;
} // namespace GraphPanelGeometry
