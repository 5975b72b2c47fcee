#include "ui/theme/DynamicBackgroundContainer.h"

DynamicBackgroundContainer::DynamicBackgroundContainer (juce::AudioProcessorValueTreeState& stateToUse, bool paused)
    : state (stateToUse)
    , createdPaused (paused)
{
    juce::ignoreUnused (state, createdPaused);
}
