#pragma once

// The level meters laid out as a row (input and output sections with gain sliders). Every instance
// registers itself with the processor so that a processing reset can return its displays to
// silence. Message thread.

#include "analysis/MeterContainerWithSliders.h"

class MeterRowWithSliders : public juce::Component
{
public:
    enum class Source
    {
        editor = 0,
        window = 1
    };

    MeterRowWithSliders (const juce::String& name,
                         OVELLimiterAudioProcessor& processor,
                         juce::AudioProcessorValueTreeState& parameters,
                         juce::LookAndFeel* lookAndFeel,
                         Source source);
    ~MeterRowWithSliders() override;

    /** Whether the sections refresh; inactive ones keep what they show. */
    void setMetersActive (bool shouldBeActive) { metersActive = shouldBeActive; }

    /** Brings the displays up to date; called by the owner's timer while active. */
    void refreshMeters() {}

    /** Called when the user asks to switch between the meter column and the meter row. */
    void setLayoutToggleCallback (std::function<void()> callback) { layoutToggleCallback = std::move (callback); }

    /** Returns the displays to silence; a row without a parent is left as it is. */
    void resetMeters();

    MeterLevelGroup inputLevels{ MeterContainerWithSliders::silentLevel, MeterContainerWithSliders::silentLevel, MeterContainerWithSliders::silentLevel, MeterContainerWithSliders::silentLevel };
    MeterLevelGroup outputLevels = inputLevels;

private:
    OVELLimiterAudioProcessor& processor;
    bool metersActive = false;
    std::function<void()> layoutToggleCallback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterRowWithSliders)
};
