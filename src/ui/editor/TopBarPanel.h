#pragma once

// The strip along the top of the main editor. This version draws nothing yet; the main editor
// creates and places it.

#include <juce_audio_processors/juce_audio_processors.h>

class OVELLimiterAudioProcessor;

class TopBarPanel : public juce::Component
{
public:
    TopBarPanel (juce::AudioProcessorValueTreeState& parameters, OVELLimiterAudioProcessor& processor);

private:
    juce::AudioProcessorValueTreeState& parameters;
    OVELLimiterAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TopBarPanel)
};
