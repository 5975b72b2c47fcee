#pragma once

// The audio settings drawer's content. This version holds only what the editor sets and calls
// (its close callback and the show and hide preparations); it draws nothing yet.

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

class TargetRegistry;

class AudioSettingsDrawerPanel : public juce::Component
{
public:
    explicit AudioSettingsDrawerPanel (juce::AudioProcessorValueTreeState& state);

    void prepareToShow() {}
    void prepareToHide() {}
    void registerDemoTargets (TargetRegistry&) {}

    std::function<void()> onClose;

private:
    juce::AudioProcessorValueTreeState& state;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioSettingsDrawerPanel)
};
