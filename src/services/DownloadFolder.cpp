/*
 * Works out the user's download folder from the environment and the text of user-dirs.dirs. The
 * locate() without arguments turns environment variables into two folders for the other overload,
 * which loads the file and passes its text to readUserDirsEntry. An empty juce::File means no
 * answer throughout: a missing home ends the search, while a missing entry falls back to a folder
 * under home.
 */
#include "services/DownloadFolder.h"

namespace
{
const juce::String downloadKey{ "XDG_DOWNLOAD_DIR" };
const juce::String homeVariable{ "$HOME" };

/** A double-quoted shell word as user-dirs.dirs writes it: the quotes removed and each
    backslash escape replaced by the character it escapes. */
juce::String unquoteShellWord (const juce::String& word)
{
    auto text = word.trim();
    if (text.length() >= 2 && text.startsWithChar ('"') && text.endsWithChar ('"'))
        text = text.substring (1, text.length() - 1);

    juce::String result;
    for (auto p = text.getCharPointer(); !p.isEmpty();)
    {
        auto c = p.getAndAdvance();
        // A lone backslash at the very end has nothing to escape and is kept.
        if (c == '\\' && !p.isEmpty())
            c = p.getAndAdvance();
        result << juce::String::charToString (c);
    }
    return result;
}
} // namespace

juce::File DownloadFolder::readUserDirsEntry (const juce::String& userDirsText, const juce::File& home)
{
    juce::File found;
    for (const auto& rawLine : juce::StringArray::fromLines (userDirsText))
    {
        const auto line = rawLine.trim();
        // Matching the "=" too keeps out longer keys that merely begin with this one.
        if (line.startsWithChar ('#') || !line.startsWith (downloadKey + "="))
            continue;

        const auto value = unquoteShellWord (line.fromFirstOccurrenceOf ("=", false, false));
        // The last entry wins, as when the shell reads the file.
        found = juce::File();
        const auto homeKnown = home != juce::File();
        // For "$HOME/Files" the substring starts at 6, past the slash, giving the relative
        // "Files"; "$HOMES/x" matches neither form.
        if (value == homeVariable && homeKnown)
            found = home;
        else if (value.startsWith (homeVariable + "/") && homeKnown)
            found = home.getChildFile (value.substring (homeVariable.length() + 1));
        else if (juce::File::isAbsolutePath (value))
            found = juce::File (value);
    }
    return found;
}

juce::File DownloadFolder::locate (const juce::File& home, const juce::File& configHome)
{
    if (home == juce::File())
        return {};

    const auto userDirs = configHome.getChildFile ("user-dirs.dirs");
    if (userDirs.existsAsFile())
    {
        // An unreadable file loads as empty text, so it ends at the fallback below.
        const auto configured = readUserDirsEntry (userDirs.loadFileAsString(), home);
        if (configured != juce::File())
            return configured;
    }

    return home.getChildFile ("Downloads");
}

juce::File DownloadFolder::locate()
{
    const auto homeText = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    // An unset HOME yields empty text, which fails this test too.
    if (!juce::File::isAbsolutePath (homeText))
        return {};

    const juce::File home (homeText);
    const auto configText = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
    // A relative XDG_CONFIG_HOME is treated like an unset one.
    const auto configHome = juce::File::isAbsolutePath (configText) ? juce::File (configText) : home.getChildFile (".config");
    return locate (home, configHome);
}
