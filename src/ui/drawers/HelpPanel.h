#pragma once

// The help strip: shows the help text of the control under the mouse. This version draws nothing
// yet; it keeps the text it was last given.

#include <juce_audio_processors/juce_audio_processors.h>

class OVELLimiterAudioProcessor;

class HelpPanel : public juce::Component
{
public:
    HelpPanel (juce::AudioProcessorValueTreeState& parameters, OVELLimiterAudioProcessor& processor);

    void showHelpText (const juce::String& text) { currentDescription = text; }

    /** Returns to the panel's own hint. */
    void showDefaultHelpText() { currentDescription.clear(); }

    /** The text shown now; empty while the panel shows its hint. */
    juce::String currentDescription;

private:
    juce::AudioProcessorValueTreeState& parameters;
    OVELLimiterAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HelpPanel)
};
