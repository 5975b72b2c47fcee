#pragma once

// The vectorscope in a window of its own: the scope with its polarity line and balance bar, fed
// every 33 ms, while the window is shown, from the vectorscope ring's window reader. Owned by the
// processor. Message thread only.

#include "PolledAnalyserWindow.h"
#include "ui/analysers/SharedVectorscopeContainer.h"

class OVELLimiterAudioProcessor;

namespace OVELWindowing
{
class VectorscopeWindow : public PolledAnalyserWindow<SharedVectorscopeContainer>
{
public:
    static constexpr int kind = 0;
    static constexpr const char* buttonParameterId = "lissajousButton";
    static constexpr int readerKind = 0;

    explicit VectorscopeWindow (OVELLimiterAudioProcessor& processor);
    ~VectorscopeWindow() override;

    void buildContent() override;
    void applySizeLimits() override;
    void pollSources() override;

private:
    void setViewActive (bool active) override;
    void pushPair (float left, float right) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VectorscopeWindow)
};
} // namespace OVELWindowing
