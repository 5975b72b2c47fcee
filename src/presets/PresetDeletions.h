#pragma once

// Deleting user presets and the machine-wide deletions list "preset_deletions.json" in the shared
// folder: {"deleted_uuids": [uuid, ...], "deleted_at": {uuid: client_updated_at text}}, through
// which the programs sharing the preset tree learn which presets were deleted. Members other
// programs added are kept. The file is rewritten whole (CR LF, through a temporary file) and not
// locked: two programs recording at the same moment can lose one entry. Message thread.

#include "presets/PresetDeleteResult.h"

#include <juce_core/juce_core.h>

/** D/shared/preset_deletions.json. */
juce::File getPresetDeletionsFile();

/** Adds the uuid with the current time. True when it is recorded, also when it already was (then
    nothing is written); false for an empty uuid or a failed write. A file that is not a JSON
    object is first moved aside as "preset_deletions.json.bad-<time>" (false, nothing written,
    when that fails), so the records other programs made are never overwritten. */
bool writePresetDeletions (const juce::String& uuid);

/** Records the preset_uuid of the file, taken as it stands. True, with nothing written, when the
    file is unreadable or has no uuid. */
bool recordPresetDeletion (const juce::File& presetFile);

/** True when the file may be deleted as a user preset: a regular file (not a link) whose path,
    with every symbolic link resolved, lies inside the resolved shared preset tree below a USER
    folder. */
bool isDeletableUserPreset (const juce::File& presetFile);

/** Deletes a user preset and, for the eight limiter-pass categories, its synced twin in the
    other pass (findSyncedSiblingPresetFile), recording each uuid once its file is really gone.
    Files outside the user folders are refused and left alone. Errors:
    "Not a user preset file: <path>" and "Could not delete preset file: <path>". */
PresetDeleteResult deleteUserPreset (const juce::File& presetFile, const juce::String& category);
