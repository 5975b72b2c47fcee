// Deleting presets from the browser: the refusals in their order, the posted question that a
// closed browser never shows, and a confirmed delete that removes the file, records its uuid and
// takes it out of the lists; a failed delete keeps everything and says so; deleting the current
// preset leaves none current, in the top bar too.

#include "PresetPanelFixture.h"
#include "presets/CustomNoticeDialog.h"
#include "presets/CustomPresetDeleteDialog.h"
#include "presets/PresetDeletions.h"
#include "presets/PresetFileSystem.h"
#include "ui/editor/TopBarPanel.h"
#include "ui/graphs/GraphLayoutText.h"
#include "ui/widgets/HorizontalButtonWDualToggle.h"

namespace
{
// Adds helpers that look at a delete from both sides: the panel's list in memory, and the files
// and the deletion record on disk.
struct PresetPanelDeleting : PresetPanelFixture
{
    PresetPanel& makeDeletingPanel() { return makeShownPanelIn ("POSTDSPEQ"); }

    // Only builds the path; nothing is written until the result goes to writePresetFile. The uuid
    // is part of the file name, so two presets of one name can lie side by side.
    juce::File userEq (const juce::String& name, const juce::String& uuid = uuidU) const
    {
        return tree.preset ("TrueformEq/USER/POSTDSPEQ/" + name + " [id=" + uuid + "].xml");
    }

    // Reads the panel's current list, so a panel must have been made first.
    bool listed (const juce::String& name) const
    {
        for (const auto& entry : panel->getPresetList())
            if (entry.name == name)
                return true;
        return false;
    }

    juce::StringArray deletedUuids() const
    {
        juce::StringArray uuids;
        // With no record file the text is empty and parses to a void value. getProperty then
        // returns its default, getArray gives null, and the result is an empty list.
        const auto list = juce::JSON::parse (getPresetDeletionsFile().loadFileAsString()).getProperty ("deleted_uuids", {});
        if (const auto* uuidArray = list.getArray())
            for (const auto& uuid : *uuidArray)
                uuids.add (uuid.toString());
        return uuids;
    }
};

TEST_F (PresetPanelDeleting, RefusalsComeInOrderAndTouchNothing)
{
    // The infos below are built by hand and passed straight to the panel, so it doesn't matter
    // that the files are written after its first list came in.
    auto& p = makeDeletingPanel();
    const auto user = writePresetFile (userEq ("Mine"), { { "name", "Mine" }, { "preset_uuid", uuidU } });
    const auto factory = writePresetFile (tree.preset ("TrueformEq/FACTORY/POSTDSPEQ/Stock.xml"), { { "name", "Stock" } });
    const auto elsewhere = writePresetFile (tree.dataRoot().getChildFile ("loose/Stray.xml"), { { "name", "Stray" } });

    auto factoryByPath = userPresetInfo (factory, "Stock", "POSTDSPEQ"); // not flagged, but in FACTORY
    // Breaks two rules at once, being flagged as factory and lying in the mood category; the
    // factory refusal has to win.
    auto flagged = userPresetInfo (user, "Mine", "mood_preset");
    flagged.isFactory = true; // the factory check comes before the mood check

    struct Case
    {
        PresetPanel::PresetInfo info;
        const char* title;
        const char* message;
    };
    // The rows follow the order of the checks. Ghost has a valid user path with no file behind it,
    // so it passes the earlier checks and fails only on the missing file. The empty info is
    // refused as factory, with nothing after "Preset: ".
    const Case cases[] = {
        { PresetPanel::PresetInfo{}, "Cannot Delete Factory Preset", "Factory presets cannot be deleted.\n\nPreset: " },
        { flagged, "Cannot Delete Factory Preset", "Factory presets cannot be deleted.\n\nPreset: Mine" },
        { factoryByPath, "Cannot Delete Factory Preset", "Factory presets cannot be deleted.\n\nPreset: Stock" },
        { userPresetInfo (user, "Mine", "mood_preset"), "Cannot Delete Mood Preset",
          "The three mood presets are fixed and cannot be deleted. Resave one to replace its sound.\n\nPreset: Mine" },
        { userPresetInfo (elsewhere, "Stray", "POSTDSPEQ"), "Cannot Delete Preset", "Only user presets can be deleted.\n\nPreset: Stray" },
        { userPresetInfo (userEq ("Ghost", uuidV), "Ghost", "POSTDSPEQ"), "Delete Error", "Preset file not found: Ghost" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.info.name);
        p.requestDeletePreset (c.info, 1);
        // A refusal is shown within the request itself, so no pumping is needed before reading it.
        auto* notice = p.getNoticeDialog();
        ASSERT_NE (notice, nullptr);
        EXPECT_EQ (notice->title, c.title);
        EXPECT_EQ (notice->message, c.message);
        // The question would come by a posted message, so it gets time to appear before its
        // absence is checked.
        pumpMessagesFor (20);
        EXPECT_EQ (p.getDeleteDialog(), nullptr);
    }
    for (const auto& file : { user, factory, elsewhere })
        EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();
    // A refusal mustn't even create the record file, let alone add a uuid to it.
    EXPECT_FALSE (getPresetDeletionsFile().exists());

    // The reset row of the presets table reaches the same refusal through DELETE.
    clickCell (p.getPresetTable(), 0);
    p.getButton (PresetPanel::ActionButton::remove).triggerClick();
    // The notice for Ghost may still be up, so waiting for just any notice could end too early.
    // Its message ends in the preset's name, while the one wanted here ends in an empty name.
    ASSERT_TRUE (pumpMessagesUntil ([&p]
                                    { return p.getNoticeDialog() != nullptr && p.getNoticeDialog()->message.endsWith ("Preset: "); }));
}

TEST_F (PresetPanelDeleting, ClosingBeforeThePostedStepShowsNoQuestion)
{
    const auto file = writePresetFile (userEq ("Mine"), { { "name", "Mine" }, { "preset_uuid", uuidU } });
    auto& p = makeDeletingPanel();

    p.requestDeletePreset (userPresetInfo (file, "Mine", "POSTDSPEQ"), 1);
    // The request has only posted its next step, so the browser closes before the question is due.
    // When that step runs, it must find the browser hidden and do nothing.
    p.hideAnimated();
    pumpMessagesFor (50);
    EXPECT_EQ (p.getDeleteDialog(), nullptr);

    // Taken out of its parent, the same.
    p.showAnimated();
    p.requestDeletePreset (userPresetInfo (file, "Mine", "POSTDSPEQ"), 1);
    // The panel is still owned by the fixture, so the posted step does run, but on a panel without
    // a parent.
    parent.removeChildComponent (&p);
    pumpMessagesFor (50);
    EXPECT_EQ (p.getDeleteDialog(), nullptr);
    EXPECT_TRUE (file.existsAsFile());
}

TEST_F (PresetPanelDeleting, ConfirmedDeleteRemovesTheFileRecordsTheUuidAndUpdatesTheList)
{
    // Both files are written before the panel is made, so its first lists already hold them.
    const auto keep = writePresetFile (userEq ("Keep", uuidV), { { "name", "Keep" }, { "preset_uuid", uuidV } });
    const auto file = writePresetFile (userEq ("Mine"), { { "name", "Mine" }, { "preset_uuid", uuidU } });
    auto& p = makeDeletingPanel();
    ASSERT_TRUE (listed ("Mine"));

    // Stays at -1 when no row fits, which the assertion below turns into a clear failure. The kind
    // is compared as well because the table also has rows that aren't presets.
    int row = -1;
    for (size_t i = 0; i < p.getPresetRows().size(); ++i)
        if (p.getPresetRows()[i].info.name == "Mine" && p.getPresetRows()[i].kind == PresetTableRow::preset)
            row = (int) i;
    ASSERT_GE (row, 0);
    clickCell (p.getPresetTable(), row);

    // Cancel first: nothing happens.
    p.getButton (PresetPanel::ActionButton::remove).triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&p]
                                    { return p.getDeleteDialog() != nullptr; }));
    EXPECT_EQ (p.getDeleteDialog()->presetName, "Mine");
    p.getDeleteDialog()->cancelButton.triggerClick();
    // The click and the dialog's callback are both posted, so the panel lets go of the dialog some
    // messages later.
    ASSERT_TRUE (pumpMessagesUntil ([&p]
                                    { return p.getDeleteDialog() == nullptr; }));
    EXPECT_TRUE (file.existsAsFile());

    // Taken before the delete, so the refresh that follows it can be told from earlier scans.
    const auto scans = p.getInstalledScanCount();
    p.getButton (PresetPanel::ActionButton::remove).triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&p]
                                    { return p.getDeleteDialog() != nullptr; }));
    p.getDeleteDialog()->deleteButton.triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([&p]
                                    { return p.getDeleteDialog() == nullptr; }));

    EXPECT_FALSE (file.exists());
    EXPECT_TRUE (keep.existsAsFile());
    // Exactly one entry: the cancelled attempt recorded nothing, and neither did the preset that
    // was kept.
    EXPECT_EQ (deletedUuids(), juce::StringArray (uuidU));
    EXPECT_FALSE (listed ("Mine"));
    EXPECT_TRUE (listed ("Keep"));
    // The selected row is gone, and the selection mustn't slip to the row that takes its place.
    EXPECT_EQ (p.getSelectedPresetRow(), -1);
    EXPECT_EQ (p.getNoticeDialog(), nullptr);
    EXPECT_TRUE (waitForScanAfter (scans)) << "a full refresh follows";
    // Checked again after the scan, because a list rebuilt from disk mustn't bring the preset
    // back.
    EXPECT_FALSE (listed ("Mine"));
}

TEST_F (PresetPanelDeleting, AFailedDeleteSaysSoAndKeepsTheList)
{
    const auto file = writePresetFile (userEq ("Mine"), { { "name", "Mine" }, { "preset_uuid", uuidU } });
    auto& p = makeDeletingPanel();
    // Makes each delete report failure without touching the file. It is a local object, so the
    // override ends with this test.
    const PresetFileSystem::ScopedOverride deletesFail ({}, [] (const juce::File&)
                                                        { return false; });

    // Goes past the question straight to the delete, so the notice can be read right after the
    // call.
    p.performDeletePreset (userPresetInfo (file, "Mine", "POSTDSPEQ"));

    ASSERT_NE (p.getNoticeDialog(), nullptr);
    EXPECT_EQ (p.getNoticeDialog()->title, "Delete Error");
    EXPECT_EQ (p.getNoticeDialog()->message, "Could not delete preset file: Mine");
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_TRUE (listed ("Mine"));
}

TEST_F (PresetPanelDeleting, DeletingTheCurrentPresetLeavesNoCurrentPresetInTheTopBar)
{
    // Two graph layout presets; one is loaded, so the top bar names it.
    const auto graphPreset = [this] (const juce::String& name, const juce::String& uuid)
    {
        const auto file = tree.preset ("Graphs/USER/FULL/" + name + " [id=" + uuid + "].xml");
        // The folder must exist before writeTo can put a file in it.
        file.getParentDirectory().createDirectory();
        juce::XmlElement root ("GRAPHS_PRESET");
        root.setAttribute ("name", name);
        root.setAttribute ("category", "GRAPHS_FULL");
        root.setAttribute ("preset_uuid", uuid);
        GraphLayout layout;
        // addChildElement takes ownership of a raw pointer, so the unique_ptr from parseXML has to
        // release it.
        root.addChildElement (juce::parseXML (writeGraphLayoutText (layout)).release());
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which a lambda
        // returning a File can't do.
        EXPECT_TRUE (root.writeTo (file));
        return file;
    };
    const auto wide = graphPreset ("Wide", uuidU);
    const auto tall = graphPreset ("Tall", uuidV);
    // A third preset keeps the list from running empty, so the last check can show that no
    // neighbour becomes current.
    const auto mid = graphPreset ("Mid", "2c5ea4c0-4067-41e9-8bad-9b1deb4d3b7d");
    auto& p = makeShownPanelIn ("GRAPHS");
    p.sourceFilter = PresetPanel::sourceAll;
    TopBarPanel bar (processor->apvts, *processor);
    // The bar reads the panel through this plain pointer. The bar is local and the panel belongs
    // to the fixture, so the bar goes first and the pointer stays valid.
    bar.presetPanelRef = &p;

    // Returns a copy, so the info survives the list being replaced by a delete. A path that isn't
    // listed is reported as a failure and gives an empty info.
    const auto infoOf = [&p] (const juce::File& file)
    {
        for (const auto& entry : p.getPresetList())
            if (entry.filePath == file.getFullPathName())
                return entry;
        ADD_FAILURE() << file.getFullPathName() << " is not listed";
        return PresetPanel::PresetInfo();
    };
    // Skips the question, then waits for a scan newer than the count read before the delete, so
    // the next step sees the refreshed list.
    const auto deleteNow = [&p] (const PresetPanel::PresetInfo& info)
    {
        const auto scans = p.getInstalledScanCount();
        p.performDeletePreset (info);
        return pumpMessagesUntil ([&p, scans]
                                  { return p.getInstalledScanCount() > scans; });
    };
    const auto& state = processor->apvts.state;

    // Loading is what makes Wide current, in the state and in the bar's text.
    ASSERT_TRUE (p.loadPreset (infoOf (wide)));
    EXPECT_EQ (bar.getPresetDisplay()->getButtonText(), juce::String::fromUTF8 ("Graphs · Full Panel: Wide"));

    // Another preset goes: the current one stays current.
    ASSERT_TRUE (deleteNow (infoOf (tall)));
    EXPECT_EQ (state.getProperty ("currentPresetName").toString(), "Wide");
    EXPECT_EQ (bar.getPresetDisplay()->getButtonText(), juce::String::fromUTF8 ("Graphs · Full Panel: Wide"));

    // The current one goes: nothing is current, as after a factory reset.
    ASSERT_TRUE (deleteNow (infoOf (wide)));
    EXPECT_FALSE (wide.exists());
    EXPECT_EQ (state.getProperty ("currentPresetName").toString(), "");
    EXPECT_EQ (state.getProperty ("currentPresetCategory").toString(), "");
    // The path property must be gone altogether. For name and category an empty value is enough,
    // since a missing property also reads as "".
    EXPECT_FALSE (state.hasProperty ("currentPresetFilePath"));
    // The default is true, so a missing property would fail here: the flag has to be present and
    // false.
    EXPECT_FALSE ((bool) state.getProperty ("currentPresetDirty", true));
    EXPECT_EQ (bar.getPresetDisplay()->getButtonText(), juce::String::fromUTF8 ("Graphs · Full Panel:")) << "Mid is still listed, but not current";
    EXPECT_TRUE (mid.existsAsFile());
}

} // namespace
