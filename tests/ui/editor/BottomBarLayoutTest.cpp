#include "ui/editor/BottomBarLayout.h"

#include <gtest/gtest.h>

namespace
{
BottomBarLayout::Output layBottomBar (int width, bool pill, bool status = false, float textWidth = 0.0f)
{
    BottomBarLayout::Input in;
    in.width = width;
    in.height = 40;
    in.pillShown = pill;
    in.statusShown = status;
    in.statusTextWidth = textWidth;
    return BottomBarLayout::compute (in);
}
} // namespace

TEST (BottomBarLayout, WithRoomTheLeftGroupSitsInOrderAndTheRightEndKeepsItsReserves)
{
    for (const auto pill : { false, true })
    {
        SCOPED_TRACE (pill);
        const auto out = layBottomBar (1200, pill);
        EXPECT_EQ (out.area, juce::Rectangle<int> (5, 5, 1190, 30));
        EXPECT_EQ (out.menu, juce::Rectangle<int> (5, 5, 80, 30));
        EXPECT_EQ (out.language, juce::Rectangle<int> (93, 5, 62, 30));
        EXPECT_EQ (out.blackout, juce::Rectangle<int> (163, 5, 30, 30)) << "a square of the area's height";
        EXPECT_EQ (out.middle.getX(), 163 + 30 + 8 + 4);
        EXPECT_EQ (out.middle.getY(), 5);
        EXPECT_EQ (out.middle.getHeight(), 30);

        const auto end = out.area.getRight();
        if (pill)
        {
            EXPECT_EQ (out.pill, juce::Rectangle<int> (end - 70 - 78, 7, 78, 26));
            EXPECT_EQ (out.middle.getRight(), end - 306);
        }
        else
        {
            EXPECT_TRUE (out.pill.isEmpty());
            EXPECT_EQ (out.middle.getRight(), end - 222);
        }
        EXPECT_TRUE (out.status.isEmpty());
    }

    // A tall bar: the blackout button stops growing at 36.
    BottomBarLayout::Input tall;
    tall.width = 1200;
    tall.height = 60;
    const auto out = BottomBarLayout::compute (tall);
    EXPECT_EQ (out.blackout, juce::Rectangle<int> (163, 12, 36, 36));
    EXPECT_EQ (out.menu, juce::Rectangle<int> (5, 15, 80, 30));
}

TEST (BottomBarLayout, ATooNarrowSlotKeepsItsControlsSizeShiftedLeftByHalfTheShortfall)
{
    struct Case
    {
        int width;
        juce::Rectangle<int> menu, language, blackout;
    };
    const Case cases[] = {
        // 40 px left for the language button (22 short): 11 to the left; nothing for the moon.
        { 138, { 5, 5, 80, 30 }, { 82, 5, 62, 30 }, { 118, 5, 30, 30 } },
        // 60 px for MENU (20 short): 10 to the left; the others get nothing.
        { 70, { -5, 5, 80, 30 }, { 34, 5, 62, 30 }, { 50, 5, 30, 30 } },
        // The moon gets 21 of its 30: 4 to the left (half of 9, truncated).
        { 189, { 5, 5, 80, 30 }, { 93, 5, 62, 30 }, { 159, 5, 30, 30 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        const auto out = layBottomBar (c.width, true);
        EXPECT_EQ (out.menu, c.menu);
        EXPECT_EQ (out.language, c.language);
        EXPECT_EQ (out.blackout, c.blackout);
        EXPECT_GE (out.middle.getWidth(), 0);
        EXPECT_GE (out.pill.getWidth(), 0);
    }
}

TEST (BottomBarLayout, TheStatusMessageIsCentredOnTheBarButStaysInsideTheMiddle)
{
    // Short: its text width rounded up plus 34, centred on the whole bar.
    auto out = layBottomBar (1200, false, true, 99.2f);
    EXPECT_EQ (out.status, juce::Rectangle<int> (5 + (1190 - 134) / 2, 5, 134, 30));

    // Longer than the middle: exactly the middle.
    out = layBottomBar (1200, true, true, 2000.0f);
    EXPECT_EQ (out.status, out.middle);
    out = layBottomBar (600, false, true, 150.0f);
    EXPECT_EQ (out.status, out.middle);

    // Centred on the bar it would end right of the middle: it is pulled back to the middle's end
    // (middle 205..389 with the pill, message 154 wide, centred at 273).
    out = layBottomBar (700, true, true, 120.0f);
    ASSERT_EQ (out.middle, juce::Rectangle<int> (205, 5, 184, 30));
    EXPECT_EQ (out.status, juce::Rectangle<int> (389 - 154, 5, 154, 30));

    // No middle at all: an empty message at the middle's start.
    out = layBottomBar (300, true, true, 50.0f);
    EXPECT_EQ (out.middle.getWidth(), 0);
    EXPECT_EQ (out.status.getWidth(), 0);
    EXPECT_EQ (out.status.getX(), out.middle.getX());
}
