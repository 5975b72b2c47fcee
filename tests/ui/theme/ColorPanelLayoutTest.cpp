// The colour panel's layout arithmetic in its normal and compact forms, with the fixed header
// above the viewport.

#include "ui/theme/ColorPanelLayout.h"

#include <gtest/gtest.h>

TEST (ColorPanelLayout, NormalLayoutAt480By896)
{
    const juce::Rectangle<int> panel (0, 0, 480, 896);
    EXPECT_FALSE (ColorPanelLayout::scrollBarAllowed (false, 896));
    EXPECT_FALSE (ColorPanelLayout::scrollBarAllowed (false, 816));
    EXPECT_TRUE (ColorPanelLayout::scrollBarAllowed (false, 815));

    const auto l = ColorPanelLayout::compute (panel, 480, false);
    EXPECT_EQ (l.remainingWidth, 448);
    EXPECT_EQ (l.closeButton, juce::Rectangle<int> (434, 16, 30, 30));
    EXPECT_EQ (l.systemTitle, juce::Rectangle<int> (16, 16, 410, 30));

    // The viewport starts below the header band (padding 16 + header 30) and its content fills it;
    // the background label sits a section gap below the band, where the header used to end.
    EXPECT_EQ (l.viewport, juce::Rectangle<int> (0, 46, 480, 850));
    EXPECT_EQ (l.contentHeight, 850);
    EXPECT_EQ (l.backgroundLabel, juce::Rectangle<int> (16, 12, 448, 30));
    EXPECT_EQ (l.sectionCards[3].getBottom() + 46, 58 + 30 + 5 + 32 + 12 + 26 + 30 + 8 + 4 * 58 + 12 + 4 * 58 + 12 + 18 + 4 + 74);

    // Button column 112 wide at the right; the circle rows (7 × 34 + 36 = 274) centred in the 324
    // pixels to its left.
    EXPECT_EQ (l.undo.getX(), 352);
    EXPECT_EQ (l.undo.getWidth(), 112);
    EXPECT_EQ (l.circles[0].getX(), 41);
    EXPECT_EQ (l.circles[6].getRight(), 41 + 274);
    EXPECT_EQ (l.circles[7].getX(), 41);
    EXPECT_TRUE (l.save.isEmpty());

    // Undo level with circle row A (factory 1..7), Done with row B (factory 8..10, U1..U4).
    EXPECT_EQ (l.undo.getY(), l.circles[0].getY());
    EXPECT_EQ (l.undo.getHeight(), 34);
    EXPECT_EQ (l.done.getY(), l.circles[7].getY());
    EXPECT_EQ (l.done.getHeight(), 34);
    EXPECT_EQ (l.circles[7].getY(), l.circles[0].getBottom() + 6);

    // Rows are 52 high with 6-pixel gaps; section 3 begins a section gap after section 2's end.
    for (size_t i = 1; i < 4; ++i)
        EXPECT_EQ (l.rows[i].getY(), l.rows[i - 1].getBottom() + 6);
    EXPECT_EQ (l.rows[0].getHeight(), 52);
    EXPECT_EQ (l.rows[4].getY(), l.sectionCards[1].getBottom() + 12);
    EXPECT_EQ (l.sectionCards[3].getBottom(), l.circles[7].getBottom());
    for (const auto& card : l.sectionCards)
        EXPECT_EQ (card.getWidth(), 480);
}

TEST (ColorPanelLayout, CompactLayoutScrollsAndShowsSave)
{
    EXPECT_TRUE (ColorPanelLayout::scrollBarAllowed (true, 2000));

    // With the 40-pixel header band (padding 12 + header 28) the content is at least 780 high, so
    // header and content together stay at least 820.
    struct Case
    {
        int panelHeight;
        int contentHeight;
    };
    for (const auto c : { Case{ 600, 780 }, Case{ 900, 860 } })
    {
        const auto l = ColorPanelLayout::compute ({ 0, 0, 420, c.panelHeight }, 420, true);
        EXPECT_EQ (l.viewport, juce::Rectangle<int> (0, 40, 420, c.panelHeight - 40));
        EXPECT_EQ (l.contentHeight, c.contentHeight);
        EXPECT_EQ (l.closeButton, juce::Rectangle<int> (378, 12, 30, 28));
        EXPECT_EQ (l.remainingWidth, 396);
        // Buttons: max(60, (396 - 20) / 3) = 125 each, Undo left, Save after a 10-pixel gap, Done right.
        EXPECT_EQ (l.undo, juce::Rectangle<int> (12, l.undo.getY(), 125, 32));
        EXPECT_EQ (l.save, juce::Rectangle<int> (147, l.undo.getY(), 125, 32));
        EXPECT_EQ (l.done, juce::Rectangle<int> (283, l.undo.getY(), 125, 32));
        EXPECT_EQ (l.undo.getY(), l.circles[7].getBottom() + 8);
        EXPECT_EQ (l.circles[0].getWidth(), 32);
        EXPECT_EQ (l.subtitle.getHeight(), 32);
        EXPECT_LE (l.done.getBottom(), l.contentHeight);
    }
}

TEST (ColorPanelLayout, NarrowWidthsNeverGiveNegativeSizes)
{
    for (int width : { 0, 30, 100, 250 })
        for (bool compact : { false, true })
        {
            const auto l = ColorPanelLayout::compute ({ 0, 0, width, 400 }, width, compact);
            for (const auto& r : { l.viewport, l.systemTitle, l.closeButton, l.styleChooser, l.undo, l.save, l.done, l.rows[0], l.rows[7] })
            {
                EXPECT_GE (r.getWidth(), 0) << width;
                EXPECT_GE (r.getHeight(), 0) << width;
            }
        }
}

TEST (ColorPanelLayout, PanelsShorterThanTheHeaderKeepAnEmptyViewport)
{
    for (int height : { 0, 20, 46 })
    {
        const auto l = ColorPanelLayout::compute ({ 0, 0, 480, height }, 480, false);
        EXPECT_EQ (l.viewport.getY(), height) << height;
        EXPECT_EQ (l.viewport.getHeight(), 0) << height;
        EXPECT_GE (l.closeButton.getHeight(), 0) << height;
        EXPECT_LE (l.closeButton.getBottom(), juce::jmax (16, height)) << height;
    }
}
