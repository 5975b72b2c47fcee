/*
 * Turns the preset folders into one sorted list for the browser. scanPresetList() makes the
 * folders, then hands them to addPresetsFromFolder(), which gathers the file paths before it opens
 * and parses them one by one. Entries accumulate in the caller's list, so the order at the end
 * matters: placeholders are added after the real entries they test for, and sorting comes last.
 * The stop callback is asked between folders and files; a stopped scan still returns a sorted but
 * partial list.
 */
#include "presets/PresetListing.h"

#include "presets/PresetCategories.h"
#include "presets/PresetFiles.h"
#include "presets/PresetFolderIndex.h"
#include "presets/PresetFolders.h"
#include "ui/locale/LocaleManager.h"

#include <algorithm>

namespace
{
// Deep enough for any folder a person makes, shallow enough that a runaway tree cannot stall
// the scan.
constexpr int presetListingMaxDepth = 16;

// A default PresetScanStop is an empty std::function, and calling one throws; it therefore counts
// as a scan that is not to be stopped.
bool presetListingStopped (const PresetScanStop& shouldStop)
{
    return shouldStop != nullptr && shouldStop();
}

// Files of this folder come before those of its subfolders. The starting folder has depth 0, and a
// folder at depth 16 still gives its files but its subfolders are not entered, so at most 17
// levels are read.
void collectPresetListingFiles (const juce::File& folder, int depth, std::vector<juce::File>& files, const PresetScanStop& shouldStop)
{
    for (auto& file : listPresetXmlFiles (folder))
        files.push_back (std::move (file));

    if (depth >= presetListingMaxDepth)
        return;

    // Links are not followed: a link out of the tree (or back up into it) must not be walked.
    for (const auto& child : folder.findChildFiles (juce::File::findDirectories, false, "*", juce::File::FollowSymlinks::no))
        if (!child.isSymbolicLink() && !presetListingStopped (shouldStop))
            collectPresetListingFiles (child, depth + 1, files, shouldStop);
}
} // namespace

void addPresetsFromFolder (PresetList& list, const juce::File& folder, bool isFactory, const PresetScanStop& shouldStop)
{
    if (folder.getFullPathName().isEmpty() || !folder.isDirectory())
        return;

    std::vector<juce::File> files;
    collectPresetListingFiles (folder, 0, files, shouldStop);

    for (const auto& file : files)
    {
        if (presetListingStopped (shouldStop))
            return;

        const auto xml = readPresetXml (file);
        if (xml == nullptr)
            continue;

        PresetListEntry entry;
        entry.filePath = file.getFullPathName();
        entry.isFactory = isFactory;
        entry.name = presetDisplayName (xml->getStringAttribute ("name"));
        entry.description = xml->getStringAttribute ("description");
        entry.uuid = xml->getStringAttribute ("preset_uuid");

        if (!isFactory && !isValidUuid (entry.uuid))
            continue;

        // The path decides where the entry is filed, whatever the document claims; the document's
        // own category attribute affects the label, and with it the sorting and the placeholder
        // test.
        entry.category = categoryFromPresetPath (file);
        entry.categoryLabel = xml->hasAttribute ("category") ? xml->getStringAttribute ("category") : entry.category;

        if (entry.name.isEmpty())
            entry.name = presetDisplayName (file.getFileNameWithoutExtension());
        if (entry.description.isEmpty())
            entry.description = (isFactory ? "Factory " : "User ") + entry.categoryLabel + " preset";

        list.push_back (std::move (entry));
    }
}

void addEmptyCategoryPlaceholder (PresetList& list, const juce::String& category)
{
    // The label is compared, not the path category, and names starting with a bracket are ignored
    // so that an earlier placeholder does not count as a preset.
    const auto hasReal = std::any_of (list.begin(), list.end(), [&category] (const PresetListEntry& entry)
                                      { return entry.categoryLabel == category && !entry.name.startsWith ("["); });
    if (hasReal)
        return;

    auto& locale = LocaleManager::getInstance();
    PresetListEntry placeholder;
    placeholder.name = "[" + category + " - " + locale.translate ("presetpanel_no_presets_available") + "]";
    placeholder.description = locale.translate ("presetpanel_no_presets_available_for") + " " + category;
    placeholder.categoryLabel = category;
    placeholder.category = category;
    placeholder.isFactory = false;
    list.push_back (std::move (placeholder));
}

void sortPresetList (PresetList& list)
{
    // juce::String::compare orders by code point, case-sensitively.
    std::sort (list.begin(), list.end(), [] (const PresetListEntry& a, const PresetListEntry& b)
               {
        // Label ties fall through to the name. Entries equal in both have no fixed order, since
        // std::sort is not stable.
        if (const auto byLabel = a.categoryLabel.compare (b.categoryLabel); byLabel != 0)
            return byLabel < 0;
        return a.name.compare (b.name) < 0; });
}

bool isHiddenPresetName (const juce::String& name)
{
    return name.startsWith ("[");
}

PresetList scanPresetList (const PresetScanStop& shouldStop)
{
    PresetList list;
    const auto stopped = [&shouldStop]
    { return presetListingStopped (shouldStop); };

    auto& index = PresetFolderIndex::getInstance();
    index.ensureFolders();

    ensurePresetFolders();
    const auto eqRoot = getEqPresetRoot();
    addPresetsFromFolder (list, eqRoot.getChildFile ("FACTORY/POSTDSPEQ"), true, shouldStop);
    addPresetsFromFolder (list, eqRoot.getChildFile ("USER/POSTDSPEQ"), false, shouldStop);

    if (!stopped())
    {
        ensureGraphPresetFolders();
        for (const auto* mode : { "FULL", "SPLIT" })
        {
            addPresetsFromFolder (list, presetFactoryFolder (mode), true, shouldStop);
            addPresetsFromFolder (list, userPresetSubfolder (mode), false, shouldStop);
        }
    }

    if (!stopped())
    {
        ensureColorPresetFolders();
        addPresetsFromFolder (list, factoryColorPresetFolder(), true, shouldStop);
        addPresetsFromFolder (list, userColorPresetFolder(), false, shouldStop);
    }

    // The limiter-family groups the save dialog writes (full state, passes, columns), each from
    // its own folder so that a file is listed once, under the group whose folder holds it.
    const auto groups = listPresetGroupIds();
    // i counts through the full groupIds, since folder positions follow that order; the filtered
    // list of 17 ids serves for membership alone. SOFT_COLUMN at 11 is passed over, and
    // SOFT_LEGACY at 12 still reads folders 15 and 33.
    for (int i = 0; i < PresetFolderIndex::groupCount && !stopped(); ++i)
    {
        if (!groups.contains (PresetFolderIndex::groupIds[(size_t) i]))
            continue;
        addPresetsFromFolder (list, index.getFolder (PresetFolderIndex::firstFactoryGroupIndex + i), true, shouldStop);
        addPresetsFromFolder (list, index.getFolder (PresetFolderIndex::firstUserGroupIndex + i), false, shouldStop);
    }

    for (const auto* category : { "GRAPHS_FULL", "GRAPHS_SPLIT", "COLOR", "POSTDSPEQ" })
        addEmptyCategoryPlaceholder (list, category);

    sortPresetList (list);
    return list;
}
