/*
 * Builds the preset paths below the shared data folder and creates missing directories. Path
 * functions chain upwards, from a leaf through its root to getPresetTreeFolder(), and ask for the
 * data folder anew on each call, so nothing is cached here. The ensure functions first make the
 * shared part of the tree, then their own root and its branches, through
 * createPresetFolderIfMissing(). They ignore its result; callers about to write call it again on
 * their target and check.
 */
#include "presets/PresetFolders.h"

#include "presets/PresetFolderIndex.h"
#include "processor/DataFolders.h"

bool createPresetFolderIfMissing (const juce::File& folder)
{
    // An empty juce::File stands for no path, so nothing may be created for it.
    if (folder == juce::File())
        return false;

    // exists() is also true for a plain file, so a file in the folder's place is left alone and
    // the isDirectory() test below then reports failure.
    if (!folder.exists())
        folder.createDirectory();

    return folder.isDirectory();
}

void ensureDataRootFolder()
{
    const auto dataRoot = getSharedDataFolder();
    createPresetFolderIfMissing (dataRoot);
    createPresetFolderIfMissing (dataRoot.getChildFile ("shared"));
}

void ensureSharedPresetFolder()
{
    ensureDataRootFolder();
    createPresetFolderIfMissing (getPresetTreeFolder());
}

juce::File getPresetTreeFolder()
{
    return getSharedDataFolder().getChildFile ("shared").getChildFile ("preset");
}

juce::File getEqPresetRoot()
{
    return getPresetTreeFolder().getChildFile ("TrueformEq");
}

juce::File getUserPostDspEqPresetFolder()
{
    return getEqPresetRoot().getChildFile ("USER").getChildFile ("POSTDSPEQ");
}

void ensurePresetFolders()
{
    ensureSharedPresetFolder();

    const auto root = getEqPresetRoot();
    for (const auto& folder : { root,
                                root.getChildFile ("FACTORY"),
                                root.getChildFile ("USER"),
                                root.getChildFile ("FACTORY").getChildFile ("POSTDSPEQ"),
                                getUserPostDspEqPresetFolder() })
        createPresetFolderIfMissing (folder);
}

juce::File graphsPresetRoot()
{
    return getPresetTreeFolder().getChildFile ("Graphs");
}

juce::File presetFactoryFolder (const juce::String& name)
{
    return graphsPresetRoot().getChildFile ("FACTORY").getChildFile (name);
}

juce::File userPresetSubfolder (const juce::String& name)
{
    return graphsPresetRoot().getChildFile ("USER").getChildFile (name);
}

void ensureGraphPresetFolders()
{
    ensureSharedPresetFolder();
    createPresetFolderIfMissing (graphsPresetRoot());

    for (const auto* side : { "FACTORY", "USER" })
    {
        const auto folder = graphsPresetRoot().getChildFile (side);
        createPresetFolderIfMissing (folder);
        createPresetFolderIfMissing (folder.getChildFile ("FULL"));
        createPresetFolderIfMissing (folder.getChildFile ("SPLIT"));
    }
}

juce::File colorPresetRoot()
{
    return getPresetTreeFolder().getChildFile ("Color");
}

juce::File factoryColorPresetFolder()
{
    return colorPresetRoot().getChildFile ("FACTORY").getChildFile ("COLOR");
}

juce::File userColorPresetFolder()
{
    return colorPresetRoot().getChildFile ("USER").getChildFile ("COLOR");
}

void ensureColorPresetFolders()
{
    ensureSharedPresetFolder();

    const auto root = colorPresetRoot();
    for (const auto& folder : { root,
                                root.getChildFile ("FACTORY"),
                                factoryColorPresetFolder(),
                                root.getChildFile ("USER"),
                                userColorPresetFolder() })
        createPresetFolderIfMissing (folder);
}

juce::StringArray listPresetGroupIds()
{
    juce::StringArray ids;
    // Skipping SOFT_COLUMN takes the 18 ids to 17 and moves later ones down by one: SOFT_LEGACY
    // sits at 11 here but at 12 in groupIds, so positions in the two lists are not
    // interchangeable.
    for (const auto* id : PresetFolderIndex::groupIds)
        if (juce::String (id) != "SOFT_COLUMN")
            ids.add (id);
    return ids;
}
