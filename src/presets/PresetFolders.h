#pragma once

// The preset folder tree below the machine-wide shared data folder D (getSharedDataFolder):
//   D/shared/preset/Limiter     limiter-family group presets (PresetFolderIndex)
//   D/shared/preset/TrueformEq  correction-EQ presets, FACTORY and USER, each with POSTDSPEQ
//   D/shared/preset/Graphs      graph-layout presets, FACTORY and USER, each with FULL and SPLIT
//   D/shared/preset/Color       colour-theme presets, FACTORY/COLOR and USER/COLOR
// Everything this system saves goes to a USER folder; FACTORY folders are only read. The path
// functions create nothing; the ensure functions create what is missing (parents included), may
// run any number of times and never touch what exists. A folder that cannot be created stays
// missing: the writers test their folder again and report their own errors. Message thread.

#include <juce_core/juce_core.h>

/** Creates the folder (and its parents) when the path is not empty and nothing is there yet.
    True when the folder exists afterwards. */
bool createPresetFolderIfMissing (const juce::File& folder);

/** Creates D and D/shared when missing. */
void ensureDataRootFolder();

/** ensureDataRootFolder, then D/shared/preset when missing. */
void ensureSharedPresetFolder();

/** D/shared/preset: the top of every preset root (this product's and its siblings'). */
juce::File getPresetTreeFolder();

/** D/shared/preset/TrueformEq. */
juce::File getEqPresetRoot();

/** D/shared/preset/TrueformEq/USER/POSTDSPEQ. */
juce::File getUserPostDspEqPresetFolder();

/** ensureSharedPresetFolder, then the EQ root, its FACTORY and USER folders, FACTORY/POSTDSPEQ
    and USER/POSTDSPEQ, in that order. */
void ensurePresetFolders();

/** D/shared/preset/Graphs. */
juce::File graphsPresetRoot();

/** The graphs root's FACTORY/<name> folder (name "FULL" or "SPLIT"). */
juce::File presetFactoryFolder (const juce::String& name);

/** The graphs root's USER/<name> folder (name "FULL" or "SPLIT"). */
juce::File userPresetSubfolder (const juce::String& name);

/** ensureSharedPresetFolder, the graphs root, then FACTORY, FACTORY/FULL, FACTORY/SPLIT, USER,
    USER/FULL and USER/SPLIT. */
void ensureGraphPresetFolders();

/** D/shared/preset/Color. */
juce::File colorPresetRoot();

/** D/shared/preset/Color/FACTORY/COLOR. */
juce::File factoryColorPresetFolder();

/** D/shared/preset/Color/USER/COLOR. */
juce::File userColorPresetFolder();

/** ensureSharedPresetFolder, the colour root, then FACTORY, FACTORY/COLOR, USER and USER/COLOR. */
void ensureColorPresetFolders();

/** The 17 group ids a user may pick in the preset list's category filter: the index's group ids
    without "SOFT_COLUMN", in index order. */
juce::StringArray listPresetGroupIds();
