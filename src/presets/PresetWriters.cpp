/*
 * Turns the current parameter values into preset XML and writes it to disk. Both writers make sure
 * of the folder, choose the file, fill a document and hand it to writeDocument, and each failure
 * returns early with ok still false and an error text. The file is chosen before the document is
 * built, because the choice's version and uuid are stored inside it. A full-state preset keeps its
 * values in child elements, while a synced group preset keeps them as attributes of the root.
 * Parameters are only read, so saving leaves the processor's settings as they were.
 */
#include "presets/PresetWriters.h"

#include "presets/PresetFileChoice.h"
#include "presets/PresetFiles.h"
#include "presets/PresetFolderIndex.h"
#include "presets/PresetFolders.h"

namespace
{
// Compared by exact id. A second-pass threshold not listed here would be mirrored like any other
// value instead of starting at 0.
const juce::StringArray pass2ThresholdIds{ "thresholdLimiter2Slot1", "thresholdSimpleLimiter2Slot1", "standardThresholdL2S1", "enhancedThresholdL2S1" };

/** The metadata every preset of the limiter tree opens with, in file order. */
void setLeadingMetadata (juce::XmlElement& root,
                         const juce::String& name,
                         const juce::String& description,
                         const juce::String& groupId,
                         const PresetFileChoice& choice)
{
    // Attributes keep the order in which they are first set, so this runs before a caller adds its
    // own. The uuid is not set here; each caller adds it.
    root.setAttribute ("name", name);
    root.setAttribute ("description", description);
    root.setAttribute ("category", groupId);
    root.setAttribute ("parameterGroupId", groupId);
    root.setAttribute ("isFactory", 0);
    root.setAttribute ("version", choice.version);
    root.setAttribute ("client_updated_at", presetTimestampNow());
}

/** Writes the finished document; the error names the file that could not be written. */
PresetWriteResult writeDocument (const juce::XmlElement& document, const PresetFileChoice& choice, int count, const juce::String& errorPrefix)
{
    // The result starts as failed and is filled in only after the write succeeds, so a failure
    // reports no file and a count of 0.
    PresetWriteResult result;
    if (!writeChosenPresetFile (document, choice))
    {
        result.error = errorPrefix + choice.target.getFullPathName();
        return result;
    }

    result.ok = true;
    result.parameterCount = count;
    result.file = choice.target;
    return result;
}
} // namespace

std::unique_ptr<juce::XmlElement> buildFullStatePresetDocument (const juce::String& name,
                                                                const juce::String& description,
                                                                juce::AudioProcessorValueTreeState& state,
                                                                const PresetFileChoice& choice,
                                                                int& parameterCount)
{
    // Only the type is taken from the live state, so its other properties and children stay out of
    // the preset.
    juce::ValueTree tree (state.state.getType());
    parameterCount = 0;
    for (const auto& id : allParameterIds)
    {
        // Ids in the list that this state does not have are skipped and not counted.
        if (const auto* parameter = state.getParameter (id))
        {
            // The real value, snapped to a legal value of the range (the conversion snaps).
            const auto value = parameter->convertFrom0to1 (juce::jlimit (0.0f, 1.0f, parameter->getValue()));
            // For a range of 0 to 10 in steps of 0.5, a normalised 0.33 becomes 3.3 and is stored
            // as 3.5. The null argument means no undo manager records the change to this temporary
            // tree.
            tree.appendChild (juce::ValueTree ("PARAM", { { "id", id }, { "value", (double) value } }), nullptr);
            ++parameterCount;
        }
    }

    auto xml = tree.createXml();
    if (xml == nullptr)
        return nullptr;

    setLeadingMetadata (*xml, name, description.isNotEmpty() ? description : juce::String ("User full state preset"), "FULL_STATE", choice);
    xml->setAttribute ("preset_uuid", choice.uuid);
    return xml;
}

PresetWriteResult writeFullStatePreset (const juce::String& name,
                                        const juce::String& description,
                                        juce::AudioProcessorValueTreeState& state)
{
    PresetWriteResult result;

    const auto folder = PresetFolderIndex::getInstance().getGroupFolder ("FULL_STATE");
    // Done first, so a folder that cannot be made ends the save before any file is chosen or value
    // read.
    if (!createPresetFolderIfMissing (folder))
    {
        result.error = "Could not create preset directory for FULL_STATE";
        return result;
    }

    const auto choice = choosePresetFile (folder, name, PresetFileRule::fullState);

    // Filled by reference while the document is built. A count of 0 is not an error here, unlike
    // in writeSyncedGroupPreset.
    int count = 0;
    const auto xml = buildFullStatePresetDocument (name, description, state, choice, count);
    if (xml == nullptr)
    {
        result.error = "Failed to create XML from current state";
        return result;
    }

    return writeDocument (*xml, choice, count, "Failed to write preset file: ");
}

PresetWriteResult writeSyncedGroupPreset (const juce::String& name,
                                          const juce::String& sourceGroupKey,
                                          const juce::String& targetGroupKey,
                                          juce::AudioProcessorValueTreeState& state)
{
    PresetWriteResult result;

    // Normalised once at the start, so the group look-ups, the pass tests, the folder and the
    // stored attributes all use the same spelling.
    const auto source = normalisePresetGroupId (sourceGroupKey);
    const auto target = normalisePresetGroupId (targetGroupKey);
    const auto sourceGroup = findPresetGroup (source);
    const auto targetGroup = findPresetGroup (target);

    // Checked before the folder step, so a target group without parameters creates no directory.
    if (targetGroup.parameterIds.isEmpty())
    {
        result.error = "No parameters found for target group: " + target;
        return result;
    }

    // The pass is read from the key's text. A source without "_L1" is treated as not being a first
    // pass, which affects both the thresholds and the choice of map below.
    const auto sourceIsPass1 = source.contains ("_L1");
    const auto targetIsPass2 = target.contains ("_L2");

    const auto folder = PresetFolderIndex::getInstance().getGroupFolder (target);
    if (!createPresetFolderIfMissing (folder))
    {
        result.error = "Could not create target directory for: " + target;
        return result;
    }

    const auto choice = choosePresetFile (folder, name, PresetFileRule::group);

    juce::XmlElement root ("PARAMETERS");
    setLeadingMetadata (root, name, "User " + target + " preset (synced)", target, choice);
    root.setAttribute ("syncedFrom", source);
    root.setAttribute ("lookupId", target);
    root.setAttribute ("preset_uuid", choice.uuid);

    // The map is looked up by the target's id and gives the source's id, hence the reversed
    // direction: copying pass 1 into pass 2 needs pass2ToPass1. If both groups are the second
    // pass, its ids are not expected as keys, and values fall back to the target's own.
    const auto& counterparts = sourceIsPass1 ? getLimiterSlotParameterMap().pass2ToPass1
                                             : getLimiterSlotParameterMap().pass1ToPass2;
    int count = 0;

    for (const auto& id : targetGroup.parameterIds)
    {
        // Handled before the counterpart look-up, which would otherwise copy the source's on or
        // off state. The live parameter is not consulted.
        if (targetIsPass2 && id == "enabledSimpleLimiter2Slot1")
        {
            root.setAttribute (id, 1);
            ++count;
            continue;
        }

        // With a first pass at -6 as the source, the stored threshold is still 0.0. The target's
        // own value is written only when the source is not a first pass and the parameter exists.
        if (targetIsPass2 && pass2ThresholdIds.contains (id))
        {
            // A second pass copied from a first pass starts without threshold reduction.
            if (const auto* own = state.getParameter (id); own != nullptr && !sourceIsPass1)
                writeParameterValueAttribute (own, id, &root);
            else
                root.setAttribute (id, 0.0);
            ++count;
            continue;
        }

        const auto found = counterparts.find (id);
        const auto counterpart = found != counterparts.end() ? found->second : juce::String();
        // A counterpart is used only if the map names it and the source group lists it. Otherwise,
        // or if the state has no such parameter, the pointer is null and the next step applies.
        const auto* from = counterpart.isNotEmpty() && sourceGroup.parameterIds.contains (counterpart)
                               ? state.getParameter (counterpart)
                               : nullptr;
        // Falls back to the target parameter's own current value, so ids without a counterpart are
        // still saved.
        if (from == nullptr)
            from = state.getParameter (id);

        // The attribute carries the target's id even when the value comes from the source, so the
        // preset loads into the target group. Only a reported success is counted.
        if (writeParameterValueAttribute (from, id, &root))
            ++count;
    }

    // Nothing was stored, so no file is written, although the target folder may already have been
    // created.
    if (count == 0)
    {
        result.error = "No parameters saved for synced preset: " + target;
        return result;
    }

    return writeDocument (root, choice, count, "Failed to write synced preset file: ");
}
