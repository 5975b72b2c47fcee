#include <gtest/gtest.h>

#include "ui/graphs/GraphLayout.h"
#include "ui/graphs/GraphLayoutTestSupport.h"

namespace
{
using K = GraphKind;
using R = GraphRegion;

std::vector<GraphKind> kindsOf (const GraphLayout& layout)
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
    const Case cases[] = {
        { K::vectorscope, { 160, 212 }, GraphSizingMode::scope },
        { K::polarSample, { 180, 172 }, GraphSizingMode::scope },
        { K::polarLevel, { 180, 172 }, GraphSizingMode::scope },
        { K::spectrum, { 340, 190 }, GraphSizingMode::plot },
        { K::spectrogram, { 372, 300 }, GraphSizingMode::widePlot },
        { K::waveform, { 320, 140 }, GraphSizingMode::plot },
        { K::metering, { 347, 160 }, GraphSizingMode::meter },
        { K::loudness, { 592, 220 }, GraphSizingMode::wideMeter },
        { K::mobile, { 12, 40 }, GraphSizingMode::plot },
        { static_cast<GraphKind> (-3), { 12, 40 }, GraphSizingMode::plot },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (minimumTileSize (c.kind), c.minimum) << (int) c.kind;
        EXPECT_EQ (getGraphSizeSpec (c.kind).sizingMode, c.mode) << (int) c.kind;
    }

    const auto mobile = getGraphSizeSpec (K::mobile);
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
    for (const int value : { -1, 3, 99 })
        EXPECT_EQ (&getLayoutMacroDefinition (static_cast<LayoutMacro> (value)), &first) << value;

    // The stack arrangement never promotes; both others have the three regions in the same order.
    EXPECT_EQ (getLayoutMacroDefinition (LayoutMacro::stack).heroPromotionThreshold, -1);
    EXPECT_EQ (getLayoutMacroDefinition (LayoutMacro::stack).findRegion (R::hero), nullptr);
    for (const auto macro : { LayoutMacro::heroColumnBands, LayoutMacro::heroOverBandsFullColumn })
    {
        const auto& regions = getLayoutMacroDefinition (macro).regions;
        ASSERT_EQ (regions.size(), 3u);
        EXPECT_EQ (regions[0].region, R::hero);
        EXPECT_EQ (regions[1].region, R::column);
        EXPECT_EQ (regions[2].region, R::bands);
    }
}

TEST (GraphLayoutModel, AutoMacroOrderFollowsTheMode)
{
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
    auto layout = layoutOf ({ graphOf (K::spectrum), graphOf (K::waveform), graphOf (K::metering) });
    removeGraphFromLayout (layout, K::waveform);
    EXPECT_EQ (kindsOf (layout), (std::vector<GraphKind>{ K::spectrum, K::metering }));

    removeGraphFromLayout (layout, K::loudness);
    EXPECT_EQ (kindsOf (layout), (std::vector<GraphKind>{ K::spectrum, K::metering }));
}

TEST (GraphLayoutModel, MoveGraphInsertsRelativeToTheTargetRegionsOrder)
{
    // spectrum (hero), waveform (bands), metering (bands), vectorscope (column)
    const auto start = layoutOf ({ graphOf (K::spectrum), graphOf (K::waveform, R::bands), graphOf (K::metering, R::bands), graphOf (K::vectorscope, R::column) });

    struct Case
    {
        const char* name;
        GraphKind kind;
        std::vector<GraphKind> order;
        int position;
        std::vector<GraphKind> expected;
    };
    const Case cases[] = {
        { "before the kind at the position", K::vectorscope, { K::waveform, K::metering }, 1, { K::spectrum, K::waveform, K::vectorscope, K::metering } },
        { "negative position: before the first", K::vectorscope, { K::waveform, K::metering }, -4, { K::spectrum, K::vectorscope, K::waveform, K::metering } },
        { "position at the end: after the last", K::spectrum, { K::waveform, K::metering }, 2, { K::waveform, K::metering, K::spectrum, K::vectorscope } },
        { "position beyond the end: after the last", K::spectrum, { K::waveform }, 9, { K::waveform, K::spectrum, K::metering, K::vectorscope } },
        { "the moved kind is left out of the order", K::waveform, { K::waveform, K::vectorscope }, 0, { K::spectrum, K::metering, K::waveform, K::vectorscope } },
        { "empty order: to the end", K::spectrum, {}, 0, { K::waveform, K::metering, K::vectorscope, K::spectrum } },
        { "reference kind not in the layout: to the end", K::spectrum, { K::loudness }, 0, { K::waveform, K::metering, K::vectorscope, K::spectrum } },
        { "last reference kind not in the layout: to the end", K::spectrum, { K::waveform, K::loudness }, 5, { K::waveform, K::metering, K::vectorscope, K::spectrum } },
    };

    for (const auto& c : cases)
    {
        auto layout = start;
        moveGraphInLayout (layout, c.kind, R::column, c.order, c.position);
        EXPECT_EQ (kindsOf (layout), c.expected) << c.name;

        const auto& moved = *std::find_if (layout.graphs.begin(), layout.graphs.end(), [&c] (const auto& g)
                                           { return g.kind == c.kind; });
        EXPECT_EQ (moved.region, R::column) << c.name;
        EXPECT_TRUE (moved.userPlaced) << c.name;
    }
}

TEST (GraphLayoutModel, MoveGraphNeverAddsAndKeepsTheLock)
{
    auto layout = layoutOf ({ graphOf (K::spectrum), lockedGraphOf (K::waveform, R::bands, 300) });
    layout.graphs[1].weight = 2.5f;
    layout.graphs[1].userPlaced = false;

    auto unchanged = layout;
    moveGraphInLayout (unchanged, K::loudness, R::column, { K::spectrum }, 0);
    EXPECT_EQ (unchanged, layout) << "a kind that is not shown is not added";

    moveGraphInLayout (layout, K::waveform, R::hero, { K::spectrum }, 0);
    ASSERT_EQ (kindsOf (layout), (std::vector<GraphKind>{ K::waveform, K::spectrum }));
    const auto& moved = layout.graphs[0];
    EXPECT_EQ (moved.region, R::hero);
    EXPECT_TRUE (moved.userPlaced);
    EXPECT_TRUE (moved.locked);
    EXPECT_EQ (moved.lockedPx, 300);
    EXPECT_EQ (moved.weight, 2.5f);
}

TEST (GraphLayoutModel, AssignTakesEverythingAndIgnoresItself)
{
    auto source = layoutOf ({ graphOf (K::spectrum) }, GraphLayoutMode::split, true, LayoutMacro::stack);
    setLayoutDivider (source, LayoutMacro::stack, LayoutDividerId::bandHeight, 12);
    const auto expected = source;

    GraphLayout destination = layoutOf ({ graphOf (K::waveform), graphOf (K::metering) });
    assignGraphLayout (destination, std::move (source));
    EXPECT_EQ (destination, expected);

    assignGraphLayout (destination, std::move (destination));
    EXPECT_EQ (destination, expected);

    destroyGraphLayout (destination);
    EXPECT_TRUE (destination.graphs.empty());
    EXPECT_TRUE (destination.dividers.empty());
}
