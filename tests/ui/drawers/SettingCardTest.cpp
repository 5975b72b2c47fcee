// Setting cards: where the chevron, control, title and description go at any size, which presses
// fold the card, and how tall a description asks to be.

#include "ui/drawers/SettingCard.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using CardRect = juce::Rectangle<int>;

// A card with a control attached. The card does not own the control: it is a separate member here,
// which is why it has to be attached and detached by hand.
struct CardWithControl
{
    CardWithControl() { card.setControl (&control); }
    // Detaches while both members are still alive, so neither is destroyed while the card still
    // holds the other as its child.
    ~CardWithControl() { card.setControl (nullptr); }

    juce::Component control;
    SettingCard card;
};
} // namespace

TEST (SettingCard, LaysOutHeaderControlTitleAndDescription)
{
    // controlWidth is the width asked for; the control rectangle holds what the card really
    // grants.
    struct Case
    {
        const char* what;
        int width, height, controlWidth;
        bool onLeft, expanded;
        CardRect control, title, description;
    };
    // At width 300 the usable area runs from 10 to 290, and the chevron takes it up to 30. A
    // control of 150 at the right starts at 290 - 150 = 140, and a gap of 8 leaves the title 102.
    // Asked for 500, the control gets the whole 260 and the title nothing. On the left, a control
    // of 180 ends at 210, so the title starts at 218 and has 72. The description gets the height
    // less 50: 96 gives 46, and 44 is held at 0.
    const Case cases[] = {
        { "control at the right", 300, 40, 150, false, false, { 140, 5, 150, 30 }, { 30, 0, 102, 40 }, {} },
        { "narrower than 40: nothing has width", 30, 40, 150, false, false, { 20, 5, 0, 30 }, { 20, 0, 0, 40 }, {} },
        { "control wider than the room left", 300, 40, 500, false, false, { 30, 5, 260, 30 }, { 30, 0, 0, 40 }, {} },
        { "control on the left", 300, 40, 180, true, false, { 30, 5, 180, 30 }, { 218, 0, 72, 40 }, {} },
        { "expanded: description below the header", 300, 96, 150, false, true, { 140, 5, 150, 30 }, { 30, 0, 102, 40 }, { 10, 40, 280, 46 } },
        { "expanded but too short for a description", 300, 44, 150, false, true, { 140, 5, 150, 30 }, { 30, 0, 102, 40 }, { 10, 40, 280, 0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        CardWithControl fixture;
        auto& card = fixture.card;
        card.setControlWidth (c.controlWidth);
        card.setControlOnLeft (c.onLeft);
        card.setSize (c.width, c.height);
        // The card is unfolded by a press, 2 pixels in from the bottom right corner. At width 300
        // that is x 298, beyond the control's right edge at 290, so the press counts as one on the
        // card.
        if (c.expanded)
            card.mouseDown (WidgetTest::mouseEvent (card, { (float) c.width - 2.0f, (float) c.height - 2.0f }));

        EXPECT_EQ (fixture.control.getBounds(), c.control);
        EXPECT_EQ (card.titleLabel.getBounds(), c.title);
        EXPECT_EQ (card.descriptionLabel.getBounds(), c.description);
    }
}

TEST (SettingCard, OnlyPressesOutsideTheControlFoldTheCard)
{
    CardWithControl fixture;
    auto& card = fixture.card;
    card.setSize (300, 90);
    card.descriptionLabel.setText ("Explains the setting.", juce::dontSendNotification);
    int changes = 0;
    card.onExpandedChanged = [&changes]
    { ++changes; };

    // The event goes straight to the card's own mouseDown and not through the framework's hit
    // testing, so the card itself has to recognise that the point lies on the control.
    card.mouseDown (WidgetTest::mouseEvent (card, { 200.0f, 20.0f }));
    EXPECT_FALSE (card.isExpanded()) << "a press on the control belongs to the control";
    EXPECT_EQ (changes, 0);

    card.mouseDown (WidgetTest::mouseEvent (card, { 60.0f, 20.0f }));
    EXPECT_TRUE (card.isExpanded()) << "a press on the title (click-through) unfolds";
    EXPECT_TRUE (card.descriptionLabel.isVisible());
    EXPECT_EQ (changes, 1);

    // y 60 lies below the header of 40, in the description area.
    card.mouseDown (WidgetTest::mouseEvent (card, { 60.0f, 60.0f }));
    EXPECT_FALSE (card.isExpanded()) << "a press on the description folds again";
    EXPECT_FALSE (card.descriptionLabel.isVisible());
    EXPECT_EQ (changes, 2);

    // Emptied while the card is folded, so the next press unfolds a card that has nothing to
    // describe.
    card.descriptionLabel.setText ({}, juce::dontSendNotification);
    card.mouseDown (WidgetTest::mouseEvent (card, { 60.0f, 20.0f }));
    EXPECT_TRUE (card.isExpanded());
    EXPECT_FALSE (card.descriptionLabel.isVisible()) << "an empty description never shows";

    // A detached control is no longer the card's child, and presses where it was fold the card.
    card.setControl (nullptr);
    EXPECT_EQ (fixture.control.getParentComponent(), nullptr);
    // The same point that was ignored at the start of the test now folds the card, because no
    // control covers it any more.
    card.mouseDown (WidgetTest::mouseEvent (card, { 200.0f, 20.0f }));
    EXPECT_FALSE (card.isExpanded());
}

TEST (SettingCard, RestsAtTheQuieterShadeAndTakesThePaletteText)
{
    SettingCard card;
    card.setSize (300, 40);
    EXPECT_FLOAT_EQ (card.currentFillAlpha(), SettingCard::restingFillAlpha) << "no pointer over it";
    // Alpha values out of 255: about 0.82 for the title and 0.62 for the description, so the
    // description is the fainter of the two.
    EXPECT_EQ (card.titleLabel.findColour (juce::Label::textColourId).getAlpha(), 209);
    EXPECT_EQ (card.descriptionLabel.findColour (juce::Label::textColourId).getAlpha(), 158);
}

TEST (SettingDescriptionLabel, PreferredHeightCountsOneToThreeLines)
{
    SettingDescriptionLabel label;
    const auto border = label.getBorderSize();
    const auto lineHeight = label.getFont().getHeight();
    // The total is rounded once, not line by line. With a line height of 12.4, three lines give
    // 37.2 and so 37, where rounding each line first would give 36. The extra 1 is part of the
    // expected height.
    const auto heightOf = [&] (int lines)
    { return border.getTopAndBottom() + juce::roundToInt ((float) lines * lineHeight) + 1; };

    EXPECT_EQ (label.getPreferredHeight (280), 0) << "empty text";

    label.setText ("Word", juce::dontSendNotification);
    // Asking for exactly the width of the borders leaves 0 for the text, and the answer is 0
    // rather than the height of one line.
    EXPECT_EQ (label.getPreferredHeight (border.getLeftAndRight()), 0) << "no width inside the borders";
    EXPECT_EQ (label.getPreferredHeight (280), heightOf (1));
    EXPECT_EQ (label.getPreferredHeight (border.getLeftAndRight() + 2), heightOf (1)) << "one word is one line however narrow";

    // Five short lines' worth of words at this width: still three lines.
    label.setText ("alpha beta gamma delta epsilon zeta eta theta iota kappa", juce::dontSendNotification);
    // Just wide enough for "epsilon zeta" plus 2 pixels and the borders, so the ten words need
    // more than three lines and the limit of three decides the height.
    const auto narrow = border.getLeftAndRight() + juce::roundToInt (juce::GlyphArrangement::getStringWidth (InterfaceFonts::font (12.0f), "epsilon zeta") + 2.0f);
    EXPECT_EQ (label.getPreferredHeight (narrow), heightOf (3));
}
