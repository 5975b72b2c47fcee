/*
 * Checks the layout data that solving builds on: size specifications per graph kind, arrangement
 * definitions, and the functions that edit a GraphLayout in place. The order of layout.graphs is
 * significant, so edits to graphs are verified by comparing the whole sequence of kinds, while
 * dividers are compared as a list whose entries are identified by arrangement and id. Unknown enum
 * values must give a defined fallback, and removing or moving a kind that is not shown must leave
 * the layout as it was.
 */
#include <gtest/gtest.h>

#include "ui/graphs/GraphLayout.h"
#include "ui/graphs/GraphLayoutTestSupport.h"

namespace
{

// Reduces graphs to their kinds so that order can be compared apart from region, weight and lock,
// which are checked separately.
std::vector<GraphKind> layoutKindsInOrder (const GraphLayout& layout)
{
    std::vector<GraphKind> kinds;
    for (const auto& graph : layout.graphs)
        kinds.push_back (graph.kind);
    return kinds;
}
} // namespace

TEST (GraphLayoutModel, MinimumTileSizesAndSizingModes)
{
    struct Case
    {
        GraphKind kind;
        GraphTileSize minimum;
        GraphSizingMode mode;
    };
    // The last two rows are the fallback: mobile and a value outside the enum both give 12 x 40
    // with plot sizing, so asking for the size of such a kind still gives a defined answer.
    const Case cases[] = {
        { GraphKind::vectorscope, { 160, 212 }, GraphSizingMode::scope },
        { GraphKind::polarSample, { 180, 172 }, GraphSizingMode::scope },
        { GraphKind::polarLevel, { 180, 172 }, GraphSizingMode::scope },
        { GraphKind::spectrum, { 340, 190 }, GraphSizingMode::plot },
        { GraphKind::spectrogram, { 372, 300 }, GraphSizingMode::widePlot },
        { GraphKind::waveform, { 320, 140 }, GraphSizingMode::plot },
        { GraphKind::metering, { 347, 160 }, GraphSizingMode::meter },
        { GraphKind::loudness, { 592, 220 }, GraphSizingMode::wideMeter },
        { GraphKind::mobile, { 12, 40 }, GraphSizingMode::plot },
        { static_cast<GraphKind> (-3), { 12, 40 }, GraphSizingMode::plot },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (minimumTileSize (c.kind), c.minimum) << (int) c.kind;
        EXPECT_EQ (getGraphSizeSpec (c.kind).sizingMode, c.mode) << (int) c.kind;
    }

    const auto mobile = getGraphSizeSpec (GraphKind::mobile);
    // One sum covers the seven size fields. With these at 0, the 12 x 40 expected above cannot
    // come from mobile's own spec.
    EXPECT_EQ (mobile.fixedWidth + mobile.fixedHeight + mobile.minContentWidth + mobile.minContentHeight
                   + mobile.preferredContentWidth + mobile.preferredContentHeight + mobile.maxContentHeight,
               0);
    EXPECT_EQ (mobile.aspect, 0.0f);
    EXPECT_EQ (mobile.heightPerWidth, 0.0f);
}

TEST (GraphLayoutModel, MacroDefinitionsAreSharedAndUnknownValuesGiveTheFirst)
{
    const auto& first = getLayoutMacroDefinition (LayoutMacro::heroColumnBands);
    EXPECT_EQ (&first, &getLayoutMacroDefinition (LayoutMacro::heroColumnBands)) << "built once";
    EXPECT_STREQ (getLayoutMacroDefinition (LayoutMacro::heroOverBandsFullColumn).name, "hero-over-bands-full-column");
    EXPECT_STREQ (getLayoutMacroDefinition (LayoutMacro::stack).name, "stack");
    // Comparing addresses shows that the first definition itself is returned for an unknown value,
    // not an equal copy.
    for (const int value : { -1, 3, 99 })
        EXPECT_EQ (&getLayoutMacroDefinition (static_cast<LayoutMacro> (value)), &first) << value;

    // The stack arrangement never promotes; both others have the three regions in the same order.
    EXPECT_EQ (getLayoutMacroDefinition (LayoutMacro::stack).heroPromotionThreshold, -1);
    // A region the arrangement lacks is reported as null, so a caller has to test the result
    // before using it.
    EXPECT_EQ (getLayoutMacroDefinition (LayoutMacro::stack).findRegion (GraphRegion::hero), nullptr);
    for (const auto macro : { LayoutMacro::heroColumnBands, LayoutMacro::heroOverBandsFullColumn })
    {
        const auto& regions = getLayoutMacroDefinition (macro).regions;
        // ASSERT protects the indexing below. This order is not the order of solved tiles: with
        // the full-height column, the solver lists the bands' tile before the column's.
        ASSERT_EQ (regions.size(), 3u);
        EXPECT_EQ (regions[0].region, GraphRegion::hero);
        EXPECT_EQ (regions[1].region, GraphRegion::column);
        EXPECT_EQ (regions[2].region, GraphRegion::bands);
    }
}

TEST (GraphLayoutModel, AutoMacroOrderFollowsTheMode)
{
    // The sequence matters as well as the content: the first entry is the arrangement an empty,
    // unpinned layout reports when solved.
    const std::vector<LayoutMacro> full{ LayoutMacro::heroColumnBands, LayoutMacro::heroOverBandsFullColumn };
    const std::vector<LayoutMacro> split{ LayoutMacro::stack };
    EXPECT_EQ (getAutoMacroOrder (layoutOf ({}, GraphLayoutMode::full)), full);
    EXPECT_EQ (getAutoMacroOrder (layoutOf ({}, GraphLayoutMode::split)), split);
    EXPECT_EQ (getAutoMacroOrder (layoutOf ({}, static_cast<GraphLayoutMode> (7))), full);
}

TEST (GraphLayoutModel, SetDividerReplacesPerMacroAndIdWithoutClamping)
{
    GraphLayout layout;
    setLayoutDivider (layout, LayoutMacro::heroColumnBands, LayoutDividerId::columnWidth, 600);
    // Same arrangement and id as the call before, so -40 replaces 600 in its place and the list
    // ends with three entries, not four. The valid range depends on the area, so clamping is left
    // to the solver.
    setLayoutDivider (layout, LayoutMacro::heroColumnBands, LayoutDividerId::columnWidth, -40);
    setLayoutDivider (layout, LayoutMacro::heroOverBandsFullColumn, LayoutDividerId::columnWidth, 300);
    setLayoutDivider (layout, LayoutMacro::heroColumnBands, LayoutDividerId::bandHeight, 5000000);

    const std::vector<GraphLayout::Divider> expected{
        { LayoutMacro::heroColumnBands, LayoutDividerId::columnWidth, -40 },
        { LayoutMacro::heroOverBandsFullColumn, LayoutDividerId::columnWidth, 300 },
        { LayoutMacro::heroColumnBands, LayoutDividerId::bandHeight, 5000000 },
    };
    EXPECT_EQ (layout.dividers, expected);
}

TEST (GraphLayoutModel, RemoveGraphKeepsTheOthersInOrder)
{
    auto layout = layoutOf ({ graphOf (GraphKind::spectrum), graphOf (GraphKind::waveform), graphOf (GraphKind::metering) });
    removeGraphFromLayout (layout, GraphKind::waveform);
    EXPECT_EQ (layoutKindsInOrder (layout), (std::vector<GraphKind>{ GraphKind::spectrum, GraphKind::metering }));

    // Removing a kind that is not in the layout changes nothing.
    removeGraphFromLayout (layout, GraphKind::loudness);
    EXPECT_EQ (layoutKindsInOrder (layout), (std::vector<GraphKind>{ GraphKind::spectrum, GraphKind::metering }));
}

TEST (GraphLayoutModel, MoveGraphInsertsRelativeToTheTargetRegionsOrder)
{
    // spectrum (hero), waveform (bands), metering (bands), vectorscope (column)
    const auto start = layoutOf ({ graphOf (GraphKind::spectrum), graphOf (GraphKind::waveform, GraphRegion::bands), graphOf (GraphKind::metering, GraphRegion::bands), graphOf (GraphKind::vectorscope, GraphRegion::column) });

    struct Case
    {
        const char* name;
        GraphKind kind;
        std::vector<GraphKind> order;
        // Index into order, not into layout.graphs.
        int position;
        std::vector<GraphKind> expected;
    };
    // With the order { waveform, metering }, position 1 picks metering and the moved graph goes in
    // front of it, while 2 or more picks the last entry and goes behind it. The moved kind is
    // dropped before indexing: when waveform moves with { waveform, vectorscope }, position 0
    // means vectorscope. If the picked entry is not in the layout, the graph goes to the end, even
    // when another entry of the order is present.
    const Case cases[] = {
        { "before the kind at the position", GraphKind::vectorscope, { GraphKind::waveform, GraphKind::metering }, 1, { GraphKind::spectrum, GraphKind::waveform, GraphKind::vectorscope, GraphKind::metering } },
        { "negative position: before the first", GraphKind::vectorscope, { GraphKind::waveform, GraphKind::metering }, -4, { GraphKind::spectrum, GraphKind::vectorscope, GraphKind::waveform, GraphKind::metering } },
        { "position at the end: after the last", GraphKind::spectrum, { GraphKind::waveform, GraphKind::metering }, 2, { GraphKind::waveform, GraphKind::metering, GraphKind::spectrum, GraphKind::vectorscope } },
        { "position beyond the end: after the last", GraphKind::spectrum, { GraphKind::waveform }, 9, { GraphKind::waveform, GraphKind::spectrum, GraphKind::metering, GraphKind::vectorscope } },
        { "the moved kind is left out of the order", GraphKind::waveform, { GraphKind::waveform, GraphKind::vectorscope }, 0, { GraphKind::spectrum, GraphKind::metering, GraphKind::waveform, GraphKind::vectorscope } },
        { "empty order: to the end", GraphKind::spectrum, {}, 0, { GraphKind::waveform, GraphKind::metering, GraphKind::vectorscope, GraphKind::spectrum } },
        { "reference kind not in the layout: to the end", GraphKind::spectrum, { GraphKind::loudness }, 0, { GraphKind::waveform, GraphKind::metering, GraphKind::vectorscope, GraphKind::spectrum } },
        { "last reference kind not in the layout: to the end", GraphKind::spectrum, { GraphKind::waveform, GraphKind::loudness }, 5, { GraphKind::waveform, GraphKind::metering, GraphKind::vectorscope, GraphKind::spectrum } },
    };

    for (const auto& c : cases)
    {
        auto layout = start;
        // The target is the column in every case although order often names graphs of the bands:
        // the order is used as given, without checking the entries' regions.
        moveGraphInLayout (layout, c.kind, GraphRegion::column, c.order, c.position);
        EXPECT_EQ (layoutKindsInOrder (layout), c.expected) << c.name;

        const auto& moved = *std::find_if (layout.graphs.begin(), layout.graphs.end(), [&c] (const auto& g)
                                           { return g.kind == c.kind; });
        EXPECT_EQ (moved.region, GraphRegion::column) << c.name;
        EXPECT_TRUE (moved.userPlaced) << c.name;
    }
}

TEST (GraphLayoutModel, MoveGraphNeverAddsAndKeepsTheLock)
{
    auto layout = layoutOf ({ graphOf (GraphKind::spectrum), lockedGraphOf (GraphKind::waveform, GraphRegion::bands, 300) });
    // Distinctive values show whether the move carries the graph over or builds a new one.
    // Clearing userPlaced makes sure that the true expected later was set by the move.
    layout.graphs[1].weight = 2.5f;
    layout.graphs[1].userPlaced = false;

    // Works on a copy so that the whole layout can be compared with the original afterwards.
    auto unchanged = layout;
    moveGraphInLayout (unchanged, GraphKind::loudness, GraphRegion::column, { GraphKind::spectrum }, 0);
    EXPECT_EQ (unchanged, layout) << "a kind that is not shown is not added";

    moveGraphInLayout (layout, GraphKind::waveform, GraphRegion::hero, { GraphKind::spectrum }, 0);
    ASSERT_EQ (layoutKindsInOrder (layout), (std::vector<GraphKind>{ GraphKind::waveform, GraphKind::spectrum }));
    const auto& moved = layout.graphs[0];
    EXPECT_EQ (moved.region, GraphRegion::hero);
    EXPECT_TRUE (moved.userPlaced);
    EXPECT_TRUE (moved.locked);
    EXPECT_EQ (moved.lockedPx, 300);
    EXPECT_EQ (moved.weight, 2.5f);
}

TEST (GraphLayoutModel, AssignTakesEverythingAndIgnoresItself)
{
    auto source = layoutOf ({ graphOf (GraphKind::spectrum) }, GraphLayoutMode::split, true, LayoutMacro::stack);
    setLayoutDivider (source, LayoutMacro::stack, LayoutDividerId::bandHeight, 12);
    // Has to be copied before the move, since the contents of source cannot be relied on
    // afterwards.
    const auto expected = source;

    GraphLayout destination = layoutOf ({ graphOf (GraphKind::waveform), graphOf (GraphKind::metering) });
    assignGraphLayout (destination, std::move (source));
    EXPECT_EQ (destination, expected);

    // std::move is only a cast, so the function receives one object as both destination and
    // source. It has to leave the contents in place, because releasing the old graphs first would
    // lose the ones to be kept.
    assignGraphLayout (destination, std::move (destination));
    EXPECT_EQ (destination, expected);

    // Empties the layout without ending the object's lifetime, so its vectors can still be read
    // below.
    destroyGraphLayout (destination);
    EXPECT_TRUE (destination.graphs.empty());
    EXPECT_TRUE (destination.dividers.empty());
}
