/*
 * Turns the names used by the save flows into preset kinds and group keys, and fills the XML that
 * a preset stores. Name helpers compare in upper case, so callers may pass either case. The XML
 * writers take current values from the parameter tree or its state and leave the file itself to
 * others.
 */
#include "presets/PresetSaving.h"

#include "presets/PresetCategories.h"
#include "presets/PresetFiles.h"
#include "presets/PresetWriters.h"
#include "ui/graphs/GraphLayoutPersistence.h"
#include "ui/graphs/GraphLayoutText.h"

bool presetNameHasInvalidCharacters (const juce::String& name)
{
    return name.containsAnyOf ("/<>:\"|?*\\");
}

juce::String presetSaveKind (const juce::String& typeId, bool limiterOne)
{
    const auto upper = typeId.toUpperCase();
    if (upper == "DRIVE_REDUCTION_EDITOR")
        return "DRIVE_REDUCTION";
    // Only these four types exist once per limiter pass, hence the suffix: "simple" with
    // limiterOne false becomes "SIMPLE_L2".
    if (upper == "OVEL_PASS1" || upper == "SIMPLE" || upper == "STANDARD" || upper == "ENHANCED")
        return upper + (limiterOne ? "_L1" : "_L2");
    return upper;
}

juce::String groupKeyForCategory (const juce::String& category)
{
    const auto upper = category.toUpperCase();
    return isLimiterPassCategory (upper) ? upper.toLowerCase() : upper;
}

juce::String limiterTwinGroupKey (const juce::String& groupKey)
{
    // The key is normalised first, because re-save keys of limiter passes are lower case while the
    // twin is looked up by group id.
    return syncedTwinCategory (normalisePresetGroupId (groupKey));
}

void syncGroupPresetToSibling (const juce::String& name,
                               const juce::String& sourceGroupKey,
                               const juce::String& siblingGroupKey,
                               juce::AudioProcessorValueTreeState& mainTree)
{
    [[maybe_unused]] const auto ignored = writeSyncedGroupPreset (name, sourceGroupKey, siblingGroupKey, mainTree);
}

juce::String readValidPresetUuid (const juce::File& file)
{
    if (const auto xml = readPresetXml (file))
        if (const auto uuid = xml->getStringAttribute ("preset_uuid"); isValidUuid (uuid))
            return uuid;
    return {};
}

int writeGroupParameterAttributes (juce::XmlElement& into,
                                   const ParameterGroupDefinition& group,
                                   juce::AudioProcessorValueTreeState& tree,
                                   bool secondLimiterOn)
{
    int count = 0;
    for (const auto& id : group.parameterIds)
    {
        const auto* parameter = tree.getParameter (id);
        if (parameter == nullptr)
            continue;

        // This test must precede the general branch, which would store the current value, possibly
        // 0. The id still has to be in the group's list and in the tree, as the checks above run
        // first.
        if (secondLimiterOn && id == "enabledSimpleLimiter2Slot1")
        {
            into.setAttribute (id, 1);
            ++count;
        }
        else if (writeParameterValueAttribute (parameter, id, &into))
        {
            ++count;
        }
    }
    return count;
}

bool groupCarriesProfileTexts (const juce::String& groupId)
{
    return groupId == "PROFILE" || groupId == "EQ_FULL";
}

void writeProfileAttributes (juce::XmlElement& into, const juce::AudioProcessorValueTreeState& tree)
{
    static const char* const profileProperties[] = { "htProfile0Path", "htProfile1Path", "htProfile0Name", "htProfile1Name",
                                                     "htProfile0Ref",  "htProfile1Ref",  "profile0_blob",  "profile1_blob" };
    // A missing property reads as an empty string and is still written, so the element gets all
    // eight attributes and overwrites older values of the same names.
    for (const auto* property : profileProperties)
        into.setAttribute (property, tree.state.getProperty (property).toString());
}

std::unique_ptr<juce::XmlElement> buildGraphLayoutPresetElement (const juce::AudioProcessorValueTreeState& stateHolder,
                                                                 GraphLayoutMode mode)
{
    GraphLayout empty;
    empty.mode = mode;
    // Prepared up front because it serves two cases: no stored text, and stored text that fails to
    // parse or has another root tag.
    const auto emptyText = writeGraphLayoutText (empty);

    auto text = loadInstanceGraphLayoutText (stateHolder, mode);
    if (text.isEmpty())
        text = emptyText;

    auto element = juce::parseXML (text);
    // parseXML() returns null for malformed text, so null has to be tested before the tag name.
    if (element == nullptr || !element->hasTagName ("GraphLayout"))
        element = juce::parseXML (emptyText);
    return element;
}
