#pragma once

// Loading a preset file into the processor's parameters. Every change goes through
// setValueNotifyingHost without a change gesture, so hosts and listeners see it but the
// processor's history does not record it as a user's edit. The three load locks (input_lock,
// output_lock, drive_lock) hold their parameter back; factory presets follow the factory drive
// mode; pass-2 thresholds that older presets lack are set to 0 dB. A preset that set or held
// back something becomes the current preset. Message thread.

#include "presets/PresetApplyResult.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** Applies a full-state preset (any root, "id"/"value" children) over the all-parameter list. */
PresetApplyResult applyFullStatePresetFile (const juce::File& file, juce::AudioProcessorValueTreeState& state);

/** Applies a parameter-group preset. The group is the file's parameterGroupId, else the category;
    "POSTDSPEQ" presets set the EQ tree's parameters and fail without one. The category (as the
    preset list knows it) becomes currentPresetCategory, upper-cased. */
PresetApplyResult applyGroupPresetFile (const juce::File& file,
                                        const juce::String& category,
                                        juce::AudioProcessorValueTreeState& state,
                                        juce::AudioProcessorValueTreeState* eqState);

/** Sets the parameter from the element's attribute of that id: bool non-zero on, float clamped
    to its range, int and choice from the text's leading integer, clamped. A missing pass-2
    threshold ("thresholdLimiter2Slot1", "standardThresholdL2S1", "enhancedThresholdL2S1") is
    set to 0. True when the parameter was set. */
bool applyParameterAttribute (juce::AudioProcessorParameter* parameter,
                              const juce::String& id,
                              const juce::XmlElement& element);

/** Whether a load sets the drive, and to what. */
struct DriveOnLoad
{
    bool set = false;
    float value = 0.0f;
};

/** Drive lock engaged: not set; factory preset with the Neutral factory drive mode: 0; otherwise
    the stored value. */
DriveOnLoad resolveDriveOnLoad (float storedDrive, bool isFactory, juce::AudioProcessorValueTreeState& state);

/** True when the lock of "input", "output" or "drive" exists and reads at least 0.5. */
bool isLoadLockEngaged (const juce::String& key, juce::AudioProcessorValueTreeState& state);

/** "factory_drive_mode" as 0 Baseline, 1 Neutral, 2 Personalized (clamped); 1 when it is missing. */
int factoryDriveMode (juce::AudioProcessorValueTreeState& state);
