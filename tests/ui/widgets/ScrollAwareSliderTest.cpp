// Sliders of the kit inside a scrolling viewport: the wheel scrolls the page until the slider is
// clicked, and outside a viewport they take the wheel as any slider does.

#include "WidgetTestSupport.h"

#include "ui/widgets/HorizontalSliderContainer.h"
#include "ui/widgets/RotaryKnobContainer.h"
#include "ui/widgets/ScrollAwareSlider.h"

#include <gtest/gtest.h>

namespace
{
/** A tall page in a short viewport, holding a knob, a horizontal slider and a bare slider. */
struct ScrollingPage
{
    ScrollingPage()
    {
        knob.setRange (0.0, 100.0, 1.0);
        bare.setRange (0.0, 100.0, 1.0);
        horizontal.getSlider().setRange (0.0, 1.0, 0.01);
        for (auto* slider : std::initializer_list<juce::Slider*> { &knob.getSlider(), &bare, &horizontal.getSlider() })
            slider->setValue (slider->getMinimum() + (slider->getMaximum() - slider->getMinimum()) / 2.0, juce::sendNotificationSync);

        knob.setBounds (10, 10, 100, 130);
        horizontal.setBounds (10, 160, 200, 40);
        bare.setBounds (10, 220, 200, 24);
        for (auto* c : std::initializer_list<juce::Component*> { &knob, &horizontal, &bare })
            content.addAndMakeVisible (c);
        content.setSize (240, 800);
        viewport.setViewedComponent (&content, false);
        viewport.setSize (240, 300);
    }

    RotaryKnobContainer knob { "MIX" };
    HorizontalSliderContainer horizontal { "Width" };
    ScrollAwareSlider bare;
    juce::Component content;
    juce::Viewport viewport;
};

struct WheelTarget
{
    const char* name;
    juce::Component* pointed;   // what the mouse is over
    ScrollAwareSlider* slider;  // what it would change
};

std::vector<WheelTarget> targetsOf (ScrollingPage& page)
{
    return {
        { "knob ring", &page.knob.getSlider(), &page.knob.getSlider() },
        { "knob number", &page.knob.getValueLabel(), &page.knob.getSlider() },
        { "horizontal slider", &page.horizontal.getSlider(), &page.horizontal.getSlider() },
        { "bare slider", &page.bare, &page.bare },
    };
}
} // namespace

TEST (ScrollAwareSlider, InAViewportTheWheelScrollsThePageUntilTheSliderIsClicked)
{
    ScrollingPage page;
    for (const auto& target : targetsOf (page))
    {
        SCOPED_TRACE (target.name);
        const auto centre = target.pointed->getLocalBounds().getCentre().toFloat();
        const auto value = target.slider->getValue();

        page.viewport.setViewPosition (0, 0);
        WidgetTest::wheel (*target.pointed, centre, -0.5f);
        EXPECT_GT (page.viewport.getViewPositionY(), 0);
        EXPECT_EQ (target.slider->getValue(), value);

        WidgetTest::pressDragRelease (*target.pointed, centre);
        if (auto* label = dynamic_cast<juce::Label*> (target.pointed))
            label->hideEditor (true);
        EXPECT_TRUE (target.slider->isSelectedByClick());
        const auto clicked = target.slider->getValue();
        page.viewport.setViewPosition (0, 0);
        WidgetTest::wheel (*target.pointed, centre, 0.5f);
        EXPECT_GT (target.slider->getValue(), clicked);
        EXPECT_EQ (page.viewport.getViewPositionY(), 0);

        // A press on the slider's own parts keeps it; one elsewhere on the page releases it.
        target.slider->mouseDownAnywhere (WidgetTest::gestureEvent (*target.pointed, centre, centre, {}, false));
        EXPECT_TRUE (target.slider->isSelectedByClick());
        target.slider->mouseDownAnywhere (WidgetTest::gestureEvent (page.content, {}, {}, {}, false));
        EXPECT_FALSE (target.slider->isSelectedByClick());
    }
}

TEST (ScrollAwareSlider, OutsideAViewportTheWheelWorksAndTheFocusStaysAsAPlainSlider)
{
    ScrollingPage page;
    juce::Component plainParent;
    for (auto* c : std::initializer_list<juce::Component*> { &page.knob, &page.horizontal, &page.bare })
        plainParent.addAndMakeVisible (c);

    for (const auto& target : targetsOf (page))
    {
        SCOPED_TRACE (target.name);
        EXPECT_FALSE (target.slider->getWantsKeyboardFocus());
        const auto value = target.slider->getValue();
        WidgetTest::wheel (*target.pointed, target.pointed->getLocalBounds().getCentre().toFloat(), 0.5f);
        EXPECT_GT (target.slider->getValue(), value);
        EXPECT_FALSE (target.slider->isSelectedByClick());
    }

    // Moved back into the viewport, they leave the wheel to it again.
    for (auto* c : std::initializer_list<juce::Component*> { &page.knob, &page.horizontal, &page.bare })
        page.content.addAndMakeVisible (c);
    EXPECT_TRUE (page.bare.getWantsKeyboardFocus());
    EXPECT_FALSE (page.bare.takesWheel());
}
