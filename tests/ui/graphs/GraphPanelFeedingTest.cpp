// What a graph panel's timer reads from the processor's sample rings: at most 2048 pairs a ring
// and tile per tick, a torn slot ending a tile's drain until the next tick, nothing while the panel
// is hidden, the sample rate only when the processor has one, and a writer thread filling the rings
// and switching the loudness meter while the panel drains.

#include "analysis/RingTestHooks.h"
#include "processor/ProcessorTestSupport.h"
#include "support/MessagePump.h"
#include "support/OnScreen.h"
#include "support/ScopedDataRoot.h"
#include "ui/analysers/SharedFftContainer.h"
#include "ui/analysers/SharedSpectrogramContainer.h"
#include "ui/analysers/SharedVectorscopeContainer.h"
#include "ui/analysers/SharedWaveformContainer.h"
#include "ui/graphs/GraphPanel.h"
#include "ui/graphs/GraphTile.h"
#include "ui/graphs/GraphTileFeeding.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/HorizontalButtonWToggle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

// Gives each test a processor of its own and a panel that starts out active with its timer
// stopped. A test either calls timerCallback itself, to count what one tick reads, or starts the
// timer and pumps messages, to watch the feed sleep and wake.
struct GraphFeedingFixture : ::testing::Test
{
    GraphFeedingFixture()
    {
        LocaleManager::getInstance().loadEmbeddedLanguage ("en");
        // Switched on before the panel is built. This parameter decides whether the panel is
        // active, and a hidden panel reads nothing.
        processor->apvts.getParameter ("nav1_button")->setValueNotifyingHost (1.0f);
        panel = std::make_unique<GraphPanel> (processor->apvts, *processor, "nav1_button", 0);
        panel->setSize (1200, 800);
        panel->stopTimer(); // the tests tick by hand
    }

    // Moves the readers of all four rings to the newest pair, so that available counts only what
    // the test writes afterwards. Call it after adding the graphs and before writing.
    void skipAllReaders()
    {
        for (auto* ring : { &processor->vectorscopeRing, &processor->spectrumRing, &processor->polarSampleRing, &processor->polarLevelRing })
            for (int kind = 0; kind < ring->getNumReaders(); ++kind)
                ring->skipToLatest (kind);
    }

    // The graph must have been added first, as the tile is used without a null check. A Container
    // that does not match the kind throws std::bad_cast.
    template <typename Container>
    Container& contentOf (GraphKind kind)
    {
        return dynamic_cast<Container&> (*panel->findTile ((int) kind)->getContent());
    }

    // The order of these members matters: the data folder exists before the processor is made, and
    // destruction runs in reverse, so the panel goes before the processor whose rings and
    // parameters it uses.
    ScopedDataRoot dataRoot;
    std::unique_ptr<OVELLimiterAudioProcessor> processor = makeProcessor();
    std::unique_ptr<GraphPanel> panel;
};

TEST_F (GraphFeedingFixture, ATickReadsAtMost2048PairsOfEachRing)
{
    panel->addGraph ((int) GraphKind::vectorscope);
    panel->addGraph ((int) GraphKind::spectrum);
    ASSERT_EQ (panel->getNumTiles(), 2);
    skipAllReaders();
    // More than two ticks can read: 5000 pairs leave 2952 after the first tick, 904 after the
    // second and 0 after the third.
    for (int i = 0; i < 5000; ++i)
    {
        processor->vectorscopeRing.write (0.1f, -0.1f);
        processor->spectrumRing.write (0.1f, -0.1f);
    }

    panel->timerCallback();
    EXPECT_EQ (processor->vectorscopeRing.available (GraphTileFeeding::vectorscopeReaderKind), 5000 - 2048);
    EXPECT_EQ (processor->spectrumRing.available (GraphTileFeeding::spectrumReaderKind), 5000 - 2048);
    EXPECT_EQ (processor->spectrumRing.available (GraphTileFeeding::spectrogramReaderKind), 5000) << "no spectrogram tile";
    panel->timerCallback();
    panel->timerCallback();
    EXPECT_EQ (processor->vectorscopeRing.available (GraphTileFeeding::vectorscopeReaderKind), 0);
    EXPECT_EQ (processor->vectorscopeRing.available (0), 5000) << "the window's reader is left alone";
}

TEST_F (GraphFeedingFixture, TheMeterTilesAreNeverFedFromTheSampleRings)
{
    panel->addGraph ((int) GraphKind::metering);
    panel->addGraph ((int) GraphKind::loudness);
    ASSERT_EQ (panel->getNumTiles(), 2);
    skipAllReaders();
    for (auto* ring : { &processor->vectorscopeRing, &processor->spectrumRing, &processor->polarSampleRing, &processor->polarLevelRing })
        for (int i = 0; i < 100; ++i)
            ring->write (0.3f, 0.3f);

    // With 100 pairs in each ring, far below the limit of one tick, a tile that read a ring would
    // bring that reader's count down to 0.
    panel->timerCallback();
    for (auto* ring : { &processor->vectorscopeRing, &processor->spectrumRing, &processor->polarSampleRing, &processor->polarLevelRing })
        for (int kind = 0; kind < ring->getNumReaders(); ++kind)
            EXPECT_EQ (ring->available (kind), 100) << kind;
}

TEST_F (GraphFeedingFixture, AHiddenPanelReadsNothing)
{
    panel->addGraph ((int) GraphKind::vectorscope);
    const OnScreen shown (*panel); // the feed runs only while the panel is on screen
    // The fixture stopped the timer; this test needs the real one, since it is about whether the
    // ticks happen.
    panel->startTimer (GraphPanel::feedIntervalMs);
    skipAllReaders();

    // The panel follows the parameter through the message loop, so the test pumps until it is
    // inactive before it writes anything.
    processor->apvts.getParameter ("nav1_button")->setValueNotifyingHost (0.0f);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return !panel->isPanelActive(); }));
    for (int i = 0; i < 300; ++i)
        processor->vectorscopeRing.write (0.2f, 0.2f);
    // Time enough for a running feed to tick. Without the pumping the count of 300 would prove
    // nothing.
    pumpMessagesFor (100);
    EXPECT_EQ (processor->vectorscopeRing.available (GraphTileFeeding::vectorscopeReaderKind), 300);

    // Hiding only pauses the reading: once the panel is shown again, the waiting pairs are taken.
    processor->apvts.getParameter ("nav1_button")->setValueNotifyingHost (1.0f);
    ASSERT_TRUE (pumpMessagesUntil ([&] { return processor->vectorscopeRing.available (GraphTileFeeding::vectorscopeReaderKind) == 0; }));
}

TEST_F (GraphFeedingFixture, InSteadySilenceTheFeedSleepsOnceItsViewsRestAndWakesWithTheFirstSound)
{
    panel->addGraph ((int) GraphKind::vectorscope);
    panel->addGraph ((int) GraphKind::spectrum);
    const OnScreen shown (*panel);
    panel->startTimer (GraphPanel::feedIntervalMs);
    ASSERT_TRUE (panel->isTimerRunning());

    // Silent blocks, as a device running without signal delivers them.
    const auto silentBlock = [this]
    {
        for (int i = 0; i < 480; ++i)
        {
            processor->vectorscopeRing.write (0.0f, 0.0f);
            processor->spectrumRing.write (0.0f, 0.0f);
        }
        // Comes after the ring writes, so a feed that this call wakes finds the block's pairs
        // already there.
        processor->quietWatch.noteBlock (0.0f, 0.0f);
    };
    // The condition itself delivers a block each time it is checked, so silence keeps arriving
    // until the timer has stopped.
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    {
        silentBlock();
        return !panel->isTimerRunning(); }));
    auto& scope = contentOf<SharedVectorscopeContainer> (GraphKind::vectorscope).vectorscopeComponent;
    EXPECT_FALSE (scope.isTimerRunning()) << "asleep only once its views rest";

    // More silence is not read at all.
    for (int i = 0; i < 10; ++i)
        silentBlock();
    pumpMessagesFor (100);
    EXPECT_FALSE (panel->isTimerRunning());
    // The unread pairs show that the sleeping feed did not tick in between. How many are left does
    // not matter here.
    EXPECT_GT (processor->vectorscopeRing.available (GraphTileFeeding::vectorscopeReaderKind), 0);

    // A block of sound wakes the feed; the views read the newest pairs, which hold it.
    for (int i = 0; i < 480; ++i)
    {
        processor->vectorscopeRing.write (0.4f, -0.3f);
        processor->spectrumRing.write (0.4f, -0.3f);
    }
    processor->quietWatch.noteBlock (0.4f, 0.4f);
    // Both parts are needed: the timer shows that the feed woke, the empty reader that it also
    // caught up with the ring.
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return panel->isTimerRunning() && processor->vectorscopeRing.available (GraphTileFeeding::vectorscopeReaderKind) == 0; }));
    // The view has a timer of its own, which rested during the silence. It starts again only when
    // pairs that need drawing arrive.
    EXPECT_TRUE (pumpMessagesUntil ([&]
                                    { return scope.isTimerRunning(); }))
        << "the sound reached the view";
}

// Forces a collision between reader and writer at a known slot, where real threads would hit it
// only by chance. The hook runs just before a slot is read and lets a second thread write into
// that slot first.
TEST_F (GraphFeedingFixture, ATornSlotEndsThatTilesDrainAndIsReadAgainOnTheNextTick)
{
    using RingTestHooks::InterruptingHook;
    using TornGraphRing = SequenceLockedRing<StereoSample, 16, 2, InterruptingHook>;
    constexpr int reader = GraphTileFeeding::vectorscopeReaderKind;

    auto state = std::make_unique<SharedVectorscopeContainer> (processor->apvts, false);
    auto ring = std::make_unique<TornGraphRing>();
    StereoSample s;
    // Written and read at once, so the reader's cursor stands at slot 1. The loop below then fills
    // slots 1 to 15 of the 16, and the next write goes back to slot 0.
    ring->writeRecord ({ 1.0f, 1.0f });
    ASSERT_TRUE (ring->tryRead (reader, s));
    // The values run from 0.11 to 0.25, so they cannot be mistaken for the 0.9 of the second lap.
    for (int i = 1; i < TornGraphRing::capacity; ++i)
        ring->writeRecord ({ (float) (10 + i) / 100.0f, 0.0f });

    // When the drain reaches slot 5, a writer laps into it and stays inside.
    InterruptingHook::arm (5);
    std::thread writer;
    InterruptingHook::onBeforeRead = [&] (int slot)
    {
        // Lets the drain pass through slots 1 to 4, and keeps a second read of slot 5 from
        // starting another thread while the first is still there.
        if (slot != 5 || writer.joinable())
            return;
        writer = std::thread ([&]
                              {
            // Six records land in slots 0 to 5: the first five complete, and the sixth stops
            // inside slot 5, where the hook is armed.
            for (int i = 0; i < 6; ++i)
                ring->writeRecord ({ 0.9f, 0.0f }); });
        // The reader may go on only when the writer is really inside the slot; otherwise it could
        // still read the old, whole record.
        while (!InterruptingHook::writerInside.load())
            std::this_thread::yield();
    };

    const auto moved = GraphTileFeeding::feedVectorscope (*ring, *state);
    // Lets the writer complete its sixth record. It has to come before the checks below, which
    // expect that record to be whole, and before the thread object is destroyed.
    InterruptingHook::release (writer);
    EXPECT_EQ (moved, 4) << "four good pairs, then the slot torn twice ends the drain";
    EXPECT_EQ (ring->available (reader), 1) << "the cursor stays on the torn slot";

    // The next tick reads that same slot, now whole.
    std::vector<float> lefts;
    // One pair with the value 0.9: the new record in slot 5, not the 0.15 that was there when the
    // drain began.
    EXPECT_EQ (drainStereoPairs (*ring, reader, GraphTileFeeding::maxPairsPerTick, [&] (float left, float) { lefts.push_back (left); }), 1);
    EXPECT_EQ (lefts, std::vector<float>{ 0.9f });
    EXPECT_TRUE (state->vectorscopeComponent.isActive());
}

TEST_F (GraphFeedingFixture, TheSampleRateReachesTheViewsOnlyWhenAboveZero)
{
    for (const auto kind : { GraphKind::spectrum, GraphKind::spectrogram, GraphKind::waveform })
        panel->addGraph ((int) kind);
    ASSERT_EQ (panel->getNumTiles(), 3);
    auto& fft = contentOf<SharedFftContainer> (GraphKind::spectrum).getFftComponent();
    auto& gram = contentOf<SharedSpectrogramContainer> (GraphKind::spectrogram).spectrogram;
    auto& wave = contentOf<SharedWaveformContainer> (GraphKind::waveform).waveformComponent;
    // A rate that neither the processor nor prepare uses, so finding it again after a tick proves
    // that the tick did not set one.
    fft.setSampleRate (12345.0);
    gram.setSampleRate (12345.0);
    wave.setSampleRate (12345.0);

    // A processor that has not been prepared reports 0. The tick must not pass that on, yet it
    // still has to activate the views.
    ASSERT_EQ (processor->getSampleRate(), 0.0);
    panel->timerCallback();
    EXPECT_EQ (fft.getAnalysis().getSampleRate(), 12345.0);
    EXPECT_EQ (gram.getAnalysis().getSampleRate(), 12345.0);
    EXPECT_EQ (wave.getSampleRate(), 12345.0);
    EXPECT_TRUE (fft.isActive());
    EXPECT_TRUE (gram.isActive());
    EXPECT_TRUE (wave.isActive());

    // From here on the processor has a rate, and the next tick replaces the marker in all three
    // views.
    prepare (*processor, 48000.0, 512);
    panel->timerCallback();
    EXPECT_EQ (fft.getAnalysis().getSampleRate(), 48000.0);
    EXPECT_EQ (gram.getAnalysis().getSampleRate(), 48000.0);
    EXPECT_EQ (wave.getSampleRate(), 48000.0);
}

TEST_F (GraphFeedingFixture, AWriterThreadAndTheLoudnessSwitchRaceNothing)
{
    for (const auto kind : { GraphKind::vectorscope, GraphKind::polarSample, GraphKind::polarLevel, GraphKind::spectrum, GraphKind::spectrogram })
        panel->addGraph ((int) kind);
    panel->startTimer (GraphPanel::feedIntervalMs);

    // Written by the writer thread and read by the message loop, hence atomic.
    std::atomic<bool> done{ false };
    std::thread writer ([&]
                        {
        auto* loud = processor->apvts.getParameter ("loudnessMeterEnabled");
        for (int round = 0; round < 200; ++round)
        {
            for (int i = 0; i < 256; ++i)
            {
                // A ramp from 0 to 0.99 that shifts by one step each round.
                const auto v = (float) ((round + i) % 100) / 100.0f;
                for (auto* ring : { &processor->vectorscopeRing, &processor->spectrumRing, &processor->polarSampleRing, &processor->polarLevelRing })
                    ring->write (v, -v);
            }
            // As the audio thread does after each block it wrote: the rings carry sound, so the
            // feed that sleeps in silence stays awake for them however slowly this loop runs.
            processor->quietWatch.noteBlock (0.99f, 0.99f);
            // Changes the parameter off the message thread while the panel reads the rings, on in
            // even rounds and off in odd ones.
            loud->setValueNotifyingHost (round % 2 == 0 ? 1.0f : 0.0f);
            std::this_thread::yield();
        }
        // Round 199 is odd and leaves the meter off. Ending with it on gives the button a known
        // final state to wait for.
        loud->setValueNotifyingHost (1.0f);
        done = true; });

    // The main thread keeps pumping while the writer runs, so the ticks and the writes really
    // overlap.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return done.load(); }, 60000));
    writer.join();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return panel->getLoudnessButton().isToggleOn(); }));
    // No more pairs arrive after the join, so the feed must be able to empty the ring within a few
    // ticks.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return processor->vectorscopeRing.available (GraphTileFeeding::vectorscopeReaderKind) == 0; }));
}

TEST_F (GraphFeedingFixture, AfterALongSilenceTheFeedReadsALongBlockFromTheTransientAtItsStart)
{
    // Blocks of 8192 frames through the processor: silence until the feed sleeps and laps of the
    // rings past that, then a block whose only sound is a transient in its first 100 frames. The
    // woken feed's first tick hands that transient to the vectorscope and the FFT.
    constexpr int blockSize = 8192;
    prepare (*processor, 48000.0, blockSize);
    panel->addGraph ((int) GraphKind::vectorscope);
    panel->addGraph ((int) GraphKind::spectrum);
    const OnScreen shown (*panel);
    panel->startTimer (GraphPanel::feedIntervalMs);
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    // A new AudioBuffer is not zeroed, and leftover values would count as sound and keep the feed
    // awake.
    block.clear();
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    {
        processor->processBlock (block, midi);
        return !panel->isTimerRunning(); }));
    for (int i = 0; i < 5; ++i)
        processor->processBlock (block, midi);

    const auto& fft = contentOf<SharedFftContainer> (GraphKind::spectrum).getFftComponent().getAnalysis();
    const auto loudestBin = [&fft]
    {
        const auto& levels = fft.getLevels (0);
        return *std::max_element (levels.begin(), levels.end());
    };
    // Taken before the transient is sent, so the check at the end compares with the analyser's own
    // level in silence and not with a fixed number.
    const auto inSilence = loudestBin();

    // Sets frames 20 to 79 to 0.5 in both channels. Another 8112 silent frames follow, so a feed
    // that woke and took just the newest 2048 pairs would start at frame 6144 and miss the sound.
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (block.getWritePointer (ch) + 20, 0.5f, 60);
    processor->processBlock (block, midi);
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return panel->isTimerRunning(); }))
        << "the sound woke the feed";
    // Stops the timer as soon as it is seen running, so that the single tick made by hand below
    // does the reading.
    panel->stopTimer();
    panel->timerCallback();

    // Both channels carry 0.5, so a matching point has both coordinates near that; 0.4 leaves some
    // margin.
    const auto& trace = contentOf<SharedVectorscopeContainer> (GraphKind::vectorscope).vectorscopeComponent.getTrace();
    EXPECT_TRUE (std::any_of (trace.begin(), trace.end(), [] (const VectorscopeComponent::Point& p)
                              { return p.x > 0.4f && p.y > 0.4f; }))
        << "the vectorscope got the transient";
    EXPECT_GT (loudestBin(), inSilence + 20.0f) << "the FFT got the transient";
    processor->releaseResources();
}
