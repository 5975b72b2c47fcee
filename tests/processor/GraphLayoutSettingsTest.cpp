/*
 * Checks that full and split layouts survive two processes storing at the same time, and that
 * removing them leaves the new-instance choice alone. Each test creates its own data root before
 * it touches any settings.
 */
#include <gtest/gtest.h>

#include "processor/SharedLayoutStores.h"
#include "support/ScopedDataRoot.h"

TEST (GraphLayoutSettings, TwoProcessesStoringAtOnceKeepEachOthersLayouts)
{
    // Each process rewrites the whole file from what it read; without one lock across read, change
    // and save, one process's save drops the other's latest store.
    constexpr int count = 150;
    const ScopedDataRoot dataRoot;
    const auto ready = dataRoot.getFolder().getChildFile ("writer-ready");

    juce::ChildProcess writer;
    ASSERT_TRUE (writer.start (juce::StringArray{ TRUEFORM_LAYOUT_WRITER, "split", juce::String (count), ready.getFullPathName() },
                               juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));
    // Ends when the ready file appears, the writer exits, or the sleeps add up to 20 seconds, so a
    // writer that dies early reaches the assert below at once.
    for (int waited = 0; !ready.exists() && writer.isRunning() && waited < 20000; waited += 2)
        juce::Thread::sleep (2);
    ASSERT_TRUE (ready.exists()) << writer.readAllProcessOutput();

    const auto lostHere = SharedLayoutStores::storeRepeatedly (GraphLayoutMode::full, count);
    ASSERT_TRUE (writer.waitForProcessToFinish (60000));
    const auto output = writer.readAllProcessOutput();

    EXPECT_EQ (lostHere, 0);
    EXPECT_EQ (writer.getExitCode(), 0u) << output;
    // Each process stores one mode only, so both must end at 150; a lower number means one save
    // overwrote the other's.
    EXPECT_EQ (SharedLayoutStores::storedNumber (GraphLayoutMode::full), count);
    EXPECT_EQ (SharedLayoutStores::storedNumber (GraphLayoutMode::split), count);
}

TEST (GraphLayoutSettings, RemovingLayoutsKeepsTheNewInstanceChoice)
{
    const ScopedDataRoot dataRoot;
    storeSharedGraphLayout (GraphLayoutMode::full, "<GraphLayout/>");
    storeSharedGraphLayout (GraphLayoutMode::split, "<GraphLayout/>");
    GraphLayoutSettings::setNewInstancesUseDefaultLayout (true);

    GraphLayoutSettings::removeStoredLayouts();
    // open() also shows changes still waiting for the file, so wait until the removal is written.
    ASSERT_TRUE (GraphLayoutSettings::waitForPendingWrites (60000));
    const auto settings = GraphLayoutSettings::open();
    EXPECT_FALSE (settings->containsKey (GraphLayoutSettings::fullLayoutKey));
    EXPECT_FALSE (settings->containsKey (GraphLayoutSettings::splitLayoutKey));
    EXPECT_TRUE (GraphLayoutSettings::newInstancesUseDefaultLayout());
}
