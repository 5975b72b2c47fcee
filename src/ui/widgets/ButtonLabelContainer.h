#pragma once

// A pill button with a small caption under it, the pair centred vertically; the caption's font
// shrinks until it fits the width. Message thread only.

#include "HorizontalButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

class ButtonLabelContainer : public juce::Component,
                             public juce::SettableTooltipClient,
                             public Theme::ThemeRefreshable,
                             private juce::Button::Listener
{
public:
    ButtonLabelContainer (const juce::String& buttonText, const juce::String& captionText);
    ~ButtonLabelContainer() override;

    /** Binds the button to a bool parameter (replacing any previous binding). */
    void attachToParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId);

    void applyThemeColours();

    /** The caption height for a text and a width: 14 down in 0.5 steps while wider than 95 % of
        the width, never below 8.5. */
    static float fitCaptionHeight (const juce::String& text, int width);

    void paint (juce::Graphics&) override {}
    void resized() override;
    void setTooltip (const juce::String& text) override;
    void refreshTheme() override;

    juce::Label caption;
    HorizontalButton button;

private:
    void buttonClicked (juce::Button*) override {}

    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> buttonAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonLabelContainer)
};
