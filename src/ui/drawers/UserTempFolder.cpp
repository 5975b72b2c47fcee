/*
 * Finds or makes the user's private folder, trying the runtime directory first and the cache
 * directory second. Each Velmora level is created if missing and then checked, so an entry already
 * there is judged by what it is. A runtime directory that passes settles the choice: if the folder
 * inside it fails, the result is an empty File and the cache is not tried.
 */
#include "ui/drawers/UserTempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr auto userTempMakerFolder = "Velmora";

juce::String userTempEnvironmentValue (const char* name)
{
    const auto* value = std::getenv (name);
    return value != nullptr ? juce::String::fromUTF8 (value) : juce::String();
}

/** A real directory (not a link to one) owned by the user. */
bool isUserOwnedDirectory (const juce::File& folder, struct stat& info)
{
    // lstat looks at a link itself, so a link to a directory fails S_ISDIR.
    return ::lstat (folder.getFullPathName().toRawUTF8(), &info) == 0
           && S_ISDIR (info.st_mode)
           && info.st_uid == ::geteuid();
}

/** Creates the folder with mode 0700 when missing, then checks it is ours and private. */
bool makeUserPrivateFolder (const juce::File& folder)
{
    const auto path = folder.getFullPathName().toRawUTF8();
    // An existing entry is no failure yet; the checks below decide.
    if (::mkdir (path, 0700) != 0 && errno != EEXIST)
        return false;

    struct stat info
    {
    };
    if (!isUserOwnedDirectory (folder, info))
        return false;

    // 077 picks the group and other bits: 0755 leaves 055, so the mode becomes 0700, while 0700
    // leaves 0 and skips chmod.
    if ((info.st_mode & 077) != 0 && ::chmod (path, 0700) != 0)
        return false;

    return true;
}
} // namespace

juce::File getUserTempFolder()
{
    if (const auto runtime = userTempEnvironmentValue ("XDG_RUNTIME_DIR"); juce::File::isAbsolutePath (runtime))
    {
        struct stat info
        {
        };
        if (isUserOwnedDirectory (juce::File (runtime), info))
        {
            const auto folder = juce::File (runtime).getChildFile (userTempMakerFolder);
            return makeUserPrivateFolder (folder) ? folder : juce::File();
        }
    }

    auto cache = userTempEnvironmentValue ("XDG_CACHE_HOME");
    // A relative XDG_CACHE_HOME is invalid and ignored.
    const auto cacheFolder = juce::File::isAbsolutePath (cache)
                                 ? juce::File (cache)
                                 : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".cache");

    if (!cacheFolder.isDirectory() && !cacheFolder.createDirectory())
        return {};

    const auto maker = cacheFolder.getChildFile (userTempMakerFolder);
    const auto folder = maker.getChildFile ("tmp");
    return makeUserPrivateFolder (maker) && makeUserPrivateFolder (folder) ? folder : juce::File();
}
