#pragma once

// Loads the built VST3 bundle through JUCE's own VST3 hosting, as a host would.

#include <juce_audio_processors/juce_audio_processors.h>

inline std::unique_ptr<juce::AudioPluginInstance> loadBuiltPlugin (double sampleRate, int blockSize, juce::String& error)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, TRUEFORM_VST3_BUNDLE);
    if (types.isEmpty())
    {
        error = "no plug-in found in the bundle";
        return nullptr;
    }

    return format.createInstanceFromDescription (*types[0], sampleRate, blockSize, error);
}

inline juce::AudioProcessorParameter* parameterNamed (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (128) == name)
            return parameter;
    return nullptr;
}

/** The stored text form of a curve, written byte for byte as the product stores it: version 2,
    the name, the point count, then frequency, left and right gain per point (both ears alike). */
inline juce::String curveBlob (const juce::String& name, std::initializer_list<std::pair<float, float>> points)
{
    juce::MemoryOutputStream out;
    out.writeInt (2);
    out.writeString (name);
    out.writeInt ((int) points.size());
    for (const auto& [frequency, gain] : points)
    {
        out.writeFloat (frequency);
        out.writeFloat (gain);
        out.writeFloat (gain);
    }
    return out.getMemoryBlock().toBase64Encoding();
}

/** The plug-in's current state as its host keeps it (the product's blob as the base-64 text of the
    "IComponent" element), with the given curve blob in the EQ tree's state: a host project that
    carries a correction curve. Empty when the state does not have the expected form. */
inline juce::MemoryBlock hostStateWithCurve (juce::AudioPluginInstance& plugin, const juce::String& blob)
{
    juce::MemoryBlock hostState;
    plugin.getStateInformation (hostState);
    auto hostXml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    auto* component = hostXml != nullptr ? hostXml->getChildByName ("IComponent") : nullptr;
    juce::MemoryBlock productState;
    if (component == nullptr || !productState.fromBase64Encoding (component->getAllSubText()))
        return {};
    auto productXml = juce::AudioProcessor::getXmlFromBinary (productState.getData(), (int) productState.getSize());
    auto* eqState = productXml != nullptr ? productXml->getChildByName ("PostDSPEQState") : nullptr;
    if (eqState == nullptr)
        return {};
    eqState->setAttribute ("postdsp_curve_blob", blob);

    juce::AudioProcessor::copyXmlToBinary (*productXml, productState);
    component->deleteAllTextElements();
    component->addTextElement (productState.toBase64Encoding());
    juce::MemoryBlock withCurve;
    juce::AudioProcessor::copyXmlToBinary (*hostXml, withCurve);
    return withCurve;
}
