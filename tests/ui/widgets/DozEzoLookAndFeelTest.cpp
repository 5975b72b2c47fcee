// The application look-and-feel: colour ids copied at construction, the slider size class, the
// tick box and scroll-bar drawing rules.

#include "WidgetTestSupport.h"

#include "ui/theme/PaletteColours.h"
#include "ui/widgets/DozEzoLookAndFeel.h"

#include <gtest/gtest.h>

// Checks rules of the application's look-and-feel: colours already in place after construction,
// sliders classed as large by the names of the components around them, and the painting of tick
// boxes and scroll bars. The drawing methods are called directly on small transparent images, and
// single pixels then tell what was drawn.
TEST (DozEzoLookAndFeel, ColourIdsComeFromThePaletteAtConstruction)
{
    DozEzoLookAndFeel lf;
    EXPECT_EQ (lf.findColour (juce::TooltipWindow::backgroundColourId).getARGB(), 0xCF000000u);
    EXPECT_EQ (lf.findColour (juce::ComboBox::backgroundColourId).getARGB(), 0x4C000000u);
    EXPECT_EQ (lf.findColour (juce::PopupMenu::highlightedBackgroundColourId).getARGB(), 0xFFA6DBFFu);
    EXPECT_EQ (lf.findColour (juce::ComboBox::focusedOutlineColourId), Palette::get (Palette::accentColour));

    juce::TextButton button;
    EXPECT_EQ (lf.getTextButtonFont (button, 60).getHeight(), 18.0f);
}

TEST (DozEzoLookAndFeel, LargeSlidersSitUnderAControlPanelThatIsNotAPass)
{
    struct Case
    {
        const char* outer;
        const char* inner;
        bool large;
    };
    // The panel is found above the slider's direct parent, and a pass control in between does not
    // cancel it. A pass control without such a panel is not enough.
    for (const auto& c : { Case { "EqControlPanel", "row", true }, Case { "EqControlPanel", "HighPassControl", true }, Case { "other", "HighPassControl", false }, Case { "a", "b", false } })
    {
        juce::Component outer (c.outer), inner (c.inner);
        juce::Slider slider;
        outer.addChildComponent (inner);
        inner.addChildComponent (slider);
        EXPECT_EQ (DozEzoLookAndFeel::isLargeSlider (slider), c.large) << c.outer << "/" << c.inner;
    }
}

TEST (DozEzoLookAndFeel, TickBoxOutlineAndScrollbarThumbLimit)
{
    DozEzoLookAndFeel lf;
    juce::Component host;

    for (const auto ticked : { false, true })
    {
        juce::Image image (juce::Image::ARGB, 30, 30, true);
        juce::Graphics g (image);
        lf.drawTickBox (g, host, 5.0f, 5.0f, 20.0f, 20.0f, ticked, true, false, false);
        // The box spans 5 to 25 both ways, so this is the middle of its top edge: on the outline
        // and away from the tick.
        const auto edge = image.getPixelAt (15, 5);
        if (ticked)
            EXPECT_GT (edge.getBlue(), 0xC0) << "accent outline";
        else
            EXPECT_EQ (edge.getRed(), edge.getBlue()) << "grey outline";
    }

    juce::ScrollBar bar (true);
    // On a 200 px track a thumb of 150 px, three quarters of it, is still drawn; one pixel more
    // and it is left out.
    for (const auto [length, visible] : { std::pair { 150, true }, std::pair { 151, false } })
    {
        juce::Image image (juce::Image::ARGB, 10, 200, true);
        juce::Graphics g (image);
        lf.drawScrollbar (g, bar, 0, 0, 10, 200, true, 10, length, false, false);
        // Both thumbs would start at 10 and cover y = 60, so any ink here means the thumb was
        // drawn.
        EXPECT_EQ (image.getPixelAt (5, 60).getAlpha() > 0, visible) << length;
    }
}
