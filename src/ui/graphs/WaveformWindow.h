#pragma once

// The waveform view in a window of its own. The view reads the waveform ring itself (reader kind
// 1); the window's 33-ms timer only hands it the processor's sample rate while the window is shown.
// Owned by the processor. Message thread only.

#include "PolledAnalyserWindow.h"
#include "ui/analysers/SharedWaveformContainer.h"

class OVELLimiterAudioProcessor;

namespace OVELWindowing
{
class WaveformWindow : public PolledAnalyserWindow<SharedWaveformContainer>
{
public:
    static constexpr int kind = 8;
    static constexpr const char* buttonParameterId = "waveformGraphButton";
    static constexpr int waveformReaderKind = 1;

    explicit WaveformWindow (OVELLimiterAudioProcessor& processor);
    ~WaveformWindow() override;

    void buildContent() override;
    void applySizeLimits() override;
    void pollSources() override;

private:
    void setViewActive (bool active) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveformWindow)
};
} // namespace OVELWindowing
