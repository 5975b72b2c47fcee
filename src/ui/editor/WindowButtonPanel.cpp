#include "ui/editor/WindowButtonPanel.h"

WindowButtonPanel::WindowButtonPanel (juce::AudioProcessorValueTreeState& parametersToUse, OVELLimiterAudioProcessor& processorToUse)
    : parameters (parametersToUse)
    , processor (processorToUse)
{
    juce::ignoreUnused (parameters, processor);
}
