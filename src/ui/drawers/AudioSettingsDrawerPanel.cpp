#include "ui/drawers/AudioSettingsDrawerPanel.h"

AudioSettingsDrawerPanel::AudioSettingsDrawerPanel (juce::AudioProcessorValueTreeState& stateToUse)
    : state (stateToUse)
{
    juce::ignoreUnused (state);
}
