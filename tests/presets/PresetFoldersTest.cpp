/*
 * Checks how preset group ids map to folders, and when those folders appear on disk. The lookups
 * compare paths below a ScopedPresetTree with the ones PresetFolderIndex hands out, and the index
 * must answer without touching the disk. Only the ensure calls create directories, so the tests
 * that count or look for directories call them first. The last test covers the list of group ids
 * offered for selection, which needs no tree.
 */
#include <gtest/gtest.h>

#include "presets/PresetFolderIndex.h"
#include "presets/PresetFolders.h"
#include "presets/PresetTestSupport.h"

TEST (PresetFolders, GroupFolderMatchesIdsInAnyCaseAndTheThreeAliases)
{
    ScopedPresetTree tree;
    const auto user = tree.preset ("Limiter/USER");
    const auto& index = PresetFolderIndex::getInstance();

    // An id that matches a folder ignoring case gives that folder. Three short names gain a column
    // suffix, so "safety" gives SAFETY_COLUMN, while "safety_" matches nothing. Whatever is
    // unknown or empty falls back to FULL_STATE.
    const std::pair<const char*, const char*> cases[] = {
        { "SIMPLE_L1", "SIMPLE_L1" },
        { "simple_l1", "SIMPLE_L1" },
        { "Simple_L1", "SIMPLE_L1" },
        { "enhanced_L2", "ENHANCED_L2" },
        { "global", "GLOBAL_COLUMN" },
        { "GLOBAL", "GLOBAL_COLUMN" },
        { "Multiband", "MULTIBAND_COLUMN" },
        { "safety", "SAFETY_COLUMN" },
        { "global_column", "GLOBAL_COLUMN" },
        { "soft_column", "SOFT_COLUMN" },
        { "MOOD_PRESET", "FULL_STATE" },
        { "POSTDSPEQ", "FULL_STATE" },
        { "safety_", "FULL_STATE" },
        { "", "FULL_STATE" },
    };

    for (const auto& [groupId, folder] : cases)
        EXPECT_EQ (index.getGroupFolder (groupId), user.getChildFile (folder)) << groupId;
}

TEST (PresetFolders, IndexHoldsThirtyNinePathsAndCreatesNothing)
{
    ScopedPresetTree tree;
    const auto& index = PresetFolderIndex::getInstance();
    const auto limiter = tree.preset ("Limiter");

    EXPECT_EQ (index.getFolder (0), limiter);
    EXPECT_EQ (index.getFolder (1), limiter.getChildFile ("FACTORY"));
    EXPECT_EQ (index.getFolder (2), limiter.getChildFile ("USER"));
    // The order is fixed: root, FACTORY and USER at 0 to 2, then 18 factory groups at 3 to 20 and
    // the same 18 for the user at 21 to 38. A user group therefore sits 18 after its factory twin,
    // as 3 and 21 show for FULL_STATE.
    EXPECT_EQ (index.getFolder (3), limiter.getChildFile ("FACTORY/FULL_STATE"));
    EXPECT_EQ (index.getFolder (14), limiter.getChildFile ("FACTORY/SOFT_COLUMN"));
    EXPECT_EQ (index.getFolder (20), limiter.getChildFile ("FACTORY/ADAPT_IN"));
    EXPECT_EQ (index.getFolder (21), limiter.getChildFile ("USER/FULL_STATE"));
    EXPECT_EQ (index.getFolder (38), limiter.getChildFile ("USER/ADAPT_IN"));
    // One past the end gives an empty File instead of failing.
    EXPECT_EQ (index.getFolder (39), juce::File());
    EXPECT_FALSE (getSharedDataFolder().exists());
}

TEST (PresetFolders, EnsureFoldersCreatesAllButTheSoftColumnPair)
{
    ScopedPresetTree tree;
    const auto& index = PresetFolderIndex::getInstance();
    index.ensureFolders();

    int existing = 0;
    for (int i = 0; i < PresetFolderIndex::folderCount; ++i)
        existing += index.getFolder (i).isDirectory() ? 1 : 0;

    // 39 paths less the two SOFT_COLUMN folders leaves 37.
    EXPECT_EQ (existing, 37);
    EXPECT_FALSE (tree.preset ("Limiter/FACTORY/SOFT_COLUMN").exists());
    EXPECT_FALSE (tree.preset ("Limiter/USER/SOFT_COLUMN").exists());
}

TEST (PresetFolders, EnsureFunctionsCreateTheirTreesAndMayRunAgain)
{
    ScopedPresetTree tree;
    const auto& index = PresetFolderIndex::getInstance();

    const char* const expected[] = {
        "TrueformEq/FACTORY/POSTDSPEQ", "TrueformEq/USER/POSTDSPEQ", "Graphs/FACTORY/FULL", "Graphs/FACTORY/SPLIT", "Graphs/USER/FULL", "Graphs/USER/SPLIT", "Color/FACTORY/COLOR", "Color/USER/COLOR", "Limiter/USER/FULL_STATE", "Limiter/FACTORY/ADAPT_IN"
    };

    const auto ensureAll = [&index]
    {
        ensurePresetFolders();
        ensureGraphPresetFolders();
        ensureColorPresetFolders();
        index.ensureFolders();
    };

    ensureAll();
    for (const auto* folder : expected)
        EXPECT_TRUE (tree.preset (folder).isDirectory()) << folder;

    // A preset saved meanwhile survives the next round untouched.
    const auto saved = writePresetFile (tree.preset ("Graphs/USER/FULL/Mine.xml"), { { "name", "Mine" } });
    // The text is taken before two further rounds, so a round that rewrote or replaced the file
    // would show.
    const auto before = saved.loadFileAsString();
    ensureAll();
    ensureAll();
    EXPECT_EQ (saved.loadFileAsString(), before);
    for (const auto* folder : expected)
        EXPECT_TRUE (tree.preset (folder).isDirectory()) << folder;

    EXPECT_EQ (getEqPresetRoot(), tree.preset ("TrueformEq"));
    EXPECT_EQ (getUserPostDspEqPresetFolder(), tree.preset ("TrueformEq/USER/POSTDSPEQ"));
    EXPECT_EQ (presetFactoryFolder ("SPLIT"), tree.preset ("Graphs/FACTORY/SPLIT"));
    EXPECT_EQ (userPresetSubfolder ("FULL"), tree.preset ("Graphs/USER/FULL"));
    EXPECT_EQ (factoryColorPresetFolder(), tree.preset ("Color/FACTORY/COLOR"));
    EXPECT_EQ (userColorPresetFolder(), tree.preset ("Color/USER/COLOR"));
}

TEST (PresetFolders, SelectableGroupsLeaveOutTheSoftColumn)
{
    const auto ids = listPresetGroupIds();
    // One fewer than the 18 indexed groups. SOFT_COLUMN would stand between ids 10 and 11.
    ASSERT_EQ (ids.size(), 17);
    EXPECT_EQ (ids[0], "FULL_STATE");
    EXPECT_EQ (ids[10], "MULTIBAND_COLUMN");
    EXPECT_EQ (ids[11], "SOFT_LEGACY");
    EXPECT_EQ (ids[16], "ADAPT_IN");
    EXPECT_FALSE (ids.contains ("SOFT_COLUMN"));
}
