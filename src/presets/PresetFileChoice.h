#pragma once

// Which file a preset save writes, with which uuid and version. Every writer of the store, the
// preset panel's group save and re-save and the graph-layout preset save choose their file here,
// so a preset keeps its uuid and its file across saves and renames. Message thread.

#include <juce_core/juce_core.h>

enum class PresetFileRule
{
    group,     // parameter-group and graph-layout presets: one file per preset, older copies go
    fullState, // full-state presets: an older copy is written in place and nothing is deleted
};

struct PresetFileChoice
{
    juce::File target;         // the file to write
    juce::File olderDuplicate; // deleted once target is written (group rule only); empty if none
    juce::String uuid;         // preset_uuid to write
    int version = 1;           // version to write: one more than the target's
};

/** Looks for a preset of that name in the folder and picks the file to write:
    1. none: the canonical file (makePresetFileName (name, uuid));
    2. the found file is the canonical one: it is overwritten;
    3. the found file has another name and no canonical file exists: it is renamed to the
       canonical name (kept under its own name when the rename fails);
    4. both exist: by the group rule, when the canonical file has the same uuid, the canonical
       file is written and the older one becomes olderDuplicate; otherwise, and always by the
       full-state rule, the found file is overwritten.
    The uuid is the valid candidate, else the found file's valid uuid, else a new one. */
PresetFileChoice choosePresetFile (const juce::File& folder,
                                   const juce::String& name,
                                   PresetFileRule rule,
                                   const juce::String& candidateUuid = {});

/** Writes the document to choice.target (PresetFileSystem::writeXml) and, only when that
    succeeded, deletes choice.olderDuplicate: a failed write loses nothing. */
bool writeChosenPresetFile (const juce::XmlElement& document, const PresetFileChoice& choice);
