#pragma once

// The vectorscope in a window of its own: the scope with its polarity line and balance bar, fed
// every 33 ms, while the window is shown, from the vectorscope ring's window reader. Owned by the
// processor. Message thread only.

#include "AnalyserWindowRingPoll.h"
#include "OVELMeterWindow.h"
#include "ui/analysers/SharedVectorscopeContainer.h"

class OVELLimiterAudioProcessor;

namespace OVELWindowing
{
class VectorscopeWindow : public OVELMeterWindow,
                          public juce::Timer
{
public:
    static constexpr int kind = 0;
    static constexpr const char* buttonParameterId = "lissajousButton";
    static constexpr int pollIntervalMs = 33;
    static constexpr int readerKind = 0;

    explicit VectorscopeWindow (OVELLimiterAudioProcessor& processor);
    ~VectorscopeWindow() override;

    void buildContent() override;
    void applySizeLimits() override;
    void pollSources() override;
    void visibilityChanged() override;
    void closeButtonPressed() override { postCloseRequest(); }
    void timerCallback() override;

    /** One poll of the ring: its unread pairs into the scope, the polarity line and the
        balance bar. */
    template <typename Ring>
    int pollRing (Ring& ring)
    {
        if (container == nullptr)
            return 0;
        auto& c = *container;
        return pollUnreadPairs (
            ring, readerKind, [&c]
            { c.vectorscopeComponent.setActive (true); },
            [&c] (float left, float right)
            {
                c.vectorscopeComponent.pushSample (left, right);
                c.polarityLineDisplay.pushSample (left, right);
                c.stereoBalanceDisplay.pushSample (left, right);
            });
    }

    SharedVectorscopeContainer* getContainer() const noexcept { return container.get(); }

    OVELLimiterAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;

private:
    std::unique_ptr<SharedVectorscopeContainer> container;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VectorscopeWindow)
};
} // namespace OVELWindowing
