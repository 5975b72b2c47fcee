/*
 * Checks how changes to the processor's state become history entries, a dirty mark on the preset
 * and a last-action label. The tests build a processor, change parameters or tree properties
 * directly, run the message loop and then read the history, because entries are recorded on a
 * later turn of that loop. A count taken before the loop has run therefore still shows the old
 * state, and two changes with no loop run between them can share one entry. The last test follows
 * a factory reset through the parameters, the state tree, the EQ stage and the shared layout
 * settings.
 */
#include <gtest/gtest.h>

#include "processor/GraphLayoutSettings.h"
#include "processor/ParameterIdTables.h"
#include "processor/ProcessorTestSupport.h"
#include "processor/StateTracking.h"
#include "support/ScopedDataRoot.h"

namespace
{
// Dispatches queued messages for 20 ms and must be called on the message thread. The tests count
// entries straight afterwards, so recording has to finish within that time.
void runMessageLoop()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

juce::StringArray labelsOf (const OVELLimiterAudioProcessor& processor)
{
    juce::StringArray labels;
    for (const auto& entry : processor.history.entries)
        labels.add (entry.label);
    return labels;
}

// A missing property reads as false, so a state that never held the flag counts as clean.
bool isDirty (const OVELLimiterAudioProcessor& processor)
{
    return (bool) processor.apvts.state.getProperty ("currentPresetDirty", false);
}

// The begin and end calls make the change count as a user's edit: setValueNotifyingHost alone
// leaves the history untouched. The value is normalised from 0 to 1, so plain units go through
// convertTo0to1 first.
void gesture (juce::RangedAudioParameter& parameter, float normalised)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalised);
    parameter.endChangeGesture();
}

// Stores through the EQ stage instead of setting a property, yet the tests expect a "PostDSPEQ
// correction" entry from it, so the stage has to pass the curve on to the tracked EQ tree.
void storeTestCurve (OVELLimiterAudioProcessor& processor)
{
    processor.eqStage->storeCorrectionCurve ({ 100.0f, 1000.0f, 10000.0f }, { 3.0f, 0.0f, -3.0f }, { 0.0f, 3.0f, 0.0f }, "curve");
}
} // namespace

TEST (StateTracking, TrackedPropertiesAndTheirLabels)
{
    using StateTracking::TreeRole;
    struct Case
    {
        TreeRole tree;
        const char* property;
        bool tracked;
        const char* label;
    };
    // Tracking and labelling are separate answers: postdsp_gain_db in the EQ tree is untracked but
    // still gets the EQ label. The tree counts as much as the name, as postdsp_curve_blob is
    // tracked in the EQ tree and not in the main one.
    const Case cases[] = {
        { TreeRole::main, "macro_router_state", true, "Macro routing" },
        { TreeRole::main, "macro_display_name_2", true, "Macro routing" },
        { TreeRole::main, "currentPresetFilePath", true, "Preset tracking" },
        { TreeRole::main, "selectedPresetCategory", true, "Preset tracking" },
        { TreeRole::main, "force_volume_slider", true, "Device preference" },
        { TreeRole::main, "cloud_sync_mode", true, "Cloud sync preference" },
        { TreeRole::main, "aiAgentMode", true, "AI mode" },
        { TreeRole::main, "currentPresetDirty", false, "Property edit" },
        { TreeRole::main, "ui_editor_right_column_width", false, "Property edit" },
        { TreeRole::main, "postdsp_curve_blob", false, "Property edit" },
        { TreeRole::eq, "postdsp_curve_blob", true, "PostDSPEQ correction" },
        { TreeRole::eq, "postdsp_gain_db", false, "PostDSPEQ correction" },
        { TreeRole::other, "cloud_sync_mode", false, "Property edit" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (StateTracking::isHistoryTrackedProperty (c.tree, c.property), c.tracked) << c.property;
        EXPECT_EQ (StateTracking::historyLabelForProperty (c.tree, c.property), c.label) << c.property;
    }
}

TEST (StateTracking, ANewProcessorHasItsInitialEntryAndFirstSlot)
{
    auto processor = makeProcessor();
    EXPECT_EQ (labelsOf (*processor), juce::StringArray ("Initial"));
    EXPECT_EQ (processor->activeSlotIndex, 0);
    EXPECT_TRUE (processor->slotHasContent (0));
    for (int slot = 1; slot < ProductStateHistory::slotCount; ++slot)
        EXPECT_FALSE (processor->slotHasContent (slot)) << slot;
    // The initial entry is no user action, so the label stays empty although the history already
    // holds one item.
    EXPECT_TRUE (processor->getLastActionLabel().isEmpty());
}

TEST (StateTracking, AGestureRecordsOneEntryNamedAfterTheParameterAndMarksThePresetDirty)
{
    auto processor = makeProcessor();
    auto* input = processor->apvts.getParameter ("input");

    input->setValueNotifyingHost (0.8f); // host automation: no gesture, no entry
    runMessageLoop();
    EXPECT_EQ (processor->history.size(), 1);
    EXPECT_FALSE (isDirty (*processor));

    gesture (*input, 0.25f);
    EXPECT_EQ (processor->history.size(), 1) << "recorded outside the parameter's listener lock, one turn later";
    runMessageLoop();
    EXPECT_EQ (labelsOf (*processor), juce::StringArray ("Initial", "Input"));
    EXPECT_TRUE (isDirty (*processor));
}

TEST (StateTracking, UndoOfAGestureReachesTheEngine)
{
    auto processor = makeProcessor();
    auto* input = processor->apvts.getParameter ("input");
    // Each gesture gets its own loop run so that it becomes its own entry. With the initial one
    // that makes three, and undo steps from the third (-6) back to the second (12).
    gesture (*input, input->convertTo0to1 (12.0f));
    runMessageLoop();
    gesture (*input, input->convertTo0to1 (-6.0f));
    runMessageLoop();

    ASSERT_TRUE (processor->undoStateChange());

    // The parameter and the snapshot are checked separately, since a restored parameter value
    // would not by itself show that the routed value followed.
    ParameterSnapshot routed;
    processor->getParameterSnapshot (routed);
    EXPECT_FLOAT_EQ (input->convertFrom0to1 (input->getValue()), 12.0f);
    EXPECT_FLOAT_EQ (routed.input.load(), 12.0f);
    EXPECT_EQ (processor->history.size(), 3) << "applying an entry records nothing";
}

TEST (StateTracking, PresetNameChangesRecordPresetTrackingWithoutMarkingDirty)
{
    struct Case
    {
        const char* name;
        const char* category;
        const char* lastAction;
    };
    // Name and category give "Loaded Headphones - Warm", an empty category is replaced by the word
    // "preset", and an empty name leaves no label even when a category is set.
    const Case cases[] = {
        { "Warm", "Headphones", "Loaded Headphones - Warm" },
        { "Warm", "", "Loaded preset - Warm" },
        { "", "Headphones", "" },
    };
    for (const auto& c : cases)
    {
        auto processor = makeProcessor();
        processor->apvts.state.setProperty ("currentPresetCategory", c.category, nullptr);
        runMessageLoop(); // the category alone is an entry of its own
        // Taken after the category change has settled, so the +1 below counts the name change
        // alone.
        const auto entriesBefore = processor->history.size();

        processor->apvts.state.setProperty ("currentPresetName", c.name, nullptr);
        runMessageLoop();

        EXPECT_EQ (processor->history.entries.back().label, "Preset tracking") << c.name;
        EXPECT_EQ (processor->history.size(), entriesBefore + 1) << c.name;
        EXPECT_FALSE (isDirty (*processor)) << c.name;
        EXPECT_EQ (processor->getLastActionLabel(), c.lastAction) << c.name;
    }
}

TEST (StateTracking, TrackedAndUntrackedPropertyChanges)
{
    auto processor = makeProcessor();
    processor->apvts.state.setProperty ("ui_editor_right_column_width", 512, nullptr);
    runMessageLoop();
    EXPECT_EQ (processor->history.size(), 1);
    EXPECT_FALSE (isDirty (*processor));

    processor->apvts.state.setProperty ("cloud_sync_mode", false, nullptr);
    processor->apvts.state.setProperty ("aiAgentMode", 1, nullptr); // before the loop runs: same entry
    runMessageLoop();
    // The shared entry carries the label of the first change, not "AI mode" from the second.
    EXPECT_EQ (labelsOf (*processor), juce::StringArray ("Initial", "Cloud sync preference"));
    EXPECT_TRUE (isDirty (*processor));

    storeTestCurve (*processor);
    runMessageLoop();
    EXPECT_EQ (processor->history.entries.back().label, "PostDSPEQ correction");
}

TEST (StateTracking, ChangesOffTheMessageThreadAreNotRecorded)
{
    auto processor = makeProcessor();
    std::thread other ([&]
                       {
        processor->apvts.state.setProperty ("cloud_sync_mode", false, nullptr);
        gesture (*processor->apvts.getParameter ("input"), 0.3f); });
    // Joining first guarantees that both changes were made before the loop runs. The loop run is
    // needed too: without it a late recording would go unnoticed.
    other.join();
    runMessageLoop();
    EXPECT_EQ (processor->history.size(), 1);
    EXPECT_FALSE (isDirty (*processor));
}

TEST (StateTracking, FactoryResetLeavesTheDefaultProduct)
{
    // Declared before the processor, so it is in place when the settings are written and is
    // destroyed after the processor.
    ScopedDataRoot dataRoot;
    ASSERT_TRUE (GraphLayoutSettings::updateNow ([] (juce::PropertiesFile& settings)
                                                 {
                                                     settings.setValue (GraphLayoutSettings::splitLayoutKey, "<GraphLayout split/>");
                                                     settings.setValue (GraphLayoutSettings::fullLayoutKey, "<GraphLayout full/>");
                                                     settings.setValue (GraphLayoutSettings::newInstanceLayoutKey, 1); }));

    auto processor = makeProcessor();
    const auto resetIds = StateTracking::factoryResetParameterIds();
    // Moves each parameter to the end of its range away from its default: 0.7 goes to 0, while 0.2
    // and exactly 0.5 go to 1. Otherwise the check after the reset could pass on a value that had
    // never changed.
    for (const auto& id : resetIds)
        if (auto* parameter = processor->apvts.getParameter (id))
            parameter->setValueNotifyingHost (parameter->getDefaultValue() > 0.5f ? 0.0f : 1.0f);

    auto& state = processor->apvts.state;
    state.setProperty ("currentPresetName", "Warm", nullptr);
    state.setProperty ("currentPresetCategory", "Headphones", nullptr);
    state.setProperty ("currentPresetFilePath", "/tmp/Warm.xml", nullptr);
    state.setProperty ("currentPresetDirty", true, nullptr);
    state.setProperty ("graph_layout_full", "<GraphLayout/>", nullptr);
    state.setProperty ("graph_layout_split", "<GraphLayout/>", nullptr);
    storeTestCurve (*processor);
    runMessageLoop();
    // Counted once the setup's own entries have settled, so the reset has to add exactly one entry
    // however many values it touches.
    const auto entriesBefore = processor->history.size();

    processor->resetToFactoryDefaults();
    runMessageLoop();

    EXPECT_EQ (processor->history.size(), entriesBefore + 1);
    EXPECT_EQ (processor->history.entries.back().label, "Factory defaults");
    EXPECT_EQ (processor->getLastActionLabel(), "Factory defaults restored");

    auto& live = processor->apvts.state;
    // A missing property also converts to an empty string, so these two checks accept either a
    // cleared or a removed value. The file path and the layouts must really be gone.
    EXPECT_EQ (live.getProperty ("currentPresetName").toString(), "");
    EXPECT_EQ (live.getProperty ("currentPresetCategory").toString(), "");
    EXPECT_FALSE (live.hasProperty ("currentPresetFilePath"));
    EXPECT_FALSE (isDirty (*processor));
    EXPECT_FALSE (live.hasProperty ("graph_layout_full"));
    EXPECT_FALSE (live.hasProperty ("graph_layout_split"));
    EXPECT_FALSE (processor->eqTree->state.hasProperty ("postdsp_curve_blob"));
    EXPECT_FALSE (processor->eqStage->hasCurve());

    int checked = 0;
    // The increment sits in the condition and is nonzero from the first hit, so it counts the ids
    // that have a parameter without ever skipping one of them.
    for (const auto& id : resetIds)
        if (auto* parameter = processor->apvts.getParameter (id); parameter != nullptr && ++checked)
            EXPECT_FLOAT_EQ (parameter->getValue(), parameter->getDefaultValue()) << id;
    EXPECT_GT (checked, allParameterIds.size()) << "the adaptive-input and extra parameters are reset too";

    auto settings = GraphLayoutSettings::open();
    EXPECT_FALSE (settings->containsKey (GraphLayoutSettings::splitLayoutKey));
    EXPECT_FALSE (settings->containsKey (GraphLayoutSettings::fullLayoutKey));
    // The reset removes the two stored layouts but has to leave this setting, written at the start
    // of the test, in place.
    EXPECT_TRUE (settings->containsKey (GraphLayoutSettings::newInstanceLayoutKey));

    // The listeners follow the EQ tree the reset put in place.
    storeTestCurve (*processor);
    runMessageLoop();
    EXPECT_EQ (processor->history.entries.back().label, "PostDSPEQ correction");
}
