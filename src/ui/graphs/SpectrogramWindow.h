#pragma once

// The spectrogram in a window of its own. Every 33 ms while the window is shown it switches the
// view on, hands it the processor's sample rate and drains the spectrum ring's spectrogram-window
// reader into it. The title is in the language of the moment the window is built. Owned by the
// processor. Message thread only.

#include "PolledAnalyserWindow.h"
#include "ui/analysers/SharedSpectrogramContainer.h"

class OVELLimiterAudioProcessor;

namespace OVELWindowing
{
class SpectrogramWindow : public PolledAnalyserWindow<SharedSpectrogramContainer>
{
public:
    static constexpr int kind = 10;
    static constexpr const char* buttonParameterId = "spectrogramButton";
    static constexpr int readerKind = 3;

    explicit SpectrogramWindow (OVELLimiterAudioProcessor& processor);
    ~SpectrogramWindow() override;

    void buildContent() override;
    void applySizeLimits() override;
    void pollSources() override;

private:
    void setViewActive (bool active) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrogramWindow)
};
} // namespace OVELWindowing
