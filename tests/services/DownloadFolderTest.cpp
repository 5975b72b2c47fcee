/*
 * Checks how the download folder is read from user-dirs.dirs text and what is used when that gives
 * nothing. The first test parses strings against a fixed home path and touches no files. The
 * second writes a real config folder and changes it step by step, so its checks depend on their
 * order.
 */
#include "services/DownloadFolder.h"
#include "support/ScopedDataRoot.h"

#include <gtest/gtest.h>

TEST (DownloadFolder, ReadsTheDesktopsDownloadEntry)
{
    const juce::File home ("/home/tester");
    struct EntryCase
    {
        const char* text;
        juce::File expected;
    };
    // An empty expected file marks text that gives no folder. The UTF-8 literal is split before
    // "chargements" because a hex escape takes in every hex digit that follows, and the c would
    // join \xa9. The later of two entries wins, and $HOME must be a whole path part, so $HOMEWORK
    // is refused.
    const EntryCase cases[] = {
        { "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOWNLOAD_DIR=\"$HOME/T\xc3\xa9l\xc3\xa9"
          "chargements\"\n",
          home.getChildFile (juce::CharPointer_UTF8 ("T\xc3\xa9l\xc3\xa9"
                                                     "chargements")) },
        { "XDG_DOWNLOAD_DIR=\"$HOME\"", home },
        { "XDG_DOWNLOAD_DIR=\"/data/downloads\"", juce::File ("/data/downloads") },
        { "XDG_DOWNLOAD_DIR=\"$HOME/My \\\"Files\\\"\"", home.getChildFile ("My \"Files\"") },
        { "XDG_DOWNLOAD_DIR=\"/first\"\nXDG_DOWNLOAD_DIR=\"/second\"", juce::File ("/second") },
        { "# XDG_DOWNLOAD_DIR=\"/commented\"", {} },
        { "XDG_DOWNLOAD_DIR=\"relative/dir\"", {} },
        { "XDG_DOWNLOAD_DIR=\"$HOMEWORK/x\"", {} },
        { "", {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ (DownloadFolder::readUserDirsEntry (juce::CharPointer_UTF8 (c.text), home), c.expected) << c.text;
}

TEST (DownloadFolder, FallsBackToDownloadsInTheHomeFolder)
{
    ScopedDataRoot root;
    const auto home = root.getFolder().getChildFile ("home");
    const auto config = home.getChildFile (".config");
    ASSERT_TRUE (config.createDirectory().wasOk());

    EXPECT_EQ (DownloadFolder::locate (home, config), home.getChildFile ("Downloads")) << "no user-dirs.dirs";

    const auto userDirs = config.getChildFile ("user-dirs.dirs");
    // The file now exists but holds only a music entry, so the fallback must depend on the entry
    // and not just on the file.
    ASSERT_TRUE (userDirs.replaceWithText ("XDG_MUSIC_DIR=\"$HOME/Music\"\n"));
    EXPECT_EQ (DownloadFolder::locate (home, config), home.getChildFile ("Downloads")) << "no download entry";

    ASSERT_TRUE (userDirs.replaceWithText ("XDG_DOWNLOAD_DIR=\"$HOME/Incoming\"\n"));
    EXPECT_EQ (DownloadFolder::locate (home, config), home.getChildFile ("Incoming"));

    EXPECT_EQ (DownloadFolder::locate (juce::File(), config), juce::File()) << "no home, no folder";
}
