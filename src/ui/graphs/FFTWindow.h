#pragma once

// The spectrum analyser in a window of its own, fed every 33 ms, while the window is shown, from
// the spectrum ring's window reader; the view also takes the processor's sample rate from there.
// Owned by the processor. Message thread only.

#include "PolledAnalyserWindow.h"
#include "ui/analysers/SharedFftContainer.h"

class OVELLimiterAudioProcessor;

namespace OVELWindowing
{
class FFTWindow : public PolledAnalyserWindow<SharedFftContainer>
{
public:
    static constexpr int kind = 3;
    static constexpr const char* buttonParameterId = "spectrumButton";
    static constexpr int readerKind = 0;

    explicit FFTWindow (OVELLimiterAudioProcessor& processor);
    ~FFTWindow() override;

    void buildContent() override;
    void applySizeLimits() override;
    void pollSources() override;

    /** One poll of the ring: with anything unread, the view is switched on, takes the rate
        (when above 0) and then the pairs that were unread when the poll started. */
    template <typename Ring>
    int pollRing (Ring& ring, double sampleRate)
    {
        rateForPoll = sampleRate;
        return PolledAnalyserWindow::pollRing (ring);
    }

private:
    void setViewActive (bool active) override;
    void prepareForPairs() override;
    void pushPair (float left, float right) override;

    double rateForPoll = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FFTWindow)
};
} // namespace OVELWindowing
