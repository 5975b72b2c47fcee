/*
 * Maps a category to its factory and user folders, merges their XML files into one name-sorted
 * vector, and finds or walks entries in it. collect builds the vector; step asks findCurrent for
 * the starting index and then offers neighbours to the caller's load callback. An index means
 * something only for the vector it was computed from, since collect reads the folders anew each
 * time.
 */
#include "ui/editor/TopBarPresetListing.h"

#include "presets/PresetFiles.h"
#include "presets/PresetFolders.h"

#include <algorithm>

namespace
{
struct TopBarListedFolder
{
    juce::File factory, user;
};

TopBarListedFolder topBarFoldersFor (const juce::String& category)
{
    if (category == "POSTDSPEQ")
    {
        const auto root = getEqPresetRoot();
        return { root.getChildFile ("FACTORY").getChildFile ("POSTDSPEQ"), root.getChildFile ("USER").getChildFile ("POSTDSPEQ") };
    }
    if (category == "GRAPHS_FULL" || category == "GRAPHS_SPLIT")
    {
        ensureGraphPresetFolders();
        const auto sub = category == "GRAPHS_FULL" ? juce::String ("FULL") : juce::String ("SPLIT");
        return { presetFactoryFolder (sub), userPresetSubfolder (sub) };
    }
    // Both members stay default-constructed files, which name no folder.
    return {};
}

void topBarListFolder (const juce::File& folder, bool isFactory, std::vector<TopBarPresetListing::Entry>& entries)
{
    for (const auto& file : listPresetXmlFiles (folder))
        entries.push_back ({ TopBarPresetListing::presetNameOf (file), file.getFullPathName(), isFactory });
}
} // namespace

juce::String TopBarPresetListing::presetNameOf (const juce::File& file)
{
    // The file splits its path by the platform's own separator (a backslash on Windows).
    auto name = file.getFileNameWithoutExtension();

    // For example "Warm [id=42]" becomes "Warm", while "Warm [id=42] copy" stays whole because it
    // does not end with a bracket.
    const auto idStart = name.indexOf (" [id=");
    if (idStart >= 0 && name.endsWithChar (']'))
        name = name.substring (0, idStart);
    return name;
}

std::vector<TopBarPresetListing::Entry> TopBarPresetListing::collect (const juce::String& category, int sourceFilter)
{
    ensurePresetFolders();

    std::vector<Entry> entries;
    const auto folders = topBarFoldersFor (category);
    // A filter of 1 keeps factory presets, 2 keeps user presets, and other values keep both.
    if (sourceFilter != 2)
        topBarListFolder (folders.factory, true, entries);
    if (sourceFilter != 1)
        topBarListFolder (folders.user, false, entries);

    std::sort (entries.begin(), entries.end(), [] (const Entry& a, const Entry& b)
               { return a.name.compareIgnoreCase (b.name) < 0; });
    return entries;
}

int TopBarPresetListing::findCurrent (const std::vector<Entry>& entries, const juce::String& currentPath, const juce::String& currentName)
{
    // The path goes first because a factory and a user preset may share a name. The name
    // comparison below is case-sensitive, unlike the sort.
    if (currentPath.isNotEmpty())
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].path == currentPath)
                return (int) i;

    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name == currentName)
            return (int) i;

    return -1;
}

int TopBarPresetListing::step (const std::vector<Entry>& entries,
                               const juce::String& currentPath,
                               const juce::String& currentName,
                               int delta,
                               const std::function<bool (const Entry&)>& load)
{
    const auto n = (int) entries.size();
    if (n == 0 || !load)
        return -1;

    // A result of -1 is raised to 0, so the walk has a valid start when the current preset is not
    // listed.
    auto p = juce::jmax (0, findCurrent (entries, currentPath, currentName));
    for (int attempt = 0; attempt < n; ++attempt)
    {
        // The remainder keeps its sign in C++, so n is added before the second one: from 0 with
        // delta -1 and n = 5, -1 becomes 4.
        p = ((p + delta) % n + n) % n;
        const auto& candidate = entries[(size_t) p];
        // A skipped entry still uses up an attempt, which bounds the loop; a lone entry is offered
        // again.
        if (n > 1 && candidate.path == currentPath)
            continue;
        if (load (candidate))
            return p;
    }
    return -1;
}
