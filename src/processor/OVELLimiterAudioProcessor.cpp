#include "processor/OVELLimiterAudioProcessor.h"

#include "processor/ParameterLayout.h"

namespace
{
const juce::Identifier mainTreeType ("Parameters");
const juce::Identifier eqTreeType ("PostDSPEQ_VTS");
const juce::Identifier stateRootTag ("OVELLimiterState");
const juce::Identifier eqStateTag ("PostDSPEQState");

// Main-tree parameters the processor does not listen to: view-only or reserved, nothing routes them.
constexpr const char* unroutedParameterIds[] = {
    "current_language",
    "graph_inspector_active",
    "nav11_button",
    "polar_sample_3d",
    "polar_sample_perspective",
    "polar_sample_pitch",
    "polar_sample_roll",
    "polar_sample_yaw",
    "reserveStereoMode",
    "reserveTestButton"
};

// Values pushed through the router once at construction, so the block holds the tree's values
// (snapped to each parameter's grid) for these fields from the start.
constexpr const char* initiallyRoutedParameterIds[] = {
    "outputBlockSize",
    "outputOverlap",
    "softSafetyAlgorithm",
    "softSafetyPeakSmootherMVP2",
    "softSafetyRmsSmootherMVP2",
    "softSafetyLimiterReleaseMVP2",
    "softSafetyReferenceMode",
    "softSafetyDeadband",
    "softSafetyHoldMs",
    "softSafetyLookaheadMs",
    "softSafetyCrestBias",
    "softSafetyExploitAmount",
    "factory_drive_mode",
    "htProfile0DriveDb",
    "htProfile1DriveDb",
    "thresholdLimiter2Slot1",
    "standardThresholdL2S1",
    "enhancedThresholdL2S1"
};

bool isUnrouted (const juce::String& parameterId)
{
    for (const auto* id : unroutedParameterIds)
        if (parameterId == id)
            return true;
    return false;
}

template <typename Function>
void forEachRoutedParameter (juce::AudioProcessorValueTreeState& tree, Function&& function)
{
    for (auto* parameter : tree.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (tree.getParameter (ranged->paramID) == ranged && !isUnrouted (ranged->paramID))
                function (ranged->paramID);
}
} // namespace

OVELLimiterAudioProcessor::OVELLimiterAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , apvts (*this, nullptr, mainTreeType, createParameterLayout())
{
    eqTree = std::make_unique<juce::AudioProcessorValueTreeState> (*this, nullptr, eqTreeType, ParameterLayout::createPostDSPEQLayout());

    registerParameterListeners();
    pushInitialRoutedValues();
}

OVELLimiterAudioProcessor::~OVELLimiterAudioProcessor()
{
    unregisterParameterListeners();
    parameterRouter.stop();
}

juce::AudioProcessorValueTreeState::ParameterLayout OVELLimiterAudioProcessor::createParameterLayout()
{
    return ParameterLayout::createMainLayout();
}

void OVELLimiterAudioProcessor::registerParameterListeners()
{
    forEachRoutedParameter (apvts, [this] (const juce::String& id)
                            { apvts.addParameterListener (id, this); });
}

void OVELLimiterAudioProcessor::unregisterParameterListeners()
{
    forEachRoutedParameter (apvts, [this] (const juce::String& id)
                            { apvts.removeParameterListener (id, this); });
}

void OVELLimiterAudioProcessor::pushInitialRoutedValues()
{
    for (const auto* id : initiallyRoutedParameterIds)
        if (auto* value = apvts.getRawParameterValue (id))
            parameterRouter.dispatchParameterUpdate (id, value->load());
}

void OVELLimiterAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    parameterRouter.dispatchParameterUpdate (parameterID, newValue);
}

void OVELLimiterAudioProcessor::getParameterSnapshot (ParameterSnapshot& destination) const noexcept
{
    parameterRouter.workingBlock.copyTo (destination);
}

void OVELLimiterAudioProcessor::resetParameterToDefault (const juce::String& parameterId)
{
    if (auto* parameter = apvts.getParameter (parameterId))
    {
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (parameter->getDefaultValue());
        parameter->endChangeGesture();
    }
}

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

// A plain save and restore of both trees, kept until the full state format takes over.
void OVELLimiterAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement root (stateRootTag);

    if (auto mainXml = apvts.copyState().createXml())
        root.addChildElement (mainXml.release());

    if (eqTree != nullptr)
    {
        if (auto eqXml = eqTree->copyState().createXml())
        {
            eqXml->setTagName (eqStateTag);
            root.addChildElement (eqXml.release());
        }
    }

    copyXmlToBinary (root, destData);
}

void OVELLimiterAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = getXmlFromBinary (data, sizeInBytes);
    if (xml == nullptr || !xml->hasTagName (stateRootTag))
        return;

    if (auto* mainXml = xml->getChildByName (mainTreeType))
        apvts.replaceState (juce::ValueTree::fromXml (*mainXml));

    if (auto* eqXml = xml->getChildByName (eqStateTag); eqXml != nullptr && eqTree != nullptr)
        eqTree->replaceState (juce::ValueTree::fromXml (*eqXml));
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new OVELLimiterAudioProcessor();
}
