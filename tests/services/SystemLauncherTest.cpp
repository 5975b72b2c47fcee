/*
 * Checks that a launch target reaches the started program as one argument that no shell has read.
 * A file name full of shell syntax goes to touch, and the folder then shows what ran: one oddly
 * named file, or extra ones made by the substitutions.
 */
#include "services/SystemLauncher.h"
#include "support/ScopedDataRoot.h"

#include <gtest/gtest.h>

TEST (SystemLauncher, TheTargetReachesTheProgramAsOneArgumentUntouchedByAShell)
{
    EXPECT_EQ (SystemLauncher::argumentsFor ("xdg-open", "a b; $(c) `d`"), juce::StringArray ({ "xdg-open", "a b; $(c) `d`" }));

    ScopedDataRoot root;
    const auto folder = root.getFolder();
    // Any shell reading the name would run the substitutions in this folder.
    const auto previous = juce::File::getCurrentWorkingDirectory();
    folder.setAsCurrentWorkingDirectory();
    // Restores the working directory even when an ASSERT returns early, and before root, declared
    // earlier, is destroyed.
    struct BackToPreviousFolder
    {
        juce::File folder;
        ~BackToPreviousFolder() { folder.setAsCurrentWorkingDirectory(); }
    } restore{ previous };

    const auto target = folder.getChildFile ("Setup $(touch pwned) `touch pwned2`; touch pwned3 'q' \"dq\".exe");
    auto launcher = SystemLauncher::forProgram ("touch");
    ASSERT_TRUE (launcher->open (target.getFullPathName()));

    // The program is a process of its own, so the file can appear after open has returned.
    const auto end = juce::Time::getMillisecondCounter() + 5000;
    while (!target.existsAsFile() && juce::Time::getMillisecondCounter() < end)
        juce::Thread::sleep (10);
    ASSERT_TRUE (target.existsAsFile()) << "the program got the name as it is";
    // Gives stray commands time to leave their files before the count.
    juce::Thread::sleep (100);
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << "nothing else ran";

    EXPECT_FALSE (launcher->open ({})) << "an empty target starts nothing";
}
