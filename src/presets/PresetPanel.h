#pragma once

// The preset browser. This version holds only what the top bar reads and drives: its open flag,
// the source filter of its ALL / FACTORY / USER buttons and the show and hide operations; it
// draws nothing yet.

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

class OVELLimiterAudioProcessor;

class PresetPanel : public juce::Component
{
public:
    /** The source filter: every preset, factory presets only, user presets only. */
    static constexpr int sourceAll = 0;
    static constexpr int sourceFactory = 1;
    static constexpr int sourceUser = 2;

    PresetPanel (juce::AudioProcessorValueTreeState& state, OVELLimiterAudioProcessor& processor);

    void showAnimated();
    void hideAnimated();
    void closeImmediately();

    bool isOpen() const noexcept { return open; }

    int sourceFilter = sourceAll;
    std::function<void()> onCloseRequested;

private:
    juce::AudioProcessorValueTreeState& state;
    OVELLimiterAudioProcessor& processor;
    bool open = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetPanel)
};
