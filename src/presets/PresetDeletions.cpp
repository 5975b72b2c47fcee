#include "presets/PresetDeletions.h"

#include "presets/PresetCategories.h"
#include "presets/PresetFileSystem.h"
#include "presets/PresetFiles.h"
#include "presets/PresetFolders.h"
#include "processor/DataFolders.h"

#include <filesystem>

namespace
{
constexpr int deletionsDecimalPlaces = 15;

std::filesystem::path toPath (const juce::File& file)
{
    return std::filesystem::path (file.getFullPathName().toStdString());
}

juce::String storedUuidOf (const juce::File& presetFile)
{
    if (const auto xml = readPresetXml (presetFile))
        return xml->getStringAttribute ("preset_uuid");
    return {};
}

/** Keeps a deletions file we cannot read for whoever wrote it, under a name of its own. */
bool moveDeletionsFileAside (const juce::File& file)
{
    const auto now = juce::Time::getCurrentTime();
    const auto stem = file.getFileName() + ".bad-" + now.formatted ("%Y%m%d-%H%M%S") + juce::String::formatted ("%03d", now.getMilliseconds());

    auto aside = file.getSiblingFile (stem);
    for (int n = 2; aside.exists() || aside.isSymbolicLink(); ++n)
        aside = file.getSiblingFile (stem + "-" + juce::String (n));

    return PresetFileSystem::moveFile (file, aside);
}

void recordIfKnown (const juce::String& uuid)
{
    if (uuid.isNotEmpty())
        writePresetDeletions (uuid);
}
} // namespace

juce::File getPresetDeletionsFile()
{
    return getSharedDataFolder().getChildFile ("shared").getChildFile ("preset_deletions.json");
}

bool writePresetDeletions (const juce::String& uuid)
{
    if (uuid.isEmpty())
        return false;

    const auto file = getPresetDeletionsFile();
    juce::var root;

    if (file.exists() || file.isSymbolicLink())
    {
        if (!isRegularPresetFile (file))
            return false;

        root = juce::JSON::parse (file.loadFileAsString());
        if (root.getDynamicObject() == nullptr && !moveDeletionsFileAside (file))
            return false;
    }

    if (root.getDynamicObject() == nullptr)
        root = new juce::DynamicObject();

    auto* object = root.getDynamicObject();

    auto uuids = object->getProperty ("deleted_uuids");
    if (!uuids.isArray())
        uuids = juce::Array<juce::var>();
    for (const auto& recorded : *uuids.getArray())
        if (recorded.toString() == uuid)
            return true;
    uuids.append (uuid);
    object->setProperty ("deleted_uuids", uuids);

    auto times = object->getProperty ("deleted_at");
    if (times.getDynamicObject() == nullptr)
        times = new juce::DynamicObject();
    times.getDynamicObject()->setProperty (uuid, presetTimestampNow());
    object->setProperty ("deleted_at", times);

    createPresetFolderIfMissing (file.getParentDirectory());
    return file.replaceWithText (juce::JSON::toString (root, false, deletionsDecimalPlaces));
}

bool recordPresetDeletion (const juce::File& presetFile)
{
    const auto uuid = storedUuidOf (presetFile);
    return uuid.isEmpty() || writePresetDeletions (uuid);
}

bool isDeletableUserPreset (const juce::File& presetFile)
{
    std::error_code error;
    const auto path = toPath (presetFile);

    if (presetFile == juce::File() || !std::filesystem::is_regular_file (std::filesystem::symlink_status (path, error)))
        return false;

    const auto resolved = std::filesystem::canonical (path, error);
    if (error)
        return false;
    const auto tree = std::filesystem::canonical (toPath (getPresetTreeFolder()), error);
    if (error)
        return false;

    const auto relative = resolved.lexically_relative (tree);
    if (relative.empty() || *relative.begin() == "..")
        return false;

    // A USER folder somewhere between the tree and the file itself.
    for (auto part = relative.begin(); part != relative.end() && std::next (part) != relative.end(); ++part)
        if (*part == "USER")
            return true;

    return false;
}

PresetDeleteResult deleteUserPreset (const juce::File& presetFile, const juce::String& category)
{
    PresetDeleteResult result;

    if (!isDeletableUserPreset (presetFile))
    {
        result.error = "Not a user preset file: " + presetFile.getFullPathName();
        return result;
    }

    if (isLimiterPassCategory (category.toUpperCase()))
        if (const auto sibling = findSyncedSiblingPresetFile (presetFile); sibling.isNotEmpty())
            result.sibling = juce::File (sibling);

    // The uuids are read first and recorded only once their files are gone: other programs drop
    // every preset listed, so a preset the user still has must never be listed.
    const auto uuid = storedUuidOf (presetFile);
    const auto siblingIsDeletable = result.sibling != juce::File() && isDeletableUserPreset (result.sibling);
    const auto siblingUuid = siblingIsDeletable ? storedUuidOf (result.sibling) : juce::String();

    if (!PresetFileSystem::deleteFile (presetFile))
    {
        result.error = "Could not delete preset file: " + presetFile.getFullPathName();
        return result;
    }

    result.ok = true;
    recordIfKnown (uuid);

    if (siblingIsDeletable && PresetFileSystem::deleteFile (result.sibling))
    {
        result.siblingDeleted = true;
        recordIfKnown (siblingUuid);
    }

    return result;
}
