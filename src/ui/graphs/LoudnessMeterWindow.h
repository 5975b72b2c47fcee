#pragma once

// The loudness panel in a window of its own, framed like the analyser windows. The panel reads the
// published loudness values on its own timer; the window adds the tooltips of its buttons (shown
// after 900 ms). Owned by the processor. Message thread only.

#include "OVELMeterWindow.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class EventDrivenTooltip;
class LoudnessMeterContainer;
class OVELLimiterAudioProcessor;

namespace OVELWindowing
{
class LoudnessMeterWindow : public OVELMeterWindow
{
public:
    static constexpr int kind = 9;
    static constexpr const char* buttonParameterId = "loudnessWindowButton";
    static constexpr int tooltipDelayMs = 900;

    LoudnessMeterWindow (OVELLimiterAudioProcessor& processor, juce::AudioProcessorValueTreeState& parameters);
    ~LoudnessMeterWindow() override;

    void buildContent() override;
    void applySizeLimits() override;
    void visibilityChanged() override;
    void closeButtonPressed() override { postCloseRequest(); }

    LoudnessMeterContainer* getContainer() const noexcept { return container.get(); }
    EventDrivenTooltip* getTooltip() const noexcept { return tooltip.get(); }

    OVELLimiterAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;

private:
    std::unique_ptr<LoudnessMeterContainer> container;
    std::unique_ptr<EventDrivenTooltip> tooltip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LoudnessMeterWindow)
};
} // namespace OVELWindowing
