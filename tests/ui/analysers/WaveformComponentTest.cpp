// The waveform view's data path and navigation: how records become columns, which ring cursor a
// view reads and where it starts, how a pass ends (torn slot, record cap), reset, and the pause,
// step and zoom rules with the scroll room they depend on.

#include "WaveformTestSupport.h"

#include "analysis/RingTestHooks.h"
#include "support/MessagePump.h"
#include "support/OnScreen.h"
#include "ui/analysers/WaveformRingReader.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/locale/UITargetIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace
{
using WaveformTest::ViewRig;

float waveformTestDb (float gain) { return 20.0f * std::log10 (gain); }
} // namespace

TEST (WaveformColumns, LevelsAndGainReductionOfOneRecord)
{
    struct Case
    {
        const char* what;
        float left, right, gain1, gain2;
        float levelDb, gainReductionDb;
    };
    const Case cases[] = {
        { "mean of magnitudes", 0.5f, -0.25f, 1.0f, 1.0f, waveformTestDb (0.375f), 0.0f },
        { "smaller gain counts", 0.5f, 0.5f, 0.5f, 0.25f, waveformTestDb (0.5f), -12.0412f },
        { "gain 0 is no reduction", 0.5f, 0.5f, 0.0f, 0.5f, waveformTestDb (0.5f), 0.0f },
        { "gains above 1 are no reduction", 0.5f, 0.5f, 1.5f, 2.0f, waveformTestDb (0.5f), 0.0f },
        { "silence is the floor", 0.0f, 0.0f, 1.0f, 1.0f, -16.0f, 0.0f },
        { "below the floor is the floor", 0.01f, 0.01f, 1.0f, 1.0f, -16.0f, 0.0f },
        { "above +2 dB is exactly +2", 2.0f, 2.0f, 1.0f, 1.0f, 2.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_NEAR (WaveformBlockAccumulator::levelDb (c.left, c.right, -16.0f), c.levelDb, 1.0e-4f);
        EXPECT_NEAR (WaveformBlockAccumulator::gainReductionDb (c.gain1, c.gain2), c.gainReductionDb, 1.0e-3f);
    }
    EXPECT_EQ (WaveformBlockAccumulator::levelDb (2.0f, 2.0f, -16.0f), 2.0f);
}

TEST (WaveformColumns, EveryThousandTwentyFourthRecordMakesOneColumnOfTheBlockExtremes)
{
    ViewRig rig;
    auto& view = *rig.view;

    // 1,023 records of varying level and gain: still no column.
    for (int i = 0; i < 1023; ++i)
    {
        const auto in = i == 500 ? 0.8f : 0.1f;
        const auto out = i == 700 ? 0.4f : 0.05f;
        const auto g = i == 900 ? 0.25f : 0.9f;
        rig.ring->write (in, in, out, out, g, 1.0f, rig.next++);
    }
    rig.drain();
    EXPECT_EQ (view.getPushCount (0), 0);
    EXPECT_EQ (view.getBlockAccumulator().sampleCount, 1023);

    rig.write (1, 0.0f, 0.0f);
    rig.drain();
    ASSERT_EQ (view.getPushCount (0), 1);
    EXPECT_EQ (view.getPushCount (1), 1);
    EXPECT_EQ (view.getPushCount (2), 1);
    EXPECT_NEAR (view.getHistoryValue (0, 0), waveformTestDb (0.8f), 1.0e-4f) << "block maximum of the input";
    EXPECT_NEAR (view.getHistoryValue (1, 0), waveformTestDb (0.4f), 1.0e-4f) << "block maximum of the output";
    EXPECT_NEAR (view.getHistoryValue (2, 0), -12.0412f, 1.0e-3f) << "block minimum of the gain reduction";
    EXPECT_EQ (view.getHistoryWriteIndex (0), 1);

    const auto fresh = view.getBlockAccumulator();
    EXPECT_EQ (fresh.sampleCount, 0);
    EXPECT_EQ (fresh.maxInputDb, -100.0f);
    EXPECT_EQ (fresh.maxOutputDb, -100.0f);
    EXPECT_EQ (fresh.minGainReductionDb, 0.0f);

    // The next column starts from scratch: a silent block gives the floor.
    rig.write (1024, 0.0f, 0.0f);
    rig.drain();
    EXPECT_EQ (view.getHistoryValue (0, 1), -16.0f);
    EXPECT_EQ (view.getHistoryValue (2, 1), 0.0f);
}

TEST (WaveformRingReading, EachReaderKindReadsItsOwnCursor)
{
    struct Case
    {
        int readerKind, cursor;
    };
    for (const auto c : { Case{ 0, 0 }, Case{ 1, 1 }, Case{ 2, 2 }, Case{ 3, 1 }, Case{ 4, 1 }, Case{ -1, 1 }, Case{ 9, 1 } })
    {
        SCOPED_TRACE (c.readerKind);
        ViewRig rig (c.readerKind);
        EXPECT_EQ (rig.view->getCursor(), c.cursor);
        rig.write (100, 0.5f, 0.5f);
        rig.drain();
        for (int cursor = 0; cursor < 5; ++cursor)
            EXPECT_EQ (rig.ring->available (cursor), cursor == c.cursor ? 0 : 100) << "cursor " << cursor;
    }
}

TEST (WaveformRingReading, ReactivationStartsAtTheWriteIndexAndKeepsTheHistory)
{
    ViewRig rig (2);
    auto& view = *rig.view;
    const OnScreen shown (rig.parent); // the timers run only while the view is showing
    rig.view->setActive (true); // a new view is already active: nothing moves
    EXPECT_EQ (rig.ring->available (2), 0);

    rig.pushColumns (3, 0.5f, 0.5f);
    rig.write (300, 0.5f, 0.5f); // a part block
    view.setActive (false);
    EXPECT_FALSE (view.isActive());
    EXPECT_FALSE (view.juce::Timer::isTimerRunning());
    EXPECT_FALSE (view.juce::HighResolutionTimer::isTimerRunning());

    rig.write (5000, 0.9f, 0.9f); // written while hidden: never read
    view.setActive (true);
    EXPECT_TRUE (view.juce::Timer::isTimerRunning());
    EXPECT_TRUE (view.juce::HighResolutionTimer::isTimerRunning());
    EXPECT_EQ (rig.ring->available (2), 0);
    EXPECT_EQ (view.getBlockAccumulator().sampleCount, 0) << "the part block is dropped";
    EXPECT_EQ (view.getPushCount (0), 3) << "the history stays";
}

TEST (WaveformRingReading, PassesStopAtTheRecordCapAndAtATornSlot)
{
    {
        ViewRig rig;
        rig.write (20000, 0.5f, 0.5f);
        const auto first = rig.view->readWaveformRing();
        EXPECT_LE (first.recordsRead, WaveformRingReader::maxRecordsPerPass);
        EXPECT_EQ (rig.ring->available (1), 20000 - first.recordsRead);
        rig.drain();
        EXPECT_EQ (rig.view->getPushCount (0), 20000 / 1024);
    }

    // The reader lags a lap minus one slot, so its next slot is the one the writer enters after
    // slot 0; it is held there half-way while the pass looks at it.
    using RingTestHooks::InterruptingHook;
    using HookedWaveformRing = SequenceLockedRing<WaveformRecord, WaveformRing::capacity, 5, InterruptingHook>;
    auto ring = std::make_unique<HookedWaveformRing>();
    WaveformRecord record;
    ring->writeRecord ({});
    ASSERT_TRUE (ring->tryRead (1, record));
    for (int i = 1; i < HookedWaveformRing::capacity; ++i)
        ring->writeRecord ({});
    ASSERT_EQ (ring->available (1), HookedWaveformRing::capacity - 1);

    InterruptingHook::arm (1);
    std::thread writer;
    InterruptingHook::onBeforeRead = [&] (int slot)
    {
        if (slot != 1 || writer.joinable())
            return;
        writer = std::thread ([&]
                              {
            ring->writeRecord ({});
            ring->writeRecord ({ 0.5f, 0.5f, 0.5f, 0.5f, 1.0f, 1.0f, 7 }); });
        while (!InterruptingHook::writerInside.load())
            std::this_thread::yield();
    };
    int seen = 0;
    const auto pass = WaveformRingReader::readPass (*ring, 1, [&] (const WaveformRecord&)
                                                    { ++seen; });
    InterruptingHook::release (writer);

    EXPECT_TRUE (pass.endedOnTornSlot);
    EXPECT_EQ (pass.recordsRead, 0);
    EXPECT_EQ (seen, 0);
    EXPECT_EQ (ring->available (1), 1) << "the cursor stays on the torn slot";

    const auto next = WaveformRingReader::readPass (*ring, 1, [&] (const WaveformRecord& r)
                                                    { EXPECT_EQ (r.sampleIndex, 7u); });
    EXPECT_FALSE (next.endedOnTornSlot);
    EXPECT_EQ (next.recordsRead, 1) << "the next pass reads it once complete";
}

TEST (WaveformRingReading, NothingIsReadWithoutARingAParentOrWhilePaused)
{
    ViewRig rig;
    rig.write (2048, 0.5f, 0.5f);

    rig.view->setPaused (true);
    EXPECT_EQ (rig.view->readWaveformRing().recordsRead, 0);
    rig.view->setPaused (false);

    rig.parent.removeChildComponent (rig.view.get());
    EXPECT_EQ (rig.view->readWaveformRing().recordsRead, 0);
    rig.parent.addAndMakeVisible (*rig.view);

    auto* ring = rig.view->waveformRing;
    rig.view->waveformRing = nullptr;
    EXPECT_EQ (rig.view->readWaveformRing().recordsRead, 0);
    rig.view->waveformRing = ring;

    // A pass may stop early at its time cap on a slow machine; the rest follows.
    EXPECT_GT (rig.view->readWaveformRing().recordsRead, 0);
    rig.drain();
    EXPECT_EQ (rig.view->getPushCount (0), 2);
}

TEST (WaveformNavigation, ZoomStaysWithinHalfASecondAndAMinute)
{
    ViewRig rig;
    auto& view = *rig.view;
    EXPECT_DOUBLE_EQ (view.getWindowSeconds(), 4.98);
    view.zoomIn();
    EXPECT_NEAR (view.getWindowSeconds(), 3.735, 1.0e-12);
    view.zoomIn();
    EXPECT_NEAR (view.getWindowSeconds(), 2.80125, 1.0e-12);
    for (int i = 0; i < 20; ++i)
        view.zoomIn();
    EXPECT_DOUBLE_EQ (view.getWindowSeconds(), 0.5);
    for (int i = 0; i < 40; ++i)
        view.zoomOut();
    EXPECT_DOUBLE_EQ (view.getWindowSeconds(), 60.0);
    EXPECT_FALSE (view.isPaused()) << "zoom alone does not pause";
}

TEST (WaveformNavigation, StepsMoveWithinTheScrollRoomAndPauseFirst)
{
    // 3 s of history in a 4.98-s window: no room, so neither step does anything, not even pause.
    {
        ViewRig rig;
        rig.pushColumns (30, 0.5f, 0.5f);
        rig.view->timerCallback();
        EXPECT_EQ (rig.view->getMaxScrollOffsetSeconds(), 0.0);
        rig.view->stepBack();
        rig.view->stepForward();
        EXPECT_FALSE (rig.view->isPaused());
        EXPECT_EQ (rig.view->getScrollOffsetSeconds(), 0.0);
    }

    // 10 s: the room is capped at 5 s and reached in steps of 0.06 x 4.98 s.
    ViewRig rig;
    auto& view = *rig.view;
    auto& toolbar = view.getToolbar();
    rig.pushColumns (100, 0.5f, 0.5f);
    view.timerCallback();
    EXPECT_DOUBLE_EQ (view.getMaxScrollOffsetSeconds(), 5.0);
    EXPECT_FALSE (toolbar.canStepForwardNow());

    view.stepBack();
    EXPECT_TRUE (view.isPaused());
    EXPECT_TRUE (toolbar.isPausedDisplay());
    EXPECT_TRUE (toolbar.canStepForwardNow());
    EXPECT_NEAR (view.getScrollOffsetSeconds(), 0.2988, 1.0e-12);
    int steps = 1;
    while (view.getScrollOffsetSeconds() < 5.0 && steps < 100)
    {
        view.stepBack();
        ++steps;
    }
    EXPECT_EQ (steps, 17) << "16 steps reach 4.78 s, the 17th stops at the room";
    EXPECT_DOUBLE_EQ (view.getScrollOffsetSeconds(), 5.0);

    // Paused ticks keep the room and the offset; the ring is not read meanwhile.
    rig.write (4096, 0.5f, 0.5f);
    view.timerCallback();
    EXPECT_EQ (rig.ring->available (1), 4096);
    EXPECT_DOUBLE_EQ (view.getScrollOffsetSeconds(), 5.0);

    view.stepForward();
    EXPECT_NEAR (view.getScrollOffsetSeconds(), 5.0 - 0.2988, 1.0e-12);
    EXPECT_TRUE (view.isPaused());

    // Leaving pause returns to the newest column and reads on from where the cursor stopped.
    view.setPaused (false);
    EXPECT_EQ (view.getScrollOffsetSeconds(), 0.0);
    EXPECT_FALSE (toolbar.isPausedDisplay());
    EXPECT_FALSE (toolbar.canStepForwardNow());
    view.timerCallback();
    EXPECT_LT (rig.ring->available (1), 4096);
    rig.drain();
    EXPECT_EQ (view.getPushCount (0), 104);
}

TEST (WaveformNavigation, ResetClearsToTheFloorStaysLiveAndKeepsThePushCounts)
{
    ViewRig rig;
    auto& view = *rig.view;
    rig.setParameter ("waveform_y_range", 5.0f); // bottom -30 dB
    ASSERT_EQ (view.getFloorDb(), -30.0f);
    rig.pushColumns (100, 0.5f, 0.5f);
    view.timerCallback();
    view.stepBack();
    ASSERT_TRUE (view.isPaused());

    ASSERT_TRUE (std::any_of (view.getPeakMarkers().slots().begin(), view.getPeakMarkers().slots().end(), [] (const PeakMarker& m)
                              { return m.active; }));
    view.setActive (false); // no ticks meanwhile, which would label the flat history again

    view.getToolbar().onReset();
    EXPECT_TRUE (view.isPaused()) << "the reset is posted, not done at once";
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return !view.isPaused(); }));

    EXPECT_EQ (view.getScrollOffsetSeconds(), 0.0);
    EXPECT_FALSE (view.getToolbar().isPausedDisplay());
    EXPECT_FALSE (view.getToolbar().canStepForwardNow());
    for (int trace = 0; trace < 3; ++trace)
    {
        EXPECT_EQ (view.getPushCount (trace), 100) << trace;
        EXPECT_EQ (view.getHistoryWriteIndex (trace), 0) << trace;
        EXPECT_EQ (view.getHistoryValue (trace, 0), -30.0f) << trace;
        EXPECT_EQ (view.getHistoryValue (trace, WaveformHistory::capacity - 1), -30.0f) << trace;
    }
    for (const auto& m : view.getPeakMarkers().slots())
        EXPECT_FALSE (m.active);
}

TEST (WaveformNavigation, PowerToggleOffStopsReadsButNotTheToolbarPoll)
{
    ViewRig rig;
    rig.setParameter ("waveformON", 0.0f);
    ASSERT_FALSE (rig.view->getGraphToggle().getToggleState());
    rig.write (2048, 0.5f, 0.5f);
    for (int i = 0; i < 10; ++i)
        rig.view->timerCallback();
    EXPECT_EQ (rig.ring->available (1), 2048);
    // The mouse is not over the view, so the tenth tick's poll hides the bar.
    EXPECT_EQ (rig.view->getToolbar().getTargetAlpha(), 0.0f);

    rig.setParameter ("waveformON", 1.0f);
    rig.view->timerCallback();
    EXPECT_LT (rig.ring->available (1), 2048);
}

TEST (WaveformNavigation, GuidedTourActionsClickTheTraceAndResetButtons)
{
    TargetRegistry registry;
    auto rig = std::make_unique<ViewRig>();
    rig->view->registerDemoTargets (registry);
    const auto* input = registry.findTarget (UITargetIds::buttonWaveformInputRaw);
    ASSERT_NE (input, nullptr);
    for (const auto& id : { UITargetIds::buttonWaveformOutput, UITargetIds::buttonWaveformGainReduction, UITargetIds::buttonWaveformReset })
        EXPECT_NE (registry.findTarget (id), nullptr) << id;

    EXPECT_FALSE (rig->view->getInputButton().getToggleState());
    input->activate();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return rig->view->getInputButton().getToggleState(); }));
    EXPECT_EQ (rig->tree.state.getParameter ("waveformInputRaw")->getValue(), 1.0f) << "through the attachment";

    // An action outliving its view does nothing.
    const auto activate = input->activate;
    rig.reset();
    activate();
    pumpMessagesFor (20);
}

TEST (WaveformComponent, ControlsLeaveOutWhatWouldLieOverAnother)
{
    using R = juce::Rectangle<int>;
    struct Case
    {
        int w, h;
        R in, out, gr, toggle, toolbar;
    };
    const Case cases[] = {
        // Room for everything: the row centred over the plot, the toolbar at the top right.
        { 400, 250, { 135, 5, 46, 30 }, { 187, 5, 54, 30 }, { 247, 5, 50, 30 }, { 360, 5, 30, 30 }, { 198, 40, 192, 38 } },
        // GR would reach the power toggle: it goes, and the toolbar keeps its transport group.
        { 250, 250, { 73, 5, 46, 30 }, { 125, 5, 54, 30 }, {}, { 210, 5, 30, 30 }, { 142, 40, 98, 38 } },
        { 150, 250, {}, {}, {}, { 110, 5, 30, 30 }, { 100, 40, 40, 38 } },
        // Too narrow for the toggle beside the y-axis strip, too low for the toolbar.
        { 100, 60, {}, {}, {}, {}, {} },
        { 400, 30, {}, {}, {}, {}, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h));
        const auto l = WaveformComponent::computeControlsLayout (c.w, c.h);
        EXPECT_EQ (l.yAxisZone, R (0, 0, juce::jmin (65, c.w), c.h));
        EXPECT_EQ (l.inputButton, c.in);
        EXPECT_EQ (l.outputButton, c.out);
        EXPECT_EQ (l.gainReductionButton, c.gr);
        EXPECT_EQ (l.graphToggle, c.toggle);
        EXPECT_EQ (l.toolbar, c.toolbar);
    }
}
