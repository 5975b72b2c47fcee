// Contrast text colour and the dialog pill buttons.

#include "WidgetTestSupport.h"

#include "ui/theme/PaletteColours.h"
#include "ui/widgets/DialogPillButtonLookAndFeel.h"

#include <gtest/gtest.h>

// Checks that text turns white or near-black by the brightness of its background, with opacity
// given separately, and that dialog buttons are painted as dark pills whatever colour the button
// itself carries.
TEST (ContrastingTextColour, SplitsAtPerceivedBrightness055)
{
    struct Case
    {
        juce::uint32 background;
        juce::uint32 text;
    };
    // The two greys sit on either side of the split: 140 / 255 = 0.549 keeps white text, 141 / 255
    // = 0.553 gets dark text. Pure green counts as bright and pure blue as dark, because the
    // channels weigh differently.
    const Case cases[] = {
        { 0xFF0C0213, 0xFFFFFFFF }, { 0xFFFFFFFF, 0xFF060010 }, { 0xFF00FF00, 0xFF060010 }, { 0xFF0000FF, 0xFFFFFFFF }, { 0xFF8C8C8C, 0xFFFFFFFF }, { 0xFF8D8D8D, 0xFF060010 }, { 0x00FFFFFF, 0xFF060010 }, // alpha ignored
    };
    for (const auto& c : cases)
        EXPECT_EQ (contrastingTextColour (juce::Colour (c.background), 1.0f).getARGB(), c.text) << std::hex << c.background;

    const auto black = juce::Colour (0xFF000000);
    // 0.5 * 255 = 127.5 rounds up to 128; opacities outside 0 to 1 are clamped.
    EXPECT_EQ (contrastingTextColour (black, 0.5f).getAlpha(), 128);
    EXPECT_EQ (contrastingTextColour (black, 1.2f).getAlpha(), 255);
    EXPECT_EQ (contrastingTextColour (black, -1.0f).getAlpha(), 0);
}

TEST (DialogPillButtonLookAndFeel, DarkPillWithReadableTextWhateverTheButtonColours)
{
    DialogPillButtonLookAndFeel lf;
    EXPECT_EQ (lf.findColour (juce::TextButton::buttonColourId).getARGB(), 0u);
    EXPECT_EQ (lf.findColour (juce::TextButton::textColourOffId).getARGB(), 0xFFFFFFFFu);

    juce::TextButton button ("OK");
    // A colour set on the button takes precedence over the look-and-feel's, so red would show if
    // the pill used it.
    button.setColour (juce::TextButton::buttonColourId, juce::Colours::red);
    button.setLookAndFeel (&lf);
    button.setSize (120, 30);
    const auto image = WidgetTest::render (button);
    EXPECT_EQ (image.getPixelAt (8, 15).getARGB(), Palette::get (Palette::dialogPillFill).getARGB());
    EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0); // outside the round end
    button.setLookAndFeel (nullptr);

    juce::TextButton tiny;
    tiny.setLookAndFeel (&lf);
    tiny.setSize (1, 2);
    EXPECT_NO_FATAL_FAILURE (WidgetTest::render (tiny));
    tiny.setLookAndFeel (nullptr);
}
