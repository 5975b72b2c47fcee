/*
 * Hands its scope and title to the base container, and stops the timer before the scope is
 * destroyed.
 */
#include "SharedVectorscopeContainer.h"

SharedVectorscopeContainer::SharedVectorscopeContainer (juce::AudioProcessorValueTreeState& state, bool withBackgroundToUse)
    : StereoAnalyserContainer (state, withBackgroundToUse, refreshIntervalMs)
{
    addDisplays (vectorscopeComponent, "Lissajous");
}

SharedVectorscopeContainer::~SharedVectorscopeContainer()
{
    stopTimer();
}
