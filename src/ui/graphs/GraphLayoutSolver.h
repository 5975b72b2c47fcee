#pragma once

// Turns a GraphLayout and the pixel rectangle of the graph area into tile rectangles and divider
// bars: picks the arrangement (macro) when the layout is not pinned, the region of each graph, how
// the macro's split tree divides the area and how a region's extent is shared among its tiles.
// Deterministic and stateless; message thread (it touches only its arguments and static tables).

#include "ui/graphs/GraphLayout.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

/** Gap between tiles and between the two sides of a split. */
constexpr int graphLayoutGap = 8;

/** A 16-bit value: low byte forcePlacement (a graph that fits nowhere is still placed in its first
    candidate region, yet counts as unplaced), high byte relaxedRanks (regions accept a mode at any
    rank; also enables the solver's second pass). The graph panel passes 256 or 257. */
struct SolveOptions
{
    std::uint8_t forcePlacement = 0;
    std::uint8_t relaxedRanks = 0;

    constexpr SolveOptions() = default;
    constexpr SolveOptions (std::uint16_t bits) noexcept
        : forcePlacement ((std::uint8_t) (bits & 0xff))
        , relaxedRanks ((std::uint8_t) (bits >> 8))
    {
    }

    constexpr std::uint16_t getBits() const noexcept { return (std::uint16_t) (forcePlacement | (relaxedRanks << 8)); }

    static constexpr std::uint16_t relaxed = 256;
    static constexpr std::uint16_t relaxedAndForced = 257;
};

struct GraphTilePlacement
{
    GraphKind kind = GraphKind::mobile;
    GraphRegion region = GraphRegion::hero;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    /** Below the kind's minimum tile width or height. */
    bool tooSmall = false;

    juce::Rectangle<int> getBounds() const noexcept { return { x, y, width, height }; }
};

enum class LayoutDividerKind : int
{
    split = 0,       // between the two children of a split of the macro's tree
    tileBoundary = 1 // between two tiles of a region
};

struct LayoutDividerPlacement
{
    LayoutDividerKind kind = LayoutDividerKind::split;
    /** The bar is vertical and moves along x. */
    bool sideBySide = false;
    /** The gap between the two sides. */
    juce::Rectangle<int> bar;
    LayoutMacro macro = LayoutMacro::heroColumnBands;
    LayoutDividerId dividerId = LayoutDividerId::columnWidth;
    bool sizedChildIsSecond = false;
    GraphRegion region = GraphRegion::hero;
    /** The tiles before and after a tile boundary; mobile (none) for splits. */
    GraphKind firstKind = GraphKind::mobile;
    GraphKind secondKind = GraphKind::mobile;
    /** The sized child's extent (split) or the first tile's extent (tile boundary). */
    int position = 0;
    /** The range the position may be dragged in; equal when the bar is frozen. */
    int minimum = 0;
    int maximum = 0;
};

struct GraphLayoutSolution
{
    LayoutMacro macro = LayoutMacro::heroColumnBands;
    /** Regions in tree order (first child first), tiles of a region in stacking order. */
    std::vector<GraphTilePlacement> tiles;
    /** In layout order: a split before the contents of its children. */
    std::vector<LayoutDividerPlacement> dividers;
    /** Graphs that did not fit, in processing order (forced ones too). */
    std::vector<GraphKind> unplaced;
    /** Graphs placed in a region at a non-preferred rank. */
    int penalty = 0;
};

/** Tries the candidate macros (the pinned one, else the automatic order), strict ranks first, and
    returns the first solution that places every graph, else the one with the fewest unplaced
    graphs, then the smallest penalty (the earlier on a tie). */
GraphLayoutSolution solveGraphLayout (const GraphLayout& layout, juce::Rectangle<int> area, SolveOptions options);

/** The solution for one macro. */
GraphLayoutSolution solveLayoutForMacro (const GraphLayout& layout, LayoutMacro macro, juce::Rectangle<int> area, SolveOptions options);

/** Stores the position of every movable split divider of the solution into the layout. */
void collectLayoutDividers (GraphLayout& layout, const GraphLayoutSolution& solution);

/** One extent per tile sharing `available` pixels along a region's stacking axis: locked tiles get
    their locked extent, the others share the rest by weight with `floor` as the smallest tile.
    When even the demands do not fit, every tile is scaled down in proportion. lockedExtents holds
    0 for tiles that are not locked. */
std::vector<int> distributeRegionExtent (int available, int floor, const std::vector<float>& weights, const std::vector<int>& lockedExtents);
