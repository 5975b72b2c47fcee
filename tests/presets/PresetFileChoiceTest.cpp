/*
 * Checks which file a preset save writes to and what happens to an older file with the same preset
 * name. choosePresetFile settles the target, uuid, version and any older duplicate;
 * writeChosenPresetFile then writes the target and removes that duplicate. Some tests call these
 * steps directly, others go through writeFullStatePreset and look at the folder afterwards.
 * PresetFileSystem overrides make renames or writes fail.
 */
#include <gtest/gtest.h>

#include "presets/PresetFileChoice.h"
#include "presets/PresetFileSystem.h"
#include "presets/PresetFiles.h"
#include "presets/PresetTestSupport.h"
#include "presets/PresetWriters.h"

namespace
{
// Goes through makePresetFileName, which puts both name and uuid in the file name, so the same
// name with another uuid is another file.
juce::File canonicalFile (const juce::File& folder, const juce::String& name, const juce::String& uuid)
{
    return folder.getChildFile (makePresetFileName (name, uuid));
}
} // namespace

TEST (PresetFileChoice, NoPresetOfThatNameGivesTheCanonicalFileAtVersionOne)
{
    ScopedPresetTree tree;
    const auto folder = tree.preset ("Limiter/USER/SIMPLE_L1");
    writePresetFile (folder.getChildFile ("Other.xml"), { { "name", "Other" }, { "preset_uuid", uuidU } });

    const auto choice = choosePresetFile (folder, "Warm", PresetFileRule::group);
    // The uuid is generated and cannot be predicted, so the test checks that it is valid and that
    // the target's file name carries it.
    EXPECT_TRUE (isValidUuid (choice.uuid));
    EXPECT_NE (choice.uuid, uuidU);
    EXPECT_EQ (choice.target, canonicalFile (folder, "Warm", choice.uuid));
    EXPECT_EQ (choice.olderDuplicate, juce::File());
    EXPECT_EQ (choice.version, 1);

    const auto withCandidate = choosePresetFile (folder, "Warm", PresetFileRule::group, uuidV);
    EXPECT_EQ (withCandidate.target, canonicalFile (folder, "Warm", uuidV));
}

TEST (PresetFileChoice, TheCanonicalFileIsOverwrittenInPlace)
{
    ScopedPresetTree tree;
    const auto folder = tree.preset ("Limiter/USER/SIMPLE_L1");
    const auto canonical = writePresetFile (canonicalFile (folder, "Warm", uuidU), { { "name", "Warm" }, { "version", "2" }, { "preset_uuid", uuidU } });

    // The file found by name is already the canonical one, so both rules must agree: overwrite it,
    // keep its uuid and raise version 2 to 3.
    for (const auto rule : { PresetFileRule::group, PresetFileRule::fullState })
    {
        const auto choice = choosePresetFile (folder, "Warm", rule);
        EXPECT_EQ (choice.target, canonical);
        EXPECT_EQ (choice.uuid, uuidU);
        EXPECT_EQ (choice.version, 3);
        // The target must not be reported as its own duplicate, since a successful write removes
        // the duplicate.
        EXPECT_EQ (choice.olderDuplicate, juce::File());
    }
}

TEST (PresetFileChoice, AnOlderFileNameMovesToTheCanonicalName)
{
    ScopedPresetTree tree;
    PresetParameterTrees trees;
    const auto folder = tree.preset ("Limiter/USER/FULL_STATE");
    const auto old = writePresetFile (folder.getChildFile ("Warm.xml"), { { "name", "Warm" }, { "version", "4" }, { "preset_uuid", uuidU } }, "Parameters");

    const auto result = writeFullStatePreset ("Warm", {}, trees.main);
    ASSERT_TRUE (result.ok) << result.error;
    EXPECT_EQ (result.file, canonicalFile (folder, "Warm", uuidU));
    // Spelled out because canonicalFile uses makePresetFileName itself and would not notice a
    // change in its format.
    EXPECT_EQ (result.file.getFileName(), "Warm [id=" + uuidU + "].xml");
    EXPECT_FALSE (old.exists());
    EXPECT_EQ (attributeOf (result.file, "version"), "5");
    EXPECT_EQ (attributeOf (result.file, "preset_uuid"), uuidU);
    EXPECT_EQ (xmlFileNamesIn (folder).size(), 1);
}

TEST (PresetFileChoice, AFailedRenameWritesTheOlderFileUnderItsOwnName)
{
    ScopedPresetTree tree;
    PresetParameterTrees trees;
    const auto folder = tree.preset ("Limiter/USER/FULL_STATE");
    const auto old = writePresetFile (folder.getChildFile ("Warm.xml"), { { "name", "Warm" }, { "version", "4" }, { "preset_uuid", uuidU } }, "Parameters");

    // The third function replaces renames and reports failure without touching the disk; writes
    // still work with the first two left empty. The override has to stay alive until the save is
    // done.
    const PresetFileSystem::ScopedOverride failingRenames ({}, {}, [] (const juce::File&, const juce::File&)
                                                           { return false; });
    const auto result = writeFullStatePreset ("Warm", {}, trees.main);
    ASSERT_TRUE (result.ok) << result.error;
    // A failed rename does not fail the save: the old path gets the new content, and version 4
    // still becomes 5.
    EXPECT_EQ (result.file, old);
    EXPECT_EQ (attributeOf (old, "version"), "5");
    EXPECT_EQ (attributeOf (old, "preset_uuid"), uuidU);
    EXPECT_EQ (xmlFileNamesIn (folder), (juce::StringArray{ "Warm.xml" }));
}

TEST (PresetFileChoice, AnInvalidUuidIsReplacedAndTheFileTakesItsCanonicalName)
{
    ScopedPresetTree tree;
    PresetParameterTrees trees;
    const auto folder = tree.preset ("Limiter/USER/FULL_STATE");
    const auto old = writePresetFile (folder.getChildFile ("Warm [id=broken].xml"), { { "name", "Warm" }, { "version", "2" }, { "preset_uuid", "broken" } }, "Parameters");

    const auto result = writeFullStatePreset ("Warm", {}, trees.main);
    ASSERT_TRUE (result.ok) << result.error;
    const auto uuid = attributeOf (result.file, "preset_uuid");
    EXPECT_TRUE (isValidUuid (uuid));
    EXPECT_EQ (result.file, canonicalFile (folder, "Warm", uuid));
    EXPECT_EQ (attributeOf (result.file, "version"), "3");
    EXPECT_FALSE (old.exists());
}

TEST (PresetFileChoice, BothFilesPresentFollowTheGroupOrFullStateRule)
{
    ScopedPresetTree tree;
    const auto folder = tree.preset ("Limiter/USER/SIMPLE_L1");

    struct Case
    {
        PresetFileRule rule;
        juce::String canonicalUuid; // uuid inside the canonical file
        bool writesCanonical;
    };
    // Under the group rule the canonical file wins only if the uuid inside it matches the older
    // file's; with uuidV inside, it is left alone and the older file is written. Under the
    // full-state rule the older file is written even when the uuids match.
    const Case cases[] = {
        { PresetFileRule::group, uuidU, true },
        { PresetFileRule::group, uuidV, false },
        { PresetFileRule::fullState, uuidU, false },
    };

    for (const auto& c : cases)
    {
        folder.deleteRecursively();
        const auto older = writePresetFile (folder.getChildFile ("Warm old.xml"), { { "name", "Warm" }, { "version", "6" }, { "preset_uuid", uuidU } });
        // The file name carries uuidU in every case while the attribute varies, and "Warm copy"
        // keeps this file out of a lookup for "Warm".
        const auto canonical = writePresetFile (canonicalFile (folder, "Warm", uuidU), { { "name", "Warm copy" }, { "version", "2" }, { "preset_uuid", c.canonicalUuid } });
        // The older file must be the one found by name whatever order the folder lists.
        ASSERT_EQ (findPresetFileByName (folder, "Warm"), older);

        const auto choice = choosePresetFile (folder, "Warm", c.rule);
        EXPECT_EQ (choice.uuid, uuidU);
        EXPECT_EQ (choice.target, c.writesCanonical ? canonical : older);
        EXPECT_EQ (choice.olderDuplicate, c.writesCanonical ? older : juce::File());
        // The version continues from the file being written, not from the higher of the two:
        // canonical 2 gives 3, older 6 gives 7.
        EXPECT_EQ (choice.version, c.writesCanonical ? 3 : 7);

        ASSERT_TRUE (writeChosenPresetFile (juce::XmlElement ("PARAMETERS"), choice));
        EXPECT_EQ (older.exists(), !c.writesCanonical);
        EXPECT_TRUE (canonical.exists());
    }
}

TEST (PresetFileChoice, AFailedWriteKeepsTheOlderDuplicate)
{
    ScopedPresetTree tree;
    const auto folder = tree.preset ("Limiter/USER/SIMPLE_L1");
    const auto older = writePresetFile (folder.getChildFile ("Warm old.xml"), { { "name", "Warm" }, { "version", "6" }, { "preset_uuid", uuidU } });
    const auto canonical = writePresetFile (canonicalFile (folder, "Warm", uuidU), { { "name", "Warm copy" }, { "preset_uuid", uuidU } });
    const auto olderText = older.loadFileAsString();
    const auto canonicalText = canonical.loadFileAsString();

    const auto choice = choosePresetFile (folder, "Warm", PresetFileRule::group);
    ASSERT_EQ (choice.olderDuplicate, older);

    // The write fails before anything reaches the disk. The older file still holds the user's
    // preset, so it may be removed only after a successful write.
    const PresetFileSystem::ScopedOverride failingWrites ([] (const juce::XmlElement&, const juce::File&)
                                                          { return false; },
                                                          {});
    EXPECT_FALSE (writeChosenPresetFile (juce::XmlElement ("PARAMETERS"), choice));
    EXPECT_EQ (older.loadFileAsString(), olderText);
    EXPECT_EQ (canonical.loadFileAsString(), canonicalText);
}

TEST (PresetFileChoice, ANameTooLongForTheFileSystemFailsWithTheWriteErrorAndLosesNothing)
{
    ScopedPresetTree tree;
    PresetParameterTrees trees;
    const auto folder = tree.preset ("Limiter/USER/FULL_STATE");
    const auto kept = writePresetFile (folder.getChildFile ("Kept.xml"), { { "name", "Kept" }, { "preset_uuid", uuidU } }, "Parameters");
    const auto keptText = kept.loadFileAsString();

    // 80 repeats of four letters make 320 characters, past the 255 that common file systems allow
    // for one name, even before the id part.
    const auto longName = juce::String::repeatedString ("Long", 80);
    const auto result = writeFullStatePreset (longName, {}, trees.main);

    EXPECT_FALSE (result.ok);
    EXPECT_EQ (result.file, juce::File());
    // The generated uuid in the path is unknown, so only the text around it is compared.
    EXPECT_TRUE (result.error.startsWith ("Failed to write preset file: " + folder.getFullPathName() + "/" + longName)) << result.error;
    EXPECT_TRUE (result.error.endsWith ("].xml"));
    // Counts files and folders of any kind, so a temporary file left by the failed write would
    // show up too.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    EXPECT_EQ (kept.loadFileAsString(), keptText);
}
