// The resize divider: offsets from the press point, orientation and the drawn grip.

#include "WidgetTestSupport.h"

#include "ui/widgets/ColumnResizeDividerComponent.h"

#include <gtest/gtest.h>

namespace
{
    // Feeds the divider made-up mouse events, each with a current position and the press position,
    // and records what its callbacks report. A press starts a drag, moves report the whole
    // distance from the press, and a release ends it. The grip's line is checked separately, from
    // sizes alone.
    juce::MouseEvent event (juce::Component& c, juce::Point<float> pos, juce::Point<float> down) { return WidgetTest::mouseEvent (c, pos, down); }
} // namespace

TEST (ColumnResizeDivider, ReportsTotalOffsetsRoundedHalfToEven)
{
    ColumnResizeDividerComponent divider;
    divider.setSize (8, 200);
    std::vector<juce::String> calls;
    divider.onDragStart = [&] { calls.push_back ("start"); };
    divider.onDrag = [&] (int d) { calls.push_back (juce::String (d)); };
    divider.onDragEnd = [&] { calls.push_back ("end"); };

    const juce::Point<float> press (4.0f, 100.0f);
    divider.mouseDrag (event (divider, { 40.0f, 100.0f }, press)); // no press yet: nothing
    divider.mouseDown (event (divider, press, press));
    // Offsets count from the press, so the last move reports 0 and not a step back of 36. Halves
    // go to the even neighbour: 37.5 gives 38, 36.5 gives 36. The 9 px of vertical movement must
    // not show.
    for (const auto dx : { 37.5f, 36.5f, 0.0f })
        divider.mouseDrag (event (divider, press + juce::Point<float> (dx, 9.0f), press));
    divider.mouseUp (event (divider, press, press));
    // A second release without a press must not report another "end".
    divider.mouseUp (event (divider, press, press));

    EXPECT_EQ (calls, (std::vector<juce::String> { "start", "38", "36", "0", "end" }));
    EXPECT_FALSE (divider.isDragging());
}

TEST (ColumnResizeDivider, HorizontalBarsFollowVerticalMovementOnly)
{
    ColumnResizeDividerComponent divider;
    divider.orientation = ColumnResizeDividerComponent::horizontal;
    divider.updateMouseCursor();
    EXPECT_EQ (divider.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor));

    int last = -1;
    divider.onDrag = [&] (int d) { last = d; };
    const juce::Point<float> press (50.0f, 4.0f);
    divider.mouseDown (event (divider, press, press));
    // The 30 px sideways are ignored, and moving up by 7 px arrives as a negative offset.
    divider.mouseDrag (event (divider, press + juce::Point<float> (30.0f, -7.0f), press));
    EXPECT_EQ (last, -7);
}

TEST (ColumnResizeDivider, GripGeometry)
{
    // Both ends keep 14 px free, 200 - 2 * 14 = 172, and the 2 px line is centred: (8 - 2) / 2 =
    // 3.
    EXPECT_EQ (ColumnResizeDividerComponent::lineBounds (8.0f, 200.0f, 0), juce::Rectangle<float> (3.0f, 14.0f, 2.0f, 172.0f));
    // 20 - 28 would be negative, so the length stops at 0.
    EXPECT_EQ (ColumnResizeDividerComponent::lineBounds (8.0f, 20.0f, 0).getHeight(), 0.0f);
    EXPECT_EQ (ColumnResizeDividerComponent::lineBounds (3.0f, 100.0f, 0).getX(), 1.0f);
    EXPECT_EQ (ColumnResizeDividerComponent::lineBounds (200.0f, 8.0f, 1), juce::Rectangle<float> (14.0f, 3.0f, 172.0f, 2.0f));
}
