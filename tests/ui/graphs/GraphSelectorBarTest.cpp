// The graph selector bar: how many rows the eight graph buttons need at a width and how high the
// bar wants to be, where a row's buttons go, the chevron, the collapsed row and its title, and
// the spectrogram button's compact label.

#include "support/MessagePump.h"
#include "ui/graphs/GraphSelectorBar.h"
#include "ui/graphs/GraphSelectorBarLayout.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/HorizontalButton.h"

#include <gtest/gtest.h>

using namespace GraphSelectorBarLayout;

TEST (GraphSelectorBarLayout, RowsAndPreferredHeightFollowTheWidth)
{
    struct Case
    {
        int buttons, width;
        RowLayout rows;
        int expanded, collapsed;
    };
    // 62 k - 8 <= width - 16; on overflow the chevron's 32 px come off first.
    const Case cases[] = {
        { 8, 504, { 1, false }, 42, 42 },   // 488 usable: exactly eight minimum buttons
        { 8, 503, { 2, true }, 80, 42 },    // one pixel short: two rows and the chevron
        { 8, 300, { 2, true }, 80, 42 },    // 284 usable: four per row, still four after the chevron
        { 8, 200, { 4, true }, 156, 42 },   // 184 -> 3 per row, 152 -> 2 per row
        { 8, 0, { 8, true }, 12 + 240 + 56, 42 },
        { 0, 300, { 1, false }, 42, 42 },   // no buttons: 42 and nothing to lay out
        { 3, 100, { 3, true }, 118, 42 },   // one per row even before the chevron
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.buttons) + " buttons at " + juce::String (c.width));
        EXPECT_EQ (computeRowLayout (c.buttons, c.width), c.rows);
        EXPECT_EQ (preferredHeight (c.buttons, c.width, false), c.expanded);
        EXPECT_EQ (preferredHeight (c.buttons, c.width, true), c.collapsed);
    }
}

TEST (GraphSelectorBarLayout, ARowIsCentredWithButtonsOf54To120)
{
    // Eight at the minimum width fill the row from its left edge.
    const auto eight = layoutButtonRow ({ 8, 6, 488, 30 }, 8);
    ASSERT_EQ (eight.size(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (eight[(size_t) i], juce::Rectangle<int> (8 + 62 * i, 6, 54, 30)) << i;

    // Three in the same row are capped at 120 and centred: (488 - 3 * 128 + 8) / 2 = 56.
    const auto three = layoutButtonRow ({ 8, 6, 488, 30 }, 3);
    ASSERT_EQ (three.size(), 3u);
    EXPECT_EQ (three[0], juce::Rectangle<int> (64, 6, 120, 30));
    EXPECT_EQ (three[2], juce::Rectangle<int> (320, 6, 120, 30));

    // Too narrow for even one minimum button: it takes what there is.
    const auto squeezed = layoutButtonRow ({ 0, 0, 40, 30 }, 1);
    ASSERT_EQ (squeezed.size(), 1u);
    EXPECT_EQ (squeezed[0], juce::Rectangle<int> (0, 0, 40, 30));

    EXPECT_TRUE (layoutButtonRow ({ 0, 0, 0, 30 }, 3).empty());
    EXPECT_TRUE (layoutButtonRow ({ 0, 0, 100, 0 }, 3).empty());
    EXPECT_TRUE (layoutButtonRow ({ 0, 0, 100, 30 }, 0).empty());
}

TEST (GraphSelectorBarLayout, TwoRowsLeaveRoomForTheChevronOnTheRight)
{
    const auto geometry = computeBarGeometry (8, 300, 80);
    EXPECT_TRUE (geometry.rowLayout.overflow);
    EXPECT_EQ (geometry.chevron, juce::Rectangle<int> (268, 28, 24, 24));
    EXPECT_EQ (geometry.buttonArea, juce::Rectangle<int> (8, 6, 252, 68));

    const auto rows = layoutButtonRows (geometry.buttonArea, 8, 2);
    ASSERT_EQ (rows.size(), 8u);
    EXPECT_EQ (rows[0].getY(), 6);
    EXPECT_EQ (rows[4].getY(), 44) << "second row below the first and an 8 px gap";
    EXPECT_EQ (rows[3].getRight(), rows[7].getRight());

    EXPECT_TRUE (computeBarGeometry (8, 504, 42).chevron.isEmpty());
    EXPECT_EQ (collapsedRowBounds ({ 8, 6, 252, 68 }), juce::Rectangle<int> (8, 25, 252, 30));
}

struct SelectorBarFixture : ::testing::Test
{
    SelectorBarFixture()
    {
        LocaleManager::getInstance().loadEmbeddedLanguage ("en");
        std::vector<juce::Button*> pointers;
        for (int i = 0; i < 8; ++i)
        {
            auto label = i == 4 ? juce::String ("SPECTROGRAM") : "B" + juce::String (i);
            buttons.push_back (std::make_unique<HorizontalButton> (label));
            buttons.back()->setStateTexts (label, label);
            pointers.push_back (buttons.back().get());
        }
        bar.setButtons (pointers);
        bar.setCompactLabel (buttons[4].get(), "SPECTROGRAM", "SPECTRO");
    }

    std::vector<std::unique_ptr<HorizontalButton>> buttons;
    GraphSelectorBar bar;
};

TEST_F (SelectorBarFixture, OneRowWhenWideTwoRowsWithAChevronWhenNarrow)
{
    bar.setSize (504, bar.preferredHeight (504));
    EXPECT_EQ (bar.getHeight(), 42);
    EXPECT_FALSE (bar.getChevron().isVisible());
    for (auto& button : buttons)
        EXPECT_EQ (button->getY(), 6);

    bar.setSize (300, bar.preferredHeight (300));
    EXPECT_EQ (bar.getHeight(), 80);
    EXPECT_TRUE (bar.getChevron().isVisible());
    EXPECT_EQ (bar.getChevron().getBounds(), juce::Rectangle<int> (268, 28, 24, 24));
}

TEST_F (SelectorBarFixture, TheChevronCollapsesToTheButtonsThatAreOnOrTheTitle)
{
    bool reported = false;
    int calls = 0;
    bar.onCollapsedChanged = [&] (bool collapsed)
    {
        reported = collapsed;
        ++calls;
    };
    bar.setSize (300, 80);

    bar.getChevron().triggerClick();
    pumpMessagesUntil ([&] { return calls > 0; });
    ASSERT_EQ (calls, 1);
    EXPECT_TRUE (reported);
    EXPECT_TRUE (bar.isCollapsed());
    EXPECT_EQ (bar.preferredHeight (300), 42);

    bar.setSize (300, 42);
    EXPECT_TRUE (bar.getTitle().isVisible()) << "collapsed with no graph on";
    EXPECT_EQ (bar.getTitle().getText(), "GRAPHING");
    EXPECT_EQ (bar.getTitle().getBounds(), juce::Rectangle<int> (8, 6, 252, 30));
    for (auto& button : buttons)
        EXPECT_FALSE (button->isVisible());

    buttons[2]->setToggleState (true, juce::dontSendNotification);
    buttons[5]->setToggleState (true, juce::dontSendNotification);
    bar.resized();
    EXPECT_FALSE (bar.getTitle().isVisible());
    EXPECT_TRUE (buttons[2]->isVisible());
    EXPECT_TRUE (buttons[5]->isVisible());
    EXPECT_FALSE (buttons[0]->isVisible());
    EXPECT_EQ (buttons[2]->getY(), 6);
    EXPECT_LT (buttons[2]->getRight(), buttons[5]->getX());

    // Expanding (from the panel) shows everything again.
    bar.setCollapsed (false);
    bar.setSize (300, 80);
    for (auto& button : buttons)
        EXPECT_TRUE (button->isVisible());
    EXPECT_EQ (bar.getChevron().getIconBuildCount() > 0, true);
}

TEST_F (SelectorBarFixture, TheSpectrogramButtonShortensItsLabelWhenNarrow)
{
    bar.setSize (504, 42); // 54 px buttons
    EXPECT_EQ (buttons[4]->getButtonText(), "SPECTRO");

    bar.setSize (1100, 42); // 120 px buttons
    EXPECT_EQ (buttons[4]->getButtonText(), "SPECTROGRAM");
    EXPECT_EQ (buttons[3]->getButtonText(), "B3") << "only the button with a compact pair changes";
}

TEST (GraphSelectorBar, ABarWithoutButtonsWants42AndLaysOutNothing)
{
    GraphSelectorBar bar;
    EXPECT_EQ (bar.preferredHeight (600), 42);
    bar.setSize (600, 42);
    EXPECT_FALSE (bar.getChevron().isVisible());
}
