#pragma once

// Loading a graph layout preset ("GRAPHS_FULL" / "GRAPHS_SPLIT"): the file's GraphLayout element
// becomes the layout of the category's panel mode, in the instance's state and in the shared
// settings file, exactly as if the graph panel had saved it. The caller tells the graph panels to
// reload. Message thread (the shared file is written at once).

#include "presets/PresetApplyResult.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** True for the two graph layout categories (any case). */
bool isGraphLayoutPresetCategory (const juce::String& category);

/** Stores the file's layout for the category's mode, the mode forced whatever the text says.
    Errors: "Not a graph layout category: <category>", "Failed to parse XML file: <path>",
    "No graph layout in preset file: <path>"; nothing is stored then. */
PresetApplyResult applyGraphLayoutPresetFile (const juce::File& file,
                                              const juce::String& category,
                                              juce::AudioProcessorValueTreeState& state);
