#pragma once

// The analyser panel of the main editor's right column. This version draws nothing yet.

#include <juce_audio_processors/juce_audio_processors.h>

class OVELLimiterAudioProcessor;

class GraphInspectorPanel : public juce::Component
{
public:
    GraphInspectorPanel (juce::AudioProcessorValueTreeState& parameters, OVELLimiterAudioProcessor& processor);

    /** Runs a layout that was put off while the panel was hidden. */
    void flushPendingInspectorLayout() {}

private:
    juce::AudioProcessorValueTreeState& parameters;
    OVELLimiterAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphInspectorPanel)
};
