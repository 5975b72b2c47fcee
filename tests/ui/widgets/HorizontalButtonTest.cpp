// The text pill: texts per state, dimming and the tab underline.

#include "WidgetTestSupport.h"

#include "ui/theme/PaletteColours.h"
#include "ui/widgets/HorizontalButton.h"

#include <gtest/gtest.h>

// The text is tied to setSelected alone, so a click that flips the toggle state leaves it as it
// was until the owner confirms the new state.
TEST (HorizontalButton, TextFollowsSetSelectedNotClicks)
{
    HorizontalButton button ("Stereo");
    button.setStateTexts ("OFF", "ON");
    EXPECT_EQ (button.getButtonText(), "OFF");

    int clicks = 0;
    button.onClick = [&clicks] { ++clicks; };
    button.setToggleState (true, juce::dontSendNotification); // what a click does to the state
    EXPECT_EQ (button.getButtonText(), "OFF");

    // The state was left on above, so this is a real change and sends one click; the text was
    // already the one for off.
    button.setSelected (false, juce::sendNotificationSync);
    EXPECT_EQ (button.getButtonText(), "OFF");
    EXPECT_EQ (clicks, 1);
    // Without a notification the text still changes, but the click count stays at 1.
    button.setSelected (true, juce::dontSendNotification);
    EXPECT_EQ (button.getButtonText(), "ON");
    EXPECT_EQ (clicks, 1);
}

TEST (HorizontalButton, DisabledButtonsDrawAtHalfOpacityAndTheUnderlineAtFull)
{
    HorizontalButton button ("Tab");
    button.setSize (100, 30);
    button.setSelected (true, juce::dontSendNotification);
    // Alpha at one body pixel is the measure: rendered on a transparent image, half opacity shows
    // as half the alpha, within 3 steps of rounding.
    const auto full = WidgetTest::render (button).getPixelAt (50, 4).getAlpha();

    button.setEnabled (false);
    const auto dimmed = WidgetTest::render (button).getPixelAt (50, 4).getAlpha();
    EXPECT_NEAR ((float) dimmed, (float) full * 0.5f, 3.0f);

    // The button is still disabled here, so an exact accent colour on the bottom row shows that
    // the underline is drawn outside the dimming.
    button.showTabIndicator();
    const auto image = WidgetTest::render (button);
    EXPECT_EQ (image.getPixelAt (50, 29).getARGB(), Palette::get (Palette::accentColour).getARGB());
    EXPECT_EQ (image.getPixelAt (3, 29).getAlpha(), 0); // the underline keeps its side insets
}

TEST (HorizontalButton, TextColourRules)
{
    HorizontalButton button ("X");
    const auto accent = Palette::get (Palette::buttonTextAccent);
    const auto plain = Palette::get (Palette::buttonText);

    EXPECT_EQ (button.currentTextColour(), plain);
    // A solid fill turns the text to the accent colour only while the button is off; selecting it
    // brings the plain colour back.
    button.setSolidFill (true);
    EXPECT_EQ (button.currentTextColour(), accent);
    button.setSelected (true, juce::dontSendNotification);
    EXPECT_EQ (button.currentTextColour(), plain);

    HorizontalButton entry ("Y");
    // Without the highlight fill a selected button has no changed body to show its state, so the
    // text takes the accent colour instead.
    entry.disableHighlightFill();
    entry.setSelected (true, juce::dontSendNotification);
    EXPECT_EQ (entry.currentTextColour(), accent);
}

TEST (HorizontalButton, PlainStyleKeepsTheIdleBodyOnHoverAndWhenOn)
{
    // Calls paintButton directly, so hover is simply an argument and no mouse is needed. The pixel
    // lies at mid-height near the left end, away from the centred label.
    const auto bodyPixel = [] (HorizontalButton& button, bool hover)
    {
        juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
        juce::Graphics g (image);
        button.paintButton (g, hover, false);
        return image.getPixelAt (12, 15).getARGB();
    };

    for (const bool plain : { false, true })
    {
        SCOPED_TRACE (plain ? "plain" : "default");
        HorizontalButton button ("\xe2\x9c\x95");
        button.setSize (100, 30);
        button.setPlainStyle (plain);
        EXPECT_EQ (button.isPlainStyle(), plain);
        const auto idle = bodyPixel (button, false);
        const auto hovered = bodyPixel (button, true);
        button.setSelected (true, juce::dontSendNotification);
        const auto on = bodyPixel (button, false);
        // The expected result of each comparison is the style itself: the plain style must give
        // equal pixels, and the default style must give different ones for both hover and on.
        EXPECT_EQ (idle == hovered, plain);
        EXPECT_EQ (idle == on, plain);
    }
}

TEST (HorizontalButton, PillStyleDrawsAccentOrNeutralWhateverTheToggleState)
{
    const auto centrePixel = [] (HorizontalButton& button)
    {
        juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
        juce::Graphics g (image);
        button.paintButton (g, false, false);
        return image.getPixelAt (8, 13);
    };

    HorizontalButton button ("MIGRATE");
    button.setSize (78, 26);
    button.setPillStyle (true);
    EXPECT_TRUE (button.isPillStyle());

    for (const bool highlighted : { false, true })
    {
        SCOPED_TRACE (highlighted);
        button.setPillHighlighted (highlighted);
        // The previous round leaves the button selected, so each round sets it off again before
        // taking its reference pixel.
        button.setSelected (false, juce::dontSendNotification);
        const auto off = centrePixel (button);
        button.setSelected (true, juce::dontSendNotification);
        EXPECT_EQ (centrePixel (button), off) << "the toggle state does not change the pill";
        // Only alpha is compared with the fill. A translucent colour is stored premultiplied in 8
        // bits, so its channels may not read back exactly.
        EXPECT_EQ (off.getAlpha(), pillStyleFill (highlighted).getAlpha());
    }

    // Default theme: the accent at 0x2E and 0x9E with 86 % white text; neutral with 68 %.
    EXPECT_EQ (pillStyleFill (true), Palette::get (Palette::accentColour).withAlpha ((juce::uint8) 0x2E));
    // Out of 255, 0x2E is about 18 % for the fill and 0x9E about 62 % for the outline.
    EXPECT_EQ (pillStyleOutline (true), Palette::get (Palette::accentColour).withAlpha ((juce::uint8) 0x9E));
    button.setPillHighlighted (true);
    // The button is still selected from the loop, yet the text follows the highlight alone, unlike
    // the toggle-dependent rules of the other styles.
    EXPECT_EQ (button.currentTextColour(), juce::Colours::white.withAlpha (0.86f));
    button.setPillHighlighted (false);
    EXPECT_EQ (button.currentTextColour(), juce::Colours::white.withAlpha (0.68f));
}
