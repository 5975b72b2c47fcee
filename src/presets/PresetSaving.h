#pragma once

// The pieces the preset panel's save and re-save flows share: which kind a save request names,
// which group a folder category is re-saved under, how a group preset's parameters and profile
// texts are written, the limiter twin of a group, and the layout element of a graph layout
// preset. The files are chosen and written by the store (PresetFileChoice, PresetFileSystem).
// Message thread.

#include "ui/graphs/GraphLayout.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

struct ParameterGroupDefinition;

/** True when the name holds one of / < > : " | ? * \ (names that cannot be file names). */
bool presetNameHasInvalidCharacters (const juce::String& name);

/** The preset kind of a save request: the upper-cased type id; "DRIVE_REDUCTION_EDITOR" saves
    as "DRIVE_REDUCTION"; the four limiter types get "_L1" (limiter one) or "_L2". */
juce::String presetSaveKind (const juce::String& typeId, bool limiterOne);

/** The key a preset of this folder category is re-saved under: the eight limiter-pass
    categories in lower case ("simple_l1"), any other category upper-cased. */
juce::String groupKeyForCategory (const juce::String& category);

/** The other limiter pass of a group key or id ("simple_l2" -> "SIMPLE_L1"); empty for groups
    that have no twin. */
juce::String limiterTwinGroupKey (const juce::String& groupKey);

/** Mirrors the just-written preset of the source group into its twin pass (the store's synced
    writer); the outcome is not reported. */
void syncGroupPresetToSibling (const juce::String& name,
                               const juce::String& sourceGroupKey,
                               const juce::String& siblingGroupKey,
                               juce::AudioProcessorValueTreeState& mainTree);

/** The file's "preset_uuid" when the file is a readable preset whose uuid is valid; else empty. */
juce::String readValidPresetUuid (const juce::File& file);

/** Sets one attribute per parameter of the group, in list order, from the tree's current
    values; ids the tree lacks and parameters without a stored form are skipped. With
    secondLimiterOn, "enabledSimpleLimiter2Slot1" is written as 1 whatever its value (a preset of
    a second pass always switches that pass on). Returns the number of attributes written. */
int writeGroupParameterAttributes (juce::XmlElement& into,
                                   const ParameterGroupDefinition& group,
                                   juce::AudioProcessorValueTreeState& tree,
                                   bool secondLimiterOn);

/** True for the groups whose presets also carry the headphone profile texts. */
bool groupCarriesProfileTexts (const juce::String& groupId);

/** Copies the eight headphone-profile texts of the tree's state (empty when absent). */
void writeProfileAttributes (juce::XmlElement& into, const juce::AudioProcessorValueTreeState& tree);

/** The "GraphLayout" element a graph layout preset stores for the mode: the instance's layout
    text, or an empty layout of the mode when there is none or it cannot be read. */
std::unique_ptr<juce::XmlElement> buildGraphLayoutPresetElement (const juce::AudioProcessorValueTreeState& stateHolder,
                                                                 GraphLayoutMode mode);
