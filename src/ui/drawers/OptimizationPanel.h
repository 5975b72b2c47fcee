#pragma once

// The diagnostics figures of the audio engine. This version draws nothing yet; the main editor
// creates it and the layout keeps it hidden.

#include <juce_audio_processors/juce_audio_processors.h>

class OVELLimiterAudioProcessor;
class TargetRegistry;

class OptimizationPanel : public juce::Component
{
public:
    OptimizationPanel (juce::AudioProcessorValueTreeState& parameters, OVELLimiterAudioProcessor& processor);

    /** Reads the processor's figures into the panel. */
    void updateOptimizationMetrics() {}

    void registerDemoTargets (TargetRegistry&) {}

    void localeChanged() {}

private:
    juce::AudioProcessorValueTreeState& parameters;
    OVELLimiterAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OptimizationPanel)
};
