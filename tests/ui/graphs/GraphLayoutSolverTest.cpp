/*
 * Checks how graphs are turned into tiles and dividers inside a rectangle, from the sharing of one
 * region's length up to whole solutions. The two expect helpers compare a solution element by
 * element with literal pixel values, so tile order and divider order count as part of the result.
 * The layout builders combine test-support functions to pin an arrangement, mark a graph as placed
 * by the user or store a divider position. Later tests compare arrangements with one another,
 * write solved dividers back into a layout, and feed in extreme numbers where only bounds are
 * checked.
 */
#include <gtest/gtest.h>

#include "ui/graphs/GraphLayoutSolver.h"
#include "ui/graphs/GraphLayoutTestSupport.h"

#include <limits>

namespace
{
using SolverTestRect = juce::Rectangle<int>;

// Strict allows only preferred ranks, relaxed also tries lower ranks at the cost of a penalty, and
// forced additionally gives a tile to graphs that did not fit. A forced graph is still listed as
// unplaced, so the tests read the unplaced list and the tiles separately.
constexpr SolveOptions strictSolve{ 0 };
constexpr SolveOptions relaxedSolve{ SolveOptions::relaxed };
constexpr SolveOptions forcedSolve{ SolveOptions::relaxedAndForced };

struct SolverTileExpectation
{
    GraphKind kind;
    GraphRegion region;
    SolverTestRect bounds;
    // False by default, so rows name it only where a tile ends up below its graph's minimum size,
    // such as a spectrogram 100 px wide against a minimum of 372.
    bool tooSmall = false;
};

// The size check is an ASSERT because the loop indexes solution.tiles by the expected count and
// would read past the end of a shorter result. ASSERT returns from this helper only, which is why
// it has to return void; the calling test goes on with its remaining checks.
void expectSolverTiles (const GraphLayoutSolution& solution, const std::vector<SolverTileExpectation>& expected, const char* name)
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

struct SolverDividerExpectation
{
    LayoutDividerKind kind;
    LayoutDividerId id;
    SolverTestRect bar;
    // For a split, position is the size of the part after the bar, so the column's width or the
    // bands' height; for a tile boundary it is the size of the tile before the bar. With a 260 px
    // column in 1000 px, the bar starts at 732 and position is 260. A minimum equal to the maximum
    // means the divider cannot move.
    int position, minimum, maximum;
};

void expectSolverDividers (const GraphLayoutSolution& solution, const std::vector<SolverDividerExpectation>& expected, const char* name)
{
    ASSERT_EQ (solution.dividers.size(), expected.size()) << name;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& divider = solution.dividers[i];
        EXPECT_EQ (divider.kind, expected[i].kind) << name << " divider " << i;
        // Only splits are compared by id, so rows for tile boundaries can hold any id without
        // affecting the result.
        if (divider.kind == LayoutDividerKind::split)
            EXPECT_EQ (divider.dividerId, expected[i].id) << name << " divider " << i;
        EXPECT_EQ (divider.bar, expected[i].bar) << name << " divider " << i;
        EXPECT_EQ (divider.position, expected[i].position) << name << " divider " << i;
        EXPECT_EQ (divider.minimum, expected[i].minimum) << name << " divider " << i;
        EXPECT_EQ (divider.maximum, expected[i].maximum) << name << " divider " << i;
        // The direction is derived from the bar instead of being listed in the rows: 8 x 600 lies
        // between left and right parts, 1000 x 8 between upper and lower ones.
        EXPECT_EQ (divider.sideBySide, divider.bar.getWidth() == graphLayoutGap && divider.bar.getHeight() != graphLayoutGap) << name << " divider " << i;
    }
}

// Takes the layout by value, so several table rows can store different widths in copies of one
// base layout. Calls can be nested to store more than one divider.
GraphLayout layoutWithSolverDivider (GraphLayout layout, LayoutMacro macro, LayoutDividerId id, int px)
{
    setLayoutDivider (layout, macro, id, px);
    return layout;
}

// The flag holds a graph in the region given here. The table relies on it to keep a spectrogram in
// the bands, where the other rows have it in the hero.
GraphLayout::Graph userPlacedGraph (GraphKind kind, GraphRegion region)
{
    auto graph = graphOf (kind, region);
    graph.userPlaced = true;
    return graph;
}

// Pinning makes a row's pixels depend on one arrangement alone, because the solver does not go
// through the automatic ones.
GraphLayout layoutPinnedTo (LayoutMacro macro, std::vector<GraphLayout::Graph> graphs)
{
    return layoutOf (std::move (graphs), GraphLayoutMode::full, true, macro);
}
} // namespace

TEST (GraphLayoutSolver, DistributesARegionsExtent)
{
    struct Case
    {
        const char* name;
        // The available length is what remains for tiles once gaps are taken off, and floor is the
        // least size a tile gets while there is room. In locked, 0 stands for a free tile.
        int available, floor;
        std::vector<float> weights;
        std::vector<int> locked;
        std::vector<int> expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // When demands exceed the space they are scaled: a lock of 300 and a floor of 48 share 200 px
    // as 200 * 300 / 348 = 172, and the last tile gets the remaining 28. When there is room, a
    // free share under the floor is raised first and the others divide what is left: 1/9 of 300 is
    // 33, so that tile gets 100 and the other 200. Rounding down leaves pixels over, which go to
    // the last free tile, as in 33, 33, 34.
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
    // Each expected list adds up to the available length, or to zero when that is negative. The
    // extreme rows test the sums behind this: 3.0e38 twice exceeds the largest float, yet the
    // small weight keeps its floor of 48 and the others get (400 - 48) / 2 = 176. The largest int
    // plus a floor of 48 does not fit an int, yet the result is 999 and 1.
    for (const auto& c : cases)
        EXPECT_EQ (distributeRegionExtent (c.available, c.floor, c.weights, c.locked), c.expected) << c.name;
}

TEST (GraphLayoutSolver, SolvesTheTableOfLayouts)
{
    struct Case
    {
        const char* name;
        GraphLayout layout;
        SolverTestRect area;
        SolveOptions options;
        // The arrangement the solution must report, also when there are no tiles: an empty layout
        // reports the first one for its mode, or the pinned one.
        LayoutMacro macro;
        std::vector<SolverTileExpectation> tiles;
        std::vector<SolverDividerExpectation> dividers;
        // Graphs whose minimum sizes did not fit. This is independent of tooSmall, which judges
        // the final tile: in the 416 px row the minimum heights 140, 160 and 172 plus two gaps
        // need 488, so polarSample is unplaced, yet its 200 px tile is large enough, while the
        // other two count as placed but end up at 100 px.
        std::vector<GraphKind> unplaced;
        // Cost of using less preferred ranks. Moving a lone waveform into the empty hero is not
        // such a case, as its row solves strictly with 0. Penalties above 0 are covered by the
        // separate tests below.
        int penalty;
    };
    using D = LayoutDividerKind;
    constexpr auto colW = LayoutDividerId::columnWidth;
    constexpr auto bandH = LayoutDividerId::bandHeight;
    constexpr auto m0 = LayoutMacro::heroColumnBands;

    // The lock of 300 exceeds the 200 px that 208 leave after one gap, so it is scaled against the
    // other tile's floor to 172 and 28, and the boundary between them has no room to move.
    auto lockedFirst = layoutOf ({ lockedGraphOf (GraphKind::waveform, GraphRegion::stack, 300), graphOf (GraphKind::metering) }, GraphLayoutMode::split);
    // Three tiles have two gaps, so 416 px leave 400 for the weights 1, 1, 2. Each boundary moves
    // within the two tiles beside it and keeps 48 px for both: the first goes up to 100 + 100 - 48
    // = 152, the second up to 100 + 200 - 48 = 252.
    auto weighted = layoutOf ({ graphOf (GraphKind::waveform), graphOf (GraphKind::metering), graphOf (GraphKind::polarSample, GraphRegion::hero, 2.0f) }, GraphLayoutMode::split);
    // In 1000 px the gap leaves 992, and 100 px are kept for either side, so the column width
    // ranges from 100 to 892. Without a usable stored value the column takes 260 and the hero 732;
    // stored values of 5000 and 10 end at 892 and 100. The clamped range ignores the graphs' own
    // minimum widths, which is why the 100 px tile is flagged as too small.
    auto spectrogramAndScope = layoutPinnedTo (m0, { graphOf (GraphKind::spectrogram), graphOf (GraphKind::vectorscope) });

    // Band heights work the same way with a floor of 48: in 1000 px the bands may take up to 1000
    // - 8 - 48 = 944. In 100 px the two floors need 96 but only 92 remain, so both parts get 46
    // and the divider is fixed there. An empty region takes no space and adds no divider, so a
    // lone graph fills the area. With zero width or height there are no tiles even when forced,
    // and every graph except mobile is unplaced.
    const Case cases[] = {
        { "empty layout, full mode", {}, { 0, 0, 800, 600 }, relaxedSolve, m0, {}, {}, {}, 0 },
        { "empty layout, split mode", layoutOf ({}, GraphLayoutMode::split), { 0, 0, 800, 600 }, relaxedSolve, LayoutMacro::stack, {}, {}, {}, 0 },
        { "empty layout, pinned", layoutPinnedTo (LayoutMacro::heroOverBandsFullColumn, {}), { 0, 0, 800, 600 }, relaxedSolve, LayoutMacro::heroOverBandsFullColumn, {}, {}, {}, 0 },
        { "zero width", layoutOf ({ graphOf (GraphKind::spectrum), graphOf (GraphKind::mobile), graphOf (GraphKind::spectrogram) }), { 0, 0, 0, 600 }, forcedSolve, m0, {}, {}, { GraphKind::spectrum, GraphKind::spectrogram }, 0 },
        { "zero height, split mode", layoutOf ({ graphOf (GraphKind::waveform) }, GraphLayoutMode::split), { 5, 5, 800, 0 }, forcedSolve, LayoutMacro::stack, {}, {}, { GraphKind::waveform }, 0 },
        { "lone spectrogram fills the area", layoutOf ({ graphOf (GraphKind::spectrogram) }), { 10, 20, 800, 500 }, relaxedSolve, m0, { { GraphKind::spectrogram, GraphRegion::hero, { 10, 20, 800, 500 } } }, {}, {}, 0 },
        { "mobile entries are ignored", layoutOf ({ graphOf (GraphKind::mobile), graphOf (GraphKind::spectrum) }), { 0, 0, 800, 500 }, relaxedSolve, m0, { { GraphKind::spectrum, GraphRegion::hero, { 0, 0, 800, 500 } } }, {}, {}, 0 },
        { "a plot alone is promoted into the hero", layoutOf ({ graphOf (GraphKind::waveform) }), { 0, 0, 800, 500 }, strictSolve, m0, { { GraphKind::waveform, GraphRegion::hero, { 0, 0, 800, 500 } } }, {}, {}, 0 },
        { "the loudness meter is never promoted", layoutOf ({ graphOf (GraphKind::loudness) }), { 0, 0, 800, 500 }, strictSolve, m0, { { GraphKind::loudness, GraphRegion::bands, { 0, 0, 800, 500 } } }, {}, {}, 0 },
        { "automatic column width: the column's preferred width",
          spectrogramAndScope,
          { 0, 0, 1000, 600 },
          relaxedSolve,
          m0,
          { { GraphKind::spectrogram, GraphRegion::hero, { 0, 0, 732, 600 } }, { GraphKind::vectorscope, GraphRegion::column, { 740, 0, 260, 600 } } },
          { { D::split, colW, { 732, 0, 8, 600 }, 260, 100, 892 } },
          {},
          0 },
        { "stored column width",
          layoutWithSolverDivider (spectrogramAndScope, m0, colW, 300),
          { 0, 0, 1000, 600 },
          relaxedSolve,
          m0,
          { { GraphKind::spectrogram, GraphRegion::hero, { 0, 0, 692, 600 } }, { GraphKind::vectorscope, GraphRegion::column, { 700, 0, 300, 600 } } },
          { { D::split, colW, { 692, 0, 8, 600 }, 300, 100, 892 } },
          {},
          0 },
        { "stored width above the range is clamped to its top",
          layoutWithSolverDivider (spectrogramAndScope, m0, colW, 5000),
          { 0, 0, 1000, 600 },
          relaxedSolve,
          m0,
          { { GraphKind::spectrogram, GraphRegion::hero, { 0, 0, 100, 600 }, true }, { GraphKind::vectorscope, GraphRegion::column, { 108, 0, 892, 600 } } },
          { { D::split, colW, { 100, 0, 8, 600 }, 892, 100, 892 } },
          {},
          0 },
        { "stored width below the range is clamped to its floor",
          layoutWithSolverDivider (spectrogramAndScope, m0, colW, 10),
          { 0, 0, 1000, 600 },
          relaxedSolve,
          m0,
          { { GraphKind::spectrogram, GraphRegion::hero, { 0, 0, 892, 600 } }, { GraphKind::vectorscope, GraphRegion::column, { 900, 0, 100, 600 }, true } },
          { { D::split, colW, { 892, 0, 8, 600 }, 100, 100, 892 } },
          {},
          0 },
        { "stored width of another macro or -1 is automatic",
          layoutWithSolverDivider (layoutWithSolverDivider (spectrogramAndScope, m0, colW, -1), LayoutMacro::heroOverBandsFullColumn, colW, 300),
          { 0, 0, 1000, 600 },
          relaxedSolve,
          m0,
          { { GraphKind::spectrogram, GraphRegion::hero, { 0, 0, 732, 600 } }, { GraphKind::vectorscope, GraphRegion::column, { 740, 0, 260, 600 } } },
          { { D::split, colW, { 732, 0, 8, 600 }, 260, 100, 892 } },
          {},
          0 },
        { "a locked graph freezes the split",
          layoutPinnedTo (m0, { graphOf (GraphKind::spectrogram), lockedGraphOf (GraphKind::vectorscope, GraphRegion::column, 0) }),
          { 0, 0, 1000, 600 },
          relaxedSolve,
          m0,
          { { GraphKind::spectrogram, GraphRegion::hero, { 0, 0, 732, 600 } }, { GraphKind::vectorscope, GraphRegion::column, { 740, 0, 260, 600 } } },
          { { D::split, colW, { 732, 0, 8, 600 }, 260, 260, 260 } },
          {},
          0 },
        { "band height moves up to the hero's natural height",
          layoutPinnedTo (m0, { graphOf (GraphKind::spectrum), graphOf (GraphKind::waveform) }),
          { 0, 0, 1000, 1000 },
          strictSolve,
          m0,
          { { GraphKind::spectrum, GraphRegion::hero, { 0, 0, 1000, 400 } }, { GraphKind::waveform, GraphRegion::bands, { 0, 408, 1000, 592 } } },
          { { D::split, bandH, { 0, 400, 1000, 8 }, 592, 48, 944 } },
          {},
          0 },
        { "band height held to the bands' natural height",
          layoutPinnedTo (m0, { userPlacedGraph (GraphKind::spectrogram, GraphRegion::bands), graphOf (GraphKind::spectrum) }),
          { 0, 0, 500, 700 },
          strictSolve,
          m0,
          { { GraphKind::spectrum, GraphRegion::hero, { 0, 0, 500, 359 } }, { GraphKind::spectrogram, GraphRegion::bands, { 0, 367, 500, 333 } } },
          { { D::split, bandH, { 0, 359, 500, 8 }, 333, 48, 644 } },
          {},
          0 },
        { "squeezed below the floors: in proportion to them, frozen",
          layoutPinnedTo (m0, { graphOf (GraphKind::spectrum), graphOf (GraphKind::waveform) }),
          { 0, 0, 400, 100 },
          forcedSolve,
          m0,
          { { GraphKind::spectrum, GraphRegion::hero, { 0, 0, 400, 46 }, true }, { GraphKind::waveform, GraphRegion::bands, { 0, 54, 400, 46 }, true } },
          { { D::split, bandH, { 0, 46, 400, 8 }, 46, 46, 46 } },
          { GraphKind::spectrum, GraphKind::waveform },
          0 },
        { "the other arrangement",
          layoutPinnedTo (LayoutMacro::heroOverBandsFullColumn, { graphOf (GraphKind::spectrogram), graphOf (GraphKind::waveform), graphOf (GraphKind::vectorscope) }),
          { 0, 0, 1200, 700 },
          strictSolve,
          LayoutMacro::heroOverBandsFullColumn,
          { { GraphKind::spectrogram, GraphRegion::hero, { 0, 0, 932, 442 } }, { GraphKind::waveform, GraphRegion::bands, { 0, 450, 932, 250 } }, { GraphKind::vectorscope, GraphRegion::column, { 940, 0, 260, 700 } } },
          { { D::split, colW, { 932, 0, 8, 700 }, 260, 100, 1092 }, { D::split, bandH, { 0, 442, 932, 8 }, 250, 48, 644 } },
          {},
          0 },
        { "weights 1, 1, 2 in 416 px",
          weighted,
          { 0, 0, 400, 416 },
          forcedSolve,
          LayoutMacro::stack,
          { { GraphKind::waveform, GraphRegion::stack, { 0, 0, 400, 100 }, true }, { GraphKind::metering, GraphRegion::stack, { 0, 108, 400, 100 }, true }, { GraphKind::polarSample, GraphRegion::stack, { 0, 216, 400, 200 } } },
          { { D::tileBoundary, colW, { 0, 100, 400, 8 }, 100, 48, 152 }, { D::tileBoundary, colW, { 0, 208, 400, 8 }, 100, 48, 252 } },
          { GraphKind::polarSample },
          0 },
        { "first of two tiles locked beyond the region",
          lockedFirst,
          { 0, 0, 400, 208 },
          forcedSolve,
          LayoutMacro::stack,
          { { GraphKind::waveform, GraphRegion::stack, { 0, 0, 400, 172 } }, { GraphKind::metering, GraphRegion::stack, { 0, 180, 400, 28 }, true } },
          { { D::tileBoundary, colW, { 0, 172, 400, 8 }, 172, 172, 172 } },
          { GraphKind::metering },
          0 },
    };

    for (const auto& c : cases)
    {
        const auto solution = solveGraphLayout (c.layout, c.area, c.options);
        // EXPECT instead of ASSERT lets the remaining rows run after one has failed; the row's
        // name in each message tells them apart.
        EXPECT_EQ (solution.macro, c.macro) << c.name;
        expectSolverTiles (solution, c.tiles, c.name);
        expectSolverDividers (solution, c.dividers, c.name);
        EXPECT_EQ (solution.unplaced, c.unplaced) << c.name;
        EXPECT_EQ (solution.penalty, c.penalty) << c.name;
    }
}

TEST (GraphLayoutSolver, StrictArrangementsAreTriedBeforeRelaxedRanks)
{
    // In 727 x 500 the top row of hero-column-bands cannot hold the spectrogram and a column of two
    // graphs above a band; only ranking the waveform into the hero saves it. The other arrangement
    // places everything at preferred ranks, so it wins before any relaxed pass runs.
    const auto layout = layoutOf ({ graphOf (GraphKind::spectrogram), graphOf (GraphKind::metering), graphOf (GraphKind::vectorscope), graphOf (GraphKind::waveform) });
    const SolverTestRect area{ 0, 0, 727, 500 };

    // Solving for a given macro does not look at other arrangements, so these calls show what
    // hero-column-bands achieves alone: strict leaves the waveform out, relaxed places it for a
    // penalty of 1.
    EXPECT_EQ (solveLayoutForMacro (layout, LayoutMacro::heroColumnBands, area, strictSolve).unplaced, std::vector<GraphKind>{ GraphKind::waveform });
    const auto relaxedFirst = solveLayoutForMacro (layout, LayoutMacro::heroColumnBands, area, relaxedSolve);
    EXPECT_TRUE (relaxedFirst.unplaced.empty());
    EXPECT_EQ (relaxedFirst.penalty, 1);

    // If the first arrangement were relaxed before the second was tried strictly, this would
    // return heroColumnBands with a penalty of 1.
    const auto solution = solveGraphLayout (layout, area, relaxedSolve);
    EXPECT_EQ (solution.macro, LayoutMacro::heroOverBandsFullColumn);
    EXPECT_TRUE (solution.unplaced.empty());
    EXPECT_EQ (solution.penalty, 0);
}

TEST (GraphLayoutSolver, TheLoudnessMeterReachesTheHeroOnlyWhenRelaxedAndPaysForIt)
{
    // Band and column are held by graphs the user put there; in 800 x 400 the loudness meter fits
    // beside the column only, in the hero.
    const auto layout = layoutPinnedTo (LayoutMacro::heroColumnBands, { userPlacedGraph (GraphKind::waveform, GraphRegion::bands), userPlacedGraph (GraphKind::vectorscope, GraphRegion::column), graphOf (GraphKind::loudness) });
    // The meter's minimum is 592 x 220. Beside a vectorscope of at least 160 px it needs 592 + 8 +
    // 160 = 768 of the 800 px, and above a waveform of at least 140 px it needs 220 + 8 + 140 =
    // 368 of the 400 px.
    const SolverTestRect area{ 0, 0, 800, 400 };

    const auto strictOnly = solveGraphLayout (layout, area, strictSolve);
    EXPECT_EQ (strictOnly.unplaced, std::vector<GraphKind>{ GraphKind::loudness });

    const auto solution = solveGraphLayout (layout, area, relaxedSolve);
    EXPECT_TRUE (solution.unplaced.empty());
    EXPECT_EQ (solution.penalty, 1);
    ASSERT_EQ (solution.tiles.size(), 3u);
    // Tiles are listed by region and not in the order of layout.graphs: the meter was added last
    // but comes first because it holds the hero.
    EXPECT_EQ (solution.tiles[0].kind, GraphKind::loudness);
    EXPECT_EQ (solution.tiles[0].region, GraphRegion::hero);
}

TEST (GraphLayoutSolver, FewestUnplacedWinsAndForcingStillGivesTiles)
{
    GraphLayout everything;
    // The counter is cast straight to a kind, which relies on stored kinds being numbered from 0
    // upwards. Mobile cannot be among them, since it gets no tile and the counts below would not
    // match.
    for (int kind = 0; kind < numStoredGraphKinds; ++kind)
        everything.graphs.push_back (graphOf (static_cast<GraphKind> (kind)));
    const SolverTestRect area{ 0, 0, 900, 500 };

    const auto best = solveGraphLayout (everything, area, relaxedSolve);
    // The area has to be too small for the whole set, or the comparison below would say little
    // about which solution wins.
    ASSERT_FALSE (best.unplaced.empty());
    // The number of unplaced graphs is compared first and the penalty only on a tie, so placing
    // one more graph outweighs a higher penalty. A candidate equal in both is accepted, as the
    // test does not fix which of them is returned.
    for (const auto macro : { LayoutMacro::heroColumnBands, LayoutMacro::heroOverBandsFullColumn })
        for (const auto options : { strictSolve, relaxedSolve })
        {
            const auto other = solveLayoutForMacro (everything, macro, area, options);
            EXPECT_TRUE (other.unplaced.size() > best.unplaced.size() || (other.unplaced.size() == best.unplaced.size() && other.penalty >= best.penalty));
        }
    EXPECT_EQ (best.tiles.size() + best.unplaced.size(), (size_t) numStoredGraphKinds) << "unforced: unplaced graphs have no tile";

    // Forcing adds tiles but must not change what counts as fitting; otherwise a caller could not
    // tell from the unplaced list that graphs were squeezed in.
    const auto forcedSolution = solveGraphLayout (everything, area, forcedSolve);
    EXPECT_FALSE (forcedSolution.unplaced.empty()) << "forced graphs still count as unplaced";
    EXPECT_EQ (forcedSolution.tiles.size(), (size_t) numStoredGraphKinds);
    for (const auto& tile : forcedSolution.tiles)
        EXPECT_TRUE (area.contains (tile.getBounds())) << (int) tile.kind;
    EXPECT_TRUE (std::any_of (forcedSolution.tiles.begin(), forcedSolution.tiles.end(), [] (const auto& tile)
                              { return tile.tooSmall; }));
}

TEST (GraphLayoutSolver, CollectsOnlyMovableSplitDividers)
{
    auto layout = layoutPinnedTo (LayoutMacro::heroColumnBands, { graphOf (GraphKind::spectrogram), graphOf (GraphKind::vectorscope), graphOf (GraphKind::waveform), graphOf (GraphKind::metering) });
    // This value belongs to an arrangement other than the one being solved, so collecting must
    // leave it unchanged and at the front of the list.
    setLayoutDivider (layout, LayoutMacro::stack, LayoutDividerId::bandHeight, 77);
    const auto solution = solveGraphLayout (layout, { 0, 0, 1200, 900 }, relaxedSolve);
    ASSERT_TRUE (solution.unplaced.empty());

    // Has to follow the solve, because it copies the positions the solution used into the layout.
    // Nothing was stored for this arrangement before, so automatic positions are written as well.
    collectLayoutDividers (layout, solution);
    std::vector<GraphLayout::Divider> expected{ { LayoutMacro::stack, LayoutDividerId::bandHeight, 77 } };
    // The expected entries come from the solution, so this covers which dividers are copied and in
    // what order, not whether their positions are right.
    for (const auto& divider : solution.dividers)
        if (divider.kind == LayoutDividerKind::split)
            expected.push_back ({ divider.macro, divider.dividerId, divider.position });
    // One kept entry plus two splits. Without this count, a solution that had no splits would let
    // the comparison pass with nothing collected.
    ASSERT_EQ (expected.size(), 3u) << "both splits of the tree";
    EXPECT_EQ (layout.dividers, expected);

    // A split that a locked graph froze, and tile boundaries, are never stored.
    for (auto unmovable : { layoutPinnedTo (LayoutMacro::heroColumnBands, { graphOf (GraphKind::spectrogram), lockedGraphOf (GraphKind::vectorscope, GraphRegion::column, 0) }),
                            layoutPinnedTo (LayoutMacro::stack, { graphOf (GraphKind::spectrum), graphOf (GraphKind::waveform) }) })
    {
        const auto frozen = solveGraphLayout (unmovable, { 0, 0, 1000, 800 }, relaxedSolve);
        // There must be one divider to leave out, the frozen column split in the first layout and
        // the boundary between two stacked tiles in the second. With none at all, the empty check
        // below would prove nothing.
        ASSERT_EQ (frozen.dividers.size(), 1u);
        collectLayoutDividers (unmovable, frozen);
        EXPECT_TRUE (unmovable.dividers.empty());
    }
}

TEST (GraphLayoutSolver, HostileNumbersGiveTilesInsideTheArea)
{
    // The values strain different steps: ordered comparisons with NaN are false, infinity and the
    // largest float spoil a total of weights, and the extreme ints overflow once a gap or another
    // size is added or subtracted.
    auto layout = layoutPinnedTo (LayoutMacro::heroColumnBands, { graphOf (GraphKind::spectrogram, GraphRegion::hero, std::numeric_limits<float>::quiet_NaN()), lockedGraphOf (GraphKind::vectorscope, GraphRegion::column, std::numeric_limits<int>::max()), graphOf (GraphKind::polarSample, GraphRegion::column, std::numeric_limits<float>::infinity()), graphOf (GraphKind::waveform, GraphRegion::bands, std::numeric_limits<float>::max()), lockedGraphOf (GraphKind::metering, GraphRegion::bands, std::numeric_limits<int>::min()) });
    // Dividers are stored without clamping, so the solver meets these raw values and has to bring
    // them into range itself.
    setLayoutDivider (layout, LayoutMacro::heroColumnBands, LayoutDividerId::columnWidth, std::numeric_limits<int>::max());
    setLayoutDivider (layout, LayoutMacro::heroColumnBands, LayoutDividerId::bandHeight, std::numeric_limits<int>::min());

    // The second area is below the split floors of 100 and 48, so both directions are squeezed. In
    // the third, halving the largest int leaves room for the sum of two full sides to stay within
    // an int.
    for (const auto& area : { SolverTestRect{ 0, 0, 1200, 800 }, SolverTestRect{ 0, 0, 90, 30 }, SolverTestRect{ 0, 0, std::numeric_limits<int>::max() / 2, std::numeric_limits<int>::max() / 2 } })
    {
        const auto solution = solveGraphLayout (layout, area, forcedSolve);
        // Holds because of forcing, as a graph that does not fit would otherwise have no tile, and
        // because the layout has no mobile entry.
        EXPECT_EQ (solution.tiles.size(), layout.graphs.size());
        for (const auto& tile : solution.tiles)
        {
            EXPECT_GE (tile.width, 0) << (int) tile.kind;
            EXPECT_GE (tile.height, 0) << (int) tile.kind;
            EXPECT_TRUE (area.contains (tile.getBounds())) << (int) tile.kind << " in " << area.toString();
        }
        // Crossed ends would leave no valid position to clamp to. Equal ends are allowed and mean
        // a fixed divider.
        for (const auto& divider : solution.dividers)
            EXPECT_LE (divider.minimum, divider.maximum);
    }
}
