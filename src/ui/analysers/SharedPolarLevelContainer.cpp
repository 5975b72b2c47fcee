/*
 * Registers the polar level plot with the stereo base and stops the timer before that plot is
 * destroyed.
 */
#include "SharedPolarLevelContainer.h"

SharedPolarLevelContainer::SharedPolarLevelContainer (juce::AudioProcessorValueTreeState& state, bool withBackgroundToUse)
    : StereoAnalyserContainer (state, withBackgroundToUse, refreshIntervalMs)
{
    addDisplays (polarLevelComponent, "Polar Level", "polarlevel_title");
}

SharedPolarLevelContainer::~SharedPolarLevelContainer()
{
    stopTimer();
}
