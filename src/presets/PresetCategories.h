#pragma once

// The vocabulary of preset categories shared by every product of the family: upper-case ids such
// as "FULL_STATE", "POSTDSPEQ", "GRAPHS_FULL", compared exactly. Here: the category a file takes
// from its path, the display names in the seven interface languages, the master and
// sub-categories the preset browser offers, the support tests, and the synced twin of a
// limiter-pass preset. Pure functions or file reads only; message thread.

#include <juce_audio_processors/juce_audio_processors.h>

/** The category-support mask the whole system uses, and its bit meaning "every category". */
constexpr int presetCategorySupportMask = 2047;
constexpr int presetCategoryAllSupportedBit = 0x200;

/** The category of a preset file from its full path (backslashes read as slashes; folder tests
    are case-sensitive), else from its file name, else "FULL_STATE". Reads nothing from disk. */
juce::String categoryFromPresetPath (const juce::File& file);

/** The display name of a category (upper-cased first) in the interface language "current_language"
    of the state; unknown categories read as the "FULL_STATE" schema entry's name, "Full State". */
juce::String categoryDisplayName (const juce::String& category, juce::AudioProcessorValueTreeState& state);

/** The same for a language index (0..6 in the order en, ru, jp, pt, de, es, fr; others give English). */
juce::String categoryDisplayName (const juce::String& category, int languageIndex);

/** The master categories of the preset browser, in order: "POSTDSPEQ", "GRAPHS", "COLOR",
    "LIMITER" (the limiter-family groups a preset can be saved as: full state, the passes and the
    columns). */
juce::StringArray presetMasterCategories();

/** How the preset browser names a master category in the interface language: "GRAPHS",
    "COLOR" and "LIMITER" through their locale keys, any other (the product's own "POSTDSPEQ")
    as it is. */
juce::String presetMasterCategoryDisplayName (const juce::String& masterCategory);

/** The sub-category rows of a master category, in row order; none for an unknown master. */
juce::StringArray presetSubCategories (const juce::String& masterCategory);

/** The sub-category selected together with a master category; empty for an unknown master. */
juce::String presetSubCategoryForMaster (const juce::String& masterCategory);

/** True when the mask has presetCategoryAllSupportedBit (sub-category rows, preset entries). */
bool isPresetCategorySupported (int mask, const juce::String& category);

/** True when the mask has presetCategoryAllSupportedBit (master-category rows). */
bool isPresetCategoryOffered (int mask, const juce::String& category);

/** "GRAPHS_FULL" gives index 0, "GRAPHS_SPLIT" index 1 (exact comparison); anything else answers
    false and leaves the index as it was. */
bool graphsCategoryIndex (const juce::String& category, int& index);

/** True for the eight limiter-pass categories (OVEL_PASS1, SIMPLE, STANDARD, ENHANCED; _L1, _L2). */
bool isLimiterPassCategory (const juce::String& category);

/** The other pass of a limiter-pass category ("SIMPLE_L1" <-> "SIMPLE_L2"); empty for the rest. */
juce::String syncedTwinCategory (const juce::String& category);

/** The full path of the user preset of the same name in the twin pass's USER folder of the
    limiter root, or empty text: for factory presets, other categories, a missing twin folder or
    one that is a symbolic link (the store never follows links out of its tree), or no match. */
juce::String findSyncedSiblingPresetFile (const juce::File& presetFile);
