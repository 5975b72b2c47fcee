#include "ui/editor/TopBarPanel.h"

TopBarPanel::TopBarPanel (juce::AudioProcessorValueTreeState& parametersToUse, OVELLimiterAudioProcessor& processorToUse)
    : parameters (parametersToUse)
    , processor (processorToUse)
{
    juce::ignoreUnused (parameters, processor);
}
