#pragma once

// The index of the limiter-family preset folders below the shared preset tree: the limiter root,
// its FACTORY and USER folders and one FACTORY and one USER folder per group id. The paths are
// fixed when the index is first used, from the shared data folder as it is at that moment.
// Message thread.

#include <juce_core/juce_core.h>

#include <array>

class PresetFolderIndex
{
public:
    /** The group ids that have a folder of their own below FACTORY and USER, in index order. */
    static constexpr int groupCount = 18;
    static const std::array<const char*, groupCount> groupIds;

    /** 0 the limiter root, 1 its FACTORY folder, 2 its USER folder, 3..20 FACTORY/<group id>,
        21..38 USER/<group id>, each run in the order of groupIds. */
    static constexpr int folderCount = 3 + 2 * groupCount;
    static constexpr int firstFactoryGroupIndex = 3;
    static constexpr int firstUserGroupIndex = firstFactoryGroupIndex + groupCount;

    /** The process-wide index, created (paths only, no folder) on first use. */
    static PresetFolderIndex& getInstance();

    /** The USER folder of a group. The id matches case-insensitively; "global", "multiband" and
        "safety" name their column groups; any other id gives USER/FULL_STATE. */
    juce::File getGroupFolder (const juce::String& groupId) const;

    /** Creates the missing folders of the index (and the shared preset folder above them), except
        FACTORY/SOFT_COLUMN and USER/SOFT_COLUMN, which the first save into that group creates.
        Creation failures are left for the writers to find. */
    void ensureFolders() const;

    /** The folder at an index position (0..folderCount - 1); an empty file outside that range. */
    juce::File getFolder (int index) const;

    /** Computes the paths again from the current shared data folder. The paths are otherwise
        fixed for the life of the process; tests that point the data root somewhere new call this. */
    void rebuild();

private:
    PresetFolderIndex();

    std::array<juce::File, folderCount> folders;

    JUCE_DECLARE_NON_COPYABLE (PresetFolderIndex)
};
