#pragma once

// The navigation rail of the main editor: one card per area of the editor. This version draws
// nothing yet; it holds the five cards, whose toggle states the editor keeps in step with what it
// shows.

#include <juce_audio_processors/juce_audio_processors.h>

class OVELLimiterAudioProcessor;
class OVELLimiterAudioProcessorEditorV2;

class NavigationPanel : public juce::Component
{
public:
    NavigationPanel (juce::AudioProcessorValueTreeState& parameters,
                     OVELLimiterAudioProcessor& processor,
                     OVELLimiterAudioProcessorEditorV2* editor);

    std::unique_ptr<juce::ToggleButton> graphsCard, trueformEqCard, helpCard, metersCard, splitCard;

private:
    juce::AudioProcessorValueTreeState& parameters;
    OVELLimiterAudioProcessorEditorV2* editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NavigationPanel)
};
