// The graph panel's geometry and its layout edits, without a display: the selector bar and tile
// areas, the picker's strip, the empty message, a tile's header, drop targets (tile halves, edge
// zones, refusals), locking and dragging the dividers.

#include "ui/graphs/GraphLayoutTestSupport.h"
#include "ui/graphs/GraphPanelEdits.h"
#include "ui/graphs/GraphPanelGeometry.h"

#include <gtest/gtest.h>

using namespace GraphPanelGeometry;

TEST (GraphPanelGeometry, TheBarSitsAboveTheTilesWithA12PxGap)
{
    // 600 x 400 with a one-row bar (42): the tiles start at 8 + 42 + 12.
    const auto areas = computePanelAreas (600, 400, 42);
    EXPECT_EQ (areas.bar, juce::Rectangle<int> (8, 8, 584, 42));
    EXPECT_EQ (areas.content, juce::Rectangle<int> (8, 62, 584, 330));

    EXPECT_EQ (computePanelAreas (600, 400, -1).content, juce::Rectangle<int> (8, 8, 584, 384)) << "no bar";
    // A short panel: the bar takes its height, the gap what is left, and the tiles get nothing.
    EXPECT_EQ (computePanelAreas (600, 60, 42).content, juce::Rectangle<int> (8, 52, 584, 0));
    EXPECT_EQ (computePanelAreas (600, 40, 42).bar, juce::Rectangle<int> (8, 8, 584, 24));
    EXPECT_EQ (computePanelAreas (10, 10, 42).content.getWidth(), 0);
}

TEST (GraphPanelGeometry, ThePickerHasAStripOfItsOwnUnderTheTiles)
{
    // The area below the bar is (8, 62, 584, 330): the picker sits on its bottom edge, 10 px in,
    // and the tiles stop 6 px above it, so it covers no plot's labels.
    const auto areas = computePanelAreas (600, 400, 42, true);
    EXPECT_EQ (areas.picker, juce::Rectangle<int> (18, 368, 168, 24));
    EXPECT_EQ (areas.content, juce::Rectangle<int> (8, 62, 584, 300));
    EXPECT_FALSE (areas.content.intersects (areas.picker));
    EXPECT_EQ (computePanelAreas (600, 400, 42, false).content, juce::Rectangle<int> (8, 62, 584, 330)) << "no picker, no strip";

    EXPECT_TRUE (hasRoomForPicker ({ 0, 0, 188, 44 }));
    EXPECT_FALSE (hasRoomForPicker ({ 0, 0, 187, 44 }));
    EXPECT_FALSE (hasRoomForPicker ({ 0, 0, 188, 43 }));
    const auto small = computePanelAreas (600, 105, 42, true); // 35 px below the bar
    EXPECT_TRUE (small.picker.isEmpty());
    EXPECT_EQ (small.content.getHeight(), 35) << "without the picker the tiles keep the whole area";
}

TEST (GraphPanelGeometry, TheEmptyMessageKeeps12PxInsideTheTileArea)
{
    EXPECT_EQ (emptyMessageArea (600, 400, 42, true), juce::Rectangle<int> (20, 74, 560, 306));
    EXPECT_EQ (emptyMessageArea (600, 400, 0, false), juce::Rectangle<int> (20, 20, 560, 360));
    EXPECT_EQ (emptyMessageArea (30, 30, 42, true).getWidth(), 0);
}

TEST (GraphPanelGeometry, TheTileHeaderRunsXOpenLockFromTheRight)
{
    const auto tile = computeTileGeometry (300, 200);
    EXPECT_EQ (tile.removeButton, juce::Rectangle<int> (268, 6, 26, 24));
    EXPECT_EQ (tile.openButton, juce::Rectangle<int> (212, 6, 52, 24));
    EXPECT_EQ (tile.lockButton, juce::Rectangle<int> (160, 6, 48, 24));
    EXPECT_EQ (tile.title, juce::Rectangle<int> (6, 6, 148, 24));
    EXPECT_EQ (tile.content, juce::Rectangle<int> (6, 34, 288, 160));

    // A longer word for "lock" widens its button; the title gives up the room.
    const auto wide = computeTileGeometry (300, 200, 60);
    EXPECT_EQ (wide.lockButton, juce::Rectangle<int> (148, 6, 60, 24));
    EXPECT_EQ (wide.title, juce::Rectangle<int> (6, 6, 136, 24));

    // A tiny tile: a header cut short shows nothing.
    const auto tiny = computeTileGeometry (40, 20);
    EXPECT_TRUE (tiny.removeButton.isEmpty() && tiny.openButton.isEmpty() && tiny.lockButton.isEmpty() && tiny.title.isEmpty());
    EXPECT_EQ (tiny.content, juce::Rectangle<int> (6, 14, 28, 0));

    // A narrow tile drops whole buttons from the left, LOCK before OPEN before "X", and a title
    // without room for its text.
    const auto narrow = computeTileGeometry (160, 212, 48, 60); // inner 148: X, OPEN and LOCK take 134
    EXPECT_EQ (narrow.lockButton, juce::Rectangle<int> (20, 6, 48, 24));
    EXPECT_TRUE (narrow.title.isEmpty()) << "8 px left for a 60 px title";
    const auto narrower = computeTileGeometry (120, 212, 48, 20);
    EXPECT_TRUE (narrower.lockButton.isEmpty());
    EXPECT_EQ (narrower.openButton, juce::Rectangle<int> (32, 6, 52, 24));
    EXPECT_EQ (narrower.title, juce::Rectangle<int> (6, 6, 20, 24)) << "the room LOCK left goes to the title";
    const auto slim = computeTileGeometry (60, 212, 48, 20);
    EXPECT_EQ (slim.removeButton, juce::Rectangle<int> (28, 6, 26, 24));
    EXPECT_TRUE (slim.openButton.isEmpty() && slim.lockButton.isEmpty());
    EXPECT_TRUE (slim.title.isEmpty());

    const std::pair<int, bool> band[] = { { 5, false }, { 6, true }, { 29, true }, { 30, false } };
    for (const auto& [y, inside] : band)
        EXPECT_EQ (isInDragBand (y), inside) << y;
}

//==============================================================================
namespace
{
const juce::Rectangle<int> splitContent{ 8, 62, 384, 530 };

GraphLayoutSolution solveForPanel (const GraphLayout& layout, juce::Rectangle<int> content)
{
    return solveGraphLayout (layout, content, SolveOptions (SolveOptions::relaxedAndForced));
}

const GraphTilePlacement& placementOf (const GraphLayoutSolution& solution, GraphKind kind)
{
    for (const auto& tile : solution.tiles)
        if (tile.kind == kind)
            return tile;
    static const GraphTilePlacement none;
    ADD_FAILURE() << "kind " << (int) kind << " is not placed";
    return none;
}
} // namespace

TEST (GraphPanelEdits, TheUpperHalfOfAStackedTileInsertsBeforeItTheLowerHalfAfter)
{
    const auto layout = layoutOf ({ graphOf (GraphKind::vectorscope), graphOf (GraphKind::waveform), graphOf (GraphKind::spectrum) }, GraphLayoutMode::split);
    const auto solution = solveForPanel (layout, splitContent);
    ASSERT_EQ (solution.macro, LayoutMacro::stack);
    const auto& hovered = placementOf (solution, GraphKind::waveform);

    const auto upper = GraphPanelEdits::computeDropTarget (layout, solution, splitContent, GraphKind::spectrum, { hovered.x + 20, hovered.y + hovered.height / 2 });
    EXPECT_TRUE (upper.valid);
    EXPECT_EQ (upper.region, GraphRegion::stack);
    EXPECT_EQ (upper.order, (std::vector<GraphKind>{ GraphKind::vectorscope, GraphKind::waveform, GraphKind::spectrum }));
    EXPECT_EQ (upper.index, 1);
    EXPECT_EQ (upper.indicator, juce::Rectangle<int> (hovered.x, hovered.y - 3, hovered.width, 6)) << "6 px, centred on the top edge";

    const auto lower = GraphPanelEdits::computeDropTarget (layout, solution, splitContent, GraphKind::spectrum, { hovered.x + 20, hovered.y + hovered.height / 2 + 1 });
    EXPECT_EQ (lower.index, 2);
    EXPECT_EQ (lower.indicator, juce::Rectangle<int> (hovered.x, hovered.getBounds().getBottom() - 3, hovered.width, 6));

    // Dropping on the upper half moves the spectrum between the two.
    auto moved = layout;
    moveGraphInLayout (moved, GraphKind::spectrum, upper.region, upper.order, upper.index);
    EXPECT_EQ (moved.graphs[1].kind, GraphKind::spectrum);
}

TEST (GraphPanelEdits, TheDraggedTilesOwnAreaFallsThroughToTheEdgeZonesAndStackHasNone)
{
    // The stack: over its own tile there is nothing to drop on.
    const auto split = layoutOf ({ graphOf (GraphKind::vectorscope), graphOf (GraphKind::waveform) }, GraphLayoutMode::split);
    const auto splitSolution = solveForPanel (split, splitContent);
    const auto& own = placementOf (splitSolution, GraphKind::waveform);
    for (const auto point : { own.getBounds().getCentre(), juce::Point<int> (own.getBounds().getRight() - 2, own.y + 10) })
    {
        const auto target = GraphPanelEdits::computeDropTarget (split, splitSolution, splitContent, GraphKind::waveform, point);
        EXPECT_FALSE (target.valid);
        EXPECT_TRUE (target.indicator.isEmpty());
    }

    // The full arrangement: its own area's right edge is the column zone, m = max (24, w / 8).
    const juce::Rectangle<int> content{ 8, 62, 984, 600 };
    const auto full = layoutOf ({ graphOf (GraphKind::spectrogram) });
    const auto solution = solveForPanel (full, content);
    const auto& hero = placementOf (solution, GraphKind::spectrogram);
    ASSERT_EQ (hero.getBounds(), content) << "a lone graph fills the area";

    const auto right = GraphPanelEdits::computeDropTarget (full, solution, content, GraphKind::spectrogram, { content.getRight() - 5, hero.y + 10 });
    EXPECT_EQ (right.region, GraphRegion::column);
    EXPECT_EQ (right.indicator, juce::Rectangle<int> (content.getRight() - 123, 62, 123, 600));
    EXPECT_EQ (right.index, (int) right.order.size()) << "appended";

    const auto left = GraphPanelEdits::computeDropTarget (full, solution, content, GraphKind::spectrogram, { 10, hero.y + 10 });
    EXPECT_EQ (left.region, GraphRegion::hero);
    EXPECT_EQ (left.indicator, juce::Rectangle<int> (8, 62, 123, 600));

    const auto outside = GraphPanelEdits::computeDropTarget (full, solution, content, GraphKind::spectrogram, { 4, 70 });
    EXPECT_FALSE (outside.valid);
    EXPECT_TRUE (outside.indicator.isEmpty());
}

TEST (GraphPanelEdits, ARegionThatRefusesTheGraphIsAnInvalidTargetWithItsMarkerKept)
{
    // The bands take plots and meters, never a scope.
    const juce::Rectangle<int> content{ 8, 62, 984, 600 };
    const auto full = layoutOf ({ graphOf (GraphKind::vectorscope) });
    const auto solution = solveForPanel (full, content);
    const auto bottom = GraphPanelEdits::computeDropTarget (full, solution, content, GraphKind::vectorscope, { content.getCentreX(), content.getBottom() - 3 });
    EXPECT_EQ (bottom.region, GraphRegion::bands);
    EXPECT_FALSE (bottom.valid);
    EXPECT_EQ (bottom.indicator, juce::Rectangle<int> (8, 662 - 75, 984, 75));
}

TEST (GraphPanelEdits, LockingOneOfThreeTurnsTheOtherWeightsIntoPixels)
{
    auto layout = layoutOf ({ graphOf (GraphKind::vectorscope), graphOf (GraphKind::waveform), graphOf (GraphKind::spectrum) }, GraphLayoutMode::split);
    const auto solution = solveForPanel (layout, splitContent);

    GraphPanelEdits::setGraphLocked (layout, solution, GraphKind::waveform, true);
    EXPECT_EQ (layout.graphs[0].weight, (float) placementOf (solution, GraphKind::vectorscope).height);
    EXPECT_EQ (layout.graphs[2].weight, (float) placementOf (solution, GraphKind::spectrum).height);
    const auto& locked = layout.graphs[1];
    EXPECT_TRUE (locked.locked);
    EXPECT_TRUE (locked.userPlaced);
    EXPECT_EQ (locked.region, GraphRegion::stack);
    EXPECT_EQ (locked.lockedPx, placementOf (solution, GraphKind::waveform).height);
    EXPECT_EQ (locked.weight, (float) locked.lockedPx);

    // The tiles keep their sizes with the lock in place.
    const auto relaid = solveForPanel (layout, splitContent);
    for (const auto kind : { GraphKind::vectorscope, GraphKind::waveform, GraphKind::spectrum })
        EXPECT_EQ (placementOf (relaid, kind).height, placementOf (solution, kind).height);

    // Unlocking keeps region, placement and weight.
    GraphPanelEdits::setGraphLocked (layout, relaid, GraphKind::waveform, false);
    EXPECT_FALSE (layout.graphs[1].locked);
    EXPECT_EQ (layout.graphs[1].lockedPx, 0);
    EXPECT_TRUE (layout.graphs[1].userPlaced);

    // A graph without a placement is unlocked instead.
    auto unplaced = layoutOf ({ lockedGraphOf (GraphKind::metering, GraphRegion::stack, 200) }, GraphLayoutMode::split);
    GraphPanelEdits::setGraphLocked (unplaced, GraphLayoutSolution{}, GraphKind::metering, true);
    EXPECT_FALSE (unplaced.graphs[0].locked);
}

TEST (GraphPanelEdits, DividerDragsMoveTheirSizesWithinTheirRange)
{
    // A split whose sized child is the second one: dragging right makes that child smaller.
    DividerDragState tree;
    tree.active = true;
    tree.divider.kind = LayoutDividerKind::split;
    tree.divider.sideBySide = true;
    tree.divider.dividerId = LayoutDividerId::columnWidth;
    tree.divider.sizedChildIsSecond = true;
    tree.divider.position = 200;
    tree.divider.minimum = 100;
    tree.divider.maximum = 400;

    const std::pair<int, int> treeCases[] = { { 30, 170 }, { -30, 230 }, { 500, 100 }, { -500, 400 } };
    for (const auto& [offset, px] : treeCases)
    {
        GraphLayout layout;
        GraphPanelEdits::dragDivider (layout, tree, offset);
        ASSERT_EQ (layout.dividers.size(), 1u);
        EXPECT_EQ (layout.dividers[0].px, px) << offset;
    }

    // A tile boundary moves only its two neighbours.
    auto layout = layoutOf ({ graphOf (GraphKind::vectorscope), graphOf (GraphKind::waveform), graphOf (GraphKind::spectrum) }, GraphLayoutMode::split);
    const auto solution = solveForPanel (layout, splitContent);
    ASSERT_EQ (solution.dividers.size(), 2u);
    const auto drag = GraphPanelEdits::beginDividerDrag (layout, solution, 0);
    ASSERT_TRUE (drag.active);
    const auto first = placementOf (solution, GraphKind::vectorscope).height;
    const auto second = placementOf (solution, GraphKind::waveform).height;
    const auto third = placementOf (solution, GraphKind::spectrum).height;
    EXPECT_EQ (drag.firstStart, first);
    EXPECT_EQ (drag.secondStart, second);
    EXPECT_EQ (layout.graphs[2].weight, (float) third) << "the others are fixed at their pixel sizes";

    GraphPanelEdits::dragDivider (layout, drag, 20);
    EXPECT_EQ (layout.graphs[0].weight, (float) (first + 20));
    EXPECT_EQ (layout.graphs[1].weight, (float) (second - 20));
    EXPECT_EQ (layout.graphs[2].weight, (float) third);

    GraphPanelEdits::dragDivider (layout, drag, -10000);
    EXPECT_EQ (layout.graphs[0].weight, (float) drag.divider.minimum);
    EXPECT_EQ (layout.graphs[1].weight, (float) (first + second - drag.divider.minimum));

    EXPECT_FALSE (GraphPanelEdits::beginDividerDrag (layout, solution, 2).active) << "a stale index starts nothing";
}
