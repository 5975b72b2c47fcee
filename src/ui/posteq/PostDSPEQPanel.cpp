#include "ui/posteq/PostDSPEQPanel.h"

PostDSPEQPanel::PostDSPEQPanel (juce::AudioProcessorValueTreeState& eqParametersToUse,
                                PostDSPEQProcessor& eqStageToUse,
                                OVELLimiterAudioProcessor& processorToUse)
    : eqParameters (eqParametersToUse)
    , eqStage (eqStageToUse)
    , processor (processorToUse)
{
    juce::ignoreUnused (eqParameters, eqStage, processor);
}
