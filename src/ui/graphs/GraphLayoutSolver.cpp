/*
 * Turns a graph layout and a pixel rectangle into tile rectangles and the dividers between them.
 * solveGraphLayout tries one arrangement after another through solveLayoutForMacro and keeps the
 * one that leaves out the fewest graphs. For one arrangement a MacroSolver adds the graphs one at
 * a time, testing the minimum size of the whole split tree against the area, and then walks the
 * tree to cut the area into regions and tiles. Placing must be finished before that walk, because
 * empty regions drop their splits and can change the direction of automatic regions.
 * collectLayoutDividers writes the movable split positions back into the layout, where the next
 * solve finds them as stored dividers.
 */
#include "ui/graphs/GraphLayoutSolver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace
{
// Sizes are whole pixels; sums and products are taken in 64 bits so that no layout, however
// large its numbers, can overflow them.
using SolverPx = std::int64_t;

constexpr SolverPx solverGap = graphLayoutGap;
// The two floors limit how far dividers and weights may shrink a tile; whether a graph fits at all
// is decided by the minimum size of its kind. Each floor also serves as the cross size of a region
// stacked the other way, see regionFloor.
constexpr SolverPx verticalTileFloor = 48;
constexpr SolverPx sideBySideTileFloor = 100;

// A zero extent means "free" in natural sizes, but "nothing here" in floor, minimum and preferred
// sizes, so the two families are combined by different rules.
struct SolverSize
{
    SolverPx width = 0;
    SolverPx height = 0;
};

struct SolverBox
{
    SolverPx x = 0, y = 0, width = 0, height = 0;
};

// Saturates instead of wrapping: a coordinate beyond the int range ends up at the nearest limit,
// so an oversized layout keeps its sign and order on the way out.
int solverPxToInt (SolverPx value) noexcept
{
    return (int) std::clamp<SolverPx> (value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

juce::Rectangle<int> solverBoxToRectangle (const SolverBox& box)
{
    return { solverPxToInt (box.x), solverPxToInt (box.y), solverPxToInt (box.width), solverPxToInt (box.height) };
}

/** A weight the solver can divide by: anything but a finite value above 0 counts as 1. */
double usableTileWeight (float weight) noexcept
{
    // An infinite weight would make its own share infinity divided by infinity, and weights that
    // are all zero would leave no total to divide by.
    return std::isfinite (weight) && weight > 0.0f ? (double) weight : 1.0;
}

bool isMeterSizingMode (GraphSizingMode mode) noexcept
{
    return mode == GraphSizingMode::meter || mode == GraphSizingMode::wideMeter;
}

SolverSize minimumSolverTile (GraphKind kind)
{
    const auto size = minimumTileSize (kind);
    return { size.width, size.height };
}

// The default size a split aims for when no divider is stored. An axis without a preferred content
// size falls back to the minimum tile; a meter's width is fixed, so it ignores any preferred
// width.
SolverSize preferredSolverTile (GraphKind kind)
{
    const auto sizes = getGraphSizeSpec (kind);
    const auto minimum = minimumSolverTile (kind);
    SolverSize size;
    if (isMeterSizingMode (sizes.sizingMode))
        size.width = sizes.fixedWidth + graphTileFrameWidth;
    else
        size.width = sizes.preferredContentWidth >= 1 ? sizes.fixedWidth + graphTileFrameWidth + sizes.preferredContentWidth : minimum.width;
    size.height = sizes.preferredContentHeight >= 1 ? sizes.fixedHeight + sizes.preferredContentHeight + graphTileFrameHeight : minimum.height;
    return size;
}

/** The size the plot would like at a given tile width; 0 on an axis where any size will do. */
SolverSize naturalSolverTile (GraphKind kind, SolverPx tileWidth)
{
    const auto sizes = getGraphSizeSpec (kind);
    const auto minimum = minimumSolverTile (kind);
    // Only the part of the tile that scales with the plot counts; a tile narrower than its fixed
    // parts has a content width of 0 rather than a negative one.
    const auto content = std::max<SolverPx> (0, tileWidth - sizes.fixedWidth - graphTileFrameWidth);

    SolverPx plotHeight = 0;
    // Adding 0.5 rounds to the nearest pixel: a content width of 301 at an aspect of 2 gives
    // 150.5, hence a height of 151. The aspect wins when a kind has both rules.
    if (sizes.aspect > 0.0f)
        plotHeight = (SolverPx) ((double) content / sizes.aspect + 0.5);
    else if (sizes.heightPerWidth > 0.0f)
        plotHeight = (SolverPx) ((double) content * sizes.heightPerWidth + 0.5);
    // The maximum also acts as the natural height of a kind that has neither an aspect nor a
    // height factor, since its plot height is still 0 here.
    if (sizes.maxContentHeight > 0 && (plotHeight <= 0 || sizes.maxContentHeight < plotHeight))
        plotHeight = sizes.maxContentHeight;

    SolverSize size;
    size.height = plotHeight > 0 ? std::max (minimum.height, plotHeight + sizes.fixedHeight + graphTileFrameHeight) : 0;
    // Only meters have a width of their own; for other modes the 0 tells regionNatural that the
    // width is free.
    size.width = isMeterSizingMode (sizes.sizingMode) ? minimum.width : 0;
    return size;
}

// Splits an extent, gaps already taken off, among tiles. Locked tiles get their size first, the
// rest is shared by weight, and no free tile falls below the floor unless the demands exceed the
// extent. Both lists must have the same length. With 300 available, a floor of 48 and weights 1, 1
// and 8, the first share of 30 is raised to 48, then the second (28 of the remaining 252), and the
// third tile gets 204.
std::vector<SolverPx> distributeSolverExtent (SolverPx available, SolverPx floor, const std::vector<double>& weights, const std::vector<SolverPx>& lockedExtents)
{
    const auto count = weights.size();
    std::vector<SolverPx> extents (count, 0);
    if (count == 0)
        return extents;

    available = std::max<SolverPx> (available, 0);
    // A locked size below the floor is raised to it; a locked extent of 0 means the tile is free
    // and asks only for the floor.
    const auto demandOf = [&] (size_t i)
    { return lockedExtents[i] > 0 ? std::max (floor, lockedExtents[i]) : floor; };

    SolverPx demand = 0;
    for (size_t i = 0; i < count; ++i)
        demand += demandOf (i);

    // Not even the demands fit: every tile shrinks in proportion, the rounding goes to the last.
    if (available < demand)
    {
        // Demand is above 0 here because it exceeds a non-negative extent, so the division is
        // defined. Three free tiles with a floor of 48 in 100 pixels each get 100 * 48 / 144 = 33,
        // and the last one takes the spare pixel to reach 34.
        SolverPx handedOut = 0;
        for (size_t i = 0; i < count; ++i)
            handedOut += extents[i] = available * demandOf (i) / demand;
        extents.back() += std::max<SolverPx> (0, available - handedOut);
        return extents;
    }

    std::vector<bool> fixed (count, false);
    SolverPx rest = available;
    for (size_t i = 0; i < count; ++i)
    {
        if (lockedExtents[i] > 0)
        {
            // Locked tiles are settled before any sharing, so their weights take no part in the
            // totals below.
            extents[i] = demandOf (i);
            fixed[i] = true;
            rest -= extents[i];
        }
    }

    const auto freeWeight = [&]
    {
        double sum = 0.0;
        for (size_t i = 0; i < count; ++i)
            if (!fixed[i])
                sum += weights[i];
        return sum;
    };
    const auto shareOf = [&] (size_t i, double totalWeight)
    { return totalWeight > 0.0 ? (double) rest * weights[i] / totalWeight : 0.0; };

    // A tile whose share would fall below the floor gets exactly the floor; then start again.
    for (bool fixedOne = true; fixedOne;)
    {
        // Fixing a tile at the floor lowers both the rest and the total weight, so every other
        // share changes and must be computed anew. Each round fixes one tile or ends the loop,
        // which bounds it to one round more than there are tiles.
        fixedOne = false;
        const auto totalWeight = freeWeight();
        for (size_t i = 0; i < count && !fixedOne; ++i)
        {
            if (!fixed[i] && shareOf (i, totalWeight) < (double) floor)
            {
                extents[i] = floor;
                fixed[i] = true;
                rest -= floor;
                fixedOne = true;
            }
        }
    }

    const auto totalWeight = freeWeight();
    std::optional<size_t> lastFree;
    SolverPx handedOut = 0;
    for (size_t i = 0; i < count; ++i)
    {
        if (!fixed[i])
        {
            // Rounding down keeps the sum within the extent; the pixels lost are given to the last
            // free tile below. Three equal weights in 100 pixels get 33 each and the last becomes
            // 34.
            extents[i] = (SolverPx) std::floor (std::min (std::max (shareOf (i, totalWeight), 0.0), (double) std::max<SolverPx> (rest, 0)));
            lastFree = i;
        }
        handedOut += extents[i];
    }

    // The extents must add up to exactly what was available, or the region would end in a hole.
    // When no tile is free, the last one grows beyond its locked size: two tiles locked at 100 in
    // 300 pixels become 100 and 200.
    const auto difference = available - handedOut;
    if (lastFree.has_value())
        extents[*lastFree] += difference;
    else if (difference > 0)
        extents.back() += difference;
    return extents;
}

// A graph together with the region this solve chose, which can differ from the region stored in
// the layout. The weight has already been through usableTileWeight, so it can be divided by.
struct SolverPlacement
{
    GraphKind kind;
    GraphRegion region;
    double weight;
    bool locked;
    int lockedPx;
};

/** One macro's solve: the placements made so far and the sizes and layout of the split tree. */
class MacroSolver
{
public:
    // The layout, definition and result are held by reference and must outlive the solver;
    // penalties, unplaced kinds, tiles and dividers are written straight into the result.
    MacroSolver (const GraphLayout& layoutToSolve, const LayoutMacroDefinition& definitionToUse, const SolverBox& areaToFill, GraphLayoutSolution& result)
        : layout (layoutToSolve)
        , definition (definitionToUse)
        , area (areaToFill)
        , solution (result)
    {
        // Each graph adds at most one lasting placement, so this reservation covers the whole
        // solve.
        placements.reserve (layout.graphs.size());
    }

    // Puts one graph into the first candidate region where everything placed so far still fits at
    // minimum size. Call order matters: earlier graphs take up room and influence promotion, and
    // they are not moved to another region later.
    void place (const GraphLayout::Graph& graph, SolveOptions options)
    {
        const auto mode = getGraphSizeSpec (graph.kind).sizingMode;
        const bool chosenByUser = graph.userPlaced || graph.locked;
        const auto candidates = candidateRegions (graph, mode, options);

        for (size_t i = 0; i < candidates.size(); ++i)
        {
            // The placement is added on trial before measuring, because it may fill an empty
            // region, bring back a split with its gap, or turn an automatic region. Only the size
            // of the whole tree shows all of that.
            placements.push_back (placementOf (graph, candidates[i]));
            const auto minimum = treeSize (definition.root, &MacroSolver::regionMinimum);
            if (minimum.width <= area.width && minimum.height <= area.height)
            {
                // The penalty counts graphs that ended up in a region which merely tolerates them
                // although another candidate came first. In a strict solve it stays 0, since
                // candidates after the first are then preferred regions.
                if (!chosenByUser && i != 0 && !isPreferredIn (candidates[i], mode))
                    ++solution.penalty;
                return;
            }
            placements.pop_back();
        }

        // A graph forced in below is still listed as unplaced, so solveGraphLayout can rank a
        // forced solution against others; its kind then appears among the tiles as well.
        solution.unplaced.push_back (graph.kind);
        if (options.forcePlacement != 0 && !candidates.empty())
            placements.push_back (placementOf (graph, candidates.front()));
    }

    // Call once, after the last place: it appends tiles and dividers to the result, and sizes
    // depend on the complete set of placements.
    void layOut() { layoutSplitNode (definition.root, area); }

private:
    using RegionSize = SolverSize (MacroSolver::*) (GraphRegion) const;

    static SolverPlacement placementOf (const GraphLayout::Graph& graph, GraphRegion region)
    {
        return { graph.kind, region, usableTileWeight (graph.weight), graph.locked, graph.lockedPx };
    }

    // Position of the mode in the region's accept list, 0 being the best, or -1 when the region
    // refuses it.
    static int rankIn (const LayoutRegionDefinition& region, GraphSizingMode mode)
    {
        const auto found = std::find (region.accepts.begin(), region.accepts.end(), mode);
        return found != region.accepts.end() ? (int) (found - region.accepts.begin()) : -1;
    }

    // A refused mode has rank -1 and would pass this comparison, so ask only about regions that
    // accept the mode, as the ranked candidates in place do.
    bool isPreferredIn (GraphRegion region, GraphSizingMode mode) const
    {
        const auto* regionDefinition = definition.findRegion (region);
        return regionDefinition != nullptr && rankIn (*regionDefinition, mode) < regionDefinition->preferredCount;
    }

    // Regions to try, best first. A user-placed or locked graph has one candidate if the macro has
    // its region; otherwise it is ranked like any other graph. An empty result means no region
    // accepts the mode at the current strictness.
    std::vector<GraphRegion> candidateRegions (const GraphLayout::Graph& graph, GraphSizingMode mode, SolveOptions options) const
    {
        // Where the user put a graph it stays: no promotion, no penalty.
        if ((graph.userPlaced || graph.locked) && definition.findRegion (graph.region) != nullptr)
            return { graph.region };

        std::vector<std::pair<int, GraphRegion>> ranked;
        for (const auto& region : definition.regions)
            if (const auto rank = rankIn (region, mode); rank >= 0 && (options.relaxedRanks != 0 || rank < region.preferredCount))
                ranked.emplace_back (rank, region.region);
        // The sort has to be stable: regions of equal rank keep the order of the definition, which
        // is the tie-break.
        std::stable_sort (ranked.begin(), ranked.end(), [] (const auto& a, const auto& b)
                          { return a.first < b.first; });

        std::vector<GraphRegion> candidates;
        candidates.reserve (ranked.size() + 1);
        for (const auto& entry : ranked)
            candidates.push_back (entry.second);

        // Promotion offers an empty hero region first once the column holds enough graphs. It only
        // asks that the hero accepts the mode at some rank, so even a strict solve can promote a
        // mode that the hero does not prefer.
        const auto* hero = definition.findRegion (GraphRegion::hero);
        const bool promote = definition.heroPromotionThreshold >= 0
                             && mode != GraphSizingMode::wideMeter
                             && hero != nullptr
                             && countIn (GraphRegion::hero) == 0
                             && countIn (GraphRegion::column) >= definition.heroPromotionThreshold
                             && rankIn (*hero, mode) >= 0;
        if (promote)
        {
            // The hero may already be among the ranked regions; removing it first keeps it from
            // being tried twice.
            std::erase (candidates, GraphRegion::hero);
            candidates.insert (candidates.begin(), GraphRegion::hero);
        }
        return candidates;
    }

    int countIn (GraphRegion region) const
    {
        return (int) std::count_if (placements.begin(), placements.end(), [region] (const SolverPlacement& placement)
                                    { return placement.region == region; });
    }

    // Leaves have child indices of -1, so check the node's kind before following a child.
    const LayoutSplitNode& node (int index) const { return definition.nodes[(size_t) index]; }

    // Emptiness reflects the placements made so far, including one on trial, and can change with
    // every call to place.
    bool isEmpty (int index) const
    {
        const auto& split = node (index);
        if (split.kind == LayoutSplitKind::leaf)
            return countIn (split.region) == 0;
        return isEmpty (split.firstChild) && isEmpty (split.secondChild);
    }

    // True if some tile below this node is locked; layoutSplitNode then freezes the divider, since
    // moving it would change the space the locked tile sits in.
    bool holdsLocked (int index) const
    {
        const auto& split = node (index);
        if (split.kind == LayoutSplitKind::leaf)
            return std::any_of (placements.begin(), placements.end(), [&split] (const SolverPlacement& placement)
                                { return placement.region == split.region && placement.locked; });
        return holdsLocked (split.firstChild) || holdsLocked (split.secondChild);
    }

    /** The orientation of a region's tiles; a region the macro lacks counts as vertical. */
    bool regionStacksVertically (GraphRegion region) const
    {
        const auto* regionDefinition = definition.findRegion (region);
        if (regionDefinition == nullptr || regionDefinition->orientation == RegionOrientation::vertical)
            return true;
        if (regionDefinition->orientation == RegionOrientation::sideBySide)
            return false;

        // Automatic: across the nearest split that has something beside the region.
        int child = -1;
        // Nodes do not store their parent, so the walk starts at the region's leaf and searches
        // the list for the split that names it as a child. A region without a leaf skips the walk
        // and is decided by the shape of the area.
        for (size_t i = 0; i < definition.nodes.size() && child < 0; ++i)
            if (definition.nodes[i].kind == LayoutSplitKind::leaf && definition.nodes[i].region == region)
                child = (int) i;

        while (child >= 0)
        {
            int parent = -1;
            for (size_t i = 0; i < definition.nodes.size() && parent < 0; ++i)
                if (definition.nodes[i].kind != LayoutSplitKind::leaf && (definition.nodes[i].firstChild == child || definition.nodes[i].secondChild == child))
                    parent = (int) i;
            if (parent < 0)
                break;

            const auto& split = node (parent);
            const auto sibling = split.firstChild == child ? split.secondChild : split.firstChild;
            // Next to a left-right neighbour the region is a column, so its tiles stack; above or
            // below a neighbour it is a strip, so they run side by side. An empty neighbour gives
            // up its space, so the search goes on one level higher.
            if (!isEmpty (sibling))
                return split.kind == LayoutSplitKind::sideBySide;
            child = parent;
        }
        // With no neighbour at any level the region fills the whole area and its tiles follow the
        // longer side; a square counts as tall.
        return area.height >= area.width;
    }

    // The pointers refer into placements and become invalid when it reallocates or the entry is
    // removed, so use them only between changes. Their order is placement order, which is also the
    // display order in the region.
    std::vector<const SolverPlacement*> placementsIn (GraphRegion region) const
    {
        std::vector<const SolverPlacement*> inRegion;
        for (const auto& placement : placements)
            if (placement.region == region)
                inRegion.push_back (&placement);
        return inRegion;
    }

    /** Tile sizes of a region combined: summed with gaps along the stacking axis, the largest across. */
    template <typename TileSize>
    SolverSize combineTiles (GraphRegion region, TileSize tileSize) const
    {
        const auto inRegion = placementsIn (region);
        const bool vertical = regionStacksVertically (region);
        SolverSize combined;
        for (const auto* placement : inRegion)
        {
            const auto tile = tileSize (placement->kind);
            if (vertical)
            {
                combined.width = std::max (combined.width, tile.width);
                combined.height += tile.height;
            }
            else
            {
                combined.width += tile.width;
                combined.height = std::max (combined.height, tile.height);
            }
        }
        // One gap fewer than there are tiles; treating an empty region as one tile keeps the
        // result at 0 instead of a negative gap.
        const auto gaps = solverGap * (SolverPx) std::max<size_t> (inRegion.size(), 1) - solverGap;
        (vertical ? combined.height : combined.width) += gaps;
        return combined;
    }

    // The least a region may be squeezed to by a divider. Three stacked tiles need 3 * 48 pixels
    // plus two gaps in height and 100 in width. An empty region would come out negative;
    // subtreeSize never asks for one.
    SolverSize regionFloor (GraphRegion region) const
    {
        const auto count = (SolverPx) placementsIn (region).size();
        if (regionStacksVertically (region))
            return { sideBySideTileFloor, (verticalTileFloor + solverGap) * count - solverGap };
        return { (sideBySideTileFloor + solverGap) * count - solverGap, verticalTileFloor };
    }

    SolverSize regionMinimum (GraphRegion region) const { return combineTiles (region, minimumSolverTile); }
    SolverSize regionPreferred (GraphRegion region) const { return combineTiles (region, preferredSolverTile); }

    /** Natural size for a split rectangle width; 0 on an axis as soon as one tile is free there. */
    SolverSize regionNatural (GraphRegion region, SolverPx splitWidth) const
    {
        const auto inRegion = placementsIn (region);
        const auto count = (SolverPx) inRegion.size();
        const bool vertical = regionStacksVertically (region);
        // Tiles side by side are assumed to share the width equally, ignoring weights, which makes
        // the height an estimate. The count is at least 1 because subtreeSize skips empty regions.
        const auto tileWidth = vertical ? splitWidth : std::max<SolverPx> (0, (splitWidth - solverGap * (count - 1)) / count);

        SolverSize combined;
        bool freeWidth = false, freeHeight = false;
        for (const auto* placement : inRegion)
        {
            const auto tile = naturalSolverTile (placement->kind, tileWidth);
            freeWidth = freeWidth || tile.width <= 0;
            freeHeight = freeHeight || tile.height <= 0;
            combined.width = vertical ? std::max (combined.width, tile.width) : combined.width + tile.width;
            combined.height = vertical ? combined.height + tile.height : std::max (combined.height, tile.height);
        }
        (vertical ? combined.height : combined.width) += solverGap * (count - 1);
        // One tile that can use any size makes the whole region free on that axis, so the sum of
        // the others is dropped.
        return { freeWidth ? 0 : combined.width, freeHeight ? 0 : combined.height };
    }

    /** A subtree's size from its regions' sizes: an empty child is skipped, two are combined. */
    template <typename LeafSize, typename Combine>
    SolverSize subtreeSize (int index, const LeafSize& leafSize, const Combine& combine) const
    {
        const auto& split = node (index);
        if (split.kind == LayoutSplitKind::leaf)
            return isEmpty (index) ? SolverSize{} : leafSize (split.region);

        // A split with one empty side takes the size of the other side alone, without a gap,
        // matching layoutSplitNode, which gives a lone child the whole box. If the two disagreed,
        // the fit test in place would measure something other than what gets laid out.
        const bool firstEmpty = isEmpty (split.firstChild), secondEmpty = isEmpty (split.secondChild);
        if (firstEmpty || secondEmpty)
            return firstEmpty && secondEmpty ? SolverSize{} : subtreeSize (firstEmpty ? split.secondChild : split.firstChild, leafSize, combine);

        return combine (split.kind == LayoutSplitKind::sideBySide,
                        subtreeSize (split.firstChild, leafSize, combine),
                        subtreeSize (split.secondChild, leafSize, combine));
    }

    /** Floor, minimum and preferred sizes: summed with the solverGap along the split, the larger across. */
    SolverSize treeSize (int index, RegionSize regionSize) const
    {
        return subtreeSize (
            index,
            [this, regionSize] (GraphRegion region)
            { return (this->*regionSize) (region); },
            [] (bool sideBySide, SolverSize first, SolverSize second) -> SolverSize
            {
                if (sideBySide)
                    return { first.width + second.width + solverGap, std::max (first.height, second.height) };
                return { std::max (first.width, second.width), first.height + second.height + solverGap };
            });
    }

    /** Natural sizes combine on an axis only where both children have one (0 = free). */
    SolverSize naturalSize (int index, SolverPx splitWidth) const
    {
        return subtreeSize (
            index,
            [this, splitWidth] (GraphRegion region)
            { return regionNatural (region, splitWidth); },
            [] (bool sideBySide, SolverSize first, SolverSize second) -> SolverSize
            {
                const bool widths = first.width > 0 && second.width > 0;
                const bool heights = first.height > 0 && second.height > 0;
                if (sideBySide)
                    return { widths ? first.width + second.width + solverGap : 0, heights ? std::max (first.height, second.height) : 0 };
                return { widths ? std::max (first.width, second.width) : 0, heights ? first.height + second.height + solverGap : 0 };
            });
    }

    // Positions are kept per macro, so one dragged in another arrangement has no effect here;
    // nullptr lets layoutSplitNode work out a default.
    const GraphLayout::Divider* storedDivider (LayoutDividerId id) const
    {
        for (const auto& divider : layout.dividers)
            if (divider.macro == definition.id && divider.id == id)
                return &divider;
        return nullptr;
    }

    // Divides a box between the two children of a split, records the divider and descends.
    // Position means the extent of the sized child throughout, whichever side that child is on.
    void layoutSplitNode (int index, const SolverBox& box)
    {
        const auto& split = node (index);
        if (split.kind == LayoutSplitKind::leaf)
        {
            layoutRegionTiles (split.region, box);
            return;
        }

        const bool firstEmpty = isEmpty (split.firstChild), secondEmpty = isEmpty (split.secondChild);
        if (firstEmpty || secondEmpty)
        {
            // A lone child takes the whole rectangle, and there is no divider.
            if (!(firstEmpty && secondEmpty))
                layoutSplitNode (firstEmpty ? split.secondChild : split.firstChild, box);
            return;
        }

        const bool sideBySide = split.kind == LayoutSplitKind::sideBySide;
        const auto along = [sideBySide] (SolverSize size)
        { return sideBySide ? size.width : size.height; };
        const auto sized = split.sizedChildIsSecond ? split.secondChild : split.firstChild;
        const auto other = split.sizedChildIsSecond ? split.firstChild : split.secondChild;

        const auto available = std::max<SolverPx> (0, (sideBySide ? box.width : box.height) - solverGap);
        const auto lower = along (treeSize (sized, &MacroSolver::regionFloor));
        const auto otherFloor = along (treeSize (other, &MacroSolver::regionFloor));
        // The sized child may grow until the other is down to its floor: with 500 available and
        // floors of 100 each, the position runs from 100 to 400 and a stored 450 becomes 400.
        const auto upper = std::max (lower, available - otherFloor);

        SolverPx position = 0;
        const bool squeezed = lower + otherFloor > available;
        const auto* stored = storedDivider (split.dividerId);
        if (squeezed)
        {
            // Not even the floors fit: share in proportion to them.
            position = available * lower / (lower + otherFloor);
        }
        else if (stored != nullptr && stored->px >= 0)
        {
            // A stored position is held only to the floors, not to the minimum sizes, so it may
            // leave tiles that are marked too small. A negative value counts as not stored.
            position = std::clamp<SolverPx> (stored->px, lower, upper);
        }
        else
        {
            const auto sizedMinimum = along (treeSize (sized, &MacroSolver::regionMinimum));
            const auto otherMinimum = along (treeSize (other, &MacroSolver::regionMinimum));
            auto preferred = along (treeSize (sized, &MacroSolver::regionPreferred));
            if (preferred <= 0)
                preferred = sizedMinimum;

            // From here the range honours minimum sizes. With 600 available, minimums of 200 and
            // 300 and a preferred 260, the range is 200 to 300 and 260 is taken. With 400
            // available the range is empty, and the split follows the minimums: 400 * 200 / 500 =
            // 160.
            const auto least = std::max (lower, sizedMinimum);
            const auto most = std::min (available - otherMinimum, upper);
            SolverPx wanted = 0;
            if (least <= most)
                wanted = std::min (most, std::max (preferred, least));
            else
                wanted = sizedMinimum + otherMinimum <= 0 ? available / 2 : available * sizedMinimum / (sizedMinimum + otherMinimum);

            // Space beyond the sized child's natural size is handed to the other child, but never
            // by going below the sized child's own minimum.
            if (const auto natural = along (naturalSize (sized, box.width)); natural > 0)
                wanted = std::min (wanted, std::max (least, natural));
            // Likewise the other child gets no more than its natural size: with 600 available and
            // a natural 320 on the other side, the sized child gets at least 280. This step comes
            // second, so it wins when both children would rather be smaller.
            if (const auto otherNatural = along (naturalSize (other, box.width)); otherNatural > 0 && wanted < available - otherNatural)
                wanted = available - otherNatural;
            position = std::clamp (wanted, lower, upper);
        }

        // A frozen divider reports equal limits around its position, which also keeps
        // collectLayoutDividers from storing a position the user could not have chosen.
        const bool frozen = squeezed || holdsLocked (split.firstChild) || holdsLocked (split.secondChild);
        // Converts from the sized child to the first one: with 500 available and a position of 120
        // on the second child, the first gets 380.
        const auto firstExtent = split.sizedChildIsSecond ? available - position : position;

        SolverBox first = box, second = box;
        LayoutDividerPlacement divider;
        divider.kind = LayoutDividerKind::split;
        divider.sideBySide = sideBySide;
        if (sideBySide)
        {
            first.width = firstExtent;
            second.x = box.x + firstExtent + solverGap;
            second.width = available - firstExtent;
            // The bar covers the gap and is cut off where the box itself is narrower than a gap.
            divider.bar = solverBoxToRectangle ({ box.x + firstExtent, box.y, std::min (solverGap, std::max<SolverPx> (0, box.width - firstExtent)), box.height });
        }
        else
        {
            first.height = firstExtent;
            second.y = box.y + firstExtent + solverGap;
            second.height = available - firstExtent;
            divider.bar = solverBoxToRectangle ({ box.x, box.y + firstExtent, box.width, std::min (solverGap, std::max<SolverPx> (0, box.height - firstExtent)) });
        }
        divider.macro = definition.id;
        divider.dividerId = split.dividerId;
        divider.sizedChildIsSecond = split.sizedChildIsSecond;
        divider.position = solverPxToInt (position);
        divider.minimum = solverPxToInt (frozen ? position : lower);
        divider.maximum = solverPxToInt (frozen ? position : upper);
        solution.dividers.push_back (divider);

        layoutSplitNode (split.firstChild, first);
        layoutSplitNode (split.secondChild, second);
    }

    // Lays the tiles of one region along its stacking direction; across it each tile takes the
    // full extent of the box.
    void layoutRegionTiles (GraphRegion region, const SolverBox& box)
    {
        const auto inRegion = placementsIn (region);
        if (inRegion.empty())
            return;

        const auto count = (SolverPx) inRegion.size();
        const bool vertical = regionStacksVertically (region);
        const auto floor = vertical ? verticalTileFloor : sideBySideTileFloor;
        const auto available = std::max<SolverPx> (0, (vertical ? box.height : box.width) - solverGap * (count - 1));

        std::vector<double> weights;
        std::vector<SolverPx> lockedExtents;
        for (const auto* placement : inRegion)
        {
            weights.push_back (placement->weight);
            // A lock without a positive size reserves no pixels and the tile is shared out by
            // weight, yet its boundaries are still frozen below.
            lockedExtents.push_back (placement->locked && placement->lockedPx > 0 ? placement->lockedPx : 0);
        }
        const auto extents = distributeSolverExtent (available, floor, weights, lockedExtents);

        auto cursor = vertical ? box.y : box.x;
        for (size_t j = 0; j < inRegion.size(); ++j)
        {
            const auto& placement = *inRegion[j];
            const SolverBox tileBox = vertical ? SolverBox{ box.x, cursor, box.width, extents[j] } : SolverBox{ cursor, box.y, extents[j], box.height };
            const auto minimum = minimumSolverTile (placement.kind);

            GraphTilePlacement tile;
            tile.kind = placement.kind;
            tile.region = region;
            const auto bounds = solverBoxToRectangle (tileBox);
            tile.x = bounds.getX();
            tile.y = bounds.getY();
            tile.width = bounds.getWidth();
            tile.height = bounds.getHeight();
            // Tells that the tile is below its kind's minimum, which happens after a forced
            // placement or when a stored divider or the weights squeeze it.
            tile.tooSmall = tileBox.width < minimum.width || tileBox.height < minimum.height;
            solution.tiles.push_back (tile);

            cursor += extents[j];
            if (j + 1 < inRegion.size())
            {
                const auto& next = *inRegion[j + 1];
                LayoutDividerPlacement divider;
                divider.kind = LayoutDividerKind::tileBoundary;
                divider.sideBySide = !vertical;
                divider.bar = solverBoxToRectangle (vertical ? SolverBox{ box.x, cursor, box.width, solverGap } : SolverBox{ cursor, box.y, solverGap, box.height });
                divider.macro = definition.id;
                // Only a filler for a tile boundary: collectLayoutDividers selects by kind, so
                // this id is not stored from there.
                divider.dividerId = LayoutDividerId::columnWidth;
                divider.region = region;
                divider.firstKind = placement.kind;
                divider.secondKind = next.kind;
                const bool frozen = placement.locked || next.locked;
                // Moving a boundary trades pixels between its two tiles only. Extents of 120 and
                // 80 with a floor of 48 allow positions from 48 to 152. If the tiles are already
                // squeezed to 33 and 34, both limits become 33 and the boundary cannot move.
                const auto minimumExtent = std::min (extents[j], floor);
                divider.position = solverPxToInt (extents[j]);
                divider.minimum = solverPxToInt (frozen ? extents[j] : minimumExtent);
                divider.maximum = solverPxToInt (frozen ? extents[j] : std::max (minimumExtent, extents[j] + extents[j + 1] - floor));
                solution.dividers.push_back (divider);
            }
            cursor += solverGap;
        }
    }

    const GraphLayout& layout;
    const LayoutMacroDefinition& definition;
    const SolverBox area;
    GraphLayoutSolution& solution;
    std::vector<SolverPlacement> placements;
};
} // namespace

// Gives callers outside the solver the same distribution that the tiles get. Missing or negative
// locked extents count as unlocked, a negative floor as 0, and the result has one entry per
// weight.
std::vector<int> distributeRegionExtent (int available, int floor, const std::vector<float>& weights, const std::vector<int>& lockedExtents)
{
    std::vector<double> usableWeights;
    std::vector<SolverPx> locked;
    for (size_t i = 0; i < weights.size(); ++i)
    {
        usableWeights.push_back (usableTileWeight (weights[i]));
        locked.push_back (i < lockedExtents.size() ? std::max (lockedExtents[i], 0) : 0);
    }

    std::vector<int> extents;
    for (const auto extent : distributeSolverExtent (available, std::max (floor, 0), usableWeights, locked))
        extents.push_back (solverPxToInt (extent));
    return extents;
}

// Solves one given arrangement without trying others. Kinds that a layout may not store are passed
// over without being reported as unplaced.
GraphLayoutSolution solveLayoutForMacro (const GraphLayout& layout, LayoutMacro macro, juce::Rectangle<int> area, SolveOptions options)
{
    const auto& definition = getLayoutMacroDefinition (macro);
    GraphLayoutSolution solution;
    // Taken from the definition rather than the argument, because an unknown macro value falls
    // back to macro 0 and the result must name the one really used.
    solution.macro = definition.id;

    // Without at least one pixel each way nothing is laid out, not even with forced placement:
    // every stored graph is reported as unplaced and there are no tiles.
    if (area.getWidth() < 1 || area.getHeight() < 1)
    {
        for (const auto& graph : layout.graphs)
            if (isStoredGraphKind (graph.kind))
                solution.unplaced.push_back (graph.kind);
        return solution;
    }

    MacroSolver solver (layout, definition, { area.getX(), area.getY(), area.getWidth(), area.getHeight() }, solution);

    // Spectrogram-sized graphs choose first; then the others, each group in layout order.
    for (const bool widePlots : { true, false })
        for (const auto& graph : layout.graphs)
            if (isStoredGraphKind (graph.kind) && (getGraphSizeSpec (graph.kind).sizingMode == GraphSizingMode::widePlot) == widePlots)
                solver.place (graph, options);

    solver.layOut();
    return solution;
}

// Returns the first solution that places every graph, whatever its penalty; the comparison below
// only matters among incomplete ones.
GraphLayoutSolution solveGraphLayout (const GraphLayout& layout, juce::Rectangle<int> area, SolveOptions options)
{
    std::vector<LayoutMacro> candidates;
    if (layout.pinned)
        candidates.push_back (layout.macro);
    else
        candidates = getAutoMacroOrder (layout);
    if (candidates.empty())
        candidates.push_back (LayoutMacro::heroColumnBands);

    // Strict ranks first; relaxed ones only when no arrangement places everything strictly.
    const int passes = options.relaxedRanks != 0 ? 2 : 1;
    // Always filled by the time it is read, since there is at least one candidate and one pass and
    // a complete solution returns early.
    std::optional<GraphLayoutSolution> best;
    for (int pass = 0; pass < passes; ++pass)
    {
        auto passOptions = options;
        if (pass == 0)
            passOptions.relaxedRanks = 0;

        for (const auto macro : candidates)
        {
            auto solution = solveLayoutForMacro (layout, macro, area, passOptions);
            if (solution.unplaced.empty())
                return solution;

            // Fewer graphs left out wins, then the lower penalty; on a full tie the earlier
            // solution stays. A strict result has no penalty, so a relaxed one replaces it only by
            // placing more graphs.
            const bool better = !best.has_value()
                                || solution.unplaced.size() < best->unplaced.size()
                                || (solution.unplaced.size() == best->unplaced.size() && solution.penalty < best->penalty);
            if (better)
                best = std::move (solution);
        }
    }
    // The explicit move is needed because the value inside the optional is not a local variable
    // and would otherwise be copied.
    return std::move (*best);
}

// Makes the solved split positions the stored ones, so they hold in later solves of the same macro
// instead of being derived again. Frozen dividers and tile boundaries are skipped, and entries of
// other macros stay as they are.
void collectLayoutDividers (GraphLayout& layout, const GraphLayoutSolution& solution)
{
    for (const auto& divider : solution.dividers)
        if (divider.kind == LayoutDividerKind::split && divider.minimum < divider.maximum)
            setLayoutDivider (layout, divider.macro, divider.dividerId, divider.position);
}
