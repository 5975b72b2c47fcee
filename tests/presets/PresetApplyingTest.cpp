/*
 * Loads preset XML into a real processor and checks what reaches its parameters and what is
 * remembered as the current preset. Outside the attribute test, which calls
 * applyParameterAttribute directly, a test writes a preset file under a temporary data root and
 * passes it to the group loader or the full-state loader. Group files carry values as attributes
 * of the root, while full-state files carry them as PARAM children. Results are read back as
 * real-world parameter values and as properties on the state tree. Parameters are first set to
 * values that the expected result cannot be confused with, so a leftover does not pass for a load.
 */
#include <gtest/gtest.h>

#include "presets/PresetApplying.h"
#include "presets/PresetTestSupport.h"
#include "processor/ProcessorTestSupport.h"

class PresetApplying : public ::testing::Test
{
protected:
    // Declaration order matters here: members are built top down and destroyed bottom up. The tree
    // therefore exists before the processor is made and outlives it, and state binds to a
    // processor that already exists.
    ScopedPresetTree tree;
    std::unique_ptr<OVELLimiterAudioProcessor> processor = makeProcessor();
    juce::AudioProcessorValueTreeState& state = processor->apvts;

    // Returns a parameter in its own units, such as -6.0 for an output of -6, by converting the
    // normalised 0 to 1 value back through the parameter's range. The main state is searched first
    // and the EQ tree second, so one helper serves both. The id must exist in one of the two.
    float real (const juce::String& id) const
    {
        auto* parameter = state.getParameter (id);
        if (parameter == nullptr)
            parameter = processor->eqTree->getParameter (id);
        return parameter->convertFrom0to1 (parameter->getValue());
    }

    // Preset metadata is kept as properties of the state's root ValueTree, not as parameters, so
    // it is read here and not through real(). The value is turned into text whatever its stored
    // type, which is why the dirty flag is compared with "0" below.
    juce::String current (const char* property) const { return state.state.getProperty (property).toString(); }

    juce::File file (const juce::String& name, PresetAttributes attributes, const juce::String& root = "PARAMETERS") const
    {
        return writePresetFile (tree.dataRoot().getChildFile ("presets").getChildFile (name), attributes, root);
    }

    /** A full-state file: a root with metadata and one PARAM child per (id, value). */
    juce::File fullStateFile (const juce::String& name, PresetAttributes metadata, std::initializer_list<std::pair<const char*, const char*>> values) const
    {
        juce::XmlElement root ("Parameters");
        for (const auto& [attribute, value] : metadata)
            root.setAttribute (attribute, value);
        for (const auto& [id, value] : values)
        {
            auto* child = root.createNewChildElement ("PARAM");
            child->setAttribute ("id", id);
            child->setAttribute ("value", value);
        }
        const auto target = tree.dataRoot().getChildFile ("presets").getChildFile (name);
        // The folder has to exist before the write, because writeTo does not create missing parent
        // folders.
        target.getParentDirectory().createDirectory();
        root.writeTo (target);
        return target;
    }
};

TEST_F (PresetApplying, ALockedValueIsHeldBackAndStillCountsAsALoad)
{
    // The lock is a parameter of its own. It stops a preset load from changing output, while
    // setParameter on the next line still sets it.
    setParameter (*processor, "output_lock", 1.0f);
    setParameter (*processor, "output", 4.0f);

    // The one value in this file is the locked one, so the load has nothing left to apply. It
    // still succeeds with a count of 0 and replaces the current preset's name, category and path.
    const auto onlyOutput = file ("Out.xml", { { "name", "Out" }, { "parameterGroupId", "METER_CONTAINER" }, { "output", "-6.0" } });
    // The category is passed in lower case, yet it matches the file's group id and is stored in
    // upper case.
    const auto result = applyGroupPresetFile (onlyOutput, "meter_container", state, processor->eqTree.get());

    EXPECT_TRUE (result.ok);
    EXPECT_EQ (result.appliedCount, 0);
    EXPECT_TRUE (result.error.isEmpty());
    EXPECT_FLOAT_EQ (real ("output"), 4.0f);
    EXPECT_EQ (current ("currentPresetName"), "Out");
    EXPECT_EQ (current ("currentPresetCategory"), "METER_CONTAINER");
    EXPECT_EQ (current ("currentPresetFilePath"), onlyOutput.getFullPathName());

    // The full-state loader obeys the same lock: output stays at 4.0 although the file says -6.0,
    // and it is not part of the applied count.
    const auto fullState = fullStateFile ("Full.xml", { { "name", "Full" } }, { { "output", "-6.0" } });
    const auto fullResult = applyFullStatePresetFile (fullState, state);
    EXPECT_TRUE (fullResult.ok);
    EXPECT_EQ (fullResult.appliedCount, 3); // the three defaulted pass-2 thresholds
    EXPECT_FLOAT_EQ (real ("output"), 4.0f);
}

// Checks when a stored drive is replaced by 0. That needs a factory preset, mode 1 and an open
// lock together; if the preset is a user one or the mode differs, the stored 7.5 loads, and a
// closed lock keeps the old value.
TEST_F (PresetApplying, FactoryDriveFollowsTheFactoryDriveMode)
{
    struct Case
    {
        int mode;
        bool isFactory;
        bool locked;
        float expectedDrive;
    };
    const Case cases[] = {
        { 1, true, false, 0.0f },  // Neutral
        { 0, true, false, 7.5f },  // Baseline: the stored drive
        { 2, true, false, 7.5f },  // Personalized: the stored drive
        { 1, false, false, 7.5f }, // user presets always load their drive
        { 1, true, true, 3.0f },   // the lock keeps the drive as it is
    };

    for (const auto& c : cases)
    {
        // The starting drive of 3.0 differs from both 0.0 and 7.5, so the result shows whether
        // drive was zeroed, loaded or left alone.
        setParameter (*processor, "drive", 3.0f);
        setParameter (*processor, "drive_lock", c.locked ? 1.0f : 0.0f);
        setParameter (*processor, "factory_drive_mode", (float) c.mode);
        // Input is reset for each case, so reading 1.5 afterwards proves that this load applied
        // the other values, even when drive was locked or zeroed.
        setParameter (*processor, "input", 0.0f);
        EXPECT_EQ (factoryDriveMode (state), c.mode);

        const auto preset = fullStateFile ("Factory.xml", { { "name", "Factory" }, { "isFactory", c.isFactory ? "1" : "0" } }, { { "drive", "7.5" }, { "input", "1.5" } });
        const auto result = applyFullStatePresetFile (preset, state);
        EXPECT_TRUE (result.ok);
        EXPECT_FLOAT_EQ (real ("drive"), c.expectedDrive) << "mode " << c.mode << (c.locked ? " locked" : "");
        EXPECT_FLOAT_EQ (real ("input"), 1.5f);

        // The group file spells the flag "true" where the full-state file used "1"; both must
        // count as factory.
        const auto group = file ("Group.xml", { { "isFactory", c.isFactory ? "true" : "0" }, { "drive", "7.5" } });
        // The full-state load above has already moved drive. Without this reset a leftover 7.5 or
        // 0.0 could satisfy the group check by itself.
        setParameter (*processor, "drive", 3.0f);
        EXPECT_TRUE (applyGroupPresetFile (group, "METER_CONTAINER", state, nullptr).ok);
        EXPECT_FLOAT_EQ (real ("drive"), c.expectedDrive) << "group, mode " << c.mode;
    }
}

// Checks how attribute text becomes a value for bool, choice, ranged and int parameters. Input
// outside the range is not rejected: it is clamped, and the call still returns true. For example,
// "99" on a choice whose last index is 3 gives 3, and "1000" on input gives 20.
TEST_F (PresetApplying, AttributeValuesAreReadByParameterType)
{
    struct Case
    {
        const char* id;
        const char* text;
        float expected;
    };
    const Case cases[] = {
        { "outputLevelingEnabled", "2", 1.0f }, // any non-zero integer switches a bool on
        { "enabledSimpleLimiter2Slot1", "0", 0.0f },
        { "typeLimiter2Slot1", "99", 3.0f }, // beyond the last choice: the last
        { "typeLimiter1Slot1", "-4", 0.0f },
        { "typeLimiter1Slot1", "2.9", 2.0f }, // the leading integer
        { "input", "1000", 20.0f },           // beyond the range: its end
        { "input", "-1000", -20.0f },
        { "current_language", "3.0", 3.0f }, // an int parameter
        { "current_language", "17", 6.0f },
    };

    for (const auto& c : cases)
    {
        // A new element per case means it holds only the attribute under test.
        juce::XmlElement element ("PARAMETERS");
        element.setAttribute (c.id, c.text);
        EXPECT_TRUE (applyParameterAttribute (state.getParameter (c.id), c.id, element)) << c.id << " " << c.text;
        EXPECT_FLOAT_EQ (real (c.id), c.expected) << c.id << " " << c.text;
    }

    const juce::XmlElement empty ("PARAMETERS");
    // False means that nothing was applied, either because the element lacks the attribute or
    // because there is no parameter to write to. A null parameter is a permitted argument.
    EXPECT_FALSE (applyParameterAttribute (state.getParameter ("input"), "input", empty));
    EXPECT_FALSE (applyParameterAttribute (nullptr, "input", empty));
}

TEST_F (PresetApplying, MissingSecondPassThresholdsLoadAsZero)
{
    // All four start at -9, so a later 0 can only come from the load. The fourth is the control
    // that must keep its value.
    for (const auto* id : { "thresholdLimiter2Slot1", "standardThresholdL2S1", "enhancedThresholdL2S1", "thresholdSimpleLimiter2Slot1" })
        setParameter (*processor, id, -9.0f);

    // The file names only input, so the three second-pass thresholds are absent from it and fall
    // back to 0.
    const auto full = fullStateFile ("Old.xml", { { "name", "Old" } }, { { "input", "1.0" } });
    ASSERT_TRUE (applyFullStatePresetFile (full, state).ok);
    EXPECT_FLOAT_EQ (real ("thresholdLimiter2Slot1"), 0.0f);
    EXPECT_FLOAT_EQ (real ("standardThresholdL2S1"), 0.0f);
    EXPECT_FLOAT_EQ (real ("enhancedThresholdL2S1"), 0.0f);
    EXPECT_FLOAT_EQ (real ("thresholdSimpleLimiter2Slot1"), -9.0f); // not one of the defaulted three

    // Both thresholds go back to -9 because the full-state load has just zeroed them; the group
    // load must now zero only the one in its own list.
    setParameter (*processor, "standardThresholdL2S1", -9.0f);
    setParameter (*processor, "thresholdLimiter2Slot1", -9.0f);
    const auto group = file ("OldStandard.xml", { { "parameterGroupId", "STANDARD_L2" } });
    const auto result = applyGroupPresetFile (group, "STANDARD_L2", state, nullptr);
    EXPECT_TRUE (result.ok);
    // The defaulted threshold counts as an applied value. That makes this load succeed although
    // the file holds no parameter at all, unlike the SIMPLE_L1 file further down that has nothing
    // to apply.
    EXPECT_EQ (result.appliedCount, 1);
    EXPECT_FLOAT_EQ (real ("standardThresholdL2S1"), 0.0f);
    EXPECT_FLOAT_EQ (real ("thresholdLimiter2Slot1"), -9.0f); // not in the STANDARD_L2 list
}

TEST_F (PresetApplying, WithoutAGroupIdTheCategoryChoosesTheGroup)
{
    setParameter (*processor, "kneeWidthSimpleLimiter1Slot1", 0.0f);
    setParameter (*processor, "kneeWidthSimpleLimiter2Slot1", 0.0f);
    // The file carries values for both passes and no parameterGroupId. Only the category argument
    // can decide, so of 4.0 and 6.0 just the first is applied.
    const auto preset = file ("Knee.xml", { { "kneeWidthSimpleLimiter1Slot1", "4.0" }, { "kneeWidthSimpleLimiter2Slot1", "6.0" } });

    const auto result = applyGroupPresetFile (preset, "simple_l1", state, processor->eqTree.get());
    EXPECT_TRUE (result.ok);
    EXPECT_EQ (result.appliedCount, 1);
    EXPECT_FLOAT_EQ (real ("kneeWidthSimpleLimiter1Slot1"), 4.0f);
    EXPECT_FLOAT_EQ (real ("kneeWidthSimpleLimiter2Slot1"), 0.0f);
    EXPECT_EQ (current ("currentPresetName"), "Knee"); // the file name stands in for a missing name
    EXPECT_EQ (current ("currentPresetCategory"), "SIMPLE_L1");
}

TEST_F (PresetApplying, EqPresetsNeedTheEqTree)
{
    state.state.setProperty ("currentPresetName", "Before", nullptr);
    // The name ends in an id tag, which is stripped before it is stored: the current preset name
    // becomes "Eq".
    const auto preset = file ("Eq [id=0f8fad5b-d9cb-469f-a165-70867728950e].xml", { { "name", "Eq [id=0f8fad5b-d9cb-469f-a165-70867728950e]" }, { "parameterGroupId", "POSTDSPEQ" }, { "postdsp_gain_db", "-4.5" }, { "postdsp_fir_size", "4" }, { "postdsp_use_sos_filters", "1" } });
    const auto gainBefore = real ("postdsp_gain_db");

    // Passing no EQ tree must fail before anything changes, so the gain and the current preset
    // name are checked for their old values. The error quotes the category in the spelling the
    // caller used.
    const auto refused = applyGroupPresetFile (preset, "PostDspEq", state, nullptr);
    EXPECT_FALSE (refused.ok);
    EXPECT_EQ (refused.error, "PostDSPEQ VTS unavailable for category: PostDspEq");
    EXPECT_FLOAT_EQ (real ("postdsp_gain_db"), gainBefore);
    EXPECT_EQ (current ("currentPresetName"), "Before");

    const auto applied = applyGroupPresetFile (preset, "POSTDSPEQ", state, processor->eqTree.get());
    EXPECT_TRUE (applied.ok);
    EXPECT_EQ (applied.appliedCount, 3);
    EXPECT_FLOAT_EQ (real ("postdsp_gain_db"), -4.5f);
    EXPECT_FLOAT_EQ (real ("postdsp_fir_size"), 4.0f);
    EXPECT_FLOAT_EQ (real ("postdsp_use_sos_filters"), 1.0f);
    EXPECT_EQ (current ("currentPresetName"), "Eq");
    EXPECT_EQ (current ("currentPresetCategory"), "POSTDSPEQ");
    EXPECT_EQ (current ("currentPresetDirty"), "0");
}

TEST_F (PresetApplying, UnusableFilesAndEmptyLoadsLeaveTheCurrentPresetAlone)
{
    state.state.setProperty ("currentPresetName", "Before", nullptr);
    const auto broken = tree.dataRoot().getChildFile ("broken.xml");
    broken.replaceWithText ("name=\"x\" is not a document");

    const auto unparsable = applyFullStatePresetFile (broken, state);
    EXPECT_FALSE (unparsable.ok);
    EXPECT_EQ (unparsable.error, "Failed to parse XML file: " + broken.getFullPathName());
    // Both loaders report a parse failure with the same message, including the full path.
    EXPECT_EQ (applyGroupPresetFile (broken, "SIMPLE_L1", state, nullptr).error, unparsable.error);

    // Parses, but names nothing of its group: not a load.
    const auto nothing = file ("Nothing.xml", { { "name", "Nothing" }, { "parameterGroupId", "SIMPLE_L1" } });
    // A file that parses but supplies nothing fails without an error text, which lets callers tell
    // it from a broken file. Contrast this with the locked value above, where a count of 0 is
    // still a load.
    const auto result = applyGroupPresetFile (nothing, "SIMPLE_L1", state, nullptr);
    EXPECT_FALSE (result.ok);
    EXPECT_TRUE (result.error.isEmpty());
    EXPECT_EQ (current ("currentPresetName"), "Before");
}

TEST_F (PresetApplying, ListenersSeeTheCategoryBeforeTheName)
{
    // Logs the names of changed properties in the order the tree reports them, keeping those that
    // start with "currentPreset" and dropping other state changes.
    struct Recorder : juce::ValueTree::Listener
    {
        juce::StringArray properties;
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override
        {
            if (property.toString().startsWith ("currentPreset"))
                properties.add (property.toString());
        }
    } recorder;

    state.state.addListener (&recorder);
    // A ValueTree notifies listeners only when a property's value really changes. Setting the flag
    // to true first guarantees that the load's reset of it is seen.
    state.state.setProperty ("currentPresetDirty", true, nullptr);
    // Drops the entry caused by the line above, so the log holds only what the load does.
    recorder.properties.clear();

    const auto preset = fullStateFile ("Listen.xml", { { "name", "Listen" } }, { { "input", "2.0" } });
    ASSERT_TRUE (applyFullStatePresetFile (preset, state).ok);
    // The recorder is a local that dies before the fixture's processor, so it must be detached
    // while it is still alive.
    state.state.removeListener (&recorder);

    // The order is part of the contract: a listener that reacts to the name can already read the
    // matching category, but the path and dirty flag follow later.
    EXPECT_EQ (recorder.properties, (juce::StringArray{ "currentPresetCategory", "currentPresetName", "currentPresetFilePath", "currentPresetDirty" }));
    EXPECT_EQ (processor->getLastActionLabel(), "Loaded FULL_STATE - Listen");
}
