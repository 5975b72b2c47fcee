/*
 * Supplies the fixed rules of the graph layout, which are tile sizes per kind and the split trees
 * of the three arrangements, along with the edits made to a stored GraphLayout. The rules are
 * built once and handed out by reference, while the edits work on the caller's layout in place.
 * The order of layout.graphs carries meaning, so the edits keep it for the graphs they do not
 * touch. Dividers are stored per arrangement, apart from the graphs.
 */
#include "ui/graphs/GraphLayout.h"

#include <algorithm>
#include <array>
#include <utility>

namespace
{
using SpecMode = GraphSizingMode;

// One row per stored kind, in kind order.
constexpr std::array<GraphSizeSpec, numStoredGraphKinds> graphSizeSpecTable{ {
    // mode          fixedW fixedH minW minH prefW prefH aspect maxH heightPerWidth
    { SpecMode::scope, 48, 72, 100, 100, 200, 200, 1.0f, 0, 0.0f },   // vectorscope
    { SpecMode::scope, 48, 72, 120, 60, 220, 110, 2.0f, 0, 0.0f },    // polar sample
    { SpecMode::scope, 48, 72, 120, 60, 220, 110, 2.0f, 0, 0.0f },    // polar level
    { SpecMode::plot, 0, 0, 328, 150, 0, 270, 0.0f, 360, 0.0f },      // spectrum
    { SpecMode::widePlot, 0, 0, 360, 260, 688, 380, 0.0f, 0, 0.6f },  // spectrogram
    { SpecMode::plot, 0, 0, 308, 100, 0, 210, 0.0f, 280, 0.0f },      // waveform
    { SpecMode::meter, 335, 0, 0, 120, 0, 295, 0.0f, 350, 0.0f },     // metering
    { SpecMode::wideMeter, 580, 0, 0, 180, 0, 330, 0.0f, 320, 0.0f }, // loudness
} };

// Both hero macros use this list, so a change here affects both. Only the hero region lists
// widePlot, and the bands list leaves out scope.
std::vector<LayoutRegionDefinition> heroColumnBandsRegionDefinitions()
{
    using R = GraphRegion;
    return {
        { R::hero, { SpecMode::widePlot, SpecMode::scope, SpecMode::plot, SpecMode::meter, SpecMode::wideMeter }, 1, RegionOrientation::vertical },
        { R::column, { SpecMode::scope, SpecMode::meter, SpecMode::plot, SpecMode::wideMeter }, 4, RegionOrientation::vertical },
        { R::bands, { SpecMode::plot, SpecMode::wideMeter, SpecMode::meter }, 3, RegionOrientation::vertical },
    };
}

LayoutSplitNode macroLeafNode (GraphRegion region)
{
    LayoutSplitNode node;
    node.region = region;
    return node;
}

// first and second are indexes into the macro's own node list. In the first macro, node 3 joins
// hero (0) and column (1), and node 4, the root, puts node 3 above bands (2). The sized child is
// the second one, so the column or the bands must be passed second.
LayoutSplitNode macroSplitNode (LayoutSplitKind kind, LayoutDividerId id, int first, int second)
{
    LayoutSplitNode node;
    node.kind = kind;
    node.dividerId = id;
    node.sizedChildIsSecond = true;
    node.firstChild = first;
    node.secondChild = second;
    return node;
}

std::array<LayoutMacroDefinition, 3> buildLayoutMacroDefinitions()
{
    using R = GraphRegion;
    using K = LayoutSplitKind;
    using D = LayoutDividerId;
    constexpr int promoteAlways = 0, neverPromote = -1;

    return { {
        // Top row: hero left, column right; bands across the full width below.
        { LayoutMacro::heroColumnBands,
          "hero-column-bands",
          heroColumnBandsRegionDefinitions(),
          { macroLeafNode (R::hero), macroLeafNode (R::column), macroLeafNode (R::bands), macroSplitNode (K::sideBySide, D::columnWidth, 0, 1), macroSplitNode (K::stacked, D::bandHeight, 3, 2) },
          4,
          promoteAlways },
        // Left part: hero above bands; column on the right over the full height.
        { LayoutMacro::heroOverBandsFullColumn,
          "hero-over-bands-full-column",
          heroColumnBandsRegionDefinitions(),
          { macroLeafNode (R::hero), macroLeafNode (R::column), macroLeafNode (R::bands), macroSplitNode (K::stacked, D::bandHeight, 0, 2), macroSplitNode (K::sideBySide, D::columnWidth, 3, 1) },
          4,
          promoteAlways },
        // One region, tiles top to bottom.
        { LayoutMacro::stack,
          "stack",
          { { R::stack, { SpecMode::widePlot, SpecMode::plot, SpecMode::scope, SpecMode::meter, SpecMode::wideMeter }, 5, RegionOrientation::vertical } },
          { macroLeafNode (R::stack) },
          0,
          neverPromote },
    } };
}
} // namespace

// The pointer refers into this definition's own list. A region the macro lacks, such as hero in
// the stack macro, gives nullptr.
const LayoutRegionDefinition* LayoutMacroDefinition::findRegion (GraphRegion region) const noexcept
{
    for (const auto& definition : regions)
        if (definition.region == region)
            return &definition;
    return nullptr;
}

GraphSizeSpec getGraphSizeSpec (GraphKind kind) noexcept
{
    // The check has to come before the table access; a kind without a row gets a
    // default-constructed spec.
    return isStoredGraphKind (kind) ? graphSizeSpecTable[(size_t) kind] : GraphSizeSpec{};
}

GraphTileSize minimumTileSize (GraphKind kind) noexcept
{
    const auto sizes = getGraphSizeSpec (kind);
    // Fixed parts, minimum content and frame add up: a vectorscope needs 48 + 100 = 148 px by 72 +
    // 100 = 172 px, plus the frame.
    return { sizes.fixedWidth + sizes.minContentWidth + graphTileFrameWidth,
             sizes.fixedHeight + sizes.minContentHeight + graphTileFrameHeight };
}

const LayoutMacroDefinition& getLayoutMacroDefinition (LayoutMacro macro)
{
    // Built on the first call and kept, so returned references stay valid. The indexes below
    // depend on the order in buildLayoutMacroDefinitions.
    static const auto macros = buildLayoutMacroDefinitions();
    switch (macro)
    {
        case LayoutMacro::heroOverBandsFullColumn:
            return macros[1];
        case LayoutMacro::stack:
            return macros[2];
        case LayoutMacro::heroColumnBands:
        default:
            return macros[0];
    }
}

// Only layout.mode matters here. The list is in order of preference, so swapping entries changes
// what Auto tries first.
const std::vector<LayoutMacro>& getAutoMacroOrder (const GraphLayout& layout)
{
    static const std::vector<LayoutMacro> split{ LayoutMacro::stack };
    static const std::vector<LayoutMacro> full{ LayoutMacro::heroColumnBands, LayoutMacro::heroOverBandsFullColumn };
    return layout.mode == GraphLayoutMode::split ? split : full;
}

void removeGraphFromLayout (GraphLayout& layout, GraphKind kind)
{
    // Keeps the order of the remaining graphs and leaves the dividers alone; an absent kind
    // changes nothing.
    std::erase_if (layout.graphs, [kind] (const GraphLayout::Graph& graph)
                   { return graph.kind == kind; });
}

void setLayoutDivider (GraphLayout& layout, LayoutMacro macro, LayoutDividerId id, int px)
{
    // Macro and id together form the key, so a column width set for one arrangement leaves the
    // other's untouched. The value is stored without clamping.
    for (auto& divider : layout.dividers)
    {
        if (divider.macro == macro && divider.id == id)
        {
            divider.px = px;
            return;
        }
    }
    layout.dividers.push_back ({ macro, id, px });
}

// position counts within order with the moved kind left out, and is then translated to a place in
// the stored list, which may also hold graphs that order lacks. With [vectorscope, spectrum,
// waveform, metering] stored and the first three in order, moving the vectorscope to 1 gives
// [spectrum, vectorscope, waveform, metering]; moving it to 2 puts it after the waveform, still
// before metering.
void moveGraphInLayout (GraphLayout& layout,
                        GraphKind kind,
                        GraphRegion region,
                        const std::vector<GraphKind>& order,
                        int position)
{
    auto& graphs = layout.graphs;
    const auto hasKind = [] (GraphKind wanted)
    { return [wanted] (const GraphLayout::Graph& graph)
      { return graph.kind == wanted; }; };

    const auto found = std::find_if (graphs.begin(), graphs.end(), hasKind (kind));
    if (found == graphs.end())
        return;

    // Copied before the erase, which invalidates found and destroys the entry.
    auto moved = *found;
    graphs.erase (found);
    moved.region = region;
    moved.userPlaced = true;

    std::vector<GraphKind> reference;
    reference.reserve (order.size());
    for (const auto shown : order)
        if (shown != kind)
            reference.push_back (shown);

    // Taken after the erase, since older iterators are no longer valid. It stays at the end when
    // there is no reference or the reference kind is not stored, so the graph is appended and not
    // lost.
    auto insertAt = graphs.end();
    if (!reference.empty())
    {
        if (position < (int) reference.size())
        {
            // A negative position counts as 0 and inserts before the first reference.
            insertAt = std::find_if (graphs.begin(), graphs.end(), hasKind (reference[(size_t) std::max (position, 0)]));
        }
        else
        {
            const auto last = std::find_if (graphs.begin(), graphs.end(), hasKind (reference.back()));
            if (last != graphs.end())
                insertAt = std::next (last);
        }
    }

    graphs.insert (insertAt, moved);
}

void assignGraphLayout (GraphLayout& destination, GraphLayout&& source)
{
    // Moving a vector onto itself leaves its contents unspecified, so self-assignment is skipped.
    if (&destination != &source)
        destination = std::move (source);
}

void destroyGraphLayout (GraphLayout& layout)
{
    // Swapping with an empty temporary gives the memory back, which clear() would not do; the mode
    // stays as it was.
    std::vector<GraphLayout::Graph>().swap (layout.graphs);
    std::vector<GraphLayout::Divider>().swap (layout.dividers);
}
