#pragma once

// The two store operations that write presets straight from the processor's parameters into the
// user folders of the limiter-family tree. Both create their folder when missing, choose the file
// by PresetFileChoice (same-named presets keep their uuid and get the next version) and report
// through PresetWriteResult. Message thread; parameters are read through their atomic values.

#include "presets/PresetFileChoice.h"
#include "presets/PresetWriteResult.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** A "Parameters" document with one "PARAM" (id, value) child per id of the all-parameter list
    that names a parameter of the state, written to USER/FULL_STATE. An empty description becomes
    "User full state preset". An older file of the same name is written in place. */
/** The full-state document for the chosen file: a "Parameters" root with one "PARAM" (id, value)
    child per id of the all-parameter list that names a parameter of the state, then name,
    description ("User full state preset" when empty), category and group "FULL_STATE",
    isFactory, the choice's version, client_updated_at and the choice's uuid. Null when the state
    cannot be turned into XML. parameterCount receives the number of PARAM children. */
std::unique_ptr<juce::XmlElement> buildFullStatePresetDocument (const juce::String& name,
                                                                const juce::String& description,
                                                                juce::AudioProcessorValueTreeState& state,
                                                                const PresetFileChoice& choice,
                                                                int& parameterCount);

PresetWriteResult writeFullStatePreset (const juce::String& name,
                                        const juce::String& description,
                                        juce::AudioProcessorValueTreeState& state);

/** Mirrors a limiter-pass group preset into the target group's user folder ("PARAMETERS" root,
    syncedFrom the source group, lookupId the target group). Written into a second pass, the
    simple limiter is switched on and the thresholds start at 0 dB (or keep the target's own
    values when the source is not a first pass); every other value is taken from its counterpart
    in the source pass where the source group lists it, else from the parameter itself. */
PresetWriteResult writeSyncedGroupPreset (const juce::String& name,
                                          const juce::String& sourceGroupKey,
                                          const juce::String& targetGroupKey,
                                          juce::AudioProcessorValueTreeState& state);
