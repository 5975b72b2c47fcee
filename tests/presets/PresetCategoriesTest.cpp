/*
 * Checks how a preset's category is worked out from its path and how that category then drives
 * names, menus and pairing. The first tests are tables of inputs and expected results that need no
 * preset files. The last two build a preset tree on disk, because finding the matching preset of
 * the other limiter pass means reading the name stored in each candidate file. Category ids are
 * the common currency between the functions, but case handling differs: display names accept any
 * case, while folder tests, sub-category lookup, graph indexes and twins do not.
 */
#include <gtest/gtest.h>

#include "presets/PresetCategories.h"
#include "presets/PresetFolders.h"
#include "presets/PresetTestSupport.h"

// The paths are not created, so the category must come from their text alone. Folder rules come
// first and file-name keywords are the fallback: under Graphs/USER, "Plain.xml" matches neither
// and ends as FULL_STATE, while "Simple L2.xml" in the same folder becomes SIMPLE_L2.
TEST (PresetCategories, CategoryFromPath)
{
    // Folder names are not always category ids: MOBILE gives MOOD_PRESET and BASE gives HC_BASE.
    // Where a name holds several keywords the order of the checks decides, so "Global Soft Output"
    // is GLOBAL_COLUMN although "soft" and "output" occur in it too.
    const std::pair<const char*, const char*> cases[] = {
        { "/d/shared/preset\\Graphs\\USER\\SPLIT\\Wide.xml", "GRAPHS_SPLIT" }, // backslashes count as slashes
        { "/d/shared/preset/Graphs/FACTORY/FULL/Wide.xml", "GRAPHS_FULL" },
        { "/d/shared/preset/GRAPHS/USER/SPLIT/x.xml", "GRAPHS_SPLIT" },
        { "/d/shared/preset/graphs/USER/SPLIT/Wide.xml", "FULL_STATE" }, // folder tests are case-sensitive
        { "/d/shared/preset/Graphs/USER/Plain.xml", "FULL_STATE" },      // neither FULL nor SPLIT
        { "/d/shared/preset/Graphs/USER/Simple L2.xml", "SIMPLE_L2" },
        { "/d/shared/preset/TrueformEq/USER/POSTDSPEQ/Flat.xml", "POSTDSPEQ" },
        { "/d/shared/preset/TrueformEq/USER/Flat.xml", "FULL_STATE" },
        { "/d/shared/preset/Color/USER/COLOR/Dusk.xml", "COLOR" },
        { "/d/shared/preset/Limiter/USER/SIMPLE_L1/Warm.xml", "SIMPLE_L1" },
        { "/d/shared/preset/Limiter/FACTORY/ADAPT_IN/x.xml", "ADAPT_IN" },
        { "/d/shared/preset/Limiter/USER/FULL_STATE/Global.xml", "FULL_STATE" },
        { "/d/OvelOne/META/a.xml", "META_PRESET" },
        { "/d/OvelOne/FULL/a.xml", "LABS_FULL_PRESET" },
        { "/d/OvelOne/MACRO/a.xml", "MACRO_PRESET" },
        { "/d/OvelOne/MOBILE/a.xml", "MOOD_PRESET" },
        { "/d/OvelOne/OTHER/SIMPLE_L2/a.xml", "SIMPLE_L2" }, // other OvelOne folders fall through
        { "/d/OvelOne/OTHER/Calm.xml", "FULL_STATE" },
        { "/d/Crossfeed/CROSSFEED/Room.xml", "CROSSFEED" },
        { "/d/x/CROSSFEED/Room.xml", "FULL_STATE" },        // "/CROSSFEED/" alone is not enough
        { "/d/x/CROSSFEED/My crossfeed.xml", "CROSSFEED" }, // but the name rule still applies
        { "/d/EQ/FULL/a.xml", "EQ_FULL" },
        { "/d/Eq/BASE/a.xml", "HC_BASE" },
        { "/d/EQ/PROFILE/a.xml", "PROFILE" },
        { "/d/EQ/MBE_MS/a.xml", "MBE_MS" },
        { "/d/EQ/MBE_MSS/a.xml", "MBE_MSS" },
        { "/d/EQ/OTHER/a.xml", "FULL_STATE" },
        { "/d/Global Soft Output.xml", "GLOBAL_COLUMN" }, // "global" before "soft"
        { "/d/My Ovel L2 setting.xml", "OVEL_PASS1_L2" },
        { "/d/Loud.xml", "FULL_STATE" },
        { "/d/Output trim.xml", "SOFT_COLUMN" },
        { "/d/Meter.xml", "METER_CONTAINER" },
        { "/d/PostDSPEQ flat.xml", "POSTDSPEQ" },
    };

    for (const auto& [path, category] : cases)
        EXPECT_EQ (categoryFromPresetPath (juce::File (path)), category) << path;
}

// Two fallbacks are separate here. A language outside 0 to 6 uses the English name of the same
// category, whereas an unknown category becomes the English "Full State" in any language, not the
// translated text that FULL_STATE itself has.
TEST (PresetCategories, DisplayNamesInEveryLanguage)
{
    const std::tuple<const char*, int, const char*> cases[] = {
        { "GRAPHS_FULL", 0, "Graphs · Full Panel" },
        { "graphs_full", 0, "Graphs · Full Panel" }, // upper-cased first
        { "GRAPHS_FULL", 2, "グラフ · フルパネル" },
        { "FULL_STATE", 2, "フルステート" },
        { "DRIVE_REDUCTION", 0, "Threshold x Drive Curve" },
        { "OUTPUT_COLUMN", 0, "Soft Safety" },
        { "MBE_CR", 0, "Correction" },
        { "POSTDSPEQ", 9, "PostDSPEQ Preset" }, // outside 0..6: English
        { "POSTDSPEQ", -1, "PostDSPEQ Preset" },
        { "NO_SUCH_THING", 0, "Full State" },
        { "NO_SUCH_THING", 2, "Full State" },
    };

    for (const auto& [category, language, expected] : cases)
        EXPECT_EQ (categoryDisplayName (category, language), juce::String::fromUTF8 (expected)) << category << " " << language;

    // Every category of the vocabulary has a name of its own in all seven languages.
    for (const auto* category : { "FULL_STATE", "META_PRESET", "LABS_FULL_PRESET", "MACRO_PRESET", "MOOD_PRESET", "CROSSFEED", "POSTDSPEQ", "GRAPHS_FULL", "GRAPHS_SPLIT", "COLOR", "OVEL_PASS1_L1", "OVEL_PASS1_L2", "SIMPLE_L1", "SIMPLE_L2", "STANDARD_L1", "STANDARD_L2", "ENHANCED_L1", "ENHANCED_L2", "GLOBAL_COLUMN", "MULTIBAND_COLUMN", "SOFT_COLUMN", "SOFT_LEGACY", "SOFT_MVP2", "SAFETY_COLUMN", "METER_CONTAINER", "DRIVE_REDUCTION", "ADAPT_IN", "EQ_FULL", "HC_BASE", "PROFILE", "MBE_REF", "MBE_HTB", "MBE_MSM", "MBE_MSS", "MBE_MS", "MBE_LRP", "MBE_LRL", "MBE_LRR", "MBE_CR" })
    {
        for (int language = 0; language < 7; ++language)
            EXPECT_TRUE (categoryDisplayName (category, language).isNotEmpty()) << category << " " << language;
        // Because unknown ids come back as "Full State", a different name proves that the category
        // has an entry of its own. FULL_STATE is left out since that is its proper name.
        if (juce::String (category) != "FULL_STATE")
            EXPECT_NE (categoryDisplayName (category, 0), "Full State") << category;
    }

    // This overload takes the language from the current_language parameter, here 2, in place of a
    // number passed by the caller.
    PresetParameterTrees trees;
    trees.set ("current_language", 2.0f);
    EXPECT_EQ (categoryDisplayName ("COLOR", trees.main), juce::String::fromUTF8 ("カラーテーマ"));
}

TEST (PresetCategories, MastersSubCategoriesSupportAndGraphIndexes)
{
    EXPECT_EQ (presetMasterCategories(), (juce::StringArray{ "POSTDSPEQ", "GRAPHS", "COLOR", "LIMITER" }));
    // Ties the limiter list to the group ids used when saving. Adding a group to one side only
    // makes this fail.
    EXPECT_EQ (presetSubCategories ("LIMITER"), listPresetGroupIds()) << "every limiter group a preset is saved as";
    // The sub-category chosen for a master is the one it opens with: FULL_STATE for LIMITER and
    // the first of the two for GRAPHS.
    EXPECT_EQ (presetSubCategoryForMaster ("LIMITER"), "FULL_STATE");
    EXPECT_EQ (presetSubCategories ("GRAPHS"), (juce::StringArray{ "GRAPHS_FULL", "GRAPHS_SPLIT" }));
    EXPECT_EQ (presetSubCategories ("POSTDSPEQ"), (juce::StringArray{ "POSTDSPEQ" }));
    EXPECT_EQ (presetSubCategories ("COLOR"), (juce::StringArray{ "COLOR" }));
    EXPECT_TRUE (presetSubCategories ("graphs").isEmpty());
    EXPECT_EQ (presetSubCategoryForMaster ("GRAPHS"), "GRAPHS_FULL");
    EXPECT_EQ (presetSubCategoryForMaster ("COLOR"), "COLOR");
    EXPECT_EQ (presetSubCategoryForMaster ("FULL_STATE"), "");

    // With the regular mask even an unknown name passes, so this call tests the mask and does not
    // validate the category id.
    EXPECT_TRUE (isPresetCategorySupported (presetCategorySupportMask, "ANYTHING"));
    EXPECT_TRUE (isPresetCategoryOffered (presetCategorySupportMask, "GRAPHS"));
    EXPECT_FALSE (isPresetCategorySupported (0, "POSTDSPEQ"));
    EXPECT_FALSE (isPresetCategoryOffered (0x1FF, "POSTDSPEQ"));

    const std::tuple<const char*, bool, int> indexes[] = {
        { "GRAPHS_FULL", true, 0 },
        { "GRAPHS_SPLIT", true, 1 },
        { "graphs_full", false, 7 },
        { "GRAPHS", false, 7 },
    };
    for (const auto& [category, found, expected] : indexes)
    {
        // 7 is not a valid graph index, so it serves as a marker: when the lookup fails, the
        // caller's variable must be left as it was.
        int index = 7;
        EXPECT_EQ (graphsCategoryIndex (category, index), found) << category;
        EXPECT_EQ (index, expected) << category;
    }

    // Twins are listed in both directions, because looking up the twin of a twin must lead back to
    // the start. SIMPLE_L1 gives SIMPLE_L2 and SIMPLE_L2 gives SIMPLE_L1.
    const std::pair<const char*, const char*> twins[] = {
        { "OVEL_PASS1_L1", "OVEL_PASS1_L2" },
        { "OVEL_PASS1_L2", "OVEL_PASS1_L1" },
        { "SIMPLE_L1", "SIMPLE_L2" },
        { "SIMPLE_L2", "SIMPLE_L1" },
        { "STANDARD_L1", "STANDARD_L2" },
        { "STANDARD_L2", "STANDARD_L1" },
        { "ENHANCED_L1", "ENHANCED_L2" },
        { "ENHANCED_L2", "ENHANCED_L1" },
        { "simple_l1", "" },
        { "GLOBAL_COLUMN", "" },
        { "POSTDSPEQ", "" },
    };
    for (const auto& [category, twin] : twins)
    {
        EXPECT_EQ (syncedTwinCategory (category), twin) << category;
        // A category is a limiter pass exactly when it has a twin. Checking both functions on each
        // row keeps them from drifting apart when a pair is added.
        EXPECT_EQ (isLimiterPassCategory (category), juce::String (twin).isNotEmpty()) << category;
    }
}

// Matching goes by the name attribute and not by the file name, which may carry an id tag that
// differs between the two passes.
TEST (PresetCategories, SyncedSiblingIsTheSameNamedUserPresetOfTheOtherPass)
{
    ScopedPresetTree tree;
    const auto l1 = tree.preset ("Limiter/USER/SIMPLE_L1");
    const auto l2 = tree.preset ("Limiter/USER/SIMPLE_L2");
    const auto warm = writePresetFile (l1.getChildFile ("Warm [id=1].xml"), { { "name", "Warm" } });
    const auto unnamed = writePresetFile (l1.getChildFile ("Bare.xml"), { { "version", "1" } });

    // No twin folder yet.
    EXPECT_EQ (findSyncedSiblingPresetFile (warm), "");

    // Three decoys that must not match: the right file name with another stored name, the right
    // name in another case, and a file with the name in its text that does not parse as XML.
    writePresetFile (l2.getChildFile ("Warm.xml"), { { "name", "Warm up" } });
    writePresetFile (l2.getChildFile ("Other.xml"), { { "name", "warm" } });
    l2.getChildFile ("Broken.xml").replaceWithText ("name=\"Warm\", not a document");
    EXPECT_EQ (findSyncedSiblingPresetFile (warm), "");

    // The ids in the file names differ, 1 against 2, but the stored names are both "Warm", so each
    // file finds the other.
    const auto twin = writePresetFile (l2.getChildFile ("Warm [id=2].xml"), { { "name", "Warm" } });
    // "Bare.xml" has no name attribute, so its file name without the extension is what gets
    // compared with this stored name.
    const auto bareTwin = writePresetFile (l2.getChildFile ("Bare twin.xml"), { { "name", "Bare" } });
    EXPECT_EQ (findSyncedSiblingPresetFile (warm), twin.getFullPathName());
    EXPECT_EQ (findSyncedSiblingPresetFile (twin), warm.getFullPathName());
    EXPECT_EQ (findSyncedSiblingPresetFile (unnamed), bareTwin.getFullPathName()); // the file name stands in

    // Factory presets have no twin, whatever the folders hold (the file is not even read).
    EXPECT_EQ (findSyncedSiblingPresetFile (tree.preset ("Limiter/FACTORY/SIMPLE_L1/Warm.xml")), "");
    // Other categories have none either.
    EXPECT_EQ (findSyncedSiblingPresetFile (writePresetFile (tree.preset ("Limiter/USER/GLOBAL_COLUMN/Warm.xml"), { { "name", "Warm" } })), "");
}

TEST (PresetCategories, ASymbolicallyLinkedTwinFolderIsNotSearched)
{
    ScopedPresetTree tree;
    const auto outside = tree.dataRoot().getChildFile ("elsewhere");
    // The linked folder holds a preset that would match by name, so following the link would
    // return a result and fail the test.
    writePresetFile (outside.getChildFile ("Warm.xml"), { { "name", "Warm" } });
    // Writing this file also creates the USER folder, which has to exist before a link can be
    // placed in it.
    const auto warm = writePresetFile (tree.preset ("Limiter/USER/SIMPLE_L1/Warm.xml"), { { "name", "Warm" } });
    ASSERT_TRUE (outside.createSymbolicLink (tree.preset ("Limiter/USER/SIMPLE_L2"), false));

    EXPECT_EQ (findSyncedSiblingPresetFile (warm), "");
}
