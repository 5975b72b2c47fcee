/*
 * Reads a preset file and pushes its values into the parameters, in one of two shapes: child
 * elements with "id" and "value" for a full state, or root attributes named after the parameters
 * for a group. The parameter lists, not the file, decide what is visited, so unlisted ids in a
 * file are ignored. Both paths send the main state's drive through resolveDriveOnLoad and keep
 * locked input and output unchanged. LoadCounts gathers what was set or held back, and only a load
 * that counted something marks the file as the current preset.
 */
#include "presets/PresetApplying.h"

#include "presets/PresetFiles.h"

#include <map>

namespace
{
constexpr int neutralDriveMode = 1;
constexpr int lastDriveMode = 2;

const juce::StringArray defaultedThresholdIds{ "thresholdLimiter2Slot1", "standardThresholdL2S1", "enhancedThresholdL2S1" };

// Takes a value in the parameter's own units, not 0 to 1. JUCE's convertTo0to1 also brings it into
// the legal range: with an ordinary range of 0 to 12, a stored 30 is set as 12.
void setReal (juce::RangedAudioParameter& parameter, float value)
{
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
}

// The test is for the presence of "name", so an attribute that is there but empty still wins over
// the file name.
juce::String displayNameOf (const juce::XmlElement& root, const juce::File& file)
{
    return presetDisplayName (root.hasAttribute ("name") ? root.getStringAttribute ("name")
                                                         : file.getFileNameWithoutExtension());
}

/** The category goes first: the processor labels the load by the category when the name changes. */
void markCurrentPreset (juce::AudioProcessorValueTreeState& state,
                        const juce::String& name,
                        const juce::String& category,
                        const juce::File& file)
{
    // The null undo manager keeps these four properties out of any undo history. Both loaders call
    // this after the parameters are set, so the dirty flag is cleared at the end of a load.
    state.state.setProperty ("currentPresetCategory", category, nullptr);
    state.state.setProperty ("currentPresetName", name, nullptr);
    state.state.setProperty ("currentPresetFilePath", file.getFullPathName(), nullptr);
    state.state.setProperty ("currentPresetDirty", false, nullptr);
}

// "drive" gives "drive_lock"; a key other than these three gives empty text, which
// isLoadLockEngaged reads as "no lock".
juce::String lockIdFor (const juce::String& key)
{
    if (key == "input" || key == "output" || key == "drive")
        return key + "_lock";
    return {};
}

/** Counts of one load; a held-back value is one a lock kept from changing. */
struct LoadCounts
{
    int applied = 0;
    int heldBack = 0;

    // A file whose only value was held back gives ok with an appliedCount of 0. A file that
    // matched nothing gives ok false, yet with an empty error and Failure::none, so callers must
    // test ok and not the failure alone.
    PresetApplyResult result() const { return { applied > 0 || heldBack > 0, applied, {}, PresetApplyResult::Failure::none }; }
};

void applyDrive (float storedDrive, bool isFactory, juce::AudioProcessorValueTreeState& state, LoadCounts& counts)
{
    // A locked drive counts as held back even if the state has no drive parameter; an unlocked one
    // without a parameter counts as nothing.
    const auto drive = resolveDriveOnLoad (storedDrive, isFactory, state);
    if (!drive.set)
    {
        ++counts.heldBack;
        return;
    }

    if (auto* parameter = state.getParameter ("drive"))
    {
        setReal (*parameter, drive.value);
        ++counts.applied;
    }
}
} // namespace

bool isLoadLockEngaged (const juce::String& key, juce::AudioProcessorValueTreeState& state)
{
    const auto lockId = lockIdFor (key);
    if (lockId.isEmpty())
        return false;

    const auto* lock = state.getParameter (lockId);
    return lock != nullptr && lock->getValue() >= 0.5f;
}

int factoryDriveMode (juce::AudioProcessorValueTreeState& state)
{
    const auto* parameter = state.getParameter ("factory_drive_mode");
    if (parameter == nullptr)
        return neutralDriveMode;

    // A choice parameter gives its index directly. Another kind is converted from its normalised
    // value and rounded, so a plain 0 to 2 range reading 0.5 gives 1.
    const auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (parameter);
    const auto value = choice != nullptr ? choice->getIndex()
                                         : juce::roundToInt (parameter->convertFrom0to1 (parameter->getValue()));
    return juce::jlimit (0, lastDriveMode, value);
}

DriveOnLoad resolveDriveOnLoad (float storedDrive, bool isFactory, juce::AudioProcessorValueTreeState& state)
{
    // The lock is tested before the factory mode, so it also stops the reset to 0. Unlocked, a
    // factory preset storing 6 loads as 0 in mode 1 and as 6 in modes 0 and 2; a user preset loads
    // as 6 in each of them.
    if (isLoadLockEngaged ("drive", state))
        return { false, 0.0f };

    if (isFactory && factoryDriveMode (state) == neutralDriveMode)
        return { true, 0.0f };

    return { true, storedDrive };
}

bool applyParameterAttribute (juce::AudioProcessorParameter* parameter,
                              const juce::String& id,
                              const juce::XmlElement& element)
{
    if (parameter == nullptr)
        return false;

    if (!element.hasAttribute (id))
    {
        // Presets from before the second-pass thresholds existed load as "no reduction".
        auto* floating = dynamic_cast<juce::AudioParameterFloat*> (parameter);
        if (floating == nullptr || !defaultedThresholdIds.contains (id))
            return false;
        setReal (*floating, 0.0f);
        return true;
    }

    // The numeric parsers read text without a leading number as 0, which the branches below then
    // clamp. So "abc" sets a float of range 1 to 10 to 1, and "true" switches a bool off.
    const auto text = element.getStringAttribute (id);

    if (auto* flag = dynamic_cast<juce::AudioParameterBool*> (parameter))
    {
        flag->setValueNotifyingHost (text.getIntValue() != 0 ? 1.0f : 0.0f);
    }
    else if (auto* floating = dynamic_cast<juce::AudioParameterFloat*> (parameter))
    {
        const auto& range = floating->range;
        setReal (*floating, (float) juce::jlimit ((double) range.start, (double) range.end, text.getDoubleValue()));
    }
    else if (auto* integer = dynamic_cast<juce::AudioParameterInt*> (parameter))
    {
        const auto range = integer->getRange();
        setReal (*integer, (float) juce::jlimit (range.getStart(), range.getEnd(), text.getIntValue()));
    }
    else if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
    {
        // The inner jmax keeps the upper limit from falling to -1, below the lower one, when the
        // choice list is empty.
        setReal (*choice, (float) juce::jlimit (0, juce::jmax (0, choice->choices.size() - 1), text.getIntValue()));
    }
    else
    {
        return false;
    }

    return true;
}

PresetApplyResult applyFullStatePresetFile (const juce::File& file, juce::AudioProcessorValueTreeState& state)
{
    const auto xml = readPresetXml (file);
    if (xml == nullptr)
        return { false, 0, "Failed to parse XML file: " + file.getFullPathName(), PresetApplyResult::Failure::unreadable };

    const auto name = displayNameOf (*xml, file);
    const auto isFactory = xml->getBoolAttribute ("isFactory", false);

    const auto tree = juce::ValueTree::fromXml (*xml);
    if (!tree.isValid())
        return { false, 0, "Failed to create ValueTree from XML: " + file.getFullPathName(), PresetApplyResult::Failure::unreadable };

    // Collected by id first, so the order of the children in the file does not matter. When an id
    // occurs twice, the later child wins.
    std::map<juce::String, float> values;
    for (const auto& child : tree)
        if (child.hasProperty ("id") && child.hasProperty ("value"))
            values[child.getProperty ("id").toString()] = (float) child.getProperty ("value");

    LoadCounts counts;

    // Parameters are set in the order of allParameterIds. A listed id that the file lacks keeps
    // its current value, except for the second-pass thresholds, which go to 0.
    for (const auto& id : allParameterIds)
    {
        auto* parameter = state.getParameter (id);
        const auto found = values.find (id);

        if (found == values.end())
        {
            if (parameter != nullptr && defaultedThresholdIds.contains (id))
            {
                setReal (*parameter, 0.0f);
                ++counts.applied;
            }
            continue;
        }

        // Reached only when the file holds a value for the id, so a lock counts as holding
        // something back only if there was something to hold.
        if (id == "drive")
            applyDrive (found->second, isFactory, state, counts);
        else if ((id == "input" || id == "output") && isLoadLockEngaged (id, state))
            ++counts.heldBack;
        else if (parameter != nullptr)
        {
            setReal (*parameter, found->second);
            ++counts.applied;
        }
    }

    const auto result = counts.result();
    // A file that set nothing was not loaded, so it must not be shown as the current preset.
    if (result.ok)
        markCurrentPreset (state, name, "FULL_STATE", file);
    return result;
}

PresetApplyResult applyGroupPresetFile (const juce::File& file,
                                        const juce::String& category,
                                        juce::AudioProcessorValueTreeState& state,
                                        juce::AudioProcessorValueTreeState* eqState)
{
    const auto xml = readPresetXml (file);
    if (xml == nullptr)
        return { false, 0, "Failed to parse XML file: " + file.getFullPathName(), PresetApplyResult::Failure::unreadable };

    const auto name = displayNameOf (*xml, file);
    // The file's own group id wins over the category it was listed under; both end up normalised
    // before they are compared or looked up.
    auto groupId = xml->getStringAttribute ("parameterGroupId");
    if (groupId.isEmpty())
        groupId = category.toUpperCase();
    groupId = normalisePresetGroupId (groupId);

    // Either the category or the group id is enough to make this an EQ preset. Failing here,
    // before any parameter is touched, keeps EQ values from being looked up in the main state when
    // there is no EQ tree.
    const auto isEqPreset = isPostDspEqGroup (category) || isPostDspEqGroup (groupId);
    if (isEqPreset && eqState == nullptr)
        return { false, 0, "PostDSPEQ VTS unavailable for category: " + category, PresetApplyResult::Failure::eqUnavailable };

    auto& target = (groupId == "POSTDSPEQ" && eqState != nullptr) ? *eqState : state;
    // The drive rule and the input and output locks belong to the main state, so ids of the same
    // name in the EQ tree are set without them.
    const auto onMainState = &target == &state;

    const auto group = findPresetGroup (groupId);
    if (group.parameterIds.isEmpty())
        return { false, 0, "No parameters found for group: " + groupId, PresetApplyResult::Failure::noParameters };

    const auto isFactory = xml->getBoolAttribute ("isFactory", false);
    LoadCounts counts;

    for (const auto& id : group.parameterIds)
    {
        // Drive always leaves the loop here, so applyParameterAttribute never sets it past its
        // lock or the factory mode. A file without the attribute leaves the drive as it is and
        // counts nothing.
        if (onMainState && id == "drive")
        {
            if (xml->hasAttribute (id))
                applyDrive ((float) xml->getDoubleAttribute (id), isFactory, state, counts);
            continue;
        }

        // With the lock off this test fails and the value takes the ordinary path below, where it
        // is clamped.
        if (onMainState && (id == "input" || id == "output") && isLoadLockEngaged (id, state))
        {
            if (xml->hasAttribute (id))
                ++counts.heldBack;
            continue;
        }

        if (applyParameterAttribute (target.getParameter (id), id, *xml))
            ++counts.applied;
    }

    const auto result = counts.result();
    // The current preset is recorded in the main state even when the values went to the EQ tree.
    if (result.ok)
        markCurrentPreset (state, name, category.toUpperCase(), file);
    return result;
}
