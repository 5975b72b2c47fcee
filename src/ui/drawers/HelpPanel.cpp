#include "ui/drawers/HelpPanel.h"

HelpPanel::HelpPanel (juce::AudioProcessorValueTreeState& parametersToUse, OVELLimiterAudioProcessor& processorToUse)
    : parameters (parametersToUse)
    , processor (processorToUse)
{
    juce::ignoreUnused (parameters, processor);
}
