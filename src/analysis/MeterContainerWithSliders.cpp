#include "analysis/MeterContainerWithSliders.h"

#include "processor/OVELLimiterAudioProcessor.h"

MeterContainerWithSliders::MeterContainerWithSliders (const juce::String& name,
                                                      OVELLimiterAudioProcessor& owner,
                                                      juce::AudioProcessorValueTreeState&,
                                                      juce::LookAndFeel*,
                                                      Source sourceToUse)
    : juce::Component (name)
    , processor (owner)
    , source (sourceToUse)
{
    if (source == Source::editor)
        processor.meterColumnRegistration = this;
}

MeterContainerWithSliders::~MeterContainerWithSliders()
{
    if (source == Source::editor && processor.meterColumnRegistration == this)
        processor.meterColumnRegistration = nullptr;
}

void MeterContainerWithSliders::resetMeters()
{
    if (getParentComponent() == nullptr)
        return;

    inputLevels = { silentLevel, silentLevel, silentLevel, silentLevel };
    outputLevels = { silentLevel, silentLevel, silentLevel, silentLevel };
    driveLevels = {};
    repaint();
}
