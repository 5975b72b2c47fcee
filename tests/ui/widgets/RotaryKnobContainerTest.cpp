// The labelled knob: readout formatting and editing, title fitting, layout and the bipolar arcs.

#include "WidgetTestSupport.h"

#include "ui/theme/PaletteColours.h"
#include "ui/widgets/RotaryKnobContainer.h"

#include "ui/widgets/KitColours.h"

#include <gtest/gtest.h>

namespace
{
// The bipolar setup the tests share: 0.1 steps from -12 to +12 with one decimal. Several expected
// values lean on these numbers; 20 typed into the readout, for example, is out of range only
// because the top is 12.
void makeGainKnob (RotaryKnobContainer& knob)
{
    knob.setRange (-12.0, 12.0, 0.1);
    knob.setNumDecimalPlaces (1);
    knob.setValueSuffix (" dB");
    knob.enableBipolar();
}

// Plays a finished text entry: the text is set without notifying the label's listeners, then the
// handler is called directly, so the edit has been dealt with before the next check runs.
void type (RotaryKnobContainer& knob, const juce::String& text)
{
    knob.getValueLabel().setText (text, juce::dontSendNotification);
    knob.readoutEdited();
}
} // namespace

TEST (RotaryKnobContainer, FormatsValuesForEachKind)
{
    RotaryKnobContainer mix ("Wet / Dry");
    mix.setNumDecimalPlaces (0);
    EXPECT_EQ (mix.formatValue (100.0), "100");
    // Halves round away from zero, so 36.5 gives 37 and -36.5 gives -37; rounding to even would
    // give 36.
    EXPECT_EQ (mix.formatValue (36.5), "37");
    EXPECT_EQ (mix.formatValue (-36.5), "-37");

    RotaryKnobContainer gain ("Gain");
    makeGainKnob (gain);
    EXPECT_EQ (gain.formatValue (3.5), "+3.5");
    EXPECT_EQ (gain.formatValue (-2.0), "-2.0");
    // Zero carries no plus sign, and the sign follows the rounded text: 0.0005 is positive but
    // shows as 0.0 at one decimal.
    EXPECT_EQ (gain.formatValue (0.0), "0.0");
    EXPECT_EQ (gain.formatValue (0.0005), "0.0");
}

TEST (RotaryKnobContainer, TypedValuesInsideTheRangeApplyOthersAreRejected)
{
    RotaryKnobContainer gain ("Gain");
    makeGainKnob (gain);

    // The unit may be typed along. The readout is then rewritten in the knob's own format, signed
    // and with one decimal but without the suffix.
    type (gain, "5 dB");
    EXPECT_EQ (gain.getSlider().getValue(), 5.0);
    EXPECT_EQ (gain.getValueLabel().getText(), "+5.0");

    // A number past the top of 12 is refused, not clamped: the slider stays at 5 and the readout
    // goes back to it.
    type (gain, "20");
    EXPECT_EQ (gain.getSlider().getValue(), 5.0);
    EXPECT_EQ (gain.getValueLabel().getText(), "+5.0");

    // Text without a number counts as 0, which lies inside the range and is applied. The last step
    // needs the 0 left here.
    type (gain, "loud");
    EXPECT_EQ (gain.getSlider().getValue(), 0.0);
    EXPECT_EQ (gain.getValueLabel().getText(), "0.0");

    // The value it already has: nothing changes, so the typed text stays.
    type (gain, "0");
    EXPECT_EQ (gain.getValueLabel().getText(), "0");
}

TEST (RotaryKnobContainer, TitlesSplitAtNarrowWidths)
{
    RotaryKnobContainer knob ("x");
    struct Case
    {
        const char* title;
        const char* first;
        const char* second;
    };
    // With spaces, the first two words share the first line and the third takes the second; a
    // fourth word appears on neither. A single word is cut before its last four letters, so 13
    // letters split 9 and 4, and 7 split 3 and 4.
    const Case cases[] = {
        { "WET DRY MIX", "WET DRY", "MIX" },
        { "ONE TWO THREE FOUR", "ONE TWO", "THREE" },
        { "ABCDEFGHIJKLM", "ABCDEFGHI", "JKLM" },
        { "ABCDEFG", "ABC", "DEFG" },
    };
    for (const auto& c : cases)
    {
        const auto fit = knob.computeTitleFit (c.title, 10.0f, 100.0f);
        EXPECT_TRUE (fit.twoLines) << c.title;
        EXPECT_EQ (fit.firstLine, c.first) << c.title;
        EXPECT_EQ (fit.secondLine, c.second) << c.title;
        EXPECT_EQ (fit.fontHeight, 8.0f) << c.title; // nothing fits 10 px
    }

    // With ample width the title stays on one line at height 14, against the 8 that the narrow
    // cases end at.
    const auto wide = knob.computeTitleFit ("GAIN", 500.0f, 40.0f);
    EXPECT_FALSE (wide.twoLines);
    EXPECT_EQ (wide.fontHeight, 14.0f);
}

TEST (RotaryKnobContainer, LayoutKeepsTheKnobAndGivesTheTitleWhatIsLeft)
{
    RotaryKnobContainer knob ("Gain");
    knob.setSize (100, 80);
    EXPECT_EQ (knob.getSlider().getBounds(), juce::Rectangle<int> (0, 0, 100, 80));
    EXPECT_EQ (knob.getTitleLabel().getY(), 80);
    EXPECT_EQ (knob.getTitleLabel().getHeight(), 0);
    // The 50 by 20 readout is centred on the slider: (100 - 50) / 2 = 25 across and (80 - 20) / 2
    // = 30 down.
    EXPECT_EQ (knob.getValueLabel().getBounds(), juce::Rectangle<int> (25, 30, 50, 20));

    // The requested width of 999 is not taken over: the knob stays 100 wide and only the height
    // grows. The slider then takes 100 of the 130 pixels and the title starts 5 below it.
    knob.setKnobBounds (0, 0, 999, 130);
    EXPECT_EQ (knob.getBounds(), juce::Rectangle<int> (0, 0, 100, 130));
    EXPECT_EQ (knob.getSlider().getHeight(), 100);
    EXPECT_EQ (knob.getTitleLabel().getY(), 105);
}

TEST (RotaryKnobContainer, BipolarArcsRunFromTwelveOClock)
{
    RotaryKnobContainer gain ("Gain");
    makeGainKnob (gain);
    auto& slider = gain.getSlider();
    slider.setSize (100, 100);

    // Renders afresh on each call, so every probe sees the slider's current value and enabled
    // state.
    const auto at = [&slider] (int x, int y)
    { return WidgetTest::render (slider).getPixelAt (x, y); };
    // Both points lie on the ring of the 100 by 100 slider, 43 pixels right and 44 left of its
    // centre.
    const juce::Point<int> threeOClock (93, 50), nineOClock (6, 50);

    slider.setValue (12.0, juce::sendNotificationSync);
    EXPECT_GT (at (threeOClock.x, threeOClock.y).getAlpha(), 0xC0); // the positive arc
    EXPECT_LT (at (nineOClock.x, nineOClock.y).getAlpha(), 0x60);   // the track alone

    slider.setValue (-12.0, juce::sendNotificationSync);
    const auto negative = at (nineOClock.x, nineOClock.y);
    EXPECT_GT (negative.getAlpha(), 0xC0);
    // The negative arc's colour (the theme's, or a readable one where that is too dark).
    EXPECT_NEAR (negative.getBrightness(), KitColours::knobArc (true).getBrightness(), 0.05f);
    // Alpha is forced to full on both sides so that only the colours themselves are compared.
    EXPECT_NE (negative.withAlpha (1.0f), KitColours::knobArc (false).withAlpha (1.0f));

    // The value is still -12, but a disabled slider shows no strong arc at the same point.
    slider.setEnabled (false);
    EXPECT_LT (at (nineOClock.x, nineOClock.y).getAlpha(), 0x60);

    EXPECT_EQ (RotaryKnobContainer ("Mix").getSlider().getDoubleClickReturnValue(), 0.5);
}

TEST (RotaryKnobContainer, TheCentreNumberTurnsTheKnobLikeTheRing)
{
    RotaryKnobContainer knob ("MIX");
    knob.setRange (0.0, 100.0, 1.0);
    knob.setNumDecimalPlaces (0);
    knob.setSize (100, 130);
    auto& slider = knob.getSlider();
    auto& readout = knob.getValueLabel();

    struct Target
    {
        const char* name;
        juce::Component* component;
    };
    for (const auto& target : { Target { "ring", &slider }, Target { "number", &readout } })
    {
        SCOPED_TRACE (target.name);
        const auto centre = target.component->getLocalBounds().getCentre().toFloat();

        // A drag 40 pixels upwards is a fifth of the 200-pixel travel: +20.
        slider.setValue (50.0, juce::sendNotificationSync);
        WidgetTest::pressDragRelease (*target.component, centre, { 0.0f, -40.0f });
        EXPECT_EQ (slider.getValue(), 70.0);
        EXPECT_EQ (readout.getText(), "70");
        EXPECT_FALSE (readout.isBeingEdited()) << "a drag opens no text entry";

        WidgetTest::wheel (*target.component, centre, 0.5f);
        EXPECT_GT (slider.getValue(), 70.0);
    }

    // A click on the number that does not drag, and a double click, still open its text entry
    // (a label opens it only for a release inside itself, which takes a window to tell).
    knob.addToDesktop (0);
    knob.setVisible (true);
    const auto centre = readout.getLocalBounds().getCentre().toFloat();
    const auto value = slider.getValue();
    WidgetTest::pressDragRelease (readout, centre);
    EXPECT_TRUE (readout.isBeingEdited());
    // Closes the entry and discards its text, so the double click starts from a closed editor and
    // the value stays as it was.
    readout.hideEditor (true);
    // Called through the Component base, where the handler is public; virtual dispatch still
    // reaches the label's own override.
    static_cast<juce::Component&> (readout).mouseDoubleClick (WidgetTest::gestureEvent (readout, centre, centre, {}, false));
    EXPECT_TRUE (readout.isBeingEdited());
    readout.hideEditor (true);
    EXPECT_EQ (slider.getValue(), value);
    knob.removeFromDesktop();
}
