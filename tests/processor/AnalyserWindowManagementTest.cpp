// The processor's analyser windows as the editor and the user drive them, with real desktop
// windows: opening (once per kind, button parameter on), closing by the closer, by the title bar's
// close button and again from inside the parameter change, hiding and showing by code, and the
// processor's teardown with windows open.

#include "processor/ProcessorTestSupport.h"
#include "support/MessagePump.h"
#include "ui/graphs/AnalyserWindowTestSupport.h"

#include <gtest/gtest.h>

using namespace AnalyserWindowTest;

TEST (AnalyserWindowManagement, OpeningTwiceGivesOneShownWindowAndTheButtonOn)
{
    auto processor = makeProcessor();
    for (int kind = 0; kind < OVELLimiterAudioProcessor::analyserWindowCount; ++kind)
    {
        const auto& row = windowRows()[(size_t) kind];
        SCOPED_TRACE (row.name);
        EXPECT_STREQ (OVELLimiterAudioProcessor::analyserWindowButtonId (kind), row.buttonId);
        ASSERT_LT (buttonValue (*processor, row.buttonId), 0.5f);
        ButtonWriteCounter writes (*processor->apvts.getParameter (row.buttonId));

        auto* first = row.open (*processor);
        ASSERT_NE (first, nullptr);
        EXPECT_EQ (processor->analyserWindows[(size_t) kind].get(), first);
        EXPECT_TRUE (first->isVisible());
        EXPECT_TRUE (first->isOnDesktop());
        EXPECT_EQ (buttonValue (*processor, row.buttonId), 1.0f);

        first->setVisible (false); // what a second open must undo
        setButton (*processor, row.buttonId, 1.0f);
        auto* second = row.open (*processor);
        EXPECT_EQ (second, first);
        EXPECT_TRUE (second->isVisible());
        EXPECT_EQ (buttonValue (*processor, row.buttonId), 1.0f);
        // On by the first open, off by the hide, on by the test: the second open writes nothing.
        EXPECT_EQ (writes.writes, 3);
    }
    for (int kind = 0; kind < OVELLimiterAudioProcessor::analyserWindowCount; ++kind)
        EXPECT_NE (processor->analyserWindows[(size_t) kind], nullptr);
}

TEST (AnalyserWindowManagement, TheCloseButtonTurnsTheButtonOffAndDeletesOnTheNextTurn)
{
    auto processor = makeProcessor();
    for (int kind = 0; kind < OVELLimiterAudioProcessor::analyserWindowCount; ++kind)
    {
        const auto& row = windowRows()[(size_t) kind];
        SCOPED_TRACE (row.name);
        auto* window = row.open (*processor);
        DeletionCounter deletions;
        deletions.watch (*window);

        window->closeButtonPressed();
        EXPECT_EQ (processor->analyserWindows[(size_t) kind].get(), window) << "never deleted inside its own handler";
        EXPECT_TRUE (window->isVisible()) << "nor hidden";
        EXPECT_EQ (deletions.deleted, 0);

        EXPECT_TRUE (pumpMessagesUntil ([&]
                                        { return processor->analyserWindows[(size_t) kind] == nullptr; }));
        EXPECT_EQ (deletions.deleted, 1);
        EXPECT_EQ (buttonValue (*processor, row.buttonId), 0.0f);
    }
}

TEST (AnalyserWindowManagement, ACloseRequestForAWindowAlreadyClosedDoesNothing)
{
    auto processor = makeProcessor();
    auto* window = processor->openFFTWindow();
    window->closeButtonPressed();
    window->closeButtonPressed();
    processor->closeFFTWindow();
    ASSERT_EQ (processor->analyserWindows[3], nullptr);

    // Opened again before the stale requests run: they belong to the deleted window.
    auto* reopened = processor->openFFTWindow();
    pumpMessagesFor (50);
    EXPECT_EQ (processor->analyserWindows[3].get(), reopened);
    EXPECT_EQ (buttonValue (*processor, "spectrumButton"), 1.0f);
}

TEST (AnalyserWindowManagement, ClosingAWindowThatIsNotOpenChangesNothing)
{
    auto processor = makeProcessor();
    for (const auto& row : windowRows())
    {
        SCOPED_TRACE (row.name);
        setButton (*processor, row.buttonId, 1.0f);
        ButtonWriteCounter writes (*processor->apvts.getParameter (row.buttonId));
        row.close (*processor);
        EXPECT_EQ (writes.writes, 0);
        EXPECT_EQ (buttonValue (*processor, row.buttonId), 1.0f);
    }
}

TEST (AnalyserWindowManagement, HidingByCodeTurnsTheButtonOffOnceAndShowingDoesNotTurnItOn)
{
    auto processor = makeProcessor();
    for (int kind = 0; kind < OVELLimiterAudioProcessor::analyserWindowCount; ++kind)
    {
        const auto& row = windowRows()[(size_t) kind];
        SCOPED_TRACE (row.name);
        auto* window = row.open (*processor);
        ButtonWriteCounter writes (*processor->apvts.getParameter (row.buttonId));

        window->setVisible (false);
        window->setVisible (false);
        EXPECT_EQ (buttonValue (*processor, row.buttonId), 0.0f);
        EXPECT_EQ (writes.writes, 1);

        window->setVisible (true);
        EXPECT_EQ (buttonValue (*processor, row.buttonId), 0.0f);
        EXPECT_EQ (writes.writes, 1);
        EXPECT_EQ (processor->analyserWindows[(size_t) kind].get(), window) << "hiding keeps the window";
    }
}

TEST (AnalyserWindowManagement, ACloseThatTheButtonChangeTriggersAgainDeletesOnce)
{
    // The window buttons are bound to the parameters: turning one off closes its window.
    auto processor = makeProcessor();
    for (int kind = 0; kind < OVELLimiterAudioProcessor::analyserWindowCount; ++kind)
    {
        const auto& row = windowRows()[(size_t) kind];
        SCOPED_TRACE (row.name);
        DeletionCounter deletions;
        deletions.watch (*row.open (*processor));
        ButtonWriteCounter binding (*processor->apvts.getParameter (row.buttonId));
        binding.onWrite = [&] (float value)
        {
            if (value < 0.5f)
                row.close (*processor);
        };

        row.close (*processor);
        EXPECT_EQ (deletions.deleted, 1);
        EXPECT_EQ (processor->analyserWindows[(size_t) kind], nullptr);
        EXPECT_EQ (binding.writes, 1);
    }
}

TEST (AnalyserWindowManagement, HidingAWindowWhoseButtonBindingClosesItDeletesItOnce)
{
    // The hide report turns the button off, and the bound button closes the window while the
    // window is still inside its visibility callback.
    auto processor = makeProcessor();
    for (int kind = 0; kind < OVELLimiterAudioProcessor::analyserWindowCount; ++kind)
    {
        const auto& row = windowRows()[(size_t) kind];
        SCOPED_TRACE (row.name);
        juce::Component::SafePointer<juce::Component> window (row.open (*processor));
        DeletionCounter deletions;
        deletions.watch (*window);
        ButtonWriteCounter binding (*processor->apvts.getParameter (row.buttonId));
        binding.onWrite = [&] (float value)
        {
            if (value < 0.5f)
                row.close (*processor);
        };

        window->setVisible (false);
        EXPECT_EQ (window.getComponent(), nullptr);
        EXPECT_EQ (deletions.deleted, 1);
        EXPECT_EQ (processor->analyserWindows[(size_t) kind], nullptr);
        EXPECT_EQ (buttonValue (*processor, row.buttonId), 0.0f);
    }
}

TEST (AnalyserWindowManagement, DestroyingTheProcessorDeletesEveryOpenWindow)
{
    auto processor = makeProcessor();
    DeletionCounter deletions;
    for (const auto& row : windowRows())
        deletions.watch (*row.open (*processor));
    processor->analyserWindows[2]->setVisible (false); // hidden windows go too

    processor.reset();
    EXPECT_EQ (deletions.deleted, OVELLimiterAudioProcessor::analyserWindowCount);
    pumpMessagesFor (50); // nothing the windows left behind may run against a dead processor
}

TEST (AnalyserWindowManagement, AProcessorDestroyedWithAPendingCloseRequestLeavesItHarmless)
{
    auto processor = makeProcessor();
    processor->openLoudnessMeterWindow()->closeButtonPressed();
    processor->openSpectrogramWindow()->closeButtonPressed();
    processor.reset();
    pumpMessagesFor (50);
    SUCCEED();
}
