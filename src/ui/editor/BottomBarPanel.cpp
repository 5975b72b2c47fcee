#include "ui/editor/BottomBarPanel.h"

BottomBarPanel::BottomBarPanel (juce::AudioProcessorValueTreeState& parametersToUse, OVELLimiterAudioProcessor& processorToUse)
    : parameters (parametersToUse)
    , processor (processorToUse)
{
    juce::ignoreUnused (parameters, processor);
}
