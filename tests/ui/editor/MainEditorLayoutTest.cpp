/*
 * Pins the main editor's layout arithmetic without creating a component: a test fills a
 * Layout::Input, usually through editorAt, passes it to Layout::compute and compares the Result in
 * pixels. A Result holds an optional visibility and optional bounds per item, plus the order in
 * which items are raised; the helpers shown, boundsOf and lastRaise read those three. The expected
 * numbers rest on 40 px bars, 4 px gaps, a 180 px rail and a 6 px divider.
 */
#include "ui/editor/MainEditorLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using Layout = MainEditorLayout;
using Item = Layout::Item;
using Rect = juce::Rectangle<int>;

// Fields not set here keep Input's defaults. The tests lean on those, the meter row mode and the
// rail width among them, so a changed default moves expected rectangles in several tests.
Layout::Input editorAt (int width, int height, bool columnOpen)
{
    Layout::Input input;
    input.width = width;
    input.height = height;
    input.rightColumnOpen = columnOpen;
    input.route = MainRoute::trueformEq;
    return input;
}

// A visibility the layout leaves unset counts as not shown, so EXPECT_FALSE on this helper does
// not tell a hidden item from one left alone.
bool shown (const Layout::Result& result, Item item)
{
    return result[item].visible.value_or (false);
}

Rect boundsOf (const Layout::Result& result, Item item)
{
    return result[item].bounds.value_or (Rect());
}

int lastRaise (const Layout::Result& result, Item item)
{
    // Searches from the back, because an item may be raised more than once and the last raise
    // decides what ends up in front. With raised = {a, b, a}, found is the last a, its distance to
    // rend() is 3 and the result is index 2. An item never raised gives -1, below any real
    // position.
    const auto found = std::find (result.raised.rbegin(), result.raised.rend(), item);
    return found == result.raised.rend() ? -1 : (int) std::distance (found, result.raised.rend()) - 1;
}
} // namespace

TEST (MainEditorLayout, DefaultWindowWithTheColumnOpen)
{
    const auto result = Layout::compute (editorAt (960, 780, true));
    ASSERT_TRUE (result.applies);

    EXPECT_EQ (boundsOf (result, Item::background), Rect (0, 0, 960, 780));
    EXPECT_EQ (boundsOf (result, Item::topBar), Rect (0, 0, 960, 40));
    EXPECT_EQ (boundsOf (result, Item::bottomBar), Rect (0, 740, 960, 40));
    EXPECT_EQ (boundsOf (result, Item::navigationMaster), Rect (4, 44, 180, 692));
    EXPECT_TRUE (result.closesWindowButtons);

    // Content 766 wide: the column gets 600 clamped to 766 - 321, the main panel what is left.
    EXPECT_EQ (result.rightColumnAvailableWidth, 766);
    EXPECT_EQ (result.rightColumnWidth, 445);
    // The column ends 4 px before the window edge: 960 - 4 - 445 = 511. The divider lies directly
    // left of it, and the main panel fills 190 to 505.
    EXPECT_EQ (result.rightColumn, Rect (511, 44, 445, 692));
    EXPECT_EQ (boundsOf (result, Item::divider), Rect (505, 44, 6, 692));
    EXPECT_TRUE (shown (result, Item::divider));
    EXPECT_EQ (boundsOf (result, Item::eqPanel), Rect (190, 44, 315, 692));
    EXPECT_TRUE (shown (result, Item::eqPanel));
    EXPECT_FALSE (shown (result, Item::graphPanel));

    // The meter row sits at the bottom of the column, the inspector above it.
    EXPECT_EQ (boundsOf (result, Item::meterRow), Rect (511, 652, 445, 80));
    EXPECT_EQ (boundsOf (result, Item::inspector), Rect (511, 44, 445, 604));
    EXPECT_TRUE (result.flushesInspectorLayout);
    EXPECT_FALSE (shown (result, Item::meterColumn));
    EXPECT_FALSE (shown (result, Item::helpPanel));
    EXPECT_FALSE (shown (result, Item::optimisationPanel));
}

TEST (MainEditorLayout, ColumnWidthFollowsTheRoomLeft)
{
    struct Case
    {
        int windowWidth;
        int wantedWidth;
        int expectedColumn; // 0: no column
        int expectedMainWidth;
        const char* why;
    };
    // The content is the window width less the 190 px rail slice and the 4 px right gap.
    const Case cases[] = {
        { 960, 600, 445, 315, "600 wanted, 766 - 321 allowed" },
        { 694, 600, 179, 315, "content 500: both bounds are 179" },
        { 515, 600, 0, 321, "content 321: no room for a column" },
        { 400, 600, 0, 206, "content narrower still" },
        { 1600, 100, 240, 1406 - 246, "never narrower than 240 with room for it" },
        { 2000, 900, 700, 1806 - 706, "never wider than 700" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        auto input = editorAt (c.windowWidth, 780, true);
        input.rightColumnWidth = c.wantedWidth;
        const auto result = Layout::compute (input);

        EXPECT_EQ (result.rightColumn.getWidth(), c.expectedColumn);
        EXPECT_EQ (boundsOf (result, Item::eqPanel).getWidth(), c.expectedMainWidth);
        EXPECT_EQ (shown (result, Item::divider), c.expectedColumn > 0);
        EXPECT_EQ (shown (result, Item::inspector), c.expectedColumn > 0);
        if (c.expectedColumn == 0)
        {
            EXPECT_EQ (boundsOf (result, Item::divider), Rect()) << "a hidden divider has no area";
            EXPECT_EQ (result.rightColumnWidth, c.wantedWidth) << "the wanted width is kept for when there is room";
            // The meter row moved into the content area, below the main panel.
            EXPECT_EQ (boundsOf (result, Item::meterRow).getX(), 190);
            // The row's bottom is at 732: the content ends at 736, above the bottom bar and a gap,
            // and the row keeps 4 px below itself.
            EXPECT_EQ (boundsOf (result, Item::meterRow).getBottom(), 780 - 40 - 4 - 4);
        }
        else
        {
            EXPECT_EQ (result.rightColumnWidth, c.expectedColumn);
        }
    }
}

TEST (MainEditorLayout, ClampAndDragOfTheColumnWidth)
{
    struct Case
    {
        int available, wanted, expected;
    };
    // The upper bound is the smaller of 700 and available - 321, which leaves 315 px for the main
    // panel and 6 px for the divider. When that falls below 240 the lower bound gives way too, so
    // 500 yields 179 for a wanted 600 and a wanted 10 alike.
    for (const auto& c : { Case{ 766, 600, 445 }, Case{ 500, 600, 179 }, Case{ 500, 10, 179 }, Case{ 321, 600, 0 }, Case{ 0, 600, 0 }, Case{ 1200, 100, 240 }, Case{ 1200, 900, 700 }, Case{ 1200, 500, 500 } })
        EXPECT_EQ (Layout::clampRightColumnWidth (c.available, c.wanted), c.expected) << c.available << ", " << c.wanted;

    // The offset is subtracted from the start width before clamping: 300 - 100 = 200 becomes 240,
    // and 300 + 500 = 800 becomes 700, since 1200 - 321 = 879 is no tighter limit.
    EXPECT_EQ (Layout::dragRightColumnWidth (300, 100, 1200), 240) << "dragging right narrows, down to 240";
    EXPECT_EQ (Layout::dragRightColumnWidth (300, -500, 1200), 700) << "dragging left widens, up to 700";
    EXPECT_EQ (Layout::dragRightColumnWidth (300, -50, 1200), 350);
    EXPECT_EQ (Layout::dragRightColumnWidth (300, 100, 0), 200) << "nothing offered: not clamped";
}

TEST (MainEditorLayout, BarsTakeWhatIsLeftAndAnEmptyContentHidesTheMainPanel)
{
    // The top bar takes its full 40 px first and the bottom bar the 20 that remain, so the content
    // has no height.
    const auto result = Layout::compute (editorAt (960, 60, false));
    EXPECT_EQ (boundsOf (result, Item::topBar), Rect (0, 0, 960, 40));
    EXPECT_EQ (boundsOf (result, Item::bottomBar), Rect (0, 40, 960, 20));
    EXPECT_FALSE (shown (result, Item::eqPanel));
    EXPECT_FALSE (shown (result, Item::graphPanel));
    EXPECT_FALSE (shown (result, Item::meterRow));

    EXPECT_FALSE (Layout::compute (editorAt (0, 780, true)).applies);
    EXPECT_FALSE (Layout::compute (editorAt (960, 0, true)).applies);
}

TEST (MainEditorLayout, SideItemsInTheContentArea)
{
    auto input = editorAt (960, 780, false);
    input.helpVisible = true;
    auto result = Layout::compute (input);

    // Upward from the bottom of the content (y 736): 4, the help panel 60, 4, the meter row 80, 4.
    EXPECT_EQ (boundsOf (result, Item::helpPanel), Rect (190, 672, 766, 60));
    EXPECT_EQ (boundsOf (result, Item::meterRow), Rect (190, 588, 766, 80));
    EXPECT_EQ (boundsOf (result, Item::eqPanel), Rect (190, 44, 766, 540));
    EXPECT_FALSE (shown (result, Item::divider));
    EXPECT_FALSE (shown (result, Item::inspector));

    // The column block floats over the main panel's bottom-right corner and does not shrink it.
    input.meterRowMode = false;
    result = Layout::compute (input);
    EXPECT_FALSE (shown (result, Item::meterRow));
    EXPECT_EQ (boundsOf (result, Item::helpPanel), Rect (190, 672, 766, 60));
    // The block ends 4 px above the help panel, at 668. The main panel also runs down to 668 (44 +
    // 624), so the two overlap and the raise order has to put the block in front.
    EXPECT_EQ (boundsOf (result, Item::meterColumn), Rect (956 - 315, 668 - 295, 315, 295));
    EXPECT_EQ (boundsOf (result, Item::eqPanel), Rect (190, 44, 766, 624));
    EXPECT_GT (lastRaise (result, Item::meterColumn), lastRaise (result, Item::eqPanel));
}

TEST (MainEditorLayout, MeterBlockSitsAboveTheInspector)
{
    auto input = editorAt (960, 780, true);
    input.meterRowMode = false;
    const auto result = Layout::compute (input);

    EXPECT_EQ (boundsOf (result, Item::inspector), Rect (511, 44, 445, 692));
    EXPECT_EQ (boundsOf (result, Item::meterColumn), Rect (956 - 315, 736 - 295, 315, 295));
    EXPECT_GT (lastRaise (result, Item::meterColumn), lastRaise (result, Item::inspector));
    // A 240 px column is narrower than the 315 px block, which would then reach left across the
    // divider; raising the divider last keeps it in front.
    EXPECT_GT (lastRaise (result, Item::divider), lastRaise (result, Item::meterColumn));
}

TEST (MainEditorLayout, PrimaryPanelPerRoute)
{
    struct Case
    {
        MainRoute route;
        bool hasEq, hasGraph;
        Item expected;
    };
    // With both panels present the route decides: graphs takes the graph panel, the other routes
    // here the EQ panel. If the preferred panel is missing, the other stands in.
    const Case cases[] = {
        { MainRoute::trueformEq, true, true, Item::eqPanel },
        { MainRoute::trueformEq, false, true, Item::graphPanel },
        { MainRoute::graphs, true, true, Item::graphPanel },
        { MainRoute::graphs, true, false, Item::eqPanel },
        { MainRoute::input, true, true, Item::eqPanel },
        { MainRoute::limiter, false, true, Item::graphPanel },
    };

    for (const auto& c : cases)
    {
        auto input = editorAt (960, 780, false);
        input.route = c.route;
        input.hasEqPanel = c.hasEq;
        input.hasGraphPanel = c.hasGraph;
        const auto result = Layout::compute (input);

        const auto other = c.expected == Item::eqPanel ? Item::graphPanel : Item::eqPanel;
        EXPECT_TRUE (shown (result, c.expected)) << routeToName (c.route);
        EXPECT_FALSE (shown (result, other)) << routeToName (c.route);
        EXPECT_EQ (boundsOf (result, c.expected), result.content);
    }
}

TEST (MainEditorLayout, WithoutARailTheContentStartsAfterTheGaps)
{
    auto input = editorAt (960, 780, false);
    // A rail of zero width still keeps its gaps, 4 px before it and 6 px after: 4 + 0 + 6 = 10, as
    // 4 + 180 + 6 = 190 with the default width. Without the rail component, tested next, the gaps
    // go too.
    input.railWidth = 0;
    auto result = Layout::compute (input);
    EXPECT_EQ (boundsOf (result, Item::navigationMaster), Rect (4, 44, 0, 692));
    EXPECT_EQ (result.content.getX(), 10);

    input.hasNavigationMaster = false;
    result = Layout::compute (input);
    EXPECT_FALSE (result.closesWindowButtons);
    EXPECT_EQ (result.content.getX(), 0);
}
