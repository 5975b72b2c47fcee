#pragma once

// The polar sample view in a window of its own, with its polarity line and balance bar, fed
// every 33 ms, while the window is shown, from the polar sample ring's window reader. Owned by the
// processor. Message thread only.

#include "PolledAnalyserWindow.h"
#include "ui/analysers/SharedPolarSampleContainer.h"

class OVELLimiterAudioProcessor;

namespace OVELWindowing
{
class PolarSampleWindow : public PolledAnalyserWindow<SharedPolarSampleContainer>
{
public:
    static constexpr int kind = 1;
    static constexpr const char* buttonParameterId = "polarSampleButton";
    static constexpr int readerKind = 0;
    /** The proportion of the display: the single-precision 1.33 widened to double. */
    static constexpr double aspectRatio = (double) 1.33f;

    explicit PolarSampleWindow (OVELLimiterAudioProcessor& processor);
    ~PolarSampleWindow() override;

    void buildContent() override;
    void applySizeLimits() override;
    void pollSources() override;

    /** The plain window layout. */
    void resized() override { juce::DocumentWindow::resized(); }

private:
    void setViewActive (bool active) override;
    void pushPair (float left, float right) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolarSampleWindow)
};
} // namespace OVELWindowing
