#pragma once

// The preset browser's list of the preset files it can load: correction-EQ, graph-layout,
// colour-theme and limiter-family presets, read from their FACTORY and USER folders (recursively,
// without following links out of the tree), one entry per readable file, plus a placeholder for
// each category that has none, sorted. Reading the folders blocks on the disk: the browser runs scanPresetList on a
// worker thread. Every function here is safe on any thread; none keeps state.

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

/** One preset file as the browser lists it. A default entry is a factory "FULL_STATE" preset. */
struct PresetListEntry
{
    juce::String name;          // the "name" attribute without its uuid part, else the file name
    juce::String description;   // the "description" attribute, else "Factory/User <label> preset"
    juce::String categoryLabel; // the root's "category" attribute, else category; the sort key
    juce::String filePath;
    juce::String uuid; // "preset_uuid", empty when missing
    bool isFactory = true;
    juce::String category{ "FULL_STATE" }; // from the file's path; what the browser files it under
};

using PresetList = std::vector<PresetListEntry>;

/** Asked between files by a scan that may be given up (the browser closed meanwhile); true
    stops it, leaving what was read so far. Called on the scanning thread. */
using PresetScanStop = std::function<bool()>;

/** Appends every readable "*.xml" file below the folder. User files without a valid uuid are
    left out; factory files are kept whatever their uuid. A missing folder adds nothing. */
void addPresetsFromFolder (PresetList& list, const juce::File& folder, bool isFactory, const PresetScanStop& shouldStop = {});

/** Appends a placeholder ("[" + category + " - No Presets Available]") unless the list holds a
    real entry labelled with the category. Placeholders are never shown as presets. */
void addEmptyCategoryPlaceholder (PresetList& list, const juce::String& category);

/** Ascending by categoryLabel, then name, each compared by code point. */
void sortPresetList (PresetList& list);

/** True for a placeholder or any other name the presets table never shows. */
bool isHiddenPresetName (const juce::String& name);

/** Creates the missing preset folders, then lists the EQ presets, the graph layouts (FULL, then
    SPLIT), the colour themes and the limiter-family groups of the category filter (full state,
    passes, columns), factory before user, adds the placeholders of "GRAPHS_FULL", "GRAPHS_SPLIT",
    "COLOR" and "POSTDSPEQ" and sorts. Blocks on the disk; shouldStop cuts it short. */
PresetList scanPresetList (const PresetScanStop& shouldStop = {});
