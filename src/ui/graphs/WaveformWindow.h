#pragma once

// The waveform view in a window of its own. The view reads the waveform ring itself (reader kind
// 1); the window's 33-ms timer only hands it the processor's sample rate while the window is shown.
// Owned by the processor. Message thread only.

#include "OVELMeterWindow.h"
#include "ui/analysers/SharedWaveformContainer.h"

class OVELLimiterAudioProcessor;

namespace OVELWindowing
{
class WaveformWindow : public OVELMeterWindow,
                       public juce::Timer
{
public:
    static constexpr int kind = 8;
    static constexpr const char* buttonParameterId = "waveformGraphButton";
    static constexpr int pollIntervalMs = 33;
    static constexpr int waveformReaderKind = 1;

    explicit WaveformWindow (OVELLimiterAudioProcessor& processor);
    ~WaveformWindow() override;

    void buildContent() override;
    void applySizeLimits() override;
    void pollSources() override;
    void visibilityChanged() override;
    void closeButtonPressed() override { postCloseRequest(); }
    void timerCallback() override;

    SharedWaveformContainer* getContainer() const noexcept { return container.get(); }

    OVELLimiterAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;

private:
    std::unique_ptr<SharedWaveformContainer> container;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveformWindow)
};
} // namespace OVELWindowing
