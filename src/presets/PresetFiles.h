#pragma once

// Preset file names, identities and values: the pieces every preset writer and reader shares.
// A preset is one XML file; it is identified by its "preset_uuid" attribute, never by its file
// name, and every write raises its "version" by one and stamps "client_updated_at". The store
// keeps no state except the limiter slot tables (built once) and each thread's uuid generator.
// Message thread, except where a function says otherwise.

#include "processor/ParameterIdTables.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <unordered_map>
#include <vector>

/** The name as it goes into a file name: trimmed, tabs and line breaks as spaces, each of
    \ / : * ? " < > | as "_", runs of spaces as one; "Preset" when nothing is left. */
juce::String sanitisePresetName (const juce::String& name);

/** sanitisePresetName (name) + " [id=" + uuid + "].xml". */
juce::String makePresetFileName (const juce::String& name, const juce::String& uuid);

/** The text without a trailing " [id=...]" part; unchanged when it has none. */
juce::String presetDisplayName (const juce::String& text);

/** A random version-4 uuid in lower case, from a generator owned by the calling thread. Any thread. */
juce::String generatePresetUuid();

/** True for 36 characters with hyphens at 8, 13, 18 and 23 and hexadecimal digits (either case)
    elsewhere. Version and variant bits are not checked. Any thread. */
bool isValidUuid (const juce::String& text);

/** The candidate when it is valid; else the valid preset_uuid of the file; else a new uuid. */
juce::String resolvePresetUuid (const juce::File& file, const juce::String& candidateUuid);

/** The file's version attribute (0 when absent) plus one; 1 when the file is absent or unreadable. */
int nextPresetVersion (const juce::File& file);

/** The current local time as client_updated_at text (ISO 8601 with milliseconds and UTC offset). */
juce::String presetTimestampNow();

/** True when something at the path is a regular file once symbolic links are followed (not a
    folder, device or pipe), so reading it cannot block. Any thread. */
bool isRegularPresetFile (const juce::File& file);

/** The "*.xml" names directly in the folder (case as written) that are regular files once links
    are followed, as full paths in directory order. Read with one directory listing: the file type
    comes with each entry, so a folder of a thousand presets costs no call per file. Empty when
    the folder cannot be read. Any thread. */
std::vector<juce::File> listPresetXmlFiles (const juce::File& folder);

/** The parsed root element of a regular file; null when it is absent or does not parse. */
std::unique_ptr<juce::XmlElement> readPresetXml (const juce::File& file);

/** The first "*.xml" file directly in the folder whose name attribute equals the name exactly
    (a missing attribute counts as empty); files that do not parse are skipped. Empty when none. */
juce::File findPresetFileByName (const juce::File& folder, const juce::String& name);

/** The upper-case group id for a group key: the family's lower-case keys ("simple_l1", "global",
    "multiband", "safety", ...) map to their ids; any other key is upper-cased. */
juce::String normalisePresetGroupId (const juce::String& groupKey);

/** True when the text, upper-cased, is "POSTDSPEQ". */
bool isPostDspEqGroup (const juce::String& text);

/** A copy of the group's schema entry (the id is upper-cased). An unknown id gives the
    "FULL_STATE" entry; should that be missing too, an empty definition (no parameters). */
ParameterGroupDefinition findPresetGroup (const juce::String& groupId);

/** The two limiter slot tables: each pass-1 parameter id with its pass-2 counterpart, and the
    reverse, which also maps the five pass-2-only ids to empty text. Built once; any thread. */
struct LimiterSlotParameterMap
{
    std::unordered_map<juce::String, juce::String> pass1ToPass2;
    std::unordered_map<juce::String, juce::String> pass2ToPass1;
};

const LimiterSlotParameterMap& getLimiterSlotParameterMap();

/** Sets the attribute to the parameter's current value: bool "1"/"0", float as its real value
    in the double attribute form ("2.0", "-3.0", "0.1000000014901161" for 0.1f), int and choice as
    the rounded integer. False when the parameter or element is missing or the type has no form. */
bool writeParameterValueAttribute (const juce::AudioProcessorParameter* parameter,
                                   const juce::String& attributeName,
                                   juce::XmlElement* element);
