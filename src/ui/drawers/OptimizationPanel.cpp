/*
 * Keeps the two references it is given; both objects must outlive the panel.
 */
#include "ui/drawers/OptimizationPanel.h"

OptimizationPanel::OptimizationPanel (juce::AudioProcessorValueTreeState& parametersToUse, OVELLimiterAudioProcessor& processorToUse)
    : parameters (parametersToUse)
    , processor (processorToUse)
{
    juce::ignoreUnused (parameters, processor);
}
