// Saving and re-saving presets from the preset browser, on a fresh data root with the real
// processor: the kinds a save request names, every refusal (exact notice, nothing written), the
// overwrite question, the limiter twin, full-state and group documents, graph layout presets and
// the re-save of each kind.

#include "presets/PresetPanel.h"

#include "PresetTestSupport.h"
#include "presets/CustomConfirmDialog.h"
#include "presets/CustomNoticeDialog.h"
#include "presets/CustomPresetDeleteDialog.h"
#include "presets/CustomPresetResaveDialog.h"
#include "presets/CustomPresetSaveDialog.h"
#include "presets/PresetFileSystem.h"
#include "presets/PresetFiles.h"
#include "presets/PresetSaving.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "support/MessagePump.h"
#include "ui/graphs/GraphLayoutPersistence.h"
#include "ui/graphs/GraphLayoutText.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/HorizontalButton.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// An upper limit for waiting, not a fixed delay: the waits that use it also pass a condition to
// end on.
constexpr int savingWaitMs = 60000;

using FileSnapshot = std::map<juce::String, juce::String>;

/** Every file below the folder with its content. */
FileSnapshot snapshotFilesBelow (const juce::File& folder)
{
    // Keyed by full path, so comparing two snapshots reveals added, deleted, renamed and changed
    // files whatever order the search returns them in. Empty folders do not appear, and neither
    // does a rewrite with identical content.
    FileSnapshot files;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, true, "*"))
        files[file.getFullPathName()] = file.loadFileAsString();
    return files;
}

// Keeps the order in which the attributes stand in the element, because the tests compare that
// order as well as the names.
juce::StringArray attributeNamesOf (const juce::XmlElement& element)
{
    juce::StringArray names;
    for (int i = 0; i < element.getNumAttributes(); ++i)
        names.add (element.getAttributeName (i));
    return names;
}

/** The one xml file in a folder (fails the test when there is not exactly one). */
juce::File onlyPresetIn (const juce::File& folder)
{
    // Looks at this folder only, not below it. A wrong count is recorded as a failure without
    // stopping the test, so the caller then gets an empty File or the first match.
    const auto files = folder.findChildFiles (juce::File::findFiles, false, "*.xml");
    EXPECT_EQ (files.size(), 1) << folder.getFullPathName();
    return files.isEmpty() ? juce::File() : files.getFirst();
}

// Gives each test its own data root, processor and opened browser panel. The helpers drive the
// panel through its public members and pump messages wherever the result arrives later.
struct PresetSavingFixture : ::testing::Test
{
    PresetSavingFixture()
    {
        // The tests compare notices and questions with exact English wording, so the language is
        // set before the panel is built.
        LocaleManager::getInstance().loadEmbeddedLanguage ("en");
        panel = std::make_unique<PresetPanel> (processor->apvts, *processor);
        parent.setSize (1000, 700);
        parent.addChildComponent (*panel);
        panel->closeImmediately();
        panel->showAnimated();
        // No test starts before the first scan has finished, so the list has been read once.
        // EXPECT is used because googletest's ASSERT macros cannot be used in a constructor.
        EXPECT_TRUE (pumpMessagesUntil ([this]
                                        { return panel->getInstalledScanCount() >= 1; }, savingWaitMs));
    }

    ~PresetSavingFixture() override
    {
        // The panel was built on references to the processor and its parameter tree, so it has to
        // go first. The pump then handles messages still queued while the temporary preset tree,
        // destroyed after this body, is in place.
        panel.reset();
        processor.reset();
        pumpMessagesFor (10);
    }

    // The placeholder turns a missing notice into a readable comparison failure instead of a null
    // dereference.
    juce::String noticeTitle() const { return panel->getNoticeDialog() != nullptr ? panel->getNoticeDialog()->title : juce::String ("<none>"); }
    juce::String noticeText() const { return panel->getNoticeDialog() != nullptr ? panel->getNoticeDialog()->message : juce::String ("<none>"); }

    /** Answers the overwrite question shown now and waits for the answer to run. */
    void answerOverwrite (bool confirm)
    {
        // A failed ASSERT in a helper returns from the helper only, so the calling test carries on
        // with its next line.
        ASSERT_NE (panel->getConfirmDialog(), nullptr);
        auto* dialog = panel->getConfirmDialog();
        dialog->onResult (confirm);
        // The old pointer is only compared here, never dereferenced, because the answer may
        // already have destroyed the dialog. The wait ends when the panel holds no question or a
        // different one.
        ASSERT_TRUE (pumpMessagesUntil ([this, dialog]
                                        { return panel->getConfirmDialog() != dialog; }, savingWaitMs));
    }

    /** Waits for the list that follows a save and returns the entry of that name and category. */
    PresetPanel::PresetInfo listed (const juce::String& name, const juce::String& category)
    {
        // Searches the list afresh on each poll, because a pointer into it is good only until a
        // scan replaces the entries. For the same reason the helper returns a copy.
        const auto find = [&]() -> const PresetPanel::PresetInfo*
        {
            for (const auto& entry : panel->getPresetList())
                if (entry.name == name && entry.category == category)
                    return &entry;
            return nullptr;
        };
        EXPECT_TRUE (pumpMessagesUntil ([&]
                                        { return find() != nullptr; }, savingWaitMs))
            << name << " is listed under " << category;
        const auto* entry = find();
        // After a timeout the caller gets a default entry with an empty name. A test that cannot
        // go on without the entry has to check for that itself.
        return entry != nullptr ? *entry : PresetPanel::PresetInfo();
    }

    /** A preset info as the browser lists the file, read from it at once (no rescan awaited). */
    static PresetPanel::PresetInfo infoFor (const juce::File& file, const juce::String& category)
    {
        // The category serves as both id and label, and the entry is marked as a user preset. The
        // factory refusal case flips that flag on its copy.
        PresetPanel::PresetInfo info;
        info.name = attributeOf (file, "name");
        info.description = attributeOf (file, "description");
        info.categoryLabel = category;
        info.filePath = file.getFullPathName();
        info.uuid = attributeOf (file, "preset_uuid");
        info.isFactory = false;
        info.category = category;
        return info;
    }

    /** Shows the listed preset's category in the browser and selects its row. A rescan that a
        save started may still be landing, so the rows are rebuilt until the file is among them. */
    void selectListedRow (const PresetPanel::PresetInfo& info, const juce::String& master)
    {
        // The order matters: the categories are set first, then the sub-category rows are rebuilt,
        // then the preset rows that are searched. The selection is cleared before the search, so
        // an index left from an earlier selection cannot pass for a match.
        const auto selectIt = [&]
        {
            panel->selectedMasterCategory = master;
            panel->selectedSubcategory = info.category;
            panel->rebuildSubcategoryRows();
            panel->rebuildPresetRows();
            panel->selectedPresetRow = -1;
            // The table also holds rows that are not presets, so the kind is checked before the
            // path is compared. The index stored is the position among all rows.
            const auto& rows = panel->getPresetRows();
            for (size_t i = 0; i < rows.size(); ++i)
                if (rows[i].kind == PresetTableRow::preset && rows[i].info.filePath == info.filePath)
                    panel->selectedPresetRow = (int) i;
            return panel->selectedPresetRow >= 0;
        };
        ASSERT_TRUE (pumpMessagesUntil (selectIt, savingWaitMs)) << info.filePath << " is never listed";
    }

    /** Selects the listed preset's row, presses RESAVE and confirms the question. */
    void resaveThroughTheButton (const PresetPanel::PresetInfo& info, const juce::String& master, const juce::String& expectedQuestion)
    {
        // The RESAVE button acts on the selected row, so the row has to be selected before the
        // button is pressed.
        selectListedRow (info, master);
        panel->buttonClicked (&panel->getButton (PresetPanel::ActionButton::resave));
        ASSERT_TRUE (pumpMessagesUntil ([this]
                                        { return panel->getResaveDialog() != nullptr; }, savingWaitMs));
        EXPECT_EQ (panel->getResaveDialog()->messageText(), expectedQuestion);
        panel->getResaveDialog()->onConfirm();
        // Callers read the notice and the file as soon as this returns, so it waits until the
        // question has closed.
        ASSERT_TRUE (pumpMessagesUntil ([this]
                                        { return panel->getResaveDialog() == nullptr; }, savingWaitMs));
    }

    /** Whether the presets table shows the file. */
    bool rowsHold (const juce::String& filePath) const
    {
        // Looks at the rows as they were last built. After changing a filter or the search text,
        // call rebuildPresetRows first.
        for (const auto& row : panel->getPresetRows())
            if (row.kind == PresetTableRow::preset && row.info.filePath == filePath)
                return true;
        return false;
    }

    /** Whether a table's rows hold a category row of that id. */
    static bool hasCategoryRow (const std::vector<PresetTableRow>& rows, const juce::String& id)
    {
        for (const auto& row : rows)
            if (row.kind != PresetTableRow::preset && row.text == id)
                return true;
        return false;
    }

    // Declared first, so the temporary data root is in place before the processor and panel are
    // constructed and is removed after both are gone.
    ScopedPresetTree tree;
    std::unique_ptr<OVELLimiterAudioProcessor> processor = std::make_unique<OVELLimiterAudioProcessor>();
    // Declared before the panel, so that the parent outlives its child.
    juce::Component parent;
    std::unique_ptr<PresetPanel> panel;
};

// Pure name rules that need neither a panel nor files, hence no fixture.
TEST (PresetSavingRules, KindsGroupKeysAndTwins)
{
    struct Case
    {
        const char* typeId;
        bool limiterOne;
        const char* kind;
    };
    // The limiter passes get a column suffix and the other types ignore the flag: "simple" with
    // false gives SIMPLE_L2, while "global_column" with true stays GLOBAL_COLUMN. Input in lower
    // case comes out in upper case, and the DRIVE_REDUCTION_EDITOR id loses its ending.
    for (const auto& c : { Case{ "simple", false, "SIMPLE_L2" }, Case{ "SIMPLE", true, "SIMPLE_L1" }, Case{ "OVEL_PASS1", false, "OVEL_PASS1_L2" },
                           Case{ "enhanced", true, "ENHANCED_L1" }, Case{ "DRIVE_REDUCTION_EDITOR", true, "DRIVE_REDUCTION" },
                           Case{ "global_column", true, "GLOBAL_COLUMN" }, Case{ "postdspeq", true, "POSTDSPEQ" }, Case{ "MBE_LOW", false, "MBE_LOW" },
                           Case{ "FULL_STATE", false, "FULL_STATE" } })
        EXPECT_EQ (presetSaveKind (c.typeId, c.limiterOne), c.kind) << c.typeId;

    // Case depends on the kind of group: limiter pass keys are lower case and the others upper
    // case, so "Enhanced_L2" becomes enhanced_l2 and "mbe_low" becomes MBE_LOW. Comparing a key
    // with a category id therefore has to allow for case.
    for (const auto& [category, key] : { std::pair{ "SIMPLE_L1", "simple_l1" }, { "ovel_pass1_l2", "ovel_pass1_l2" }, { "Enhanced_L2", "enhanced_l2" },
                                         { "POSTDSPEQ", "POSTDSPEQ" }, { "mbe_low", "MBE_LOW" }, { "global_column", "GLOBAL_COLUMN" } })
        EXPECT_EQ (groupKeyForCategory (category), key) << category;

    // The twin is the same type in the other column, returned in upper case whatever the input:
    // simple_l1 gives SIMPLE_L2. A name without a column suffix has no twin and gives an empty
    // string, even SIMPLE itself.
    for (const auto& [key, twin] : { std::pair{ "simple_l1", "SIMPLE_L2" }, { "SIMPLE_L2", "SIMPLE_L1" }, { "standard_l2", "STANDARD_L1" },
                                     { "GLOBAL_COLUMN", "" }, { "POSTDSPEQ", "" }, { "SIMPLE", "" } })
        EXPECT_EQ (limiterTwinGroupKey (key), twin) << key;
}

// Runs one table of refused actions against a single panel. Each case is judged by its notice, by
// the absence of an overwrite question and by an unchanged snapshot of the data root.
TEST_F (PresetSavingFixture, EveryRefusalShowsItsNoticeAndWritesNothing)
{
    // An older "Taken" EQ preset under a file name of its own: a count-0 save must not even
    // rename it to the canonical name.
    writePresetFile (tree.preset ("TrueformEq/USER/POSTDSPEQ/old taken.xml"), { { "name", "Taken" }, { "preset_uuid", uuidU }, { "version", "4" } });

    // Replaces the file writer in the cases that ask for failing writes. It reports failure
    // without touching the disk, so the error path runs on a healthy folder.
    const auto failWrites = [] (const juce::XmlElement&, const juce::File&)
    { return false; };

    struct Case
    {
        const char* what;
        std::function<void (PresetPanel&)> save;
        const char* title;
        juce::String text;
        bool failingWrites = false;
    };
    std::vector<Case> cases{
        { "empty name", [] (PresetPanel& p)
          { p.performSavePreset ({}, "FULL_STATE", {}, true); }, "Save Error", "Preset name cannot be empty" },
        { "EQ group without EQ tree", [] (PresetPanel& p)
          {
              // Leaves the panel without an EQ tree for this case. The end of the loop body puts
              // the real one back.
              p.setEqParameterTree (nullptr);
              p.performSavePreset ("Room", "POSTDSPEQ", {}, true);
          },
          "Save Error", "Post-DSP EQ preset system is unavailable" },
        { "no parameter of the group in the tree", [this] (PresetPanel& p)
          {
              // The main tree is passed in place of the EQ tree. It has none of this group's
              // parameters, so the save finds nothing to write, and the existing "Taken" file must
              // keep its name.
              p.setEqParameterTree (&processor->apvts);
              p.performParameterGroupSave ("Taken", "POSTDSPEQ", {});
          },
          "Save Error", "No valid parameters found to save for group: POSTDSPEQ" },
        { "failed group write and no twin", [] (PresetPanel& p)
          { p.performSavePreset ("Limit", "SIMPLE", {}, false); }, "Save Error", "Failed to write preset file. Limit", true },
        { "failed full-state write", [] (PresetPanel& p)
          { p.performSavePreset ("All", "FULL_STATE", {}, false); }, "Save Error", "Failed to write preset file.", true },
        { "factory re-save", [this] (PresetPanel& p)
          {
              // infoFor marks entries as user presets, so the flag has to be set here to reach the
              // factory refusal.
              auto info = infoFor (tree.preset ("TrueformEq/USER/POSTDSPEQ/old taken.xml"), "POSTDSPEQ");
              info.isFactory = true;
              p.performResave (info);
          },
          "Resave Not Allowed", "Factory presets cannot be resaved." },
        { "failed group re-save", [this] (PresetPanel& p)
          { p.performResave (infoFor (tree.preset ("TrueformEq/USER/POSTDSPEQ/old taken.xml"), "POSTDSPEQ")); },
          "Resave Error", "Failed to write preset file.", true },
    };
    // Adds one case for each of the nine characters. The space only separates them and is not
    // tested itself. No quote characters are given, so the double quote is split off as an
    // ordinary token.
    for (const auto c : juce::StringArray::fromTokens ("/ < > : \" | ? * \\", " ", {}))
        cases.push_back ({ "invalid character", [c] (PresetPanel& p)
                           { p.performSavePreset ("My" + c + "Preset", "SIMPLE", {}, true); }, "Save Error", "Preset name contains invalid characters" });

    const auto graphsFolder = tree.preset ("Graphs/USER/FULL");
    // The file name ends in an id made during the save, so the expected text stops at "[id=" and
    // is compared as a prefix.
    cases.push_back ({ "failed graph layout write", [] (PresetPanel& p)
                       { p.performSavePreset ("Board", "GRAPHS_FULL", {}, true); },
                       "Save Error", "Failed to write graph layout preset file.\n\nFile: " + graphsFolder.getChildFile ("Board [id=").getFullPathName(), true });

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Taken afresh for each case, so a stray file is blamed on the case that wrote it.
        const auto before = snapshotFilesBelow (tree.dataRoot());
        {
            // Held by pointer so that the override is installed only when the case wants it. The
            // inner scope removes it again before the checks and the next case.
            std::unique_ptr<PresetFileSystem::ScopedOverride> failing;
            if (c.failingWrites)
                failing = std::make_unique<PresetFileSystem::ScopedOverride> (failWrites, nullptr);
            c.save (*panel);
        }
        EXPECT_EQ (noticeTitle(), c.title);
        if (c.text.startsWith ("Failed to write graph"))
        {
            EXPECT_TRUE (noticeText().startsWith (c.text)) << noticeText();
            // The folder itself exists even though the write failed. The snapshot check still
            // holds, since it compares files and not folders.
            EXPECT_TRUE (noticeText().endsWith ("\nDir exists: Yes\nDir writable: Yes")) << noticeText();
        }
        else
        {
            EXPECT_EQ (noticeText(), c.text);
        }
        EXPECT_EQ (panel->getConfirmDialog(), nullptr);
        EXPECT_TRUE (snapshotFilesBelow (tree.dataRoot()) == before) << "no file was written, moved or deleted";
        // The panel is shared by the whole table, so the tree that some cases replace has to be
        // restored before the next one.
        panel->setEqParameterTree (processor->eqTree.get());
    }
}

// Follows one graph layout through the real save dialog, a confirmed overwrite and a re-save. Its
// file and uuid must stay the same while the version goes from 1 to 2 to 3.
TEST_F (PresetSavingFixture, GraphLayoutPresetThroughTheSaveDialogIsListedOverwrittenAndResaved)
{
    panel->buttonClicked (&panel->getButton (PresetPanel::ActionButton::save));
    ASSERT_TRUE (pumpMessagesUntil ([this]
                                    { return panel->getSaveDialog() != nullptr; }, savingWaitMs));
    auto* dialog = panel->getSaveDialog();
    EXPECT_EQ (dialog->nameEditor.getText(), "My Preset");
    dialog->nameEditor.setText ("  Wide Board ");
    dialog->selectPresetTypeById ("GRAPHS_FULL");
    dialog->onSave();
    // Both conditions are needed: the dialog has to be gone and the notice present before the
    // notice can be read.
    ASSERT_TRUE (pumpMessagesUntil ([this]
                                    { return panel->getSaveDialog() == nullptr && panel->getNoticeDialog() != nullptr; }, savingWaitMs));
    EXPECT_EQ (noticeTitle(), "Preset Saved");
    EXPECT_EQ (noticeText(), "Graph layout preset 'Wide Board' saved successfully");

    const auto file = onlyPresetIn (tree.preset ("Graphs/USER/FULL"));
    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "GRAPHS_PRESET");
    // The order is part of the check, not just the set of names.
    EXPECT_EQ (attributeNamesOf (*xml).joinIntoString (","), "name,description,category,parameterGroupId,panel,isFactory,version,client_updated_at,preset_uuid");
    EXPECT_EQ (xml->getStringAttribute ("description"), "User graph layout preset");
    EXPECT_EQ (xml->getStringAttribute ("panel"), "full");
    EXPECT_EQ (xml->getStringAttribute ("version"), "1");
    EXPECT_TRUE (isPresetTimestamp (xml->getStringAttribute ("client_updated_at")));
    const auto uuid = xml->getStringAttribute ("preset_uuid");
    // The name was typed with outer spaces. The file name shows it trimmed, followed by the same
    // uuid that is stored inside.
    EXPECT_EQ (file.getFileName(), "Wide Board [id=" + uuid + "].xml");
    ASSERT_EQ (xml->getNumChildElements(), 1);
    const auto* layout = xml->getFirstChildElement();
    EXPECT_EQ (layout->getTagName(), "GraphLayout");
    EXPECT_EQ (layout->getStringAttribute ("pinned"), "0") << "a never-arranged mode saves an empty layout";
    EXPECT_EQ (layout->getStringAttribute ("macro"), "hero-column-bands");
    EXPECT_EQ (layout->getNumChildElements(), 0);

    // Taken at version 1 and used again for the re-save below. It stays valid because the
    // overwrite keeps the file path.
    const auto info = listed ("Wide Board", "GRAPHS_FULL");

    // The same name in the other mode is a new preset, not an overwrite.
    panel->performSavePreset ("Wide Board", "GRAPHS_SPLIT", "Side", true);
    EXPECT_EQ (panel->getConfirmDialog(), nullptr);
    // Each mode has its own folder, which is why the same name does not collide here.
    EXPECT_EQ (attributeOf (onlyPresetIn (tree.preset ("Graphs/USER/SPLIT")), "panel"), "split");

    // The same name in the same mode asks first; confirming keeps the uuid and goes to version 2.
    panel->performSavePreset ("Wide Board", "GRAPHS_FULL", {}, true);
    ASSERT_NE (panel->getConfirmDialog(), nullptr);
    EXPECT_EQ (panel->getConfirmDialog()->message, "A graph layout preset named 'Wide Board' already exists. Overwrite it?");
    answerOverwrite (true);
    // Exactly one file with the old path shows that the overwrite left no second copy behind.
    EXPECT_EQ (onlyPresetIn (tree.preset ("Graphs/USER/FULL")), file);
    EXPECT_EQ (attributeOf (file, "version"), "2");
    EXPECT_EQ (attributeOf (file, "preset_uuid"), uuid);

    resaveThroughTheButton (info, "GRAPHS", "Resave [GRAPHS_FULL] + [Wide Board]?\nThis will overwrite the existing file.");
    EXPECT_EQ (noticeText(), "Graph layout preset 'Wide Board' saved successfully");
    EXPECT_EQ (onlyPresetIn (tree.preset ("Graphs/USER/FULL")), file);
    EXPECT_EQ (attributeOf (file, "version"), "3");
    EXPECT_EQ (attributeOf (file, "preset_uuid"), uuid);
}

TEST_F (PresetSavingFixture, EqPresetIsSavedFromTheEqTreeOverwrittenOnlyWhenConfirmedAndResaved)
{
    // Uses the group's first parameter, looked up in the EQ tree and not in the main one, so the
    // saved value can be traced to its source.
    auto* eqParameter = processor->eqTree->getParameter (findPresetGroup ("POSTDSPEQ").parameterIds[0]);
    ASSERT_NE (eqParameter, nullptr);
    eqParameter->setValueNotifyingHost (0.75f);

    panel->performSavePreset ("Room", "POSTDSPEQ", "Desk", true);
    // The file is read straight after the call, with no message pump between, because a new preset
    // is written before performSavePreset returns.
    const auto file = onlyPresetIn (tree.preset ("TrueformEq/USER/POSTDSPEQ"));
    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    const auto names = attributeNamesOf (*xml);
    // Only the fixed leading attributes are compared, since the parameters that follow depend on
    // the group. The trailing comma shows that at least one more attribute comes after lookupId.
    EXPECT_EQ (names.joinIntoString (",").upToFirstOccurrenceOf (",lookupId,", true, false),
               "name,description,category,parameterGroupId,isFactory,version,client_updated_at,preset_uuid,lookupId,");
    EXPECT_EQ (xml->getStringAttribute ("category"), "POSTDSPEQ");
    EXPECT_EQ (xml->getStringAttribute ("lookupId"), "POSTDSPEQ");
    EXPECT_EQ (xml->getStringAttribute ("description"), "Desk");
    // Nine attributes are fixed, from name to lookupId. What remains is one attribute per
    // parameter and has to match the count in the notice.
    const auto count = names.size() - 9;
    EXPECT_GT (count, 0);
    EXPECT_EQ (noticeText(), "Preset 'Room' saved successfully\n(" + juce::String (count) + " parameters)");
    // The expected text is produced by the same helper that formats parameter values, so the
    // comparison does not depend on how a float is rounded or printed.
    juce::XmlElement expected ("X");
    writeParameterValueAttribute (eqParameter, "v", &expected);
    EXPECT_EQ (xml->getStringAttribute (eqParameter->getParameterID()), expected.getStringAttribute ("v")) << "values come from the EQ tree";
    const auto uuid = xml->getStringAttribute ("preset_uuid");

    const auto info = listed ("Room", "POSTDSPEQ");

    const auto before = snapshotFilesBelow (tree.dataRoot());
    panel->performSavePreset ("Room", "POSTDSPEQ", {}, true);
    ASSERT_NE (panel->getConfirmDialog(), nullptr);
    EXPECT_EQ (panel->getConfirmDialog()->title, "Overwrite Preset");
    EXPECT_EQ (panel->getConfirmDialog()->message, "A preset named 'Room' already exists. Overwrite it?");
    // The answer is no. The question must have held back the write, so the whole data root still
    // equals the snapshot.
    answerOverwrite (false);
    EXPECT_TRUE (snapshotFilesBelow (tree.dataRoot()) == before) << "cancel writes nothing";

    panel->performSavePreset ("Room", "POSTDSPEQ", {}, true);
    answerOverwrite (true);
    // The refused attempt did not use up a version number: 1 goes to 2, not 3.
    EXPECT_EQ (attributeOf (file, "version"), "2");
    EXPECT_EQ (attributeOf (file, "preset_uuid"), uuid);
    // An empty description is replaced by the default text. The overwrite does not keep "Desk"
    // from the first save.
    EXPECT_EQ (attributeOf (file, "description"), "User POSTDSPEQ preset");

    resaveThroughTheButton (info, "POSTDSPEQ", "Resave [POSTDSPEQ] + [Room]?\nThis will overwrite the existing file.");
    EXPECT_EQ (noticeTitle(), "Preset Resaved");
    EXPECT_EQ (noticeText(), "'Room' saved locally");
    EXPECT_EQ (onlyPresetIn (tree.preset ("TrueformEq/USER/POSTDSPEQ")), file);
    EXPECT_EQ (attributeOf (file, "version"), "3");
    EXPECT_EQ (attributeOf (file, "preset_uuid"), uuid);
    EXPECT_EQ (attributeOf (file, "lookupId"), "POSTDSPEQ");
}

// A limiter preset is mirrored into the other column. The test follows the pair through a save, a
// refused and a confirmed overwrite, and a re-save started from the mirrored side.
TEST_F (PresetSavingFixture, LimiterPassSavesItsTwinOnlyAfterItsOwnWrite)
{
    const auto l1 = tree.preset ("Limiter/USER/SIMPLE_L1");
    const auto l2 = tree.preset ("Limiter/USER/SIMPLE_L2");

    // The last argument selects column 2, so SIMPLE is saved as SIMPLE_L2 and its twin lands in
    // the SIMPLE_L1 folder.
    panel->performSavePreset ("Punch", "SIMPLE", {}, false);
    const auto file = onlyPresetIn (l2);
    EXPECT_EQ (noticeTitle(), "Preset Saved");
    EXPECT_EQ (attributeOf (file, "category"), "SIMPLE_L2");
    EXPECT_EQ (attributeOf (file, "lookupId"), "SIMPLE_L2");
    EXPECT_EQ (attributeOf (file, "description"), "User SIMPLE_L2 preset");
    EXPECT_EQ (attributeOf (file, "enabledSimpleLimiter2Slot1"), "1") << "a second-pass preset switches its pass on";
    const auto twin = onlyPresetIn (l1);
    EXPECT_EQ (attributeOf (twin, "name"), "Punch");
    // The mark names the side the copy came from. It is present on the mirrored file only.
    EXPECT_EQ (attributeOf (twin, "syncedFrom"), "SIMPLE_L2");
    const auto uuid = attributeOf (file, "preset_uuid");

    // Covers both limiter folders, so the comparison after the refusal also catches a twin written
    // too early.
    const auto before = snapshotFilesBelow (tree.dataRoot());
    panel->performSavePreset ("Punch", "SIMPLE", {}, false);
    answerOverwrite (false);
    EXPECT_TRUE (snapshotFilesBelow (tree.dataRoot()) == before) << "cancel leaves the preset and its twin untouched";

    panel->performSavePreset ("Punch", "SIMPLE", {}, false);
    answerOverwrite (true);
    EXPECT_EQ (attributeOf (file, "version"), "2");
    EXPECT_EQ (attributeOf (file, "preset_uuid"), uuid);
    // The twin is updated in place along with its source, so their versions move together.
    EXPECT_EQ (attributeOf (twin, "version"), "2");

    // Re-saving the first-pass twin rewrites it in place and mirrors it back into the second pass.
    panel->performResave (infoFor (twin, "SIMPLE_L1"));
    EXPECT_EQ (noticeText(), "'Punch' saved locally");
    EXPECT_EQ (onlyPresetIn (l1), twin);
    EXPECT_EQ (attributeOf (twin, "version"), "3");
    EXPECT_EQ (attributeOf (twin, "lookupId"), "SIMPLE_L1");
    // The roles swap on this re-save: the twin becomes the source and loses its mark, while the
    // second-pass file now gets one that names SIMPLE_L1.
    EXPECT_FALSE (attributeOf (twin, "syncedFrom").isNotEmpty());
    EXPECT_EQ (attributeOf (file, "version"), "3");
    EXPECT_EQ (attributeOf (file, "syncedFrom"), "SIMPLE_L1");
}

// Takes each type through its whole life in the browser: save, list, filter, search, load, re-save
// and delete. The table is first checked against the dialog's own entries, so a type added there
// fails the test until it has a row here.
TEST_F (PresetSavingFixture, EveryTypeTheSaveDialogOffersIsFoundLoadedResavedAndDeletedInTheBrowser)
{
    // Where the browser files each type the dialog offers: master category, then sub-category
    // (the limiter types by column: true is limiter column 1).
    struct Expected
    {
        const char* typeId;
        bool limiterOne;
        const char* master;
        const char* sub;
    };
    // Types with a limiter column need two rows, one per column. The others have a single row with
    // true, because the coverage check below counts them under column 1 only.
    const Expected table[] = {
        { "FULL_STATE", true, "LIMITER", "FULL_STATE" },
        { "OVEL_PASS1", true, "LIMITER", "OVEL_PASS1_L1" },
        { "OVEL_PASS1", false, "LIMITER", "OVEL_PASS1_L2" },
        { "SIMPLE", true, "LIMITER", "SIMPLE_L1" },
        { "SIMPLE", false, "LIMITER", "SIMPLE_L2" },
        { "STANDARD", true, "LIMITER", "STANDARD_L1" },
        { "STANDARD", false, "LIMITER", "STANDARD_L2" },
        { "ENHANCED", true, "LIMITER", "ENHANCED_L1" },
        { "ENHANCED", false, "LIMITER", "ENHANCED_L2" },
        { "GLOBAL_COLUMN", true, "LIMITER", "GLOBAL_COLUMN" },
        { "MULTIBAND_COLUMN", true, "LIMITER", "MULTIBAND_COLUMN" },
        { "SOFT_LEGACY", true, "LIMITER", "SOFT_LEGACY" },
        { "SOFT_MVP2", true, "LIMITER", "SOFT_MVP2" },
        { "SAFETY_COLUMN", true, "LIMITER", "SAFETY_COLUMN" },
        { "METER_CONTAINER", true, "LIMITER", "METER_CONTAINER" },
        { "DRIVE_REDUCTION", true, "LIMITER", "DRIVE_REDUCTION" },
        { "ADAPT_IN", true, "LIMITER", "ADAPT_IN" },
        { "GRAPHS_FULL", true, "GRAPHS", "GRAPHS_FULL" },
        { "GRAPHS_SPLIT", true, "GRAPHS", "GRAPHS_SPLIT" },
    };

    // The table covers exactly what the dialog offers (each column of a limiter type).
    juce::StringArray offered, covered;
    const CustomPresetSaveDialog dialog ("Save Preset");
    // Skips the header entries and builds one key per saveable combination: SIMPLE gives
    // "SIMPLE/1" and "SIMPLE/2", while a type without a column gives only its "/1" key.
    for (int i = 0; i < dialog.typeDropdown.getNumItems(); ++i)
        if (const auto text = dialog.typeDropdown.getItemText (i); !text.startsWith ("---"))
            for (const auto one : { true, false })
                if (one || CustomPresetSaveDialog::typeHasLimiterColumn (text))
                    offered.add (CustomPresetSaveDialog::presetTypeIdForLabel (text) + (one ? "/1" : "/2"));
    for (const auto& row : table)
        covered.add (juce::String (row.typeId) + (row.limiterOne ? "/1" : "/2"));
    // The drop-down and the table are in different orders, so both lists are sorted before being
    // compared.
    offered.sort (false);
    covered.sort (false);
    // Stops here on a mismatch, since the loop below would otherwise leave out an offered type.
    ASSERT_EQ (offered, covered);

    juce::StringArray alerts;
    // Collects load alerts instead of showing them. The list is not cleared between rows, so one
    // alert also fails the load check of the rows after it.
    panel->showLoadAlert = [&alerts] (const PresetPanel::LoadAlert& alert)
    { alerts.add (alert.message); };
    // The handler is called directly and not through a real click, so the toggle state has to be
    // set by hand first.
    panel->getButton (PresetPanel::ActionButton::open).setToggleState (true, juce::dontSendNotification);
    panel->buttonClicked (&panel->getButton (PresetPanel::ActionButton::open)); // keep the browser open after loads
    ASSERT_TRUE (panel->isKeepOpen());

    for (const auto& row : table)
    {
        SCOPED_TRACE (juce::String (row.typeId) + (row.limiterOne ? " column 1" : " column 2"));
        const auto name = "Saved " + juce::String (row.sub);
        panel->performSavePreset (name, row.typeId, {}, row.limiterOne);
        EXPECT_EQ (noticeTitle(), "Preset Saved") << noticeText();

        // Listed under its category, among the user presets, and found by searching its name.
        const auto info = listed (name, row.sub);
        // listed returns an empty entry after a timeout, and the remaining steps need a real file
        // path.
        ASSERT_EQ (info.name, name);
        EXPECT_FALSE (info.isFactory);
        ASSERT_TRUE (hasCategoryRow (panel->getMasterRows(), row.master));
        selectListedRow (info, row.master);
        ASSERT_TRUE (hasCategoryRow (panel->getSubcategoryRows(), row.sub));
        // The filter buttons keep their setting, so each check switches to its own filter and
        // rebuilds the rows. ALL is set again before the search.
        panel->buttonClicked (&panel->getButton (PresetPanel::ActionButton::user));
        panel->rebuildPresetRows();
        EXPECT_TRUE (rowsHold (info.filePath)) << "under USER";
        panel->buttonClicked (&panel->getButton (PresetPanel::ActionButton::factory));
        panel->rebuildPresetRows();
        EXPECT_FALSE (rowsHold (info.filePath)) << "not under FACTORY";
        panel->buttonClicked (&panel->getButton (PresetPanel::ActionButton::all));
        // Lower case with the first two letters cut off: "Saved SIMPLE_L1" is searched as "ved
        // simple_l1". A hit shows that the search ignores case and matches inside a name.
        panel->searchText = name.toLowerCase().substring (2);
        panel->rebuildPresetRows();
        EXPECT_TRUE (rowsHold (info.filePath)) << "found by search";
        // Cleared so that the next selections are not filtered by this name.
        panel->searchText = {};

        // Loaded from its row.
        selectListedRow (info, row.master);
        panel->buttonClicked (&panel->getButton (PresetPanel::ActionButton::load));
        EXPECT_TRUE (alerts.isEmpty()) << alerts.joinIntoString ("\n");
        EXPECT_EQ (processor->apvts.state.getProperty ("currentPresetName").toString(), name);
        EXPECT_EQ (processor->apvts.state.getProperty ("currentPresetCategory").toString(), row.sub);

        // Re-saved in place: the same file, one version on.
        const juce::File file (info.filePath);
        resaveThroughTheButton (info, row.master, "Resave [" + info.categoryLabel + "] + [" + name + "]?\nThis will overwrite the existing file.");
        // The table mixes graph layouts with parameter presets, and their re-saves do not share
        // one notice, so either title is accepted.
        EXPECT_TRUE (noticeTitle() == "Preset Resaved" || noticeTitle() == "Preset Saved") << noticeText();
        EXPECT_EQ (attributeOf (file, "version"), "2");

        // Deleted from its row, and gone from the list once the browser has read the folders again.
        selectListedRow (info, row.master);
        panel->getButton (PresetPanel::ActionButton::remove).triggerClick();
        ASSERT_TRUE (pumpMessagesUntil ([this]
                                        { return panel->getDeleteDialog() != nullptr; }, savingWaitMs));
        // Read before the deletion is confirmed, so a higher count afterwards means a scan that
        // finished later.
        const auto scans = panel->getInstalledScanCount();
        panel->getDeleteDialog()->deleteButton.triggerClick();
        ASSERT_TRUE (pumpMessagesUntil ([this]
                                        { return panel->getDeleteDialog() == nullptr; }, savingWaitMs));
        EXPECT_FALSE (file.exists());
        // The file vanishes first and the list follows with the next scan. Without this wait the
        // loop below could still see the old entry.
        ASSERT_TRUE (pumpMessagesUntil ([this, scans]
                                        { return panel->getInstalledScanCount() > scans; }, savingWaitMs));
        for (const auto& entry : panel->getPresetList())
            EXPECT_NE (entry.name, name) << entry.filePath;
    }
}

// Two kinds share this folder but not their format: FULL_STATE stores its parameters as child
// elements, EQ_FULL stores them as attributes like a group preset.
TEST_F (PresetSavingFixture, FullStateAndEqFullGoToTheFullStateFolder)
{
    const auto folder = tree.preset ("Limiter/USER/FULL_STATE");
    panel->performSavePreset ("Everything", "FULL_STATE", {}, true);
    const auto file = onlyPresetIn (folder);
    // Each parameter is one child element here, so the number of children has to match the count
    // in the notice.
    const auto count = juce::parseXML (file)->getNumChildElements();
    EXPECT_GT (count, 0);
    EXPECT_EQ (noticeText(), "Full state preset 'Everything' saved successfully\n(" + juce::String (count) + " parameters)");
    const auto uuid = attributeOf (file, "preset_uuid");

    // Two rounds show that the version rises by one each time and that the notice gives the number
    // just written.
    for (const auto version : { 2, 3 })
    {
        panel->performResave (infoFor (file, "FULL_STATE"));
        EXPECT_EQ (noticeTitle(), "Preset Resaved");
        EXPECT_EQ (noticeText(), "'Everything' saved locally (v" + juce::String (version) + ")\nSyncing to server...");
        EXPECT_EQ (attributeOf (file, "version"), juce::String (version));
        EXPECT_EQ (attributeOf (file, "preset_uuid"), uuid);
    }
    EXPECT_EQ (onlyPresetIn (folder), file);

    // A kind without a group of its own saves the full list as a group preset, with the profiles.
    processor->apvts.state.setProperty ("htProfile0Name", "Studio Cans", nullptr);
    panel->performSavePreset ("Profiled", "EQ_FULL", {}, true);
    // The folder now holds two presets, so this one is looked up by name. onlyPresetIn would fail
    // here.
    const auto profiled = findPresetFileByName (folder, "Profiled");
    const auto xml = juce::parseXML (profiled);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "PARAMETERS");
    EXPECT_EQ (xml->getStringAttribute ("category"), "EQ_FULL");
    EXPECT_EQ (xml->getStringAttribute ("lookupId"), "EQ_FULL");
    EXPECT_EQ (xml->getStringAttribute ("htProfile0Name"), "Studio Cans");
    // Only presence is checked, because this test sets nothing but the first profile's name. The
    // attributes must be written even for profile values it never set.
    for (const auto* property : { "htProfile0Path", "htProfile1Path", "htProfile1Name", "htProfile0Ref", "htProfile1Ref", "profile0_blob", "profile1_blob" })
        EXPECT_TRUE (xml->hasAttribute (property)) << property;
    // A parameter from the FULL_STATE group shows that the full list was saved, although the file
    // carries the EQ_FULL category.
    EXPECT_TRUE (xml->hasAttribute (findPresetGroup ("FULL_STATE").parameterIds[0]));
}

// A colour preset must be turned down by the click itself. resaveThroughTheButton does not fit
// here, since it waits for the very question that must not appear.
TEST_F (PresetSavingFixture, ColourPresetResaveIsRefusedBeforeAsking)
{
    writePresetFile (tree.preset ("Color/USER/COLOR/Dusk [id=" + uuidU + "].xml"), { { "name", "Dusk" }, { "preset_uuid", uuidU } });
    // The file was written behind the browser's back, so a scan has to be requested before the
    // preset can be listed.
    panel->refreshPresetList();
    const auto info = listed ("Dusk", "COLOR");
    const auto before = snapshotFilesBelow (tree.dataRoot());

    selectListedRow (info, "COLOR");
    panel->buttonClicked (&panel->getButton (PresetPanel::ActionButton::resave));
    EXPECT_EQ (noticeTitle(), "Resave Not Allowed") << "refused at once, before any question";

    // Anything the click posted runs before a message posted after it.
    auto drained = std::make_shared<bool> (false);
    // The flag is shared with the callback, so it stays valid even if the test ends before the
    // message is delivered.
    juce::MessageManager::callAsync ([drained]
                                     { *drained = true; });
    ASSERT_TRUE (pumpMessagesUntil ([drained]
                                    { return *drained; }, savingWaitMs));
    // Checked only after the queue has drained, since a question opened by a posted message would
    // not be visible right after the click.
    EXPECT_EQ (panel->getResaveDialog(), nullptr);
    EXPECT_EQ (noticeText(), "Colour theme presets cannot be resaved.");
    EXPECT_TRUE (snapshotFilesBelow (tree.dataRoot()) == before);
}

// The layout stored in the parameter tree is used when it can be read as one. Other text yields an
// empty layout, so the result is never null.
TEST (PresetSavingRules, GraphLayoutElementIsTheInstanceLayoutOrAnEmptyOne)
{
    PresetParameterTrees trees;
    GraphLayout pinned;
    pinned.mode = GraphLayoutMode::split;
    pinned.pinned = true;
    // Pinned on purpose, so the stored layout can be told from the empty one, whose attribute is
    // "0".
    const auto pinnedText = writeGraphLayoutText (pinned);

    struct Case
    {
        const char* what;
        juce::String instanceText;
        const char* pinnedAttribute;
    };
    // The second text is valid XML and has pinned="1" as well, but under another tag. A result of
    // "0" shows that the tag is checked and the attribute is not simply copied.
    for (const auto& c : { Case{ "arranged", pinnedText, "1" }, Case{ "not a layout", "<Other pinned=\"1\"/>", "0" }, Case{ "not xml", "<<<", "0" } })
    {
        // Each case overwrites the same split-mode entry, so the order of the cases does not
        // matter.
        storeLastGraphLayout (trees.main, GraphLayoutMode::split, c.instanceText);
        const auto element = buildGraphLayoutPresetElement (trees.main, GraphLayoutMode::split);
        ASSERT_NE (element, nullptr) << c.what;
        EXPECT_EQ (element->getTagName(), "GraphLayout") << c.what;
        EXPECT_EQ (element->getStringAttribute ("pinned"), c.pinnedAttribute) << c.what;
        // The empty layout also carries the requested mode, not a default one.
        EXPECT_EQ (element->getStringAttribute ("mode"), "split") << c.what;
    }
}

} // namespace
