#include "ui/drawers/SettingsGeneralPanel.h"

SettingsGeneralPanel::SettingsGeneralPanel (juce::AudioProcessorValueTreeState& stateToUse)
    : state (stateToUse)
{
    juce::ignoreUnused (state);
}
