#pragma once

// The tiled analyser area. This version draws nothing yet; the main editor creates one for the
// graphs route and the inspector holds another.

#include <juce_audio_processors/juce_audio_processors.h>

class OVELLimiterAudioProcessor;

class GraphPanel : public juce::Component
{
public:
    /** visibilityParameterId: the bool parameter that says whether the panel is shown;
        layoutMode 0 is the main area, 1 the inspector column. */
    GraphPanel (juce::AudioProcessorValueTreeState& parameters,
                OVELLimiterAudioProcessor& processor,
                const juce::String& visibilityParameterId,
                int layoutMode);

private:
    juce::AudioProcessorValueTreeState& parameters;
    OVELLimiterAudioProcessor& processor;
    const juce::String visibilityParameterId;
    const int layoutMode;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphPanel)
};
