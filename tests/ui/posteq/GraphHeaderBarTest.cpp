// The graph header: its layout at the height its owner gives it, the pill's and chips' callbacks,
// silent selection, texts that fit in every language, and clicks that pass through its own area.

#include "FilterGraphTestSupport.h"

#include "support/MessagePump.h"
#include "ui/locale/LocaleManager.h"
#include "ui/posteq/GraphHeaderBar.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (GraphHeaderBar, LayoutAtTheOwnersHeight)
{
    using R = juce::Rectangle<int>;
    const auto full = GraphHeaderBar::layoutFor (400, 38, true, true, true, 150);
    EXPECT_EQ (full.icon, R (12, 10, 18, 18));
    EXPECT_EQ (full.rightChip, R (400 - 34, 6, 26, 26));
    EXPECT_EQ (full.leftChip, R (400 - 68, 6, 26, 26));
    EXPECT_EQ (full.pill, R (42, 6, 150, 26));

    // Too little room: the pill takes what is left between the slot and the chips.
    EXPECT_EQ (GraphHeaderBar::layoutFor (200, 38, true, true, true, 150).pill, R (42, 6, 200 - 16 - 34 - 68, 26));

    // The icon slot counts only beside a pill or chips; without the slot the pill starts at 8.
    const auto bare = GraphHeaderBar::layoutFor (400, 38, false, false, true, 150);
    EXPECT_TRUE (bare.icon.isEmpty() && bare.pill.isEmpty() && bare.leftChip.isEmpty());
    EXPECT_EQ (GraphHeaderBar::layoutFor (400, 38, true, false, false, 150).pill, R (8, 6, 150, 26));

    // A header lower than its row gets a shorter row.
    EXPECT_EQ (GraphHeaderBar::layoutFor (400, 30, true, true, true, 150).rightChip, R (400 - 34, 6, 26, 18));
}

TEST (GraphHeaderBar, PillUsesTheInstalledDejaVuBoldAtThirteenPixels)
{
    // The layout numbers assume the default face; this pins it to the one the scripts install.
    GraphHeaderBar header;
    header.pill.setItems ({ "TARGET", "FILTER" });
    const juce::Font dejaVu (juce::FontOptions ("DejaVu Sans", 13.0f, juce::Font::bold));
    int expected = 0;
    for (const auto* text : { "TARGET", "FILTER" })
        expected += (int) std::ceil (juce::GlyphArrangement::getStringWidth (dejaVu, text)) + 28;
    EXPECT_EQ (header.pill.getIdealWidth(), expected);

    header.setSize (400, 38);
    EXPECT_EQ (header.pill.getBounds(), juce::Rectangle<int> (42, 6, expected, 26));
    EXPECT_EQ (header.getIconBounds(), juce::Rectangle<int> (12, 10, 18, 18));
}

TEST (GraphHeaderBar, SelectionAndChannelCallbacks)
{
    GraphHeaderBar header;
    header.pill.setItems ({ "TARGET", "FILTER" });
    header.setSize (400, 38);

    std::vector<int> segments;
    std::vector<std::pair<bool, bool>> channels;
    header.onSegmentChanged = [&segments] (int i)
    { segments.push_back (i); };
    header.onChannelsChanged = [&channels] (bool l, bool r)
    { channels.emplace_back (l, r); };

    header.setSelectedSegment (7); // clamped, silent
    EXPECT_EQ (header.getSelectedSegment(), 1);
    EXPECT_EQ (header.pill.getSelectedIndex(), 1);
    header.setSelectedSegment (-3);
    EXPECT_EQ (header.getSelectedSegment(), 0);
    EXPECT_TRUE (segments.empty());

    const auto at = header.pill.getSegmentBounds()[1].getCentre();
    header.pill.mouseDown (WidgetTest::mouseEvent (header.pill, at, at));
    EXPECT_EQ (segments, std::vector<int> ({ 1 }));
    EXPECT_EQ (header.getSelectedSegment(), 1);

    EXPECT_TRUE (header.leftChip.getToggleState());
    EXPECT_TRUE (header.rightChip.getToggleState());
    header.rightChip.triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&channels]
                                    { return !channels.empty(); }));
    EXPECT_EQ (channels.front(), std::make_pair (true, false));
    EXPECT_FALSE (header.rightChip.getToggleState());
}

TEST (GraphHeaderBar, LetsClicksOnItsOwnAreaThrough)
{
    juce::Component window;
    window.setSize (400, 100);
    window.setVisible (true); // hit-testing skips hidden components
    juce::TextButton beneath;
    window.addAndMakeVisible (beneath);
    beneath.setBounds (12, 10, 18, 18);
    GraphHeaderBar header;
    window.addAndMakeVisible (header);
    header.setBounds (0, 0, 400, 38);

    EXPECT_EQ (window.getComponentAt (21, 19), &beneath);
    EXPECT_EQ (window.getComponentAt (header.rightChip.getBounds().getCentre()), &header.rightChip);
}

TEST (GraphHeaderBar, PillAndChipTextsFitInEveryLanguage)
{
    auto& locale = LocaleManager::getInstance();
    const auto restore = locale.getCurrentLanguage();

    for (const auto& language : LocaleManager::getAvailableLanguages())
    {
        ASSERT_TRUE (locale.loadEmbeddedLanguage (language));
        // The narrowest place the EQ panel gives its graph: the 360-px control column.
        FilterGraphTest::ConfiguredPanel configured (360, 240);
        auto& panel = configured.panel;
        panel.localeChanged();
        auto& header = panel.getHeader();

        EXPECT_EQ (header.pill.getWidth(), header.pill.getIdealWidth()) << language;
        const auto segments = header.pill.getSegmentBounds();
        for (int i = 0; i < header.pill.getItems().size(); ++i)
        {
            const auto fitted = fitOneLine (header.pill.textFont(), header.pill.getItems()[i], segments[(size_t) i].toNearestInt().toFloat().getWidth(), SegmentedPillControl::minimumTextScale);
            EXPECT_FALSE (fitted.truncated) << language << " " << header.pill.getItems()[i];
            EXPECT_EQ (fitted.horizontalScale, 1.0f) << language << " " << header.pill.getItems()[i];
        }
        for (auto* chip : { &header.leftChip, &header.rightChip })
        {
            EXPECT_FALSE (chip->fitText().truncated) << language << " " << chip->getButtonText();
            EXPECT_EQ (chip->fitText().horizontalScale, 1.0f) << language << " " << chip->getButtonText();
        }
        EXPECT_TRUE (header.pill.getRight() <= header.leftChip.getX()) << language;
    }
    locale.loadEmbeddedLanguage (restore);
}
