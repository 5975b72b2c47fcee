#include "presets/PresetPanel.h"

PresetPanel::PresetPanel (juce::AudioProcessorValueTreeState& stateToUse, OVELLimiterAudioProcessor& processorToUse)
    : state (stateToUse)
    , processor (processorToUse)
{
    juce::ignoreUnused (state, processor);
}

void PresetPanel::showAnimated()
{
    if (open)
        return;
    open = true;
    setVisible (true);
    toFront (false);
}

void PresetPanel::hideAnimated()
{
    if (!open)
        return;
    open = false;
    setVisible (false);
}

void PresetPanel::closeImmediately() {}
