#include <gtest/gtest.h>

#include "ui/graphs/GraphLayoutSolver.h"
#include "ui/graphs/GraphLayoutTestSupport.h"

#include <limits>

namespace
{
using K = GraphKind;
using R = GraphRegion;
using Rect = juce::Rectangle<int>;

constexpr SolveOptions strict{ 0 };
constexpr SolveOptions relaxed{ SolveOptions::relaxed };
constexpr SolveOptions forced{ SolveOptions::relaxedAndForced };

struct TileExpectation
{
    GraphKind kind;
    GraphRegion region;
    Rect bounds;
    bool tooSmall = false;
};

void expectTiles (const GraphLayoutSolution& solution, const std::vector<TileExpectation>& expected, const char* name)
{
    ASSERT_EQ (solution.tiles.size(), expected.size()) << name;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& tile = solution.tiles[i];
        EXPECT_EQ (tile.kind, expected[i].kind) << name << " tile " << i;
        EXPECT_EQ (tile.region, expected[i].region) << name << " tile " << i;
        EXPECT_EQ (tile.getBounds(), expected[i].bounds) << name << " tile " << i;
        EXPECT_EQ (tile.tooSmall, expected[i].tooSmall) << name << " tile " << i;
    }
}

struct DividerExpectation
{
    LayoutDividerKind kind;
    LayoutDividerId id;
    Rect bar;
    int position, minimum, maximum;
};

void expectDividers (const GraphLayoutSolution& solution, const std::vector<DividerExpectation>& expected, const char* name)
{
    ASSERT_EQ (solution.dividers.size(), expected.size()) << name;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& divider = solution.dividers[i];
        EXPECT_EQ (divider.kind, expected[i].kind) << name << " divider " << i;
        if (divider.kind == LayoutDividerKind::split)
            EXPECT_EQ (divider.dividerId, expected[i].id) << name << " divider " << i;
        EXPECT_EQ (divider.bar, expected[i].bar) << name << " divider " << i;
        EXPECT_EQ (divider.position, expected[i].position) << name << " divider " << i;
        EXPECT_EQ (divider.minimum, expected[i].minimum) << name << " divider " << i;
        EXPECT_EQ (divider.maximum, expected[i].maximum) << name << " divider " << i;
        EXPECT_EQ (divider.sideBySide, divider.bar.getWidth() == graphLayoutGap && divider.bar.getHeight() != graphLayoutGap) << name << " divider " << i;
    }
}

GraphLayout withDivider (GraphLayout layout, LayoutMacro macro, LayoutDividerId id, int px)
{
    setLayoutDivider (layout, macro, id, px);
    return layout;
}

GraphLayout::Graph userPlaced (GraphKind kind, GraphRegion region)
{
    auto graph = graphOf (kind, region);
    graph.userPlaced = true;
    return graph;
}

GraphLayout pinnedTo (LayoutMacro macro, std::vector<GraphLayout::Graph> graphs)
{
    return layoutOf (std::move (graphs), GraphLayoutMode::full, true, macro);
}
} // namespace

TEST (GraphLayoutSolver, DistributesARegionsExtent)
{
    struct Case
    {
        const char* name;
        int available, floor;
        std::vector<float> weights;
        std::vector<int> locked;
        std::vector<int> expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        { "weights 1, 1, 2", 400, 48, { 1, 1, 2 }, { 0, 0, 0 }, { 100, 100, 200 } },
        { "demands exceed: in proportion, rest to the last", 200, 48, { 1, 1 }, { 300, 0 }, { 172, 28 } },
        { "a share below the floor is fixed at the floor", 300, 100, { 1, 8 }, { 0, 0 }, { 100, 200 } },
        { "locked tile first, the rest by weight", 500, 48, { 1, 1, 1 }, { 200, 0, 0 }, { 200, 150, 150 } },
        { "rounding remainder to the last free tile", 100, 10, { 1, 1, 1 }, { 0, 0, 0 }, { 33, 33, 34 } },
        { "only locked tiles: the rest to the last", 500, 48, { 1, 1 }, { 100, 200 }, { 100, 400 } },
        { "locked below the floor takes the floor", 300, 100, { 1, 1 }, { 40, 0 }, { 100, 200 } },
        { "nothing available", 0, 48, { 1, 1 }, { 0, 0 }, { 0, 0 } },
        { "negative available counts as none", -50, 48, { 1 }, { 0 }, { 0 } },
        { "unusable weights count as 1", 400, 48, { nan, inf, -3, 0 }, { 0, 0, 0, 0 }, { 100, 100, 100, 100 } },
        { "huge weights neither overflow nor starve", 400, 48, { 3.0e38f, 3.0e38f, 1.0f }, { 0, 0, 0 }, { 176, 176, 48 } },
        { "a locked size no screen has", 1000, 48, { 1, 1 }, { std::numeric_limits<int>::max(), 0 }, { 999, 1 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (distributeRegionExtent (c.available, c.floor, c.weights, c.locked), c.expected) << c.name;
}

TEST (GraphLayoutSolver, SolvesTheTableOfLayouts)
{
    struct Case
    {
        const char* name;
        GraphLayout layout;
        Rect area;
        SolveOptions options;
        LayoutMacro macro;
        std::vector<TileExpectation> tiles;
        std::vector<DividerExpectation> dividers;
        std::vector<GraphKind> unplaced;
        int penalty;
    };
    using D = LayoutDividerKind;
    constexpr auto colW = LayoutDividerId::columnWidth;
    constexpr auto bandH = LayoutDividerId::bandHeight;
    constexpr auto m0 = LayoutMacro::heroColumnBands;

    auto lockedFirst = layoutOf ({ lockedGraphOf (K::waveform, R::stack, 300), graphOf (K::metering) }, GraphLayoutMode::split);
    auto weighted = layoutOf ({ graphOf (K::waveform), graphOf (K::metering), graphOf (K::polarSample, R::hero, 2.0f) }, GraphLayoutMode::split);
    auto spectrogramAndScope = pinnedTo (m0, { graphOf (K::spectrogram), graphOf (K::vectorscope) });

    const Case cases[] = {
        { "empty layout, full mode", {}, { 0, 0, 800, 600 }, relaxed, m0, {}, {}, {}, 0 },
        { "empty layout, split mode", layoutOf ({}, GraphLayoutMode::split), { 0, 0, 800, 600 }, relaxed, LayoutMacro::stack, {}, {}, {}, 0 },
        { "empty layout, pinned", pinnedTo (LayoutMacro::heroOverBandsFullColumn, {}), { 0, 0, 800, 600 }, relaxed, LayoutMacro::heroOverBandsFullColumn, {}, {}, {}, 0 },
        { "zero width", layoutOf ({ graphOf (K::spectrum), graphOf (K::mobile), graphOf (K::spectrogram) }), { 0, 0, 0, 600 }, forced, m0, {}, {}, { K::spectrum, K::spectrogram }, 0 },
        { "zero height, split mode", layoutOf ({ graphOf (K::waveform) }, GraphLayoutMode::split), { 5, 5, 800, 0 }, forced, LayoutMacro::stack, {}, {}, { K::waveform }, 0 },
        { "lone spectrogram fills the area", layoutOf ({ graphOf (K::spectrogram) }), { 10, 20, 800, 500 }, relaxed, m0, { { K::spectrogram, R::hero, { 10, 20, 800, 500 } } }, {}, {}, 0 },
        { "mobile entries are ignored", layoutOf ({ graphOf (K::mobile), graphOf (K::spectrum) }), { 0, 0, 800, 500 }, relaxed, m0, { { K::spectrum, R::hero, { 0, 0, 800, 500 } } }, {}, {}, 0 },
        { "a plot alone is promoted into the hero", layoutOf ({ graphOf (K::waveform) }), { 0, 0, 800, 500 }, strict, m0, { { K::waveform, R::hero, { 0, 0, 800, 500 } } }, {}, {}, 0 },
        { "the loudness meter is never promoted", layoutOf ({ graphOf (K::loudness) }), { 0, 0, 800, 500 }, strict, m0, { { K::loudness, R::bands, { 0, 0, 800, 500 } } }, {}, {}, 0 },
        { "automatic column width: the column's preferred width",
          spectrogramAndScope,
          { 0, 0, 1000, 600 },
          relaxed,
          m0,
          { { K::spectrogram, R::hero, { 0, 0, 732, 600 } }, { K::vectorscope, R::column, { 740, 0, 260, 600 } } },
          { { D::split, colW, { 732, 0, 8, 600 }, 260, 100, 892 } },
          {},
          0 },
        { "stored column width",
          withDivider (spectrogramAndScope, m0, colW, 300),
          { 0, 0, 1000, 600 },
          relaxed,
          m0,
          { { K::spectrogram, R::hero, { 0, 0, 692, 600 } }, { K::vectorscope, R::column, { 700, 0, 300, 600 } } },
          { { D::split, colW, { 692, 0, 8, 600 }, 300, 100, 892 } },
          {},
          0 },
        { "stored width above the range is clamped to its top",
          withDivider (spectrogramAndScope, m0, colW, 5000),
          { 0, 0, 1000, 600 },
          relaxed,
          m0,
          { { K::spectrogram, R::hero, { 0, 0, 100, 600 }, true }, { K::vectorscope, R::column, { 108, 0, 892, 600 } } },
          { { D::split, colW, { 100, 0, 8, 600 }, 892, 100, 892 } },
          {},
          0 },
        { "stored width below the range is clamped to its floor",
          withDivider (spectrogramAndScope, m0, colW, 10),
          { 0, 0, 1000, 600 },
          relaxed,
          m0,
          { { K::spectrogram, R::hero, { 0, 0, 892, 600 } }, { K::vectorscope, R::column, { 900, 0, 100, 600 }, true } },
          { { D::split, colW, { 892, 0, 8, 600 }, 100, 100, 892 } },
          {},
          0 },
        { "stored width of another macro or -1 is automatic",
          withDivider (withDivider (spectrogramAndScope, m0, colW, -1), LayoutMacro::heroOverBandsFullColumn, colW, 300),
          { 0, 0, 1000, 600 },
          relaxed,
          m0,
          { { K::spectrogram, R::hero, { 0, 0, 732, 600 } }, { K::vectorscope, R::column, { 740, 0, 260, 600 } } },
          { { D::split, colW, { 732, 0, 8, 600 }, 260, 100, 892 } },
          {},
          0 },
        { "a locked graph freezes the split",
          pinnedTo (m0, { graphOf (K::spectrogram), lockedGraphOf (K::vectorscope, R::column, 0) }),
          { 0, 0, 1000, 600 },
          relaxed,
          m0,
          { { K::spectrogram, R::hero, { 0, 0, 732, 600 } }, { K::vectorscope, R::column, { 740, 0, 260, 600 } } },
          { { D::split, colW, { 732, 0, 8, 600 }, 260, 260, 260 } },
          {},
          0 },
        { "band height moves up to the hero's natural height",
          pinnedTo (m0, { graphOf (K::spectrum), graphOf (K::waveform) }),
          { 0, 0, 1000, 1000 },
          strict,
          m0,
          { { K::spectrum, R::hero, { 0, 0, 1000, 400 } }, { K::waveform, R::bands, { 0, 408, 1000, 592 } } },
          { { D::split, bandH, { 0, 400, 1000, 8 }, 592, 48, 944 } },
          {},
          0 },
        { "band height held to the bands' natural height",
          pinnedTo (m0, { userPlaced (K::spectrogram, R::bands), graphOf (K::spectrum) }),
          { 0, 0, 500, 700 },
          strict,
          m0,
          { { K::spectrum, R::hero, { 0, 0, 500, 359 } }, { K::spectrogram, R::bands, { 0, 367, 500, 333 } } },
          { { D::split, bandH, { 0, 359, 500, 8 }, 333, 48, 644 } },
          {},
          0 },
        { "squeezed below the floors: in proportion to them, frozen",
          pinnedTo (m0, { graphOf (K::spectrum), graphOf (K::waveform) }),
          { 0, 0, 400, 100 },
          forced,
          m0,
          { { K::spectrum, R::hero, { 0, 0, 400, 46 }, true }, { K::waveform, R::bands, { 0, 54, 400, 46 }, true } },
          { { D::split, bandH, { 0, 46, 400, 8 }, 46, 46, 46 } },
          { K::spectrum, K::waveform },
          0 },
        { "the other arrangement",
          pinnedTo (LayoutMacro::heroOverBandsFullColumn, { graphOf (K::spectrogram), graphOf (K::waveform), graphOf (K::vectorscope) }),
          { 0, 0, 1200, 700 },
          strict,
          LayoutMacro::heroOverBandsFullColumn,
          { { K::spectrogram, R::hero, { 0, 0, 932, 442 } }, { K::waveform, R::bands, { 0, 450, 932, 250 } }, { K::vectorscope, R::column, { 940, 0, 260, 700 } } },
          { { D::split, colW, { 932, 0, 8, 700 }, 260, 100, 1092 }, { D::split, bandH, { 0, 442, 932, 8 }, 250, 48, 644 } },
          {},
          0 },
        { "weights 1, 1, 2 in 416 px",
          weighted,
          { 0, 0, 400, 416 },
          forced,
          LayoutMacro::stack,
          { { K::waveform, R::stack, { 0, 0, 400, 100 }, true }, { K::metering, R::stack, { 0, 108, 400, 100 }, true }, { K::polarSample, R::stack, { 0, 216, 400, 200 } } },
          { { D::tileBoundary, colW, { 0, 100, 400, 8 }, 100, 48, 152 }, { D::tileBoundary, colW, { 0, 208, 400, 8 }, 100, 48, 252 } },
          { K::polarSample },
          0 },
        { "first of two tiles locked beyond the region",
          lockedFirst,
          { 0, 0, 400, 208 },
          forced,
          LayoutMacro::stack,
          { { K::waveform, R::stack, { 0, 0, 400, 172 } }, { K::metering, R::stack, { 0, 180, 400, 28 }, true } },
          { { D::tileBoundary, colW, { 0, 172, 400, 8 }, 172, 172, 172 } },
          { K::metering },
          0 },
    };

    for (const auto& c : cases)
    {
        const auto solution = solveGraphLayout (c.layout, c.area, c.options);
        EXPECT_EQ (solution.macro, c.macro) << c.name;
        expectTiles (solution, c.tiles, c.name);
        expectDividers (solution, c.dividers, c.name);
        EXPECT_EQ (solution.unplaced, c.unplaced) << c.name;
        EXPECT_EQ (solution.penalty, c.penalty) << c.name;
    }
}

TEST (GraphLayoutSolver, StrictArrangementsAreTriedBeforeRelaxedRanks)
{
    // In 727 x 500 the top row of hero-column-bands cannot hold the spectrogram and a column of two
    // graphs above a band; only ranking the waveform into the hero saves it. The other arrangement
    // places everything at preferred ranks, so it wins before any relaxed pass runs.
    const auto layout = layoutOf ({ graphOf (K::spectrogram), graphOf (K::metering), graphOf (K::vectorscope), graphOf (K::waveform) });
    const Rect area{ 0, 0, 727, 500 };

    EXPECT_EQ (solveLayoutForMacro (layout, LayoutMacro::heroColumnBands, area, strict).unplaced, std::vector<GraphKind>{ K::waveform });
    const auto relaxedFirst = solveLayoutForMacro (layout, LayoutMacro::heroColumnBands, area, relaxed);
    EXPECT_TRUE (relaxedFirst.unplaced.empty());
    EXPECT_EQ (relaxedFirst.penalty, 1);

    const auto solution = solveGraphLayout (layout, area, relaxed);
    EXPECT_EQ (solution.macro, LayoutMacro::heroOverBandsFullColumn);
    EXPECT_TRUE (solution.unplaced.empty());
    EXPECT_EQ (solution.penalty, 0);
}

TEST (GraphLayoutSolver, TheLoudnessMeterReachesTheHeroOnlyWhenRelaxedAndPaysForIt)
{
    // Band and column are held by graphs the user put there; in 800 x 400 the loudness meter fits
    // beside the column only, in the hero.
    const auto layout = pinnedTo (LayoutMacro::heroColumnBands, { userPlaced (K::waveform, R::bands), userPlaced (K::vectorscope, R::column), graphOf (K::loudness) });
    const Rect area{ 0, 0, 800, 400 };

    const auto strictOnly = solveGraphLayout (layout, area, strict);
    EXPECT_EQ (strictOnly.unplaced, std::vector<GraphKind>{ K::loudness });

    const auto solution = solveGraphLayout (layout, area, relaxed);
    EXPECT_TRUE (solution.unplaced.empty());
    EXPECT_EQ (solution.penalty, 1);
    ASSERT_EQ (solution.tiles.size(), 3u);
    EXPECT_EQ (solution.tiles[0].kind, K::loudness);
    EXPECT_EQ (solution.tiles[0].region, R::hero);
}

TEST (GraphLayoutSolver, FewestUnplacedWinsAndForcingStillGivesTiles)
{
    GraphLayout everything;
    for (int kind = 0; kind < numStoredGraphKinds; ++kind)
        everything.graphs.push_back (graphOf (static_cast<GraphKind> (kind)));
    const Rect area{ 0, 0, 900, 500 };

    const auto best = solveGraphLayout (everything, area, relaxed);
    ASSERT_FALSE (best.unplaced.empty());
    for (const auto macro : { LayoutMacro::heroColumnBands, LayoutMacro::heroOverBandsFullColumn })
        for (const auto options : { strict, relaxed })
        {
            const auto other = solveLayoutForMacro (everything, macro, area, options);
            EXPECT_TRUE (other.unplaced.size() > best.unplaced.size() || (other.unplaced.size() == best.unplaced.size() && other.penalty >= best.penalty));
        }
    EXPECT_EQ (best.tiles.size() + best.unplaced.size(), (size_t) numStoredGraphKinds) << "unforced: unplaced graphs have no tile";

    const auto forcedSolution = solveGraphLayout (everything, area, forced);
    EXPECT_FALSE (forcedSolution.unplaced.empty()) << "forced graphs still count as unplaced";
    EXPECT_EQ (forcedSolution.tiles.size(), (size_t) numStoredGraphKinds);
    for (const auto& tile : forcedSolution.tiles)
        EXPECT_TRUE (area.contains (tile.getBounds())) << (int) tile.kind;
    EXPECT_TRUE (std::any_of (forcedSolution.tiles.begin(), forcedSolution.tiles.end(), [] (const auto& tile)
                              { return tile.tooSmall; }));
}

TEST (GraphLayoutSolver, CollectsOnlyMovableSplitDividers)
{
    auto layout = pinnedTo (LayoutMacro::heroColumnBands, { graphOf (K::spectrogram), graphOf (K::vectorscope), graphOf (K::waveform), graphOf (K::metering) });
    setLayoutDivider (layout, LayoutMacro::stack, LayoutDividerId::bandHeight, 77);
    const auto solution = solveGraphLayout (layout, { 0, 0, 1200, 900 }, relaxed);
    ASSERT_TRUE (solution.unplaced.empty());

    collectLayoutDividers (layout, solution);
    std::vector<GraphLayout::Divider> expected{ { LayoutMacro::stack, LayoutDividerId::bandHeight, 77 } };
    for (const auto& divider : solution.dividers)
        if (divider.kind == LayoutDividerKind::split)
            expected.push_back ({ divider.macro, divider.dividerId, divider.position });
    ASSERT_EQ (expected.size(), 3u) << "both splits of the tree";
    EXPECT_EQ (layout.dividers, expected);

    // A split that a locked graph froze, and tile boundaries, are never stored.
    for (auto unmovable : { pinnedTo (LayoutMacro::heroColumnBands, { graphOf (K::spectrogram), lockedGraphOf (K::vectorscope, R::column, 0) }),
                            pinnedTo (LayoutMacro::stack, { graphOf (K::spectrum), graphOf (K::waveform) }) })
    {
        const auto frozen = solveGraphLayout (unmovable, { 0, 0, 1000, 800 }, relaxed);
        ASSERT_EQ (frozen.dividers.size(), 1u);
        collectLayoutDividers (unmovable, frozen);
        EXPECT_TRUE (unmovable.dividers.empty());
    }
}

TEST (GraphLayoutSolver, HostileNumbersGiveTilesInsideTheArea)
{
    auto layout = pinnedTo (LayoutMacro::heroColumnBands, { graphOf (K::spectrogram, R::hero, std::numeric_limits<float>::quiet_NaN()), lockedGraphOf (K::vectorscope, R::column, std::numeric_limits<int>::max()), graphOf (K::polarSample, R::column, std::numeric_limits<float>::infinity()), graphOf (K::waveform, R::bands, std::numeric_limits<float>::max()), lockedGraphOf (K::metering, R::bands, std::numeric_limits<int>::min()) });
    setLayoutDivider (layout, LayoutMacro::heroColumnBands, LayoutDividerId::columnWidth, std::numeric_limits<int>::max());
    setLayoutDivider (layout, LayoutMacro::heroColumnBands, LayoutDividerId::bandHeight, std::numeric_limits<int>::min());

    for (const auto& area : { Rect{ 0, 0, 1200, 800 }, Rect{ 0, 0, 90, 30 }, Rect{ 0, 0, std::numeric_limits<int>::max() / 2, std::numeric_limits<int>::max() / 2 } })
    {
        const auto solution = solveGraphLayout (layout, area, forced);
        EXPECT_EQ (solution.tiles.size(), layout.graphs.size());
        for (const auto& tile : solution.tiles)
        {
            EXPECT_GE (tile.width, 0) << (int) tile.kind;
            EXPECT_GE (tile.height, 0) << (int) tile.kind;
            EXPECT_TRUE (area.contains (tile.getBounds())) << (int) tile.kind << " in " << area.toString();
        }
        for (const auto& divider : solution.dividers)
            EXPECT_LE (divider.minimum, divider.maximum);
    }
}
