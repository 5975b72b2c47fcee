#pragma once

// The analysis-window buttons of the navigation column. This version draws nothing yet; the main
// editor creates it and the navigation master panel keeps it closed and hidden.

#include <juce_audio_processors/juce_audio_processors.h>

class OVELLimiterAudioProcessor;

class WindowButtonPanel : public juce::Component
{
public:
    WindowButtonPanel (juce::AudioProcessorValueTreeState& parameters, OVELLimiterAudioProcessor& processor);

    /** Closes the popup of window buttons when it is open. */
    void closePopup() {}

private:
    juce::AudioProcessorValueTreeState& parameters;
    OVELLimiterAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WindowButtonPanel)
};
