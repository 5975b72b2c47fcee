#pragma once

// The general settings drawer's content. This version holds only what the editor sets and calls
// (its close callback); it draws nothing yet.

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

class TargetRegistry;

class SettingsGeneralPanel : public juce::Component
{
public:
    explicit SettingsGeneralPanel (juce::AudioProcessorValueTreeState& state);

    void registerDemoTargets (TargetRegistry&) {}

    std::function<void()> onClose;

private:
    juce::AudioProcessorValueTreeState& state;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsGeneralPanel)
};
