#pragma once

// The spectrogram in a window of its own. Every 33 ms while the window is shown it switches the
// view on, hands it the processor's sample rate and drains the spectrum ring's spectrogram-window
// reader into it. The title is in the language of the moment the window is built. Owned by the
// processor. Message thread only.

#include "OVELMeterWindow.h"
#include "ui/analysers/SharedSpectrogramContainer.h"

class OVELLimiterAudioProcessor;

namespace OVELWindowing
{
class SpectrogramWindow : public OVELMeterWindow,
                          public juce::Timer
{
public:
    static constexpr int kind = 10;
    static constexpr const char* buttonParameterId = "spectrogramButton";
    static constexpr int pollIntervalMs = 33;
    static constexpr int readerKind = 3;

    explicit SpectrogramWindow (OVELLimiterAudioProcessor& processor);
    ~SpectrogramWindow() override;

    void buildContent() override;
    void applySizeLimits() override;
    void pollSources() override;
    void visibilityChanged() override;
    void closeButtonPressed() override { postCloseRequest(); }
    void timerCallback() override;

    SharedSpectrogramContainer* getContainer() const noexcept { return container.get(); }

    OVELLimiterAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;

private:
    std::unique_ptr<SharedSpectrogramContainer> container;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrogramWindow)
};
} // namespace OVELWindowing
