#include "processor/OVELLimiterAudioProcessor.h"

OVELLimiterAudioProcessor::OVELLimiterAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

OVELLimiterAudioProcessor::~OVELLimiterAudioProcessor() = default;

const juce::String OVELLimiterAudioProcessor::getName() const
{
    return JucePlugin_Name;
}

void OVELLimiterAudioProcessor::prepareToPlay (double, int) {}

void OVELLimiterAudioProcessor::releaseResources() {}

bool OVELLimiterAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainInputChannelSet() == juce::AudioChannelSet::stereo()
        && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

void OVELLimiterAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    for (auto ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());
}

juce::AudioProcessorEditor* OVELLimiterAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

void OVELLimiterAudioProcessor::getStateInformation (juce::MemoryBlock&) {}

void OVELLimiterAudioProcessor::setStateInformation (const void*, int) {}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new OVELLimiterAudioProcessor();
}
