#pragma once

// The input, output and drive meters in a window of their own. The meter column reads its own
// sources on its own timer and is the window's content itself (no frame around it); the window
// draws the palette's current window background behind it. Owned by the processor. Message
// thread only.

#include "OVELMeterWindow.h"

#include <juce_audio_processors/juce_audio_processors.h>

class MeterContainerWithSliders;
class OVELLimiterAudioProcessor;

namespace OVELWindowing
{
class MeteringWindow : public OVELMeterWindow
{
public:
    static constexpr int kind = 7;
    static constexpr const char* buttonParameterId = "meteringWindowButton";

    MeteringWindow (juce::AudioProcessorValueTreeState& parameters, OVELLimiterAudioProcessor& processor);
    ~MeteringWindow() override;

    void buildContent() override;
    void applySizeLimits() override;
    juce::Colour getWindowBackgroundColour() override;
    void visibilityChanged() override;
    void closeButtonPressed() override { postCloseRequest(); }

    /** The meter column, owned through the window's content. */
    MeterContainerWithSliders* getContainer() const noexcept { return container; }

    juce::AudioProcessorValueTreeState& parameters;
    OVELLimiterAudioProcessor& processor;

private:
    MeterContainerWithSliders* container = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeteringWindow)
};
} // namespace OVELWindowing
