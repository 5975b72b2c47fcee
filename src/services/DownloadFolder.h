#pragma once

// Where downloaded installers go: the desktop's download folder as the user set it up
// (XDG_DOWNLOAD_DIR in user-dirs.dirs of the XDG configuration folder), else "Downloads" in the
// home folder. Nothing here creates the folder. Reads a small file: call it off the message thread.

#include <juce_core/juce_core.h>

class DownloadFolder
{
public:
    /** The folder for this user: from $HOME and $XDG_CONFIG_HOME (else ~/.config). An empty File
        when no home folder is known. */
    static juce::File locate();

    /** The same for a given home and configuration folder (tests). */
    static juce::File locate (const juce::File& home, const juce::File& configHome);

    /** The XDG_DOWNLOAD_DIR entry of a user-dirs.dirs text, resolved against home: a value that
        starts with "$HOME/" (or is "$HOME") or an absolute path. An empty File when the entry is
        missing or is neither. */
    static juce::File readUserDirsEntry (const juce::String& userDirsText, const juce::File& home);
};
