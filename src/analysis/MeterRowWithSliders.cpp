#include "analysis/MeterRowWithSliders.h"

#include "processor/OVELLimiterAudioProcessor.h"

MeterRowWithSliders::MeterRowWithSliders (const juce::String& name,
                                          OVELLimiterAudioProcessor& owner,
                                          juce::AudioProcessorValueTreeState&,
                                          juce::LookAndFeel*,
                                          Source)
    : juce::Component (name)
    , processor (owner)
{
    processor.meterRowRegistration = this;
}

MeterRowWithSliders::~MeterRowWithSliders()
{
    if (processor.meterRowRegistration == this)
        processor.meterRowRegistration = nullptr;
}

void MeterRowWithSliders::resetMeters()
{
    if (getParentComponent() == nullptr)
        return;

    constexpr auto silent = MeterContainerWithSliders::silentLevel;
    inputLevels = { silent, silent, silent, silent };
    outputLevels = inputLevels;
    repaint();
}
