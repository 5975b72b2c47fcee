// Loading presets from the browser: the LOAD button and the double-click, what a load records as
// the current preset and in which order, failed and vanished files, graph layout presets, and the
// factory-reset row.

#include "PresetPanelFixture.h"
#include "presets/CustomConfirmDialog.h"
#include "processor/GraphLayoutSettings.h"
#include "ui/graphs/GraphLayoutPersistence.h"
#include "ui/graphs/GraphLayoutText.h"
#include "ui/graphs/GraphPanel.h"
#include "ui/widgets/HorizontalButton.h"

namespace
{
/** Every property change of the state tree itself (not its parameter children), in order. */
struct StatePropertyLog : juce::ValueTree::Listener
{
    // Copying a ValueTree copies a handle, so the member refers to the same node as the
    // processor's state. JUCE keeps listeners per handle, which is why both registration and
    // removal go through this member.
    explicit StatePropertyLog (juce::ValueTree& treeToWatch) : tree (treeToWatch) { tree.addListener (this); }
    ~StatePropertyLog() override { tree.removeListener (this); }

    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property) override
    {
        // A ValueTree listener also hears changes in child nodes, and the parameters are children
        // here. Comparing handles tests for the same node, so a parameter value written during a
        // load is dropped.
        if (changed == tree)
            names.add (property.toString());
    }

    // Keeps the order and the repeats of the log. The prefix takes in name, category, file path
    // and dirty flag, but not "selectedPresetCategory", which a mere row click writes.
    juce::StringArray currentPresetChanges() const
    {
        juce::StringArray result;
        for (const auto& name : names)
            if (name.startsWith ("currentPreset"))
                result.add (name);
        return result;
    }

    juce::ValueTree tree;
    juce::StringArray names;
};

struct PresetPanelLoading : PresetPanelFixture
{
    /** A panel shown in the EQ category, recording its alerts and close requests. */
    PresetPanel& makeLoadingPanel()
    {
        // Both hooks are installed once the panel is up and capture the test object, so a test can
        // read what was reported after the panel has acted.
        auto& p = makeShownPanelIn ("POSTDSPEQ");
        // Stands in for a real alert window: a failed load adds an entry here and the test goes on
        // without anybody pressing OK.
        p.showLoadAlert = [this] (const PresetPanel::LoadAlert& alert)
        { alerts.push_back (alert); };
        p.onCloseRequested = [this]
        { ++closeRequests; };
        return p;
    }

    // A parameter's own value is normalised to 0..1, so it is mapped back through its range before
    // it is compared with the number in a preset file. The id must exist in the given tree; there
    // is no null check.
    float real (const juce::String& id, juce::AudioProcessorValueTreeState& tree) const
    {
        auto* parameter = tree.getParameter (id);
        return parameter->convertFrom0to1 (parameter->getValue());
    }

    // A property that is absent reads as an empty string, the same as one set to empty. Tests that
    // need to tell the two apart ask hasProperty instead.
    juce::String current (const char* property) const { return processor->apvts.state.getProperty (property).toString(); }

    // Returns the index in the table rows, where the reset row counts too: with that row at 0, the
    // first preset is row 1. The first match wins, and -1 means not listed, so callers assert the
    // result before they click.
    int rowOfPreset (const juce::String& name) const
    {
        const auto& rows = panel->getPresetRows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].kind == PresetTableRow::preset && rows[i].info.name == name)
                return (int) i;
        return -1;
    }

    // Calls the table model directly instead of simulating mouse events, so the panel's handler
    // has run by the time this returns and no message pumping is needed for it.
    void doubleClick (int row)
    {
        auto* table = panel->getPresetTable().getTable();
        table->getTableListBoxModel()->cellDoubleClicked (row, 1, presetPanelClick (*table));
    }

    // The uuid stands both in the file name and, in the tests that use this path, in the
    // preset_uuid attribute.
    juce::File userEq (const juce::String& name) const { return tree.preset ("TrueformEq/USER/POSTDSPEQ/" + name + " [id=" + uuidU + "].xml"); }

    std::vector<PresetPanel::LoadAlert> alerts;
    // Counts instead of setting a flag, so that a second close request for one load would show up
    // as 2.
    int closeRequests = 0;
};

TEST_F (PresetPanelLoading, LoadsGroupAndFullStatePresetsAndRecordsTheCategoryFirst)
{
    auto& p = makeLoadingPanel();
    // The gain lies in the EQ's own parameter tree, so this case covers a group preset that writes
    // somewhere other than the main state.
    const auto eqFile = writePresetFile (userEq ("Warm"), { { "name", "Warm" }, { "preset_uuid", uuidU }, { "parameterGroupId", "POSTDSPEQ" }, { "postdsp_gain_db", "-4.5" } });

    // Builds a whole-state preset by hand: a Parameters root with one PARAM child, whose value is
    // in real units, 2.0, and not normalised.
    juce::XmlElement full ("Parameters");
    full.setAttribute ("name", "Listen");
    auto* param = full.createNewChildElement ("PARAM");
    param->setAttribute ("id", "input");
    param->setAttribute ("value", "2.0");
    const auto fullFile = tree.preset ("Limiter/USER/FULL_STATE/Listen [id=" + uuidV + "].xml");
    // The file is written straight through JUCE here, which does not create missing folders, so
    // the folder has to come first.
    fullFile.getParentDirectory().createDirectory();
    ASSERT_TRUE (full.writeTo (fullFile));

    // One row per kind of preset. The tree says where the checked parameter lives, and expected is
    // in that parameter's real units.
    struct Case
    {
        juce::File file;
        const char* name;
        const char* category;
        const char* parameter;
        juce::AudioProcessorValueTreeState* tree;
        float expected;
    };
    // The first category is given in lower case on purpose: the load must record it as
    // "POSTDSPEQ", which the upper-cased comparison below checks.
    const Case cases[] = {
        { eqFile, "Warm", "postdspeq", "postdsp_gain_db", processor->eqTree.get(), -4.5f },
        { fullFile, "Listen", "FULL_STATE", "input", &processor->apvts, 2.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Set before the log starts, so this write is not in the log, and set to true so that the
        // false expected after the load has to come from the load itself.
        processor->apvts.state.setProperty ("currentPresetDirty", true, nullptr);
        StatePropertyLog log (processor->apvts.state);

        EXPECT_TRUE (p.loadPreset (userPresetInfo (c.file, c.name, c.category)));

        EXPECT_FLOAT_EQ (real (c.parameter, *c.tree), c.expected);
        EXPECT_EQ (current ("currentPresetName"), c.name);
        EXPECT_EQ (current ("currentPresetCategory"), juce::String (c.category).toUpperCase());
        EXPECT_EQ (current ("currentPresetFilePath"), c.file.getFullPathName());
        EXPECT_FALSE ((bool) processor->apvts.state.getProperty ("currentPresetDirty"));
        const auto changes = log.currentPresetChanges();
        // A property change is announced when the value really differs. Between the two cases both
        // name and category change, Warm to Listen and POSTDSPEQ to FULL_STATE, so the second load
        // logs both. The category has to come first, so that whoever reacts to the new name
        // already reads the matching category.
        EXPECT_LT (changes.indexOf ("currentPresetCategory"), changes.indexOf ("currentPresetName")) << changes.joinIntoString (",");
    }
    EXPECT_TRUE (alerts.empty());
}

TEST_F (PresetPanelLoading, LoadButtonClosesTheBrowserOnlyWithoutKeepOpen)
{
    writePresetFile (userEq ("Warm"), { { "name", "Warm" }, { "preset_uuid", uuidU }, { "postdsp_gain_db", "-3" } });
    auto& p = makeLoadingPanel();
    const auto row = rowOfPreset ("Warm");
    ASSERT_GE (row, 0);

    // The round that keeps the browser open runs first, since the other one closes it.
    for (const auto keepOpen : { true, false })
    {
        SCOPED_TRACE (keepOpen ? "keep open" : "close");
        // The OPEN button flips the setting, so it is clicked just when the setting differs from
        // what the round wants. The click is delivered through the message loop, hence the wait
        // after it.
        if (p.isKeepOpen() != keepOpen)
            p.getButton (PresetPanel::ActionButton::open).triggerClick();
        ASSERT_TRUE (pumpMessagesUntil ([&p, keepOpen]
                                        { return p.isKeepOpen() == keepOpen; }));
        p.showAnimated();
        clickCell (p.getPresetTable(), row);
        // Cleared after the setup steps, so that the count below belongs to the LOAD click alone.
        closeRequests = 0;

        p.getButton (PresetPanel::ActionButton::load).triggerClick();
        ASSERT_TRUE (pumpMessagesUntil ([this]
                                        { return current ("currentPresetName") == "Warm"; }));
        // The name is recorded before the close is known to have happened. A little more pumping
        // lets a close arrive, and in the keep-open round it gives an unwanted one the chance to
        // show.
        pumpMessagesFor (20);
        EXPECT_EQ (closeRequests, keepOpen ? 0 : 1);
        EXPECT_EQ (p.isOpen(), keepOpen);
        // Without this the next round's wait would be satisfied at once by the name left over from
        // this round, before its own load had run.
        processor->apvts.state.removeProperty ("currentPresetName", nullptr);
    }
}

TEST_F (PresetPanelLoading, AFailedLoadShowsTheAlertRecordsNothingAndKeepsTheBrowser)
{
    auto& p = makeLoadingPanel();
    // Well-formed and with a valid uuid, but without a single parameter attribute: the file can be
    // read, yet there is nothing in it to apply.
    const auto noParameters = writePresetFile (userEq ("Empty"), { { "name", "Empty" }, { "preset_uuid", uuidU } });
    const auto broken = tree.preset ("TrueformEq/USER/POSTDSPEQ/Broken.xml");
    broken.replaceWithText ("<>not a preset"); // no tag name: not XML
    const auto brokenFullState = tree.preset ("Limiter/USER/FULL_STATE/Hollow.xml");
    brokenFullState.getParentDirectory().createDirectory();
    // Cut off in the middle of an attribute, so the full-state path meets a file that starts
    // correctly and still does not parse.
    brokenFullState.replaceWithText ("<Parameters name=\"Hollow\"><PARAM id=");
    const auto colour = writePresetFile (tree.preset ("Color/USER/COLOR/Dusk.xml"), { { "name", "Dusk" }, { "preset_uuid", uuidU } });

    const std::tuple<juce::File, const char*, const char*> cases[] = {
        { noParameters, "Empty", "POSTDSPEQ" },
        { broken, "Broken", "POSTDSPEQ" },
        { brokenFullState, "Hollow", "FULL_STATE" },
        { colour, "Dusk", "COLOR" },
    };

    for (const auto& [file, name, category] : cases)
    {
        SCOPED_TRACE (name);
        alerts.clear();
        // A fresh log for each file, so one failure cannot hide behind the entries of another.
        StatePropertyLog log (processor->apvts.state);

        EXPECT_FALSE (p.loadPreset (userPresetInfo (file, name, category)));

        // Even a write that was undone later would be logged, so an empty list shows that the
        // tracking was not touched at any moment, which comparing the values before and after
        // could not.
        EXPECT_TRUE (log.currentPresetChanges().isEmpty()) << log.currentPresetChanges().joinIntoString (",");
        ASSERT_EQ (alerts.size(), 1u);
        EXPECT_EQ (alerts[0].title, "Preset Load Error");
        // Only the start is compared, because a reason may follow the name, depending on how the
        // file failed.
        EXPECT_TRUE (alerts[0].message.startsWith ("Failed to load preset: " + juce::String (name))) << alerts[0].message;
        EXPECT_EQ (alerts[0].buttonText, "OK");
    }

    // In another language the whole alert is in that language, the reason included.
    auto& locale = LocaleManager::getInstance();
    // The locale manager is one object for the whole process, so the language chosen here stays in
    // force until English is loaded again below.
    ASSERT_TRUE (locale.loadEmbeddedLanguage ("ru"));
    // Runs parallel to the cases above by index, so the two arrays must keep the same order. A
    // null key means that no reason is appended.
    const std::pair<juce::File, const char*> reasons[] = {
        { noParameters, nullptr }, // applies nothing, and says only that
        { broken, "presetpanel_load_error_unreadable" },
        { brokenFullState, "presetpanel_load_error_unreadable" },
        { colour, "presetpanel_load_error_color" },
    };
    for (size_t i = 0; i < std::size (cases); ++i)
    {
        const auto& [file, name, category] = cases[i];
        SCOPED_TRACE (name);
        alerts.clear();
        EXPECT_FALSE (p.loadPreset (userPresetInfo (file, name, category)));
        ASSERT_EQ (alerts.size(), 1u);
        // Rebuilds the message as the panel should: the translated sentence with the preset name
        // in place of {name}, then, if there is a reason, a blank line and its translation.
        // Comparing the whole text catches a reason left in English.
        auto expected = locale.translate ("presetpanel_load_error_failed").replace ("{name}", name);
        if (const auto* reason = reasons[i].second)
            expected << "\n\n" << locale.translate (reason);
        EXPECT_EQ (alerts[0].message, expected);
        EXPECT_EQ (alerts[0].title, locale.translate ("presetpanel_load_error_title"));
    }
    ASSERT_TRUE (locale.loadEmbeddedLanguage ("en"));

    // Through the LOAD button, a listed preset that fails leaves the browser open.
    const auto scans = p.getInstalledScanCount();
    p.refreshPresetList();
    ASSERT_TRUE (waitForScanAfter (scans));
    const auto row = rowOfPreset ("Empty");
    ASSERT_GE (row, 0);
    clickCell (p.getPresetTable(), row);
    alerts.clear();
    p.getButton (PresetPanel::ActionButton::load).triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([this]
                                    { return !alerts.empty(); }));
    EXPECT_TRUE (p.isOpen());
    EXPECT_EQ (closeRequests, 0);
}

TEST_F (PresetPanelLoading, AVanishedFileIsPassedOverByDoubleClickAndReportedByLoad)
{
    const auto file = writePresetFile (userEq ("Gone"), { { "name", "Gone" }, { "preset_uuid", uuidU }, { "postdsp_gain_db", "-2" } });
    auto& p = makeLoadingPanel();
    const auto row = rowOfPreset ("Gone");
    ASSERT_GE (row, 0);
    // Deleted after the row was found, so the panel still lists a preset whose file is gone.
    ASSERT_TRUE (file.deleteFile());
    // Set to another category first, because writing an equal value announces nothing. This way
    // the double-click's write of POSTDSPEQ is visible in the log.
    processor->apvts.state.setProperty ("selectedPresetCategory", "GRAPHS_FULL", nullptr);

    StatePropertyLog log (processor->apvts.state);
    doubleClick (row);
    pumpMessagesFor (20);

    // The complete list of writes: the double-click selects the row and its category, and no
    // currentPreset property follows.
    EXPECT_EQ (log.names, juce::StringArray ("selectedPresetCategory"));
    EXPECT_EQ (current ("selectedPresetCategory"), "POSTDSPEQ");
    EXPECT_EQ (p.getSelectedPresetRow(), row);
    EXPECT_TRUE (p.isOpen());
    EXPECT_TRUE (alerts.empty());

    // The row is still selected from the double-click, so LOAD works on the same vanished preset
    // and this time has to say so.
    p.getButton (PresetPanel::ActionButton::load).triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([this]
                                    { return !alerts.empty(); }));
    EXPECT_EQ (alerts[0].title, "Preset Load Error");
    EXPECT_EQ (alerts[0].message, "Preset file not found: Gone");
    EXPECT_TRUE (p.isOpen());
    EXPECT_EQ (closeRequests, 0);
}

TEST_F (PresetPanelLoading, DoubleClickLoadsAndCloses)
{
    writePresetFile (userEq ("Warm"), { { "name", "Warm" }, { "preset_uuid", uuidU }, { "postdsp_gain_db", "-4.5" } });
    auto& p = makeLoadingPanel();
    const auto row = rowOfPreset ("Warm");
    ASSERT_GE (row, 0);

    // No pumping follows: the load, the record and the close are all expected to be finished when
    // the double-click returns.
    doubleClick (row);

    EXPECT_FLOAT_EQ (real ("postdsp_gain_db", *processor->eqTree), -4.5f);
    EXPECT_EQ (current ("currentPresetName"), "Warm");
    EXPECT_EQ (current ("currentPresetCategory"), "POSTDSPEQ");
    EXPECT_EQ (closeRequests, 1);
    EXPECT_FALSE (p.isOpen());
}

TEST_F (PresetPanelLoading, FactoryResetAsksFirstAndCancelChangesNothing)
{
    auto& p = makeLoadingPanel();
    auto* input = processor->apvts.getParameter ("input");
    input->setValueNotifyingHost (input->convertTo0to1 (3.0f));
    const auto moved = input->getValue();
    // If the value happened to equal the default, a reset and no reset would look alike and the
    // checks below would prove nothing.
    ASSERT_NE (moved, input->getDefaultValue());
    processor->apvts.state.setProperty ("currentPresetName", "Warm", nullptr);
    processor->apvts.state.setProperty ("currentPresetCategory", "POSTDSPEQ", nullptr);
    // The path need not exist, since it serves here as tracking data that a cancel must keep and a
    // reset must remove.
    processor->apvts.state.setProperty ("currentPresetFilePath", "/somewhere/Warm.xml", nullptr);
    processor->apvts.state.setProperty ("currentPresetDirty", true, nullptr);
    ASSERT_EQ (p.getPresetRows().front().kind, PresetTableRow::factoryReset);

    doubleClick (0);
    auto* question = p.getConfirmDialog();
    ASSERT_NE (question, nullptr);
    EXPECT_EQ (question->title, "Restore Factory Defaults");
    EXPECT_EQ (question->confirmButton.getButtonText(), "Reset");
    question->cancelButton.triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&p]
                                    { return p.getConfirmDialog() == nullptr; }));
    // Time for a reset that was wrongly posted to arrive before the values are compared.
    pumpMessagesFor (20);
    EXPECT_EQ (input->getValue(), moved);
    EXPECT_EQ (current ("currentPresetName"), "Warm");
    EXPECT_TRUE (processor->apvts.state.hasProperty ("currentPresetFilePath"));
    EXPECT_TRUE (p.isOpen());

    // LOAD on the reset row asks the same question; Reset resets and clears the tracking.
    clickCell (p.getPresetTable(), 0);
    p.getButton (PresetPanel::ActionButton::load).triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&p]
                                    { return p.getConfirmDialog() != nullptr; }));
    p.getConfirmDialog()->confirmButton.triggerClick();
    // The count was not cleared after the cancel, so reaching exactly 1 also shows that cancelling
    // asked for no close.
    ASSERT_TRUE (pumpMessagesUntil ([this]
                                    { return closeRequests == 1; }));
    EXPECT_EQ (p.getConfirmDialog(), nullptr);
    EXPECT_EQ (input->getValue(), input->getDefaultValue());
    EXPECT_EQ (current ("currentPresetName"), "");
    EXPECT_EQ (current ("currentPresetCategory"), "");
    // The path is removed altogether, while the name and category are checked merely for reading
    // as empty.
    EXPECT_FALSE (processor->apvts.state.hasProperty ("currentPresetFilePath"));
    EXPECT_FALSE ((bool) processor->apvts.state.getProperty ("currentPresetDirty"));
}

TEST_F (PresetPanelLoading, AGraphLayoutPresetReplacesItsModesLayoutAndThePanelReloads)
{
    GraphLayout stored; // written as a full-mode layout: the category decides the mode
    stored.graphs.push_back ({});
    stored.graphs.back().kind = GraphKind::spectrum;
    juce::XmlElement root ("GRAPHS_PRESET");
    root.setAttribute ("name", "Wide");
    root.setAttribute ("category", "GRAPHS_SPLIT");
    root.setAttribute ("preset_uuid", uuidU);
    // The layout text is itself XML and becomes a child of the preset root. addChildElement takes
    // ownership, hence the release.
    root.addChildElement (juce::parseXML (writeGraphLayoutText (stored)).release());
    const auto file = tree.preset ("Graphs/USER/SPLIT/Wide [id=" + uuidU + "].xml");
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (root.writeTo (file));

    auto& p = makeLoadingPanel();
    GraphPanel split (processor->apvts, *processor, "graph_inspector_active", 1);
    split.setSize (400, 600);
    // Starts empty, so the single graph awaited at the end can have come from nowhere but the
    // preset.
    ASSERT_TRUE (split.getLayout().graphs.empty());
    const auto fullBefore = processor->apvts.state.getProperty ("graph_layout_full");

    ASSERT_TRUE (p.loadPreset (userPresetInfo (file, "Wide", "GRAPHS_SPLIT")));

    GraphLayout instance;
    // The stored layout is parsed back instead of compared as text, because its mode must have
    // changed from full to split on the way.
    ASSERT_TRUE (parseGraphLayoutText (loadInstanceGraphLayoutText (processor->apvts, GraphLayoutMode::split), instance));
    EXPECT_EQ (instance.mode, GraphLayoutMode::split);
    ASSERT_EQ (instance.graphs.size(), 1u);
    EXPECT_EQ (instance.graphs[0].kind, GraphKind::spectrum);
    EXPECT_EQ (processor->apvts.state.getProperty ("graph_layout_full"), fullBefore);

    // The load also writes the layout to the shared settings. Both copies are parsed and written
    // again before comparing, so differences in formatting do not count.
    GraphLayout shared;
    ASSERT_TRUE (parseGraphLayoutText (GraphLayoutSettings::open()->getValue ("graph_layout_split"), shared));
    EXPECT_EQ (writeGraphLayoutText (shared), writeGraphLayoutText (instance));

    // The graph panel is not told directly. It has to notice the new layout by itself, which
    // happens once messages are pumped.
    EXPECT_TRUE (pumpMessagesUntil ([&split]
                                    { return split.getLayout().graphs.size() == 1; }));
    EXPECT_EQ (current ("currentPresetCategory"), "GRAPHS_SPLIT");
    EXPECT_EQ (current ("currentPresetName"), "Wide");
}

} // namespace
