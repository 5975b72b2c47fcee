#pragma once

// An expand/collapse arrow: one toggle drawn as a white arrow pointing up or down, following the
// toggle state or a direction the owner forces. Owners listen to the inner toggle themselves.
// Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

class ArrowButtonComponent : public juce::Component,
                             public juce::SettableTooltipClient,
                             private juce::Button::Listener
{
public:
    class ArrowButtonLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        explicit ArrowButtonLookAndFeel (ArrowButtonComponent& owner);

        void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
        void paintArrow (juce::Graphics&, juce::Rectangle<float> area, bool up, bool highlighted);

        /** The arrow's colour (brighter while hovered), readable on the surface. */
        static juce::Colour arrowColour (bool highlighted);

    private:
        ArrowButtonComponent& owner;
        std::unique_ptr<juce::Drawable> cachedArrow;
    };

    ArrowButtonComponent();
    ~ArrowButtonComponent() override;

    /** From now on the arrow points this way, whatever the toggle does. */
    void setArrowPointsDown (bool down);

    /** Whether the arrow is drawn pointing up now. */
    bool pointsUp() const noexcept;

    void paint (juce::Graphics&) override {}
    void resized() override;

    juce::ToggleButton arrowToggle{ "ArrowToggleButton" };

private:
    void buttonClicked (juce::Button*) override;

    std::unique_ptr<ArrowButtonLookAndFeel> arrowLookAndFeel;
    bool directionForced = false;
    bool pointsDown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArrowButtonComponent)
};
