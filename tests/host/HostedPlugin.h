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
