#pragma once

// The polar level view as every host shows it: its title ("Polar Level"), the plot twice as wide
// as high, the polarity line to its right and the balance bar below, repainted every 33 ms while
// visible. Hosts feed the three public displays directly. Message thread only.

#include "PolarLevelComponent.h"
#include "StereoAnalyserContainer.h"

class SharedPolarLevelContainer : public StereoAnalyserContainer
{
public:
    static constexpr int refreshIntervalMs = 33;

    SharedPolarLevelContainer (juce::AudioProcessorValueTreeState& state, bool withBackground);
    ~SharedPolarLevelContainer() override;

    static StereoDisplayLayout computeLayout (int w, int h, int titleWidth = 0) { return StereoDisplayLayout::wideView (w, h, titleWidth); }

    PolarLevelComponent polarLevelComponent;

protected:
    StereoDisplayLayout layoutFor (int w, int h, int titleWidth) const override { return computeLayout (w, h, titleWidth); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedPolarLevelContainer)
};
