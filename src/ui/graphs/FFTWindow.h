#pragma once

// The spectrum analyser in a window of its own, fed every 33 ms, while the window is shown, from
// the spectrum ring's window reader; the view also takes the processor's sample rate from there.
// Owned by the processor. Message thread only.

#include "AnalyserWindowRingPoll.h"
#include "OVELMeterWindow.h"
#include "ui/analysers/SharedFftContainer.h"

class OVELLimiterAudioProcessor;

namespace OVELWindowing
{
class FFTWindow : public OVELMeterWindow,
                  public juce::Timer
{
public:
    static constexpr int kind = 3;
    static constexpr const char* buttonParameterId = "spectrumButton";
    static constexpr int pollIntervalMs = 33;
    static constexpr int readerKind = 0;

    explicit FFTWindow (OVELLimiterAudioProcessor& processor);
    ~FFTWindow() override;

    void buildContent() override;
    void applySizeLimits() override;
    void pollSources() override;
    void visibilityChanged() override;
    void closeButtonPressed() override { postCloseRequest(); }
    void timerCallback() override;

    /** One poll of the ring: with anything unread, the view is switched on, takes the rate
        (when above 0) and then the pairs that were unread when the poll started. */
    template <typename Ring>
    int pollRing (Ring& ring, double sampleRate)
    {
        if (container == nullptr)
            return 0;
        auto& view = container->getFftComponent();
        return pollUnreadPairs (
            ring, readerKind, [&view, sampleRate]
            {
                    view.setActive (true);
                    if (sampleRate > 0.0 && ! juce::approximatelyEqual (sampleRate, view.getAnalysis().getSampleRate()))
                        view.setSampleRate (sampleRate); },
            [&view] (float left, float right)
            { view.pushSample (left, right); });
    }

    SharedFftContainer* getContainer() const noexcept { return container.get(); }

    OVELLimiterAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;

private:
    std::unique_ptr<SharedFftContainer> container;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FFTWindow)
};
} // namespace OVELWindowing
