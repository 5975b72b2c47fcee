#include "ui/theme/ColorPanel.h"

ColorPanel::ColorPanel (juce::AudioProcessorValueTreeState& stateToUse)
    : state (stateToUse)
{
    juce::ignoreUnused (state);
    setSize (480, 896);
}
