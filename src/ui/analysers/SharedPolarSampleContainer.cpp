/*
 * Registers the polar sample view with the stereo base, binds it to its parameters and hands each
 * incoming pair to the view and both side displays.
 */
#include "SharedPolarSampleContainer.h"

SharedPolarSampleContainer::SharedPolarSampleContainer (juce::AudioProcessorValueTreeState& state, bool withBackgroundToUse)
    : StereoAnalyserContainer (state, withBackgroundToUse, refreshIntervalMs)
{
    addDisplays (polarSampleComponent, "Polar Sample", "polarsample_title");
    polarSampleComponent.connectToParameters (state, "polar_sample_3d");
}

SharedPolarSampleContainer::~SharedPolarSampleContainer()
{
    // Stopped here, while polarSampleComponent still exists.
    stopTimer();
}

void SharedPolarSampleContainer::pushSample (float left, float right)
{
    polarSampleComponent.pushSample (left, right, -1.0f);
    polarityLineDisplay.pushSample (left, right);
    stereoBalanceDisplay.pushSample (left, right);
}
