#pragma once

// An icon toggle with a caption beside it; a tooltip set on the container shows over both.
// Message thread only.

#include "ToggleIconButtonComponent.h"

class ToggleButtonContainer : public juce::Component,
                              public juce::SettableTooltipClient,
                              public Theme::ThemeRefreshable,
                              private juce::Button::Listener
{
public:
    explicit ToggleButtonContainer (const juce::String& caption);
    ~ToggleButtonContainer() override;

    void applyColours();

    void paint (juce::Graphics&) override {}
    void resized() override;
    void setTooltip (const juce::String& text) override;
    void refreshTheme() override;

    juce::Label label { "ButtonLabel" };
    ToggleIconButtonComponent toggle;

private:
    void buttonClicked (juce::Button*) override;

    juce::Colour labelTextColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleButtonContainer)
};
