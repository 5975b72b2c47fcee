#pragma once

// The vectorscope as every host shows it: the title "Lissajous", the square scope, the polarity
// line to its right and the balance bar below, repainted every 33 ms while visible. Hosts feed
// the three public displays directly. Message thread only.

#include "StereoAnalyserContainer.h"
#include "VectorscopeComponent.h"

class SharedVectorscopeContainer : public StereoAnalyserContainer
{
public:
    static constexpr int refreshIntervalMs = 33;

    SharedVectorscopeContainer (juce::AudioProcessorValueTreeState& state, bool withBackground);
    ~SharedVectorscopeContainer() override;

    static StereoDisplayLayout computeLayout (int w, int h, int titleWidth = 0) { return StereoDisplayLayout::squareView (w, h, titleWidth); }

    VectorscopeComponent vectorscopeComponent;

protected:
    StereoDisplayLayout layoutFor (int w, int h, int titleWidth) const override { return computeLayout (w, h, titleWidth); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedVectorscopeContainer)
};
