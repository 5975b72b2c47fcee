#pragma once

// The correction EQ's panel. This version draws nothing yet; the main editor creates it when the
// processor has an EQ stage and shows it for the trueform EQ route.

#include <juce_audio_processors/juce_audio_processors.h>

class OVELLimiterAudioProcessor;
class PostDSPEQProcessor;

class PostDSPEQPanel : public juce::Component
{
public:
    PostDSPEQPanel (juce::AudioProcessorValueTreeState& eqParameters, PostDSPEQProcessor& eqStage, OVELLimiterAudioProcessor& processor);

private:
    juce::AudioProcessorValueTreeState& eqParameters;
    PostDSPEQProcessor& eqStage;
    OVELLimiterAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PostDSPEQPanel)
};
