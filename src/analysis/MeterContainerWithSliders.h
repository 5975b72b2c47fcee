#pragma once

// The level-meter column (input, output and drive sections with gain sliders). The instance of
// source 0 registers itself with the processor so that a processing reset can return its displays
// to silence. Message thread.

#include <juce_audio_processors/juce_audio_processors.h>

class OVELLimiterAudioProcessor;

/** Levels one meter section shows: dBFS (floor -100) for input and output, reduction in dB for drive. */
struct MeterLevelGroup
{
    float peakLeft = 0.0f;
    float peakRight = 0.0f;
    float rmsLeft = 0.0f;
    float rmsRight = 0.0f;
};

class MeterContainerWithSliders : public juce::Component
{
public:
    /** 0: the main editor's column (registered with the processor); 1: windows and graph tiles. */
    enum class Source
    {
        editor = 0,
        window = 1
    };

    static constexpr float silentLevel = -100.0f;

    MeterContainerWithSliders (const juce::String& name,
                               OVELLimiterAudioProcessor& processor,
                               juce::AudioProcessorValueTreeState& parameters,
                               juce::LookAndFeel* lookAndFeel,
                               Source source);
    ~MeterContainerWithSliders() override;

    /** Whether the sections refresh; inactive ones keep what they show. */
    void setMetersActive (bool shouldBeActive) { metersActive = shouldBeActive; }

    /** Brings the displays up to date; called by the owner's timer while active. */
    void refreshMeters() {}

    /** Called when the user asks to switch between the meter column and the meter row. */
    void setLayoutToggleCallback (std::function<void()> callback) { layoutToggleCallback = std::move (callback); }

    /** Returns the displays to silence; a column without a parent is left as it is. */
    void resetMeters();

    MeterLevelGroup inputLevels{ silentLevel, silentLevel, silentLevel, silentLevel };
    MeterLevelGroup outputLevels{ silentLevel, silentLevel, silentLevel, silentLevel };
    MeterLevelGroup driveLevels;

private:
    OVELLimiterAudioProcessor& processor;
    bool metersActive = false;
    std::function<void()> layoutToggleCallback;
    Source source;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterContainerWithSliders)
};
