/*
 * Turns the panel's drag, lock and divider gestures into edits of a GraphLayout, using the last
 * GraphLayoutSolution as the source of pixel sizes. The solution is read but not changed, so the
 * caller has to solve again before an edit shows. Weights are written in pixels here, which lets a
 * gesture move space between tiles by plain addition. For dividers, beginDividerDrag comes first:
 * it returns the state that each later dragDivider call measures from.
 */
#include "ui/graphs/GraphPanelEdits.h"

#include <algorithm>

namespace GraphPanelEdits
{
namespace
{
    // The result points into layout.graphs, so it must be looked up again after a call that may
    // rebuild that list.
    GraphLayout::Graph* findLayoutEntry (GraphLayout& layout, GraphKind kind)
    {
        for (auto& graph : layout.graphs)
            if (graph.kind == kind)
                return &graph;
        return nullptr;
    }

    const GraphTilePlacement* findPlacement (const GraphLayoutSolution& solution, GraphKind kind)
    {
        for (const auto& tile : solution.tiles)
            if (tile.kind == kind)
                return &tile;
        return nullptr;
    }

    /** A tile's extent along its region's stacking axis. */
    int extentAlong (const GraphTilePlacement& tile, bool vertical) noexcept { return vertical ? tile.height : tile.width; }

    // The floor of 1 keeps the weight positive even for a tile squeezed to 0 px.
    float pixelWeight (int px) noexcept { return (float) std::max (1, px); }

    // Half-open on both axes: with x0 = 0 and w = 100, x = 99 is inside and x = 100 is not. A
    // point on the edge shared by two adjoining tiles therefore hits just one of them.
    bool containsPoint (int x0, int y0, int w, int h, juce::Point<int> p) noexcept
    {
        return x0 <= p.x && p.x < x0 + w && y0 <= p.y && p.y < y0 + h;
    }
} // namespace

bool isRegionVertical (const GraphLayoutSolution& solution, GraphRegion region)
{
    // A region that the solution's macro does not define reads as stacked.
    const auto* definition = getLayoutMacroDefinition (solution.macro).findRegion (region);
    if (definition == nullptr)
        return true;

    switch (definition->orientation)
    {
        case RegionOrientation::sideBySide:
            return false;
        case RegionOrientation::automatic: // decided by the solver; its tiles read as stacked
        case RegionOrientation::vertical:
        default:
            return true;
    }
}

std::vector<GraphKind> placedKindsInRegion (const GraphLayoutSolution& solution, GraphRegion region)
{
    std::vector<GraphKind> kinds;
    for (const auto& tile : solution.tiles)
        if (tile.region == region)
            kinds.push_back (tile.kind);
    return kinds;
}

// Reads the target's region, order and index, not its valid flag, so computeDropTarget can call it
// to work that flag out.
bool canDropAt (const GraphLayout& layout, const GraphLayoutSolution& solution, juce::Rectangle<int> content, GraphKind kind, const GraphDropTarget& target)
{
    const auto* definition = getLayoutMacroDefinition (solution.macro).findRegion (target.region);
    if (definition == nullptr)
        return false;
    const auto mode = getGraphSizeSpec (kind).sizingMode;
    if (std::find (definition->accepts.begin(), definition->accepts.end(), mode) == definition->accepts.end())
        return false;

    // The move is tried on a copy and solved with the macro now on screen, so the real layout
    // stays untouched and the answer holds for the current arrangement, not for another one the
    // solver might pick.
    auto trial = layout;
    moveGraphInLayout (trial, kind, target.region, target.order, target.index);
    const auto trialSolution = solveLayoutForMacro (trial, solution.macro, content, SolveOptions (SolveOptions::relaxed));
    return std::find (trialSolution.unplaced.begin(), trialSolution.unplaced.end(), kind) == trialSolution.unplaced.end();
}

// Tiles are tested before edge zones, so a zone counts only where no other tile lies under the
// point. A target returned early keeps valid = false.
GraphDropTarget computeDropTarget (const GraphLayout& layout, const GraphLayoutSolution& solution, juce::Rectangle<int> content, GraphKind kind, juce::Point<int> point)
{
    GraphDropTarget target;
    const auto x0 = content.getX(), y0 = content.getY(), w = content.getWidth(), h = content.getHeight();
    if (w <= 0 || h <= 0 || !containsPoint (x0, y0, w, h, point))
        return target;

    for (const auto& tile : solution.tiles)
    {
        // The dragged tile is passed over, so hovering over its own place falls through to the
        // edge zones.
        if (tile.kind == kind || !containsPoint (tile.x, tile.y, tile.width, tile.height, point))
            continue;

        target.region = tile.region;
        // The order still includes the dragged kind when it comes from this region, and index
        // counts it too.
        target.order = placedKindsInRegion (solution, tile.region);
        const auto vertical = isRegionVertical (solution, tile.region);

        int hovered = 0;
        for (int i = 0; i < (int) target.order.size(); ++i)
            if (target.order[(size_t) i] == tile.kind)
                hovered = i;

        // The midpoint belongs to the first half: for a stacked tile at y = 100 and 50 high, y =
        // 125 inserts before it and y = 126 after it. With hovered = 1 that gives index 1 or 2.
        const auto before = vertical ? point.y <= tile.y + tile.height / 2 : point.x <= tile.x + tile.width / 2;
        target.index = before ? hovered : hovered + 1;
        // Centres the marker on the edge: an edge at y = 100 gives a marker from 97 to 103.
        const auto half = dropIndicatorThickness / 2;
        if (vertical)
            target.indicator = { tile.x, (before ? tile.y : tile.y + tile.height) - half, tile.width, dropIndicatorThickness };
        else
            target.indicator = { (before ? tile.x : tile.x + tile.width) - half, tile.y, dropIndicatorThickness, tile.height };
        // Has to come last, since the check reads the region, order and index set above. The
        // marker stays set even when the drop is refused.
        target.valid = canDropAt (layout, solution, content, kind, target);
        return target;
    }

    const auto& macro = getLayoutMacroDefinition (solution.macro);
    if (macro.regions.size() < 2)
        return target;

    // An eighth of the area, but at least 24 px: 800 px wide gives a zone of 100, 100 px wide
    // gives 24 instead of 12. Zones can overlap, and the test order right, bottom, left decides:
    // the bottom right corner means the column.
    const auto m = std::max (minimumEdgeZone, w / 8);
    const auto t = std::max (minimumEdgeZone, h / 8);
    if (point.x >= x0 + w - m)
    {
        target.indicator = { x0 + w - std::min (w, m), y0, std::min (w, m), h };
        target.region = GraphRegion::column;
    }
    else if (point.y >= y0 + h - t)
    {
        target.indicator = { x0, y0 + h - std::min (h, t), w, std::min (h, t) };
        target.region = GraphRegion::bands;
    }
    else if (point.x < x0 + m)
    {
        target.indicator = { x0, y0, std::min (w, m), h };
        target.region = GraphRegion::hero;
    }
    else
    {
        return target;
    }

    if (macro.findRegion (target.region) == nullptr)
        return target;
    target.order = placedKindsInRegion (solution, target.region);
    // An edge drop appends after the region's last tile.
    target.index = (int) target.order.size();
    target.valid = canDropAt (layout, solution, content, kind, target);
    return target;
}

// A lock request for a kind that the solution did not place falls through to the unlock at the
// end.
void setGraphLocked (GraphLayout& layout, const GraphLayoutSolution& solution, GraphKind kind, bool lock)
{
    const auto* placement = findPlacement (solution, kind);
    auto* entry = findLayoutEntry (layout, kind);
    if (entry == nullptr)
        return;

    if (lock && placement != nullptr)
    {
        const auto region = placement->region;
        const auto vertical = isRegionVertical (solution, region);
        const auto size = extentAlong (*placement, vertical);
        // The neighbours' weights become their pixel sizes, the same unit as the locked graph's
        // weight below. Left in their old unit, they would change their share against it.
        for (const auto& tile : solution.tiles)
            if (tile.region == region && tile.kind != kind)
                if (auto* other = findLayoutEntry (layout, tile.kind))
                    other->weight = std::max (0.01f, pixelWeight (extentAlong (tile, vertical)));

        collectLayoutDividers (layout, solution);
        // Fetched again because collectLayoutDividers takes the layout and the earlier pointer may
        // no longer hold.
        entry = findLayoutEntry (layout, kind);
        entry->userPlaced = true;
        entry->locked = true;
        entry->region = region;
        // The size along the stacking axis: a tile 240 px high in a stacked region gets lockedPx
        // 240 and weight 240.
        entry->lockedPx = std::max (1, size);
        entry->weight = (float) entry->lockedPx;
        return;
    }

    // Unlocking leaves weight, region and userPlaced as they are, so the graph stays where the
    // user put it.
    entry->locked = false;
    entry->lockedPx = 0;
}

DividerDragState beginDividerDrag (GraphLayout& layout, const GraphLayoutSolution& solution, int index)
{
    DividerDragState drag;
    if (index < 0 || index >= (int) solution.dividers.size())
        return drag;

    // A copy, so the range and start position stay those of the press even when the layout is
    // solved again during the drag.
    drag.divider = solution.dividers[(size_t) index];
    drag.active = true;
    if (drag.divider.kind != LayoutDividerKind::tileBoundary)
        return drag;

    // Tiles side by side are resized by width, stacked ones by height.
    const auto vertical = !drag.divider.sideBySide;
    for (const auto& tile : solution.tiles)
    {
        if (tile.region != drag.divider.region)
            continue;
        const auto size = extentAlong (tile, vertical);
        // Every tile of the region is converted, not only the two beside the divider, so that all
        // weights share one unit when dragDivider changes two of them.
        if (auto* entry = findLayoutEntry (layout, tile.kind))
            entry->weight = pixelWeight (size);
        if (tile.kind == drag.divider.firstKind)
            drag.firstStart = size;
        if (tile.kind == drag.divider.secondKind)
            drag.secondStart = size;
    }
    return drag;
}

// The offset counts from the press, not from the last call, so repeated calls do not add up and
// dragging back to 0 restores the starting sizes.
void dragDivider (GraphLayout& layout, const DividerDragState& drag, int offset)
{
    if (!drag.active)
        return;

    const auto& divider = drag.divider;
    const auto clampToRange = [&divider] (int p)
    { return p < divider.minimum ? divider.minimum : std::min (divider.maximum, p); };

    if (divider.kind == LayoutDividerKind::tileBoundary)
    {
        // The pair's total is kept: starts of 200 and 100 with offset 30 give 230 and 70. If the
        // maximum is 220, they give 220 and 80.
        const auto newFirst = clampToRange (drag.firstStart + offset);
        if (auto* first = findLayoutEntry (layout, divider.firstKind))
            first->weight = pixelWeight (newFirst);
        if (auto* second = findLayoutEntry (layout, divider.secondKind))
            second->weight = pixelWeight (drag.firstStart + drag.secondStart - newFirst);
        return;
    }

    // When the sized child is the second one, moving the divider towards it shrinks it, hence the
    // flipped sign: position 300 and offset 20 give 280.
    const auto p = divider.position + (divider.sizedChildIsSecond ? -offset : offset);
    setLayoutDivider (layout, divider.macro, divider.dividerId, clampToRange (p));
}
} // namespace GraphPanelEdits
