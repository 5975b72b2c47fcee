#pragma once

// What a host relies on after handing the processor any state blob, checked for one blob at a
// time. Shared by the state-blob fuzz target and the unit test that replays its saved corpus.
// Message thread.

#include "processor/OVELLimiterAudioProcessor.h"
#include "processor/PluginStateFormat.h"

#include <cmath>

namespace StateBlobChecks
{
inline juce::MemoryBlock save (OVELLimiterAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

inline bool isAccepted (OVELLimiterAudioProcessor& processor, const juce::MemoryBlock& block)
{
    return PluginStateFormat::readStateBlob (block.getData(), (int) block.getSize(), processor.apvts, processor.eqTree.get())
        .isAccepted();
}

/** Loads the baseline, then the blob, and returns the first rule broken, or an empty string:
    - a refused blob leaves the saved state byte for byte as it was;
    - every parameter holds a finite value within 0..1, and the main tree keeps its type;
    - an accepted blob leaves a state whose save loads again and saves to the same bytes. */
inline juce::String checkBlob (OVELLimiterAudioProcessor& processor, const juce::MemoryBlock& baseline, const juce::MemoryBlock& blob)
{
    processor.setStateInformation (baseline.getData(), (int) baseline.getSize());
    const auto before = save (processor);

    const auto accepted = isAccepted (processor, blob);
    processor.setStateInformation (blob.getData(), (int) blob.getSize());
    const auto after = save (processor);

    if (!accepted && after != before)
        return "a refused blob changed the state";

    for (auto* parameter : processor.getParameters())
    {
        const auto value = parameter->getValue();
        if (!std::isfinite (value) || value < 0.0f || value > 1.0f)
            return "parameter " + juce::String (parameter->getParameterIndex()) + " holds " + juce::String (value);
    }

    if (!processor.apvts.state.hasType (PluginStateFormat::mainTreeType))
        return "the main tree lost its type";

    if (accepted)
    {
        if (!isAccepted (processor, after))
            return "the state saved after the load cannot be loaded again";

        processor.setStateInformation (after.getData(), (int) after.getSize());
        if (save (processor) != after)
            return "saving the reloaded state gives different bytes";
    }

    return {};
}
} // namespace StateBlobChecks
