/*
 * Computes the rectangles of the panel and of a single tile from plain sizes, without touching a
 * component. Space is handed out in order of importance, each part taking at most what is left, so
 * sizes come out as 0 rather than negative in a panel or tile that is too small. Panel areas are
 * in panel coordinates and tile areas in the tile's own.
 */
#include "ui/graphs/GraphPanelGeometry.h"

namespace GraphPanelGeometry
{
int innerWidth (int panelWidth) noexcept
{
    return juce::jmax (0, panelWidth - 2 * panelInset);
}

// Example: 400 x 300 with a bar of 40 and a picker gives an inner size of 384 x 284, the bar at y
// = 8 and content at y = 60, 232 high. The picker then sits at (18, 268), and the content shrinks
// to 202.
PanelAreas computePanelAreas (int panelWidth, int panelHeight, int barPreferredHeight, bool withPicker) noexcept
{
    const auto w = innerWidth (panelWidth);
    const auto h = juce::jmax (0, panelHeight - 2 * panelInset);
    PanelAreas areas;
    if (barPreferredHeight < 0)
    {
        areas.content = { panelInset, panelInset, w, h };
    }
    else
    {
        // The bar is served first, then the gap, and the tiles get the rest. A bar wanting more
        // than the inner height leaves content of height 0.
        const auto b = juce::jmin (h, barPreferredHeight);
        const auto g = juce::jmin (h - b, barGap);
        areas.bar = { panelInset, panelInset, w, b };
        areas.content = { panelInset, panelInset + b + g, w, h - b - g };
    }

    if (withPicker && hasRoomForPicker (areas.content))
    {
        // Must be read before the strip is removed, because the picker is placed from the bottom
        // of the full area.
        areas.picker = pickerBounds (areas.content);
        areas.content.removeFromBottom (pickerHeight + pickerGap);
    }
    return areas;
}

juce::Rectangle<int> pickerBounds (juce::Rectangle<int> area) noexcept
{
    return { area.getX() + pickerInset, area.getBottom() - pickerHeight, pickerWidth, pickerHeight };
}

bool hasRoomForPicker (juce::Rectangle<int> area) noexcept
{
    return area.getWidth() > pickerMinAreaWidth && area.getHeight() > pickerMinAreaHeight;
}

juce::Rectangle<int> emptyMessageArea (int panelWidth, int panelHeight, int barHeight, bool hasBar) noexcept
{
    const auto h = juce::jmax (0, panelHeight - 2 * panelInset);
    // Uses the bar's current height, where computePanelAreas uses the preferred one. The picker's
    // strip is not subtracted.
    const auto b = hasBar ? juce::jmin (h, juce::jmax (0, barHeight)) : 0;
    const auto g = hasBar ? juce::jmin (h - b, barGap) : 0;
    const auto inset = panelInset + messageInset;
    return { inset, inset + b + g, juce::jmax (0, panelWidth - 2 * inset), juce::jmax (0, h - b - g - 2 * messageInset) };
}

// Example: a tile 200 wide with a 48 px lock button has 188 px of header. The remove button lands
// at x = 168, open at 112 and lock at 60; 54 px are left, of which the title gets 48.
TileGeometry computeTileGeometry (int tileWidth, int tileHeight, int lockWidth, int titleWidth) noexcept
{
    const auto a = juce::jmax (0, tileWidth - 2 * tileInset);
    const auto b = juce::jmax (0, tileHeight - 2 * tileInset);
    const auto c = juce::jmin (b, tileHeaderHeight);
    const auto d = juce::jmin (b - c, tileHeaderGap);

    TileGeometry geometry;
    // Set before the early return, so a tile too low for a header still reports its content area.
    geometry.content = { tileInset, tileInset + c + d, a, b - c - d };
    if (c < tileHeaderHeight)
        return geometry; // a header cut short would cut its buttons' texts

    auto right = tileInset + a;
    auto rest = a;
    auto placing = true;
    const auto take = [&] (int wanted, int gapBefore)
    {
        // A button is shown whole or not at all, and once one is left out so are those after
        // it: they matter less.
        placing = placing && rest >= wanted + gapBefore;
        // The flag is captured by reference and stays false, so a narrower button later in the
        // order cannot slip into room that an earlier one was refused.
        if (!placing)
            return juce::Rectangle<int>();
        right -= wanted + gapBefore;
        rest -= wanted + gapBefore;
        return juce::Rectangle<int> (right, tileInset, wanted, c);
    };
    geometry.removeButton = take (removeButtonWidth, 0);
    geometry.openButton = take (openButtonWidth, tileHeaderGap);
    geometry.lockButton = take (lockWidth, tileHeaderGap);

    const auto titleRoom = rest - juce::jmin (rest, tileInset);
    if (titleRoom > 0 && titleRoom >= titleWidth)
        geometry.title = { tileInset, tileInset, titleRoom, c };
    return geometry;
}

bool isInDragBand (int y) noexcept
{
    // Both ends count: 6 to 29 are exactly the 24 rows of a full header that starts at the tile
    // inset.
    return y >= dragBandTop && y <= dragBandBottom;
}
} // namespace GraphPanelGeometry
