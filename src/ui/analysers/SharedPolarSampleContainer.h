#pragma once

// The polar sample view as every host shows it: its title ("Polar Sample"), the view twice as
// wide as high, the polarity line to its right and the balance bar below. Hosts feed it through
// pushSample (or the three public displays directly, in the same order). Its timer lets the side
// displays follow every 16 ms while the container is showing. Message thread only.

#include "PolarSampleComponent.h"
#include "StereoAnalyserContainer.h"

class SharedPolarSampleContainer : public StereoAnalyserContainer
{
public:
    static constexpr int refreshIntervalMs = 16;

    SharedPolarSampleContainer (juce::AudioProcessorValueTreeState& state, bool withBackground);
    ~SharedPolarSampleContainer() override;

    static StereoDisplayLayout computeLayout (int w, int h, int titleWidth = 0) { return StereoDisplayLayout::wideView (w, h, titleWidth); }

    /** One pair into the view (following the level), then the polarity line and the balance. */
    void pushSample (float left, float right);

    PolarSampleComponent polarSampleComponent;

protected:
    StereoDisplayLayout layoutFor (int w, int h, int titleWidth) const override { return computeLayout (w, h, titleWidth); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedPolarSampleContainer)
};
