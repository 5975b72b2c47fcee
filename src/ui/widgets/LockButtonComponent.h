#pragma once

// A small padlock toggle, usually bound to one of the processor's gain-lock parameters (a locked
// gain is left alone when a preset loads). Dim in the text colour when off, in the accent when
// on, brighter under the mouse. Message thread only.

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

class LockButtonComponent : public juce::Component,
                            public juce::SettableTooltipClient,
                            private juce::Button::Listener
{
public:
    class LockButtonLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        explicit LockButtonLookAndFeel (LockButtonComponent& owner);

        void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

        /** The padlock in a square, recoloured for the state. */
        void drawPadlock (juce::Graphics&, juce::Rectangle<float> area, bool on, bool highlighted);

        /** The padlock colour for a state. */
        static juce::Colour padlockColour (bool on, bool highlighted);

    private:
        LockButtonComponent& owner;
        std::unique_ptr<juce::Drawable> lockIcon;
    };

    LockButtonComponent();
    ~LockButtonComponent() override;

    /** Binds the toggle to a bool parameter, replacing any previous binding. */
    void attachMeterLockToggle (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);

    void paint (juce::Graphics&) override {}
    void resized() override;

    std::unique_ptr<LockButtonLookAndFeel> lookAndFeel;
    juce::ToggleButton lockToggle { "LockToggleButton" };

private:
    void buttonClicked (juce::Button*) override;

    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LockButtonComponent)
};
