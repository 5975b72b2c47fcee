/*
 * Keeps references to the parameters and the processor; ignoreUnused quiets compiler warnings
 * about them.
 */
#include "ui/graphs/GraphInspectorPanel.h"

GraphInspectorPanel::GraphInspectorPanel (juce::AudioProcessorValueTreeState& parametersToUse, OVELLimiterAudioProcessor& processorToUse)
    : parameters (parametersToUse)
    , processor (processorToUse)
{
    juce::ignoreUnused (parameters, processor);
}
