#include "ui/graphs/GraphPanel.h"

GraphPanel::GraphPanel (juce::AudioProcessorValueTreeState& parametersToUse,
                        OVELLimiterAudioProcessor& processorToUse,
                        const juce::String& visibilityParameter,
                        int mode)
    : parameters (parametersToUse)
    , processor (processorToUse)
    , visibilityParameterId (visibilityParameter)
    , layoutMode (mode)
{
    juce::ignoreUnused (parameters, processor, layoutMode);
}
