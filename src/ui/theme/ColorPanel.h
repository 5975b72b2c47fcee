#pragma once

// The theme editor shown in the editor's colour drawer. This version holds only what the editor
// sets and calls (its close callback and its drawer and layout flags); it draws nothing yet.

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

class TargetRegistry;

class ColorPanel : public juce::Component
{
public:
    explicit ColorPanel (juce::AudioProcessorValueTreeState& state);

    void registerDemoTargets (TargetRegistry&) {}

    std::function<void()> onCloseRequested;
    bool hostDrawsBackground = false;
    bool compactLayout = false;

private:
    juce::AudioProcessorValueTreeState& state;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColorPanel)
};
