/*
 * Plays blocks through the processor while fake clocks stand in for real time, then checks the
 * load, overrun and clip figures; the last two tests feed a heartbeat directly. Load is a scope's
 * ticks divided by the block period, so a test picks an exact percentage by choosing a clock step.
 * The steps are globals that outlive a test, so each test that installs the clocks sets both
 * before it plays a block. Load and dropout figures move only while the nav4_button parameter is
 * on, whereas the heartbeat moves regardless.
 */
#include <gtest/gtest.h>

#include "processor/ProcessorTestSupport.h"

namespace
{
constexpr int blockSize = 512;
constexpr double sampleRate = 48000.0;

// 100 ticks a sample: a 512-sample block's period at 48 kHz is 51200 ticks.
constexpr juce::int64 ticksPerSecond = 4800000;
constexpr juce::int64 periodTicks = 51200;

// Each clock advances by its step on every reading, so a timed scope lasts exactly one step.
juce::int64 coreClockNow = 0, coreClockStep = 0;
juce::int64 blockClockNow = 0, blockClockStep = 0;
juce::int64 coreClock() noexcept { return coreClockNow += coreClockStep; }
juce::int64 blockClock() noexcept { return blockClockNow += blockClockStep; }

std::unique_ptr<OVELLimiterAudioProcessor> preparedWithClocks()
{
    auto processor = makeProcessor();
    prepare (*processor, sampleRate, blockSize);
    processor->dspLoad.setTickSource (&coreClock, ticksPerSecond);
    processor->dropoutDetector.setTickSource (&blockClock, ticksPerSecond);
    return processor;
}

// Alternating signs give each block a peak of exactly the amplitude, and count * blockSize samples
// cut by blockSize make count process calls.
void processBlocks (OVELLimiterAudioProcessor& processor, int count, float amplitude = 0.5f)
{
    render (processor, count * blockSize, blockSize, [amplitude] (int, int i)
            { return i % 2 == 0 ? amplitude : -amplitude; });
}
} // namespace

TEST (Diagnostics, WithTheDrawerClosedOnlyTheHeartbeatMoves)
{
    const auto processor = preparedWithClocks();
    // Had the scopes been timed, each would read 50 %, so the zeros below show that nothing was
    // measured.
    coreClockStep = blockClockStep = periodTicks / 2;
    const auto before = juce::Time::getMillisecondCounter();

    processBlocks (*processor, 3, 0.5f);

    EXPECT_EQ (processor->dspLoad.coreMs.load(), 0.0);
    EXPECT_EQ (processor->dspLoad.coreLoadPercent.load(), 0.0);
    EXPECT_EQ (processor->dspLoad.getHistoryEntry (0), 0.0);
    EXPECT_EQ (processor->dropoutDetector.blockMs.load(), 0.0);
    EXPECT_EQ (processor->dropoutDetector.loadPercent.load(), 0.0);

    EXPECT_EQ (processor->heartbeat.blockCounter.load(), 3u);
    EXPECT_GE (processor->heartbeat.lastBlockTimeMs.load(), (std::uint64_t) before);
    EXPECT_EQ (processor->heartbeat.inputPeak.load(), 0.5f);
    EXPECT_EQ (processor->heartbeat.outputPeak.load(), 0.5f);
}

TEST (Diagnostics, CoreLoadOverloadAndAverage)
{
    const auto processor = preparedWithClocks();
    setParameter (*processor, "nav4_button", 1.0f);
    blockClockStep = periodTicks / 2;

    coreClockStep = periodTicks / 5; // 20 %
    processBlocks (*processor, 1);
    EXPECT_NEAR (processor->dspLoad.coreLoadPercent.load(), 20.0, 1.0e-9);
    EXPECT_NEAR (processor->dspLoad.coreAverageLoadPercent.load(), 0.2, 1.0e-9); // 99 entries still 0
    EXPECT_NEAR (processor->dspLoad.coreMs.load(), 10.6667 / 5.0, 1.0e-4);
    EXPECT_FALSE (processor->dspLoad.coreOverloaded.load());

    coreClockStep = periodTicks * 9 / 10; // 90 %
    processBlocks (*processor, 1);
    EXPECT_TRUE (processor->dspLoad.coreOverloaded.load());
    EXPECT_NEAR (processor->dspLoad.corePeakLoadPercent.load(), 90.0, 1.0e-9);

    coreClockStep = periodTicks / 2; // 50 %
    processBlocks (*processor, 1);
    // The overload flag follows the latest block, whereas the peak holds the earlier 90 %.
    EXPECT_FALSE (processor->dspLoad.coreOverloaded.load());
    EXPECT_NEAR (processor->dspLoad.corePeakLoadPercent.load(), 90.0, 1.0e-9);
    EXPECT_NEAR (processor->dspLoad.latestLoadPercent.load(), 50.0, 1.0e-9);
    // The mean runs over 100 history entries: (20 + 90 + 50) / 100 = 1.6.
    EXPECT_NEAR (processor->dspLoad.coreAverageLoadPercent.load(), 1.6, 1.0e-9);

    processor->resetProcessingState (false);
    EXPECT_EQ (processor->dspLoad.coreAverageLoadPercent.load(), 0.0);
    EXPECT_EQ (processor->dspLoad.corePeakLoadPercent.load(), 0.0);
    EXPECT_EQ (processor->dspLoad.getHistoryEntry (1), 0.0);
}

TEST (Diagnostics, ABlockTakingNinetyEightPercentOfItsPeriodIsAnOverrun)
{
    const auto processor = preparedWithClocks();
    setParameter (*processor, "nav4_button", 1.0f);
    coreClockStep = periodTicks / 10;

    blockClockStep = 48000; // 10 ms of a 10.667 ms period
    processBlocks (*processor, 1);
    EXPECT_FALSE (processor->dropoutDetector.overrunFlag.load());

    // The limit is 0.98 * 51200 = 50176 ticks: the 48000 of the first block (93.75 %) stay below
    // it, these 50400 (98.4 %) do not.
    blockClockStep = 50400; // 10.5 ms >= 0.98 x 10.667 ms
    processBlocks (*processor, 1);
    EXPECT_TRUE (processor->dropoutDetector.overrunFlag.load());
    EXPECT_EQ (processor->dropoutDetector.overrunCount.load(), 1);
    EXPECT_NEAR (processor->dropoutDetector.blockMs.load(), 10.5, 1.0e-9);
    EXPECT_NEAR (processor->dropoutDetector.peakMs.load(), 10.5, 1.0e-9);
}

TEST (Diagnostics, ClippedOutputIsCountedWhileTheDrawerIsOpen)
{
    const auto processor = preparedWithClocks();
    // One tick per scope stays far below the overrun limit, so no overrun contributes to anyGlitch
    // below.
    coreClockStep = blockClockStep = 1;
    processBlocks (*processor, 1, 1.5f);
    EXPECT_EQ (processor->dropoutDetector.clipCount.load(), 0);

    setParameter (*processor, "nav4_button", 1.0f);
    processBlocks (*processor, 2, 1.5f);
    EXPECT_TRUE (processor->dropoutDetector.clipFlag.load());
    // Clipping counts once per block, not per sample: both blocks clip on all 512 samples, yet add
    // 2.
    EXPECT_EQ (processor->dropoutDetector.clipCount.load(), 2);
    EXPECT_TRUE (processor->dropoutDetector.anyGlitch.load());
}

TEST (SignalHeartbeat, CapturesOnlyTheFirstSilentBlockOfAudibleInput)
{
    struct Block
    {
        float output, input;
        // The run returns to 0 at a block with sound while the total keeps its value, so block 5
        // starts a new run at 1 and brings the total to 3.
        std::uint64_t silentRun;
        std::int64_t silentTotal;
    };

    // Input at -20 dBFS (0.1); output muted in blocks 2-3 and again in block 5.
    const Block blocks[] = {
        { 0.2f, 0.1f, 0, 0 },
        { 0.0f, 0.1f, 1, 1 },
        { 0.0f, 0.1f, 2, 2 },
        { 0.3f, 0.1f, 0, 2 },
        { 0.0f, 0.1f, 1, 3 },
    };

    SignalHeartbeat heartbeat;
    std::uint64_t now = 1000;
    for (const auto& block : blocks)
    {
        heartbeat.recordBlock (block.output, block.input, now++);
        EXPECT_EQ (heartbeat.silentRun.load(), block.silentRun);
        EXPECT_EQ (heartbeat.silentTotal.load(), block.silentTotal);
    }

    EXPECT_EQ (heartbeat.blockCounter.load(), 5u);
    EXPECT_EQ (heartbeat.lastBlockTimeMs.load(), 1004u);
    EXPECT_TRUE (heartbeat.glitchCaptured.load());
    // The index counts from 1. Block 5 is the first silent block of a second run, but the captured
    // values stay those of block 2.
    EXPECT_EQ (heartbeat.glitchBlockIndex.load(), 2u);
    EXPECT_EQ (heartbeat.glitchInputPeak.load(), 0.1f);
    EXPECT_EQ (heartbeat.glitchOutputPeak.load(), 0.0f);
}

TEST (SignalHeartbeat, SilenceWithQuietInputIsNoGlitch)
{
    SignalHeartbeat heartbeat;
    // An input of 0.005 is too quiet to make this a glitch, yet the block still starts the silent
    // run. The loud one after it is therefore second in the run and is not captured either.
    heartbeat.recordBlock (0.0f, 0.005f, 1);
    heartbeat.recordBlock (0.0f, 0.5f, 2); // loud input, but not the first silent block of the run
    EXPECT_FALSE (heartbeat.glitchCaptured.load());
    EXPECT_EQ (heartbeat.silentRun.load(), 2u);
}
