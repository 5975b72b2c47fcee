/*
 * Checks that deleting a user preset removes the right files and records their uuids in a shared
 * JSON file. The normal path is: confirm the file is a regular one inside a USER folder, find the
 * twin in the other limiter pass, delete, then record what really went. Each test works in its own
 * temporary preset tree, and failures are forced through PresetFileSystem::ScopedOverride. The
 * helpers reread the JSON from disk at each call, so they show what was saved and not what is held
 * in memory.
 */
#include <gtest/gtest.h>

#include "presets/PresetDeletions.h"
#include "presets/PresetFileSystem.h"
#include "presets/PresetFiles.h"
#include "presets/PresetTestSupport.h"

namespace
{
// A missing or unparsable file yields a void var, and getProperty on that returns the given
// default. The helpers below can therefore be used without checking that the file exists.
juce::var readDeletions()
{
    return juce::JSON::parse (getPresetDeletionsFile().loadFileAsString());
}

// Keeps the order of the file, so comparisons with a StringArray also check the order in which
// uuids were added. Without a list the result has no entries.
juce::StringArray recordedUuids()
{
    juce::StringArray uuids;
    const auto list = readDeletions().getProperty ("deleted_uuids", {});
    if (list.isArray())
        for (const auto& uuid : *list.getArray())
            uuids.add (uuid.toString());
    return uuids;
}

// Times are stored apart from the list, in an object keyed by uuid, so an entry is complete only
// when both places hold it.
juce::String recordedTime (const juce::String& uuid)
{
    return readDeletions().getProperty ("deleted_at", {}).getProperty (uuid, {}).toString();
}
} // namespace

TEST (PresetDeletions, DeletingAFirstPassPresetRemovesItsTwinAndRecordsBoth)
{
    ScopedPresetTree tree;
    const auto preset = writePresetFile (tree.preset ("Limiter/USER/SIMPLE_L1/Warm [id=a].xml"), { { "name", "Warm" }, { "preset_uuid", uuidU } });
    const auto twin = writePresetFile (tree.preset ("Limiter/USER/SIMPLE_L2/Warm [id=b].xml"), { { "name", "Warm" }, { "preset_uuid", uuidV } });
    // Lies in the twin's folder under another name, to show that only the matching preset is
    // removed and not its neighbours.
    const auto bystander = writePresetFile (tree.preset ("Limiter/USER/SIMPLE_L2/Cold.xml"), { { "name", "Cold" }, { "preset_uuid", generatePresetUuid() } });

    // The category is given in lower case and still has to be recognised as a limiter pass.
    const auto result = deleteUserPreset (preset, "simple_l1");
    EXPECT_TRUE (result.ok) << result.error;
    EXPECT_EQ (result.sibling, twin);
    EXPECT_TRUE (result.siblingDeleted);
    EXPECT_FALSE (preset.exists());
    EXPECT_FALSE (twin.exists());
    EXPECT_TRUE (bystander.exists());

    // The deleted preset comes first and its twin second.
    EXPECT_EQ (recordedUuids(), (juce::StringArray{ uuidU, uuidV }));
    EXPECT_TRUE (isPresetTimestamp (recordedTime (uuidU))) << recordedTime (uuidU);
    EXPECT_TRUE (isPresetTimestamp (recordedTime (uuidV)));

    const auto text = getPresetDeletionsFile().loadFileAsString();
    EXPECT_TRUE (text.contains ("\r\n"));
    // Line ends must be CRLF throughout: once those pairs are taken out, a remaining LF would mean
    // mixed line ends.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));
}

TEST (PresetDeletions, OnlyLimiterPassCategoriesTakeTheirTwinAlong)
{
    ScopedPresetTree tree;
    const auto preset = writePresetFile (tree.preset ("Limiter/USER/SIMPLE_L1/Warm.xml"), { { "name", "Warm" }, { "preset_uuid", uuidU } });
    const auto twin = writePresetFile (tree.preset ("Limiter/USER/SIMPLE_L2/Warm.xml"), { { "name", "Warm" }, { "preset_uuid", uuidV } });

    // The category argument decides about the twin, not the folder. The file lies in SIMPLE_L1 and
    // has a match in SIMPLE_L2, but FULL_STATE is not a pass category, so the match stays.
    const auto result = deleteUserPreset (preset, "FULL_STATE");
    EXPECT_TRUE (result.ok);
    EXPECT_EQ (result.sibling, juce::File());
    EXPECT_TRUE (twin.exists());
    EXPECT_EQ (recordedUuids(), (juce::StringArray{ uuidU }));
}

TEST (PresetDeletions, RecordingKeepsEarlierEntriesAndForeignMembers)
{
    ScopedPresetTree tree;
    getPresetDeletionsFile().getParentDirectory().createDirectory();
    // schema and owner are members this code does not use itself. They must survive the rewrite,
    // as must the older entry, even though its time is not a valid timestamp.
    getPresetDeletionsFile().replaceWithText (R"({"schema": 3, "deleted_uuids": ["x"], "deleted_at": {"x": "then"}, "owner": {"app": "other"}})");

    EXPECT_TRUE (writePresetDeletions (uuidU));
    const auto afterFirst = getPresetDeletionsFile().loadFileAsString();

    EXPECT_EQ (recordedUuids(), (juce::StringArray{ "x", uuidU }));
    EXPECT_EQ (recordedTime ("x"), "then");
    EXPECT_EQ ((int) readDeletions().getProperty ("schema", {}), 3);
    EXPECT_EQ (readDeletions().getProperty ("owner", {}).getProperty ("app", {}).toString(), "other");

    // A uuid already listed writes nothing: its first time stays.
    EXPECT_TRUE (writePresetDeletions (uuidU));
    // Comparing the whole text proves that the second call did not renew the recorded time,
    // although it reports success.
    EXPECT_EQ (getPresetDeletionsFile().loadFileAsString(), afterFirst);
    EXPECT_FALSE (writePresetDeletions (""));
}

TEST (PresetDeletions, AFileWithoutUuidIsDeletedWithoutARecord)
{
    ScopedPresetTree tree;
    const auto preset = writePresetFile (tree.preset ("TrueformEq/USER/POSTDSPEQ/Flat.xml"), { { "name", "Flat" } });
    // Seeds the deletions file with another uuid, so the later comparison has real content to
    // protect.
    EXPECT_TRUE (writePresetDeletions (uuidV));
    const auto before = getPresetDeletionsFile().loadFileAsString();

    // Having no uuid to record counts as success. This runs before the delete because the uuid is
    // read from the preset file itself.
    EXPECT_TRUE (recordPresetDeletion (preset));
    const auto result = deleteUserPreset (preset, "POSTDSPEQ");
    EXPECT_TRUE (result.ok);
    EXPECT_FALSE (preset.exists());
    EXPECT_EQ (getPresetDeletionsFile().loadFileAsString(), before);
}

TEST (PresetDeletions, AnUnreadableDeletionsFileIsMovedAsideNotOverwritten)
{
    for (const auto* content : { "{\"deleted_uuids\": [\"x\"", "[\"x\"]", "", "not json at all" })
    {
        // A new tree for each content keeps the file set aside in one round from being counted in
        // the next.
        ScopedPresetTree tree;
        const auto file = getPresetDeletionsFile();
        file.getParentDirectory().createDirectory();
        // The file is created first, so it exists on disk whatever text is appended to it.
        ASSERT_TRUE (file.create());
        file.appendText (content);

        EXPECT_TRUE (writePresetDeletions (uuidU)) << content;
        EXPECT_EQ (recordedUuids(), (juce::StringArray{ uuidU })) << content;

        const auto aside = file.getParentDirectory().findChildFiles (juce::File::findFiles, false, "preset_deletions.json.bad-*");
        // The old content must survive in exactly one renamed file, while the new file starts
        // afresh with just the new uuid.
        ASSERT_EQ (aside.size(), 1) << content;
        EXPECT_EQ (aside[0].loadFileAsString(), content);
    }
}

TEST (PresetDeletions, AnUnreadableDeletionsFileThatCannotBeMovedAsideIsLeftAlone)
{
    ScopedPresetTree tree;
    const auto file = getPresetDeletionsFile();
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (file.replaceWithText ("{\"deleted_uuids\": [\"x\""));

    // The third function replaces moves, so the rename that sets the damaged file aside fails
    // here.
    const PresetFileSystem::ScopedOverride failingMoves ({}, {}, [] (const juce::File&, const juce::File&)
                                                         { return false; });
    EXPECT_FALSE (writePresetDeletions (uuidU));
    EXPECT_EQ (file.loadFileAsString(), "{\"deleted_uuids\": [\"x\"");
    // One file in the folder means that the failed attempt left neither a renamed copy nor a
    // partly written file behind.
    EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 1);
}

TEST (PresetDeletions, AFailedDeleteRecordsNothing)
{
    ScopedPresetTree tree;
    const auto preset = writePresetFile (tree.preset ("Limiter/USER/SIMPLE_L1/Warm.xml"), { { "name", "Warm" }, { "preset_uuid", uuidU } });
    const auto twin = writePresetFile (tree.preset ("Limiter/USER/SIMPLE_L2/Warm.xml"), { { "name", "Warm" }, { "preset_uuid", uuidV } });

    {
        // The second function replaces deletes. The override lasts until the closing brace, so the
        // checks after the block run with normal file handling.
        const PresetFileSystem::ScopedOverride failingDeletes ({}, [] (const juce::File&)
                                                               { return false; });
        const auto result = deleteUserPreset (preset, "SIMPLE_L1");
        EXPECT_FALSE (result.ok);
        EXPECT_EQ (result.error, "Could not delete preset file: " + preset.getFullPathName());
    }
    EXPECT_TRUE (preset.exists());
    EXPECT_TRUE (twin.exists());
    // Recording comes after the delete. The other order would list a preset as deleted while it is
    // still on disk.
    EXPECT_FALSE (getPresetDeletionsFile().exists());

    // Only the twin fails: the preset's uuid is recorded, the twin's is not.
    {
        // Refuses the twin only and really deletes other files, so the first half of the operation
        // succeeds.
        const PresetFileSystem::ScopedOverride twinStays ({}, [&twin] (const juce::File& file)
                                                          { return file != twin && file.deleteFile(); });
        const auto result = deleteUserPreset (preset, "SIMPLE_L1");
        // The result follows the preset that was asked for. A twin that could not be removed is
        // reported by siblingDeleted alone, and its uuid stays out of the record because the file
        // still exists.
        EXPECT_TRUE (result.ok);
        EXPECT_FALSE (result.siblingDeleted);
    }
    EXPECT_TRUE (twin.exists());
    EXPECT_EQ (recordedUuids(), (juce::StringArray{ uuidU }));
}

TEST (PresetDeletions, FilesOutsideTheUserFoldersAreRefused)
{
    ScopedPresetTree tree;
    const auto outside = tree.dataRoot().getChildFile ("outside");
    const auto target = writePresetFile (outside.getChildFile ("Precious.xml"), { { "name", "Precious" }, { "preset_uuid", uuidU } });
    const auto factory = writePresetFile (tree.preset ("Limiter/FACTORY/SIMPLE_L1/Warm.xml"), { { "name", "Warm" }, { "preset_uuid", uuidV } });

    // A folder inside USER that links out of the tree, and a linked file inside USER.
    tree.preset ("Limiter/USER").createDirectory();
    // The call is made on the target and its argument is the link to create. Paths below this link
    // look as if they lie in USER but lead to the outside folder.
    ASSERT_TRUE (outside.createSymbolicLink (tree.preset ("Limiter/USER/SIMPLE_L1"), false));
    ASSERT_TRUE (target.createSymbolicLink (tree.preset ("Limiter/USER/Linked.xml"), false));
    tree.preset ("TrueformEq/USER/POSTDSPEQ/Folder.xml").createDirectory();

    // In order: a real file reached through a linked folder, a link to a file, a factory preset, a
    // file outside the presets, a folder with an .xml name, and a path where nothing exists.
    const juce::File refused[] = {
        tree.preset ("Limiter/USER/SIMPLE_L1/Precious.xml"),
        tree.preset ("Limiter/USER/Linked.xml"),
        factory,
        target,
        tree.preset ("TrueformEq/USER/POSTDSPEQ/Folder.xml"),
        tree.preset ("TrueformEq/USER/POSTDSPEQ/Missing.xml"),
    };

    for (const auto& file : refused)
    {
        EXPECT_FALSE (isDeletableUserPreset (file)) << file.getFullPathName();
        const auto result = deleteUserPreset (file, "SIMPLE_L1");
        EXPECT_FALSE (result.ok) << file.getFullPathName();
        EXPECT_EQ (result.error, "Not a user preset file: " + file.getFullPathName());
    }

    // A refusal must come before any change: the files behind the links survive and no deletions
    // file appears.
    EXPECT_TRUE (target.existsAsFile());
    EXPECT_TRUE (factory.existsAsFile());
    EXPECT_FALSE (getPresetDeletionsFile().exists());
    // The counterpart to the refusals: an ordinary file in a USER folder is accepted, so the check
    // does not simply say no to everything.
    EXPECT_TRUE (isDeletableUserPreset (writePresetFile (tree.preset ("Color/USER/COLOR/Dusk.xml"), { { "name", "Dusk" } })));
}
