#pragma once

// The polar sample view in a window of its own, with its polarity line and balance bar, fed
// every 33 ms, while the window is shown, from the polar sample ring's window reader. Owned by the
// processor. Message thread only.

#include "AnalyserWindowRingPoll.h"
#include "OVELMeterWindow.h"
#include "ui/analysers/SharedPolarSampleContainer.h"

class OVELLimiterAudioProcessor;

namespace OVELWindowing
{
class PolarSampleWindow : public OVELMeterWindow,
                          public juce::Timer
{
public:
    static constexpr int kind = 1;
    static constexpr const char* buttonParameterId = "polarSampleButton";
    static constexpr int pollIntervalMs = 33;
    static constexpr int readerKind = 0;
    /** The proportion of the display: the single-precision 1.33 widened to double. */
    static constexpr double aspectRatio = (double) 1.33f;

    explicit PolarSampleWindow (OVELLimiterAudioProcessor& processor);
    ~PolarSampleWindow() override;

    void buildContent() override;
    void applySizeLimits() override;
    void pollSources() override;
    void visibilityChanged() override;
    void closeButtonPressed() override { postCloseRequest(); }
    void timerCallback() override;

    /** The plain window layout. */
    void resized() override { juce::DocumentWindow::resized(); }

    /** One poll of the ring: its unread pairs into the view, which passes them on to the
        polarity line and the balance bar. */
    template <typename Ring>
    int pollRing (Ring& ring)
    {
        if (container == nullptr)
            return 0;
        auto& c = *container;
        return pollUnreadPairs (
            ring, readerKind, [&c]
            { c.polarSampleComponent.setActive (true); },
            [&c] (float left, float right)
            { c.pushSample (left, right); });
    }

    SharedPolarSampleContainer* getContainer() const noexcept { return container.get(); }

    OVELLimiterAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;

private:
    std::unique_ptr<SharedPolarSampleContainer> container;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolarSampleWindow)
};
} // namespace OVELWindowing
