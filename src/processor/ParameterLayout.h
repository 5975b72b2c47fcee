#pragma once

// Builds the two parameter trees' layouts: the main tree's 261 parameters and the correction EQ
// tree's eight. Called while the processor is being constructed, on the constructing thread.
// A parameter's id, name, range, default and position are what hosts, presets and stored states
// depend on, so none of them may change.

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

namespace ParameterLayout
{
using ParameterList = std::vector<std::unique_ptr<juce::RangedAudioParameter>>;

/** Number of parameters in the main tree. */
static constexpr int mainParameterCount = 261;

/** Number of parameters in the correction EQ tree. */
static constexpr int eqParameterCount = 8;

/** The main tree's layout, every parameter in host order. */
juce::AudioProcessorValueTreeState::ParameterLayout createMainLayout();

/** Appends the interface-language parameter (0 to 6, default 0) to a list being built. */
void addCurrentLanguageParameter (ParameterList& parameters);

/** The correction EQ tree's layout, its eight parameters in host order. */
juce::AudioProcessorValueTreeState::ParameterLayout createPostDSPEQLayout();
} // namespace ParameterLayout
