#pragma once

// What the graph panel's gestures do to its layout, as plain functions of the layout, the last
// solution and the content rectangle: where a dragged tile would land, whether it may land there,
// locking a graph's size, and dragging the dividers between regions and tiles. The panel calls
// them and re-lays itself out; tests call them with worked-out numbers. Message thread (they touch
// only their arguments and the solver's static tables).

#include "ui/graphs/GraphLayoutSolver.h"

#include <vector>

/** Where a dragged tile would be dropped. */
struct GraphDropTarget
{
    bool valid = false;
    GraphRegion region = GraphRegion::hero;
    /** The kinds the solution shows in the region, in solution order. */
    std::vector<GraphKind> order;
    /** The insertion position in order. */
    int index = 0;
    /** The drop marker; empty when there is none. */
    juce::Rectangle<int> indicator;
};

/** A divider being dragged. */
struct DividerDragState
{
    LayoutDividerPlacement divider;
    /** The extents of the two tiles beside a tile boundary when the drag began. */
    int firstStart = 0;
    int secondStart = 0;
    bool active = false;
};

namespace GraphPanelEdits
{
/** Thickness of the drop marker drawn on a tile's edge. */
inline constexpr int dropIndicatorThickness = 6;
/** Smallest width or height of an edge drop zone. */
inline constexpr int minimumEdgeZone = 24;

/** Whether a region of the solution's macro stacks its tiles top to bottom. */
bool isRegionVertical (const GraphLayoutSolution& solution, GraphRegion region);

/** The kinds placed in a region, in solution order. */
std::vector<GraphKind> placedKindsInRegion (const GraphLayoutSolution& solution, GraphRegion region);

/** Whether the kind may be dropped at the target: the region exists in the solution's macro and
    accepts the kind's sizing mode, and a trial solve of the moved layout places the kind. */
bool canDropAt (const GraphLayout& layout, const GraphLayoutSolution& solution, juce::Rectangle<int> content, GraphKind kind, const GraphDropTarget& target);

/** The drop target under a point (panel coordinates) while the kind's tile is dragged: next to
    another tile, else an edge zone (right, bottom, left) where the macro has several regions. */
GraphDropTarget computeDropTarget (const GraphLayout& layout, const GraphLayoutSolution& solution, juce::Rectangle<int> content, GraphKind kind, juce::Point<int> point);

/** Locks the kind at its current size (the region's other graphs keep their pixel sizes as
    weights), or unlocks it; a kind without a placement is unlocked. */
void setGraphLocked (GraphLayout& layout, const GraphLayoutSolution& solution, GraphKind kind, bool lock);

/** The drag state for the solution's divider at index (inactive when there is none); a tile
    boundary fixes every tile of its region at its pixel size first. */
DividerDragState beginDividerDrag (GraphLayout& layout, const GraphLayoutSolution& solution, int index);

/** Applies a drag offset (pixels from the press, along the drag axis) to the layout. */
void dragDivider (GraphLayout& layout, const DividerDragState& drag, int offset);
} // namespace GraphPanelEdits
