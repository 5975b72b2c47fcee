#pragma once

// The polar level display in a window of its own, with its polarity line and balance bar, fed
// every 33 ms, while the window is shown, from the polar level ring's window reader. Owned by the
// processor. Message thread only.

#include "PolledAnalyserWindow.h"
#include "ui/analysers/SharedPolarLevelContainer.h"

class OVELLimiterAudioProcessor;

namespace OVELWindowing
{
class PolarLevelWindow : public PolledAnalyserWindow<SharedPolarLevelContainer>
{
public:
    static constexpr int kind = 2;
    static constexpr const char* buttonParameterId = "polarLevelButton";
    static constexpr int readerKind = 0;
    /** The proportion of the display: the single-precision 1.33 widened to double. */
    static constexpr double aspectRatio = (double) 1.33f;

    explicit PolarLevelWindow (OVELLimiterAudioProcessor& processor);
    ~PolarLevelWindow() override;

    void buildContent() override;
    void applySizeLimits() override;
    void pollSources() override;

    /** The plain window layout. */
    void resized() override { juce::DocumentWindow::resized(); }

private:
    void setViewActive (bool active) override;
    void pushPair (float left, float right) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolarLevelWindow)
};
} // namespace OVELWindowing
