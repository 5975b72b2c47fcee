/*
 * Works out which category a preset belongs to and what that category is called, and answers the
 * preset browser's questions about them from fixed tables. A path is tested against folder names
 * first and file-name words second, so a category always results. Display names come from a table
 * built on first use out of the embedded language texts. The search for a synced sibling joins
 * these parts: path to category, category to twin, then a name match among the user presets in the
 * twin's folder.
 */
#include "presets/PresetCategories.h"

#include "BinaryData.h"
#include "presets/PresetFiles.h"
#include "presets/PresetFolders.h"
#include "processor/DataFolders.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"

#include <array>
#include <map>

namespace
{
// Sets the size of each name array, so the loop that fills the table and the lookup that reads it
// must both stay below it.
constexpr int categoryLanguageCount = 7;

struct CategoryName
{
    const char* id;
    const char* localeKey;
};

// clang-format off
constexpr CategoryName categoryNames[] = {
    { "FULL_STATE", "presetcategory_full_state" },
    { "META_PRESET", "presetcategory_meta_preset" },
    { "LABS_FULL_PRESET", "presetcategory_labs_full_preset" },
    { "MACRO_PRESET", "presetcategory_macro_preset" },
    { "MOOD_PRESET", "presetcategory_mood_preset" },
    { "CROSSFEED", "presetcategory_crossfeed_preset" },
    { "POSTDSPEQ", "presetcategory_postdspeq" },
    { "GRAPHS_FULL", "presetcategory_graphs_full" },
    { "GRAPHS_SPLIT", "presetcategory_graphs_split" },
    { "COLOR", "presetcategory_color" },
    { "OVEL_PASS1_L1", "presetcategory_ovel_pass1_l1" },
    { "OVEL_PASS1_L2", "presetcategory_ovel_pass1_l2" },
    { "SIMPLE_L1", "presetcategory_simple_l1" },
    { "SIMPLE_L2", "presetcategory_simple_l2" },
    { "STANDARD_L1", "presetcategory_standard_l1" },
    { "STANDARD_L2", "presetcategory_standard_l2" },
    { "ENHANCED_L1", "presetcategory_enhanced_l1" },
    { "ENHANCED_L2", "presetcategory_enhanced_l2" },
    { "GLOBAL_COLUMN", "presetcategory_global_column" },
    { "MULTIBAND_COLUMN", "presetcategory_multiband_column" },
    { "SOFT_COLUMN", "presetcategory_soft_column" },
    { "OUTPUT_COLUMN", "presetcategory_soft_column" }, // the older name of the soft column
    { "SOFT_LEGACY", "presetcategory_soft_legacy" },
    { "SOFT_MVP2", "presetcategory_soft_mvp2" },
    { "SAFETY_COLUMN", "presetcategory_safety_column" },
    { "METER_CONTAINER", "presetcategory_meter_container" },
    { "DRIVE_REDUCTION", "presetcategory_drive_reduction" },
    { "ADAPT_IN", "presetcategory_adapt_in" },
    { "EQ_FULL", "presetcategory_eq_full" },
    { "HC_BASE", "presetcategory_hc_base" },
    { "PROFILE", "presetcategory_profile" },
    { "MBE_REF", "presetcategory_mbe_ref" },
    { "MBE_HTB", "presetcategory_mbe_htb" },
    { "MBE_MSM", "presetcategory_mbe_msm" },
    { "MBE_MSS", "presetcategory_mbe_mss" },
    { "MBE_MS", "presetcategory_mbe_ms" },
    { "MBE_LRP", "presetcategory_mbe_lrp" },
    { "MBE_LRL", "presetcategory_mbe_lrl" },
    { "MBE_LRR", "presetcategory_mbe_lrr" },
    { "MBE_CR", "presetcategory_mbe_cr" },
};

// Limiter-family group folders, in the order a path is tested against them.
constexpr const char* groupFolderCategories[] = {
    "FULL_STATE", "OVEL_PASS1_L1", "OVEL_PASS1_L2", "SIMPLE_L1", "SIMPLE_L2", "STANDARD_L1",
    "STANDARD_L2", "ENHANCED_L1", "ENHANCED_L2", "GLOBAL_COLUMN", "MULTIBAND_COLUMN", "SOFT_COLUMN",
    "SOFT_LEGACY", "SOFT_MVP2", "SAFETY_COLUMN", "METER_CONTAINER", "DRIVE_REDUCTION", "ADAPT_IN"
};

// Tested only when the path also has an EQ folder, and after the FULL, BASE and PROFILE folders.
constexpr const char* equaliserBandCategories[] = {
    "MBE_REF", "MBE_HTB", "MBE_MSM", "MBE_MSS", "MBE_MS", "MBE_LRP", "MBE_LRL", "MBE_LRR", "MBE_CR"
};

// File-name words of presets found outside every category folder, in the order they are tested.
struct NameRule
{
    // Must be lower case, because the file name is lowered before the search and the comparison is
    // exact.
    const char* word;
    const char* secondWord; // also required when not null
    const char* category;
};

// The first match wins, so order matters: "soft drive" becomes SOFT_COLUMN because "soft" stands
// before "drive". A rule with two words needs both, so "simple global" passes over the SIMPLE
// rules and becomes GLOBAL_COLUMN.
constexpr NameRule nameRules[] = {
    { "ovel", "l1", "OVEL_PASS1_L1" }, { "ovel", "l2", "OVEL_PASS1_L2" },
    { "simple", "l1", "SIMPLE_L1" }, { "simple", "l2", "SIMPLE_L2" },
    { "standard", "l1", "STANDARD_L1" }, { "standard", "l2", "STANDARD_L2" },
    { "enhanced", "l1", "ENHANCED_L1" }, { "enhanced", "l2", "ENHANCED_L2" },
    { "global", nullptr, "GLOBAL_COLUMN" }, { "multiband", nullptr, "MULTIBAND_COLUMN" },
    { "soft", nullptr, "SOFT_COLUMN" }, { "output", nullptr, "SOFT_COLUMN" },
    { "safety", nullptr, "SAFETY_COLUMN" }, { "meter", nullptr, "METER_CONTAINER" },
    { "drive", nullptr, "DRIVE_REDUCTION" }, { "adapt", nullptr, "ADAPT_IN" },
    { "crossfeed", nullptr, "CROSSFEED" }, { "postdspeq", nullptr, "POSTDSPEQ" },
};

// Each category stands in one pair only, which makes the twin relation work the same in both
// directions. isLimiterPassCategory is derived from this table too, so a pair added here changes
// both answers.
constexpr const char* limiterPassTwins[][2] = {
    { "OVEL_PASS1_L1", "OVEL_PASS1_L2" }, { "SIMPLE_L1", "SIMPLE_L2" },
    { "STANDARD_L1", "STANDARD_L2" }, { "ENHANCED_L1", "ENHANCED_L2" },
};
// clang-format on

using DisplayNameTable = std::map<juce::String, std::array<juce::String, categoryLanguageCount>>;

/** Every category's name in the seven languages, taken once from the embedded interface texts
    (so the two can never disagree). */
const DisplayNameTable& displayNameTable()
{
    // All languages are loaded at once, so a later change of the interface language needs no
    // rebuild; only the index used for the lookup changes.
    static const DisplayNameTable table = []
    {
        DisplayNameTable names;
        const auto languages = LocaleManager::getAvailableLanguages();

        // The smaller count is the limit: extra languages cannot write past the array, and missing
        // ones leave their texts empty. The position in the list of available languages becomes
        // the language index of the lookup.
        for (int language = 0; language < juce::jmin (categoryLanguageCount, languages.size()); ++language)
        {
            int size = 0;
            const auto resource = languages[language] + "_json";
            const auto* data = BinaryData::getNamedResource (resource.toRawUTF8(), size);
            // A resource that is not found gives a void var, whose getProperty returns the empty
            // default. The categories still get their entries, with empty text that
            // categoryDisplayName replaces by the text at index 0.
            const auto texts = data != nullptr ? juce::JSON::parse (juce::String::fromUTF8 (data, size)) : juce::var();

            for (const auto& category : categoryNames)
                names[category.id][(size_t) language] = texts.getProperty (category.localeKey, {}).toString();
        }
        return names;
    }();
    return table;
}

// Tests whole folder names anywhere in the path, and the first hit wins. FULL occurs under several
// parents, so the parent must be tested with it: "/Graphs/FULL/" gives GRAPHS_FULL and "/EQ/FULL/"
// gives EQ_FULL.
juce::String categoryFromFolders (const juce::String& path)
{
    const auto has = [&path] (const char* part)
    { return path.contains (part); };

    // A path in this folder that has none of the four subfolders is not settled here and goes on
    // to the tests below.
    if (has ("/OvelOne/"))
    {
        if (has ("/META/"))
            return "META_PRESET";
        if (has ("/FULL/"))
            return "LABS_FULL_PRESET";
        if (has ("/MACRO/"))
            return "MACRO_PRESET";
        if (has ("/MOBILE/"))
            return "MOOD_PRESET";
    }

    if (has ("/Crossfeed/") && has ("/CROSSFEED/"))
        return "CROSSFEED";

    if (has ("/Color/") || has ("/COLOR/"))
        return "COLOR";

    if (has ("/Graphs/") || has ("/GRAPHS/"))
    {
        if (has ("/SPLIT/"))
            return "GRAPHS_SPLIT";
        if (has ("/FULL/"))
            return "GRAPHS_FULL";
    }

    if (has ("/TrueformEq/") && has ("/POSTDSPEQ/"))
        return "POSTDSPEQ";

    // The slash on both sides makes this a match of the whole folder name, so a folder "SIMPLE_L1
    // old" does not count as SIMPLE_L1. The same holds for the band folders below, where "MBE_MS"
    // is also the start of "MBE_MSM".
    for (const auto* category : groupFolderCategories)
        if (path.contains ("/" + juce::String (category) + "/"))
            return category;

    if (has ("/EQ/") || has ("/Eq/"))
    {
        if (has ("/FULL/"))
            return "EQ_FULL";
        if (has ("/BASE/"))
            return "HC_BASE";
        if (has ("/PROFILE/"))
            return "PROFILE";
        for (const auto* category : equaliserBandCategories)
            if (path.contains ("/" + juce::String (category) + "/"))
                return category;
    }

    return {};
}

juce::String categoryFromFileName (const juce::String& lowerCaseName)
{
    for (const auto& rule : nameRules)
        if (lowerCaseName.contains (rule.word) && (rule.secondWord == nullptr || lowerCaseName.contains (rule.secondWord)))
            return rule.category;

    return "FULL_STATE";
}

// A file whose XML cannot be read still has a name here, that of the file.
juce::String presetNameOf (const juce::File& file)
{
    if (const auto xml = readPresetXml (file); xml != nullptr && xml->hasAttribute ("name"))
        return xml->getStringAttribute ("name");
    return file.getFileNameWithoutExtension();
}
} // namespace

juce::String categoryFromPresetPath (const juce::File& file)
{
    // The folder tests look for forward slashes only, so without this step a Windows path would
    // match none of them and be judged by its file name.
    const auto path = file.getFullPathName().replaceCharacter ('\\', '/');

    if (const auto category = categoryFromFolders (path); category.isNotEmpty())
        return category;

    return categoryFromFileName (file.getFileNameWithoutExtension().toLowerCase());
}

juce::String categoryDisplayName (const juce::String& category, int languageIndex)
{
    const auto& table = displayNameTable();
    if (const auto found = table.find (category.toUpperCase()); found != table.end())
    {
        const auto& texts = found->second;
        // An index outside 0 to 6 is replaced by 0 before the array is read, so -1 and 7 both give
        // the first language.
        const auto& text = texts[(size_t) (juce::isPositiveAndBelow (languageIndex, categoryLanguageCount) ? languageIndex : 0)];
        return text.isNotEmpty() ? text : texts[0];
    }

    // Reached for ids that the table does not have, such as a group known only to the preset
    // schema.
    return findPresetGroup (category).displayName;
}

juce::String categoryDisplayName (const juce::String& category, juce::AudioProcessorValueTreeState& state)
{
    return categoryDisplayName (category, getCurrentLanguageIndex (state));
}

juce::StringArray presetMasterCategories()
{
    return { "POSTDSPEQ", "GRAPHS", "COLOR", "LIMITER" };
}

juce::String presetMasterCategoryDisplayName (const juce::String& masterCategory)
{
    if (masterCategory == "GRAPHS")
        return LocaleManager::getInstance().translate ("presetpanel_master_graphs");
    if (masterCategory == "COLOR")
        return LocaleManager::getInstance().translate ("presetpanel_master_color");
    if (masterCategory == "LIMITER")
        return LocaleManager::getInstance().translate ("presetpanel_master_limiter");
    return masterCategory;
}

juce::StringArray presetSubCategories (const juce::String& masterCategory)
{
    if (masterCategory == "POSTDSPEQ" || masterCategory == "COLOR")
        return { masterCategory };
    if (masterCategory == "GRAPHS")
        return { "GRAPHS_FULL", "GRAPHS_SPLIT" };
    if (masterCategory == "LIMITER")
        return listPresetGroupIds(); // every group the save dialog can write, full state first
    return {};
}

juce::String presetSubCategoryForMaster (const juce::String& masterCategory)
{
    // The first row is the one selected, so reordering presetSubCategories changes the default:
    // "GRAPHS" gives "GRAPHS_FULL". For an unknown master the list is empty, and StringArray's
    // index operator then returns empty text instead of reading out of bounds.
    return presetSubCategories (masterCategory)[0];
}

bool isPresetCategorySupported (int mask, const juce::String&)
{
    // The category is not looked at; one bit decides for all of them. The usual mask 2047 contains
    // 0x200 (512) and gives true, while 1535, the same mask without that bit, gives false.
    return (mask & presetCategoryAllSupportedBit) != 0;
}

bool isPresetCategoryOffered (int mask, const juce::String&)
{
    return (mask & presetCategoryAllSupportedBit) != 0;
}

bool graphsCategoryIndex (const juce::String& category, int& index)
{
    // The index is written only on a match, so callers must test the result before they rely on
    // it.
    if (category == "GRAPHS_FULL" || category == "GRAPHS_SPLIT")
    {
        index = category == "GRAPHS_FULL" ? 0 : 1;
        return true;
    }
    return false;
}

juce::String syncedTwinCategory (const juce::String& category)
{
    // Looks on both sides of each pair: "STANDARD_L2" is found as the second entry and gives
    // "STANDARD_L1". The comparison is exact, so lower-case ids have no twin.
    for (const auto& pair : limiterPassTwins)
    {
        if (category == pair[0])
            return pair[1];
        if (category == pair[1])
            return pair[0];
    }
    return {};
}

bool isLimiterPassCategory (const juce::String& category)
{
    return syncedTwinCategory (category).isNotEmpty();
}

juce::String findSyncedSiblingPresetFile (const juce::File& presetFile)
{
    const auto path = presetFile.getFullPathName();
    // Tested with both kinds of separator because this path, unlike the one in
    // categoryFromPresetPath, has not been converted.
    if (path.contains ("/FACTORY/") || path.contains ("\\FACTORY\\"))
        return {};

    const auto twin = syncedTwinCategory (categoryFromPresetPath (presetFile));
    if (twin.isEmpty())
        return {};

    // Opens the preset file, so it comes after the checks that need only the path.
    const auto name = presetNameOf (presetFile);
    const auto folder = getSharedPresetFolder().getChildFile ("USER").getChildFile (twin);
    if (!folder.isDirectory() || folder.isSymbolicLink())
        return {};

    // The first file with the same name, compared with case, is returned. The name is the "name"
    // attribute or else the file name, as in presetNameOf, but here a file without readable XML is
    // passed over and cannot match by its file name.
    for (const auto& file : listPresetXmlFiles (folder))
        if (const auto xml = readPresetXml (file))
            if ((xml->hasAttribute ("name") ? xml->getStringAttribute ("name") : file.getFileNameWithoutExtension()) == name)
                return file.getFullPathName();

    return {};
}
