/*
 * Maps limiter-family group ids to folders below the shared preset tree. Building the single
 * instance runs rebuild(), which fills one flat array of paths; lookups afterwards are index
 * arithmetic on that array and touch no disk. ensureFolders() is the step that creates
 * directories, from the stored paths, so after the shared data folder moves rebuild() has to run
 * before it. groupIds, the index constants and softColumnPosition share one numbering and must
 * change together.
 */
#include "presets/PresetFolderIndex.h"

#include "presets/PresetFolders.h"
#include "processor/DataFolders.h"

const std::array<const char*, PresetFolderIndex::groupCount> PresetFolderIndex::groupIds{
    "FULL_STATE",
    "OVEL_PASS1_L1",
    "OVEL_PASS1_L2",
    "SIMPLE_L1",
    "SIMPLE_L2",
    "STANDARD_L1",
    "STANDARD_L2",
    "ENHANCED_L1",
    "ENHANCED_L2",
    "GLOBAL_COLUMN",
    "MULTIBAND_COLUMN",
    "SOFT_COLUMN",
    "SOFT_LEGACY",
    "SOFT_MVP2",
    "SAFETY_COLUMN",
    "METER_CONTAINER",
    "DRIVE_REDUCTION",
    "ADAPT_IN"
};

namespace
{
// Position of SOFT_COLUMN in groupIds; ensureFolders() adds it to both run starts, which gives the
// skipped folders 3 + 11 = 14 and 21 + 11 = 32.
constexpr int softColumnPosition = 11;

int groupPosition (const juce::String& groupId)
{
    const auto upper = groupId.toUpperCase();
    for (int i = 0; i < PresetFolderIndex::groupCount; ++i)
        if (upper == PresetFolderIndex::groupIds[(size_t) i])
            return i;

    // Short names the family's older files and callers use for three column groups.
    const auto lower = groupId.toLowerCase();
    const juce::String alias = lower == "global"      ? "GLOBAL_COLUMN"
                               : lower == "multiband" ? "MULTIBAND_COLUMN"
                               : lower == "safety"    ? "SAFETY_COLUMN"
                                                      : "";
    // An id without a short name leaves alias empty, which skips this second search.
    for (int i = 0; alias.isNotEmpty() && i < PresetFolderIndex::groupCount; ++i)
        if (alias == PresetFolderIndex::groupIds[(size_t) i])
            return i;

    return 0; // FULL_STATE
}
} // namespace

PresetFolderIndex::PresetFolderIndex()
{
    rebuild();
}

PresetFolderIndex& PresetFolderIndex::getInstance()
{
    static PresetFolderIndex instance;
    return instance;
}

void PresetFolderIndex::rebuild()
{
    const auto root = getSharedPresetFolder();
    const auto factory = root.getChildFile ("FACTORY");
    const auto user = root.getChildFile ("USER");

    folders[0] = root;
    folders[1] = factory;
    folders[2] = user;

    for (int i = 0; i < groupCount; ++i)
    {
        folders[(size_t) (firstFactoryGroupIndex + i)] = factory.getChildFile (groupIds[(size_t) i]);
        folders[(size_t) (firstUserGroupIndex + i)] = user.getChildFile (groupIds[(size_t) i]);
    }
}

juce::File PresetFolderIndex::getGroupFolder (const juce::String& groupId) const
{
    // "safety" resolves to SAFETY_COLUMN at position 14, hence folder 21 + 14 = 35; an unknown id
    // takes position 0, folder 21.
    return folders[(size_t) (firstUserGroupIndex + groupPosition (groupId))];
}

juce::File PresetFolderIndex::getFolder (int index) const
{
    return juce::isPositiveAndBelow (index, folderCount) ? folders[(size_t) index] : juce::File();
}

void PresetFolderIndex::ensureFolders() const
{
    ensureSharedPresetFolder();
    createPresetFolderIfMissing (getSharedPresetFolder());

    for (int i = 0; i < folderCount; ++i)
    {
        if (i == firstFactoryGroupIndex + softColumnPosition || i == firstUserGroupIndex + softColumnPosition)
            continue;

        createPresetFolderIfMissing (folders[(size_t) i]);
    }
}
