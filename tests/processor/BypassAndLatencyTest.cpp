/*
 * Renders known signals through the limiter processor and its dry delay line and checks, largely
 * sample by sample, that the unfiltered path stays aligned with the latency the host is told.
 * Constant inputs let a gain be read straight from the output, impulses show a delay by their
 * position, and ramps show which input sample came out. Crossfade and EQ switch tests change
 * parameters between blocks and compare the result with a gain worked out here. Latency tests go
 * through two stages: a block or a prepare computes the value, then handleUpdateNowIfNeeded plays
 * the message loop's part and reports it to the host.
 */
#include <gtest/gtest.h>

#include "processor/ProcessorTestSupport.h"

#include <thread>
#include <vector>

namespace
{
constexpr int blockSize = 512;
constexpr float eqGainDb = 6.0f;
// About 1.9953 for 6 dB. At full EQ gain channel 0 goes from 0.25 to about 0.4988, far enough from
// the dry level for a single ramp step to be measurable.
const float wetFactor = std::pow (10.0f, eqGainDb / 20.0f);

/** A constant per channel, so every output sample tells its gain: out = dry (1 + g (factor - 1)). */
float level (int channel, int) { return channel == 0 ? 0.25f : -0.5f; }

// The gain is the sole EQ setting made here, with no correction curve, so no filter design has to
// be awaited and the output is the input times one factor.
std::unique_ptr<OVELLimiterAudioProcessor> processorWithEqGain (double rate)
{
    auto processor = makeProcessor();
    prepare (*processor, rate, blockSize);
    setParameter (*processor, "postdsp_gain_db", eqGainDb);
    return processor;
}

/** Bypass on from the start, switched off at offSample (and on again at onAgain, off at offAgain). */
std::function<void (int)> bypassSchedule (OVELLimiterAudioProcessor& processor, std::vector<std::pair<int, bool>> changes)
{
    // The processor is captured by reference and must outlive the returned function, while the
    // list of changes is copied because callers pass a temporary.
    return [&processor, changes] (int firstSample)
    {
        // A change takes effect only if its position equals the first sample of a block, so
        // positions must be multiples of the block size in use; one that falls inside a block is
        // skipped silently.
        for (const auto& [at, bypass] : changes)
            if (at == firstSample)
                setParameter (processor, "bypass", bypass ? 1.0f : 0.0f);
    };
}

// Expected wet share k samples after bypass is switched off. With hold 960 and fade 2400, k = 959
// gives 0, k = 960 already gives 1/2400, and k = 3359 gives 1; the limit keeps it at 1 from there
// on.
float crossfadeGain (int k, int hold, int fade)
{
    if (k < hold)
        return 0.0f;
    return juce::jlimit (0.0f, 1.0f, (float) (k - hold + 1) / (float) fade);
}

// Hold and fade are in samples and written out per rate, so the expectation doesn't lean on the
// conversion that the processor itself uses.
struct CrossfadeCase
{
    double rate;
    int hold;
    int fade;
};

// The tests set this processor's latency through fakeLatency, which lets them check alignment and
// reporting at chosen values without waiting for a filter design.
std::unique_ptr<LatencyProbeProcessor> latencyProbe()
{
    return std::make_unique<LatencyProbeProcessor>();
}

float impulseAt (int position, int, int index) { return index == position ? 1.0f : 0.0f; }

// Compares with exact zero, so it suits paths that pass the input through unaltered; any residue
// ahead of an impulse would be found first. Returns -1 for a silent channel.
int firstNonZero (const juce::AudioBuffer<float>& buffer, int channel)
{
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        if (buffer.getSample (channel, i) != 0.0f)
            return i;
    return -1;
}

class BypassCrossfadeAtRate : public ::testing::TestWithParam<CrossfadeCase>
{
};

// Two blocks run bypassed, then the switch-off starts the hold and the ramp, and two more blocks
// show that the gain stays at its end value. The bypassed part must equal the input exactly, while
// the ramp gets a small tolerance for rounding.
TEST_P (BypassCrossfadeAtRate, HoldsTheDrySignalThenRampsLinearly)
{
    const auto [rate, hold, fade] = GetParam();
    const auto processor = processorWithEqGain (rate);
    constexpr int switchOff = 2 * blockSize;
    const auto total = switchOff + hold + fade + 2 * blockSize;

    const auto out = render (*processor, total, blockSize, level, bypassSchedule (*processor, { { 0, true }, { switchOff, false } }));

    for (int ch = 0; ch < 2; ++ch)
    {
        const auto dry = level (ch, 0);
        for (int i = 0; i < switchOff; ++i)
            ASSERT_EQ (out.getSample (ch, i), dry) << "bypassed sample " << i;

        for (int k = 0; k < total - switchOff; ++k)
        {
            // Halfway up the ramp the gain is 0.5, so channel 0 is expected at 0.25 + 0.5 *
            // (0.4988 - 0.25), about 0.3744.
            const auto expected = dry + crossfadeGain (k, hold, fade) * (dry * wetFactor - dry);
            ASSERT_NEAR (out.getSample (ch, switchOff + k), expected, 1.0e-6f) << "crossfade sample " << k;
        }

        // Pins the boundary on both sides: the last held sample is still exactly dry and the next
        // one has already moved by one step. The wider tolerance in the loop above could let a
        // start that is off by one pass.
        EXPECT_EQ (out.getSample (ch, switchOff + hold - 1), dry);
        EXPECT_NEAR (out.getSample (ch, switchOff + hold), dry + (dry * wetFactor - dry) / (float) fade, 1.0e-7f);
    }
}

// Both cases are 20 ms of hold and 50 ms of ramp: 0.02 * 44100 = 882 and 0.05 * 44100 = 2205.
INSTANTIATE_TEST_SUITE_P (Rates,
                          BypassCrossfadeAtRate,
                          ::testing::Values (CrossfadeCase{ 48000.0, 960, 2400 }, CrossfadeCase{ 44100.0, 882, 2205 }));
} // namespace

// A rate of zero, as before any prepare, counts as 48 kHz. At 1 Hz the hold would be 0.02 of a
// sample, and the expected result is 1 rather than 0.
TEST (BypassCrossfade, LengthsFollowFortyEightKilohertzWithoutARate)
{
    EXPECT_EQ (BypassCrossfade::lengthInSamples (BypassCrossfade::holdSeconds, 0.0), 960);
    EXPECT_EQ (BypassCrossfade::lengthInSamples (BypassCrossfade::fadeSeconds, 0.0), 2400);
    EXPECT_EQ (BypassCrossfade::lengthInSamples (BypassCrossfade::fadeSeconds, 44100.0), 2205);
    EXPECT_EQ (BypassCrossfade::lengthInSamples (BypassCrossfade::holdSeconds, 1.0), 1);
}

TEST (BypassCrossfade, SwitchingBackOnWithinTheHoldRestartsIt)
{
    const auto processor = processorWithEqGain (48000.0);
    constexpr int hold = 960;
    // The first hold would last from 1024 to 1984, so bypass returns 512 samples into it. The
    // second switch-off at 2048 must count a full 960 again, which puts the first ramp sample at
    // 3008; resuming the old count would start the ramp early.
    const auto out = render (*processor, 8 * blockSize, blockSize, level, bypassSchedule (*processor, { { 0, true }, { 1024, false }, { 1536, true }, { 2048, false } }));

    const auto dry = level (0, 0);
    for (int i = 0; i < 2048 + hold; ++i)
        ASSERT_EQ (out.getSample (0, i), dry) << i; // hold, bypass, then the new hold from 2048
    // Channel 0 has a positive level, so a gain above one moves it upwards; on channel 1 the
    // comparison would have to be reversed.
    EXPECT_GT (out.getSample (0, 2048 + hold), dry);
}

// Both processors are prepared for 512 samples and differ just in the length of the blocks they
// are given. The comparison is exact, so hold and ramp must advance per sample: a gain that is
// updated once per block would differ between the two renders.
TEST (BypassCrossfade, OutputDoesNotDependOnTheBlockSize)
{
    auto renderWithBlocks = [] (int size)
    {
        const auto processor = processorWithEqGain (48000.0);
        const auto schedule = [&processor = *processor] (int firstSample)
        {
            // 1024 is a block start for both sizes, 2 * 512 and 16 * 64, so the switch lands on
            // the same sample in both renders.
            if (firstSample == 0 || firstSample == 1024)
                setParameter (processor, "bypass", firstSample == 0 ? 1.0f : 0.0f);
        };
        return render (
            *processor, 6000, size, [] (int ch, int i)
            { return (ch == 0 ? 0.3f : -0.2f) * std::sin (0.01f * (float) i); },
            schedule);
    };

    const auto large = renderWithBlocks (blockSize);
    const auto small = renderWithBlocks (64);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < large.getNumSamples(); ++i)
            ASSERT_EQ (large.getSample (ch, i), small.getSample (ch, i)) << ch << ", " << i;
}

TEST (DryDelayLine, LengthAndTaps)
{
    DryDelayLine sized;
    sized.prepare (2, blockSize, 48000.0);
    EXPECT_EQ (sized.getDelayLength(), 66805); // 512 + 65573 + 720

    // The memory is 66805 samples long, so the longest delay it can give is 66804, and a tap of
    // 100000 is expected to be limited to that.
    struct Case
    {
        int tap;
        int expectedDelay;
    };
    for (const auto& c : { Case{ 0, 0 }, Case{ 2048, 2048 }, Case{ 100000, 66804 } })
    {
        SCOPED_TRACE (c.tap);
        DryDelayLine line;
        line.prepare (2, blockSize, 48000.0);
        juce::AudioBuffer<float> block (2, blockSize);
        const auto impulse = 300;
        int found = -1;
        // The limit leaves room for the longest case, where the impulse comes out at 300 + 66804 =
        // 67104. If it never appears, found stays -1 and the difference of -301 matches no
        // expected delay.
        for (int start = 0; start < 70000 && found < 0; start += blockSize)
        {
            block.clear();
            // The impulse goes into channel 1 alone and is looked for there, which also shows that
            // the second channel has a delay of its own.
            if (impulse >= start && impulse < start + blockSize)
                block.setSample (1, impulse - start, 1.0f);
            line.process (block, c.tap);
            ASSERT_TRUE (line.holdsBlock (blockSize));
            for (int i = 0; i < blockSize; ++i)
                if (line.getDelayedDry().getSample (1, i) == 1.0f)
                    found = start + i;
        }
        EXPECT_EQ (found - impulse, c.expectedDelay);
    }
}

TEST (DryDelayLine, APrepareAgainAtTheSameRateKeepsWhatTheMemoryHolds)
{
    // A ramp, so that every delayed sample tells which input sample it is, and a second prepare
    // between two blocks. At the same rate and channel count the delayed ramp goes on unbroken,
    // whatever the new block size; at another rate or channel count nothing from before comes out.
    struct Case
    {
        const char* name;
        int blockAfter, channelsAfter;
        double rateAfter;
        int tap, samplesBefore;
        bool keeps;
    };
    // The memory is 66805 samples long for 512-sample blocks and 66357 for 64-sample ones.
    constexpr int fewBlocks = 8 * blockSize, pastTheMemory = 140 * blockSize, longTap = 66000;
    // The long tap of 66000 fits even the shortest of these memories, 66357 samples, so it isn't
    // limited in any case. 140 blocks are 71680 samples, more than the 66805 of the first memory,
    // so its write position has wrapped before the second prepare.
    const Case cases[] = {
        { "the same block size", blockSize, 2, 48000.0, 3000, fewBlocks, true },
        { "shorter blocks", 64, 2, 48000.0, 3000, fewBlocks, true },
        { "longer blocks", 1024, 2, 48000.0, 3000, fewBlocks, true },
        { "the same block size, a long tap into a memory gone round", blockSize, 2, 48000.0, longTap, pastTheMemory, true },
        { "shorter blocks, a long tap into a memory gone round", 64, 2, 48000.0, longTap, pastTheMemory, true },
        { "longer blocks, a long tap into a memory gone round", 1024, 2, 48000.0, longTap, pastTheMemory, true },
        { "another rate", blockSize, 2, 44100.0, 3000, fewBlocks, false },
        { "another channel count", blockSize, 1, 48000.0, 3000, fewBlocks, false },
    };
    // Starting at 1 keeps the first input sample apart from cleared memory, and the opposite sign
    // on channel 1 exposes swapped channels. The values stay far below 2^24, so a float holds them
    // exactly and the comparison can be exact.
    const auto ramp = [] (int channel, int index)
    { return (float) (channel == 0 ? index + 1 : -(index + 1)); };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        DryDelayLine line;
        line.prepare (2, blockSize, 48000.0);
        auto channels = 2, block = blockSize;
        // Runs four blocks past the point where input from after the second prepare first comes
        // out, so the clearing cases also show that the line works again and doesn't just stay
        // silent.
        for (int start = 0; start < c.samplesBefore + c.tap + 4 * c.blockAfter; start += block)
        {
            // Both values of samplesBefore are multiples of 512, so a block starts exactly there
            // and the second prepare happens once.
            if (start == c.samplesBefore)
            {
                channels = c.channelsAfter;
                block = c.blockAfter;
                line.prepare (channels, block, c.rateAfter);
            }
            juce::AudioBuffer<float> input (channels, block);
            for (int ch = 0; ch < channels; ++ch)
                for (int i = 0; i < block; ++i)
                    input.setSample (ch, i, ramp (ch, start + i));
            line.process (input, c.tap);
            ASSERT_TRUE (line.holdsBlock (block));

            for (int ch = 0; ch < channels; ++ch)
                for (int i = 0; i < block; ++i)
                {
                    // What went in before a prepare that clears is lost from then on.
                    const auto from = start + i - c.tap;
                    // With 4096 samples before the prepare and a tap of 3000, output sample 5000
                    // comes from input 2000: a line that keeps its memory gives 2001 on channel 0,
                    // a cleared one gives 0. From sample 7096 on both give the ramp.
                    const auto lost = !c.keeps && start >= c.samplesBefore && from < c.samplesBefore;
                    const auto heard = from >= 0 && !lost;
                    ASSERT_EQ (line.getDelayedDry().getSample (ch, i), heard ? ramp (ch, from) : 0.0f) << "sample " << start + i << ", channel " << ch;
                }
        }
    }
}

TEST (Latency, TheDryTapFollowsTheReportedLatencyAfterAChange)
{
    const auto processor = latencyProbe();
    prepare (*processor, 48000.0, blockSize);
    // With bypass on the output is the dry tap, so the impulse position measured below is the
    // delay of the dry path itself.
    setParameter (*processor, "bypass", 1.0f);
    EXPECT_EQ (processor->getLatencySamples(), 0);

    processor->fakeLatency = 2048;
    // The changed latency is picked up while a block is processed, so one silent block is rendered
    // before the target is checked.
    render (*processor, blockSize, blockSize, [] (int, int)
            { return 0.0f; });
    EXPECT_EQ (processor->targetLatency.load(), 2048);
    EXPECT_EQ (processor->reportedLatency.load(), 0); // the host hears on the message loop only
    EXPECT_TRUE (processor->latencyUpdatePending.load());

    processor->handleUpdateNowIfNeeded();
    EXPECT_EQ (processor->reportedLatency.load(), 2048);
    EXPECT_EQ (processor->getLatencySamples(), 2048);

    constexpr int impulse = 5000;
    // By now target and reported latency agree, and the impulse must appear at 5000 + 2048 = 7048,
    // inside the 8192 samples rendered.
    const auto out = render (*processor, 16 * blockSize, blockSize, [] (int ch, int i)
                             { return impulseAt (impulse, ch, i); });
    EXPECT_EQ (firstNonZero (out, 0), impulse + 2048);
}

TEST (Latency, APrepareOffTheMessageThreadReportsOnTheNextUpdate)
{
    const auto processor = latencyProbe();
    processor->fakeLatency = 100;
    processor->setRateAndBufferSizeDetails (48000.0, blockSize);

    // Running prepareToPlay on a second thread makes it defer the report: the latency is computed
    // and marked pending, but the host's value stays 0 until the update runs. The join comes first
    // so that the checks see a finished prepare.
    std::thread host ([&]
                      { processor->prepareToPlay (48000.0, blockSize); });
    host.join();
    EXPECT_FALSE (processor->preparing.load());
    EXPECT_EQ (processor->getLatencySamples(), 0);
    EXPECT_EQ (processor->computedLatency.load(), 100);
    EXPECT_TRUE (processor->latencyUpdatePending.load());

    processor->handleUpdateNowIfNeeded();
    EXPECT_EQ (processor->getLatencySamples(), 100);
    EXPECT_FALSE (processor->latencyUpdatePending.load());
}

TEST (Latency, SeveralChangesBeforeTheMessageLoopGiveOneReportOfTheLatest)
{
    const auto processor = latencyProbe();
    prepare (*processor, 48000.0, blockSize);
    LatencyNoticeCounter host;
    processor->addListener (&host);

    // Each block replaces the pending value, and a single update then follows. The last value is
    // smaller than the one before, so keeping the largest instead of the latest would fail.
    for (const auto latency : { 100, 700, 300 })
    {
        processor->fakeLatency = latency;
        render (*processor, blockSize, blockSize, level);
    }
    processor->handleUpdateNowIfNeeded();
    // The listener is destroyed before the processor, being declared after it, so it has to be
    // removed while both exist.
    processor->removeListener (&host);

    EXPECT_EQ (processor->getLatencySamples(), 300);
    EXPECT_EQ (host.notices, 1);
}

TEST (Latency, HostBypassDelaysByTheLatencyAndLeavesTheMetersAlone)
{
    const auto processor = latencyProbe();
    processor->fakeLatency = 100;
    prepare (*processor, 48000.0, blockSize);
    ASSERT_EQ (processor->getLatencySamples(), 100);
    setParameter (*processor, "postdsp_gain_db", eqGainDb);

    juce::AudioBuffer<float> block (2, blockSize);
    block.clear();
    // Different positions and signs per channel show whether the channels are delayed separately:
    // 10 + 100 = 110 on the left and 20 + 100 = 120 on the right.
    block.setSample (0, 10, 1.0f);
    block.setSample (1, 20, -1.0f);
    juce::MidiBuffer midi;
    processor->processBlockBypassed (block, midi);

    EXPECT_EQ (firstNonZero (block, 0), 110);
    EXPECT_EQ (block.getSample (0, 110), 1.0f); // no EQ gain
    EXPECT_EQ (firstNonZero (block, 1), 120);
    // The host's bypass must not advance the heartbeat, the metering ring or the sample counter;
    // all three still have their starting value after the block.
    EXPECT_EQ (processor->heartbeat.blockCounter.load(), 0u);
    EXPECT_EQ (processor->meteringRing.getWriteIndex(), 0);
    EXPECT_EQ (processor->sampleCounter.load(), 0u);
}

TEST (Latency, TheHostsBypassGoesOnAcrossAReactivationAtTheSameRate)
{
    // A host that deactivates and activates the plug-in again between two blocks: an impulse that
    // went in before still comes out at the latency after, at the same rate whatever the block
    // size; at another rate nothing from before comes out.
    struct Case
    {
        const char* name;
        double rateAfter;
        int blockAfter;
        bool keeps;
    };
    const Case cases[] = {
        { "the same block size", 48000.0, blockSize, true },
        { "another block size", 48000.0, 128, true },
        { "another rate", 44100.0, blockSize, false },
    };
    // The impulse enters at 1000, the reactivation comes at 2048 and the output is due at 4000, so
    // the impulse is inside the delay memory when the processor is released and prepared again.
    constexpr int latency = 3000, impulse = 1000, reactivation = 4 * blockSize;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto processor = latencyProbe();
        processor->fakeLatency = latency;
        prepare (*processor, 48000.0, blockSize);
        ASSERT_EQ (processor->getLatencySamples(), latency);

        juce::MidiBuffer midi;
        std::vector<int> heardAt;
        auto block = blockSize;
        for (int start = 0; start < impulse + latency + 4 * blockSize; start += block)
        {
            if (start == reactivation)
            {
                processor->releaseResources();
                block = c.blockAfter;
                prepare (*processor, c.rateAfter, block);
                ASSERT_EQ (processor->getLatencySamples(), latency);
            }
            juce::AudioBuffer<float> buffer (2, block);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < block; ++i)
                    buffer.setSample (ch, i, impulseAt (impulse, ch, start + i));
            processor->processBlockBypassed (buffer, midi);
            for (int i = 0; i < block; ++i)
            {
                ASSERT_EQ (buffer.getSample (0, i), buffer.getSample (1, i)) << "sample " << start + i;
                if (buffer.getSample (0, i) != 0.0f)
                {
                    EXPECT_EQ (buffer.getSample (0, i), 1.0f) << "sample " << start + i;
                    // Collecting all non-zero positions, not just the first, also catches an
                    // impulse that comes out twice or, at the other rate, one that should have
                    // been lost.
                    heardAt.push_back (start + i);
                }
            }
        }
        EXPECT_EQ (heardAt, c.keeps ? std::vector<int>{ impulse + latency } : std::vector<int>{});
    }
}

TEST (Latency, ALinearPhaseDesignDelaysTheSignalByTheLatencyTheHostIsTold)
{
    const auto processor = makeProcessor();
    prepare (*processor, 48000.0, blockSize);
    setParameter (*processor, "postdsp_fir_size", 0.0f); // 4096 taps
    setParameter (*processor, "postdsp_fir_linear_phase", 1.0f);
    processor->eqStage->storeCorrectionCurve ({ 20.0f, 1000.0f, 20000.0f }, { 0.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, 0.0f }, "flat");

    // The design runs on the EQ's worker; blocks install it and the message loop reports it.
    const auto silence = [] (int, int)
    { return 0.0f; };
    // A time limit, not a count of blocks: a sanitizer build on a busy machine designs slowly.
    const auto designDeadline = juce::Time::getMillisecondCounterHiRes() + 120000.0;
    // The reported latency stays 0 until a block has installed the design and the update has
    // passed it on, so the loop has to do both and leave the worker time in between.
    while (processor->getLatencySamples() == 0 && juce::Time::getMillisecondCounterHiRes() < designDeadline)
    {
        render (*processor, blockSize, blockSize, silence);
        processor->handleUpdateNowIfNeeded();
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    const auto latency = processor->getLatencySamples();
    ASSERT_GT (latency, 0);
    EXPECT_EQ (processor->reportedLatency.load(), latency);
    EXPECT_EQ (processor->eqLatency.load(), latency);

    // Gives the delay of the largest sample by magnitude relative to the impulse. A filtered
    // impulse spreads over many samples, so its first non-zero sample would not tell the latency.
    auto peakPosition = [&]
    {
        constexpr int impulse = 1000;
        const auto out = render (*processor, impulse + latency + 4 * blockSize, blockSize, [] (int, int i)
                                 { return i == impulse ? 1.0f : 0.0f; });
        const auto* left = out.getReadPointer (0);
        const auto* peak = std::max_element (left, left + out.getNumSamples(), [] (float a, float b)
                                             { return std::abs (a) < std::abs (b); });
        return (int) (peak - left) - impulse;
    };

    // A newly installed FIR engine takes over from its predecessor over a short crossfade of its
    // own, so the filtered signal reaches its final form a little after the latency is reported.
    auto filteredPeak = peakPosition();
    for (int attempt = 0; attempt < 200 && filteredPeak != latency; ++attempt)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
        filteredPeak = peakPosition();
    }
    EXPECT_EQ (filteredPeak, latency); // the flat linear-phase response peaks at its centre

    setParameter (*processor, "bypass", 1.0f);
    EXPECT_EQ (peakPosition(), latency); // the dry path is aligned with it
}

TEST (DryDelayLine, SilenceThatOnlyMovesOnGivesTheBlocksWritingItGives)
{
    // The same blocks as +0 silence (which the line may pass by moving on) and as -0 (which it
    // writes and reads): the delayed blocks must be equal through sound, a silence long enough to
    // flush the memory, taps and block sizes that change in the silence, and sound again.
    struct Case
    {
        const char* name;
        int tapBefore, tapAfter, blockAfter, channelsAfter;
    };
    const Case cases[] = {
        { "no tap", 0, 0, blockSize, 2 },
        { "a long tap", 60000, 60000, blockSize, 2 },
        { "the tap moves in the silence", 2048, 66804, blockSize, 2 },
        { "shorter blocks after the silence", 4096, 4096, 100, 2 },
        { "one channel after the silence", 777, 777, blockSize, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        DryDelayLine skipping, writing;
        skipping.prepare (2, blockSize, 48000.0);
        writing.prepare (2, blockSize, 48000.0);
        const auto length = skipping.getDelayLength();
        // The silence is three memory lengths long. Block size, tap and channel count change after
        // two of them, when the old sound has been flushed, and one more length of sound follows
        // so that the whole memory is used again.
        const auto soundEnd = 20 * blockSize, silenceEnd = soundEnd + 3 * length, end = silenceEnd + length;

        for (int start = 0; start < end;)
        {
            const auto afterSilence = start >= soundEnd + 2 * length;
            const auto n = afterSilence ? c.blockAfter : blockSize;
            const auto channels = afterSilence ? c.channelsAfter : 2;
            const auto tap = afterSilence ? c.tapAfter : c.tapBefore;
            juce::AudioBuffer<float> positive (channels, n), negative (channels, n);
            for (int ch = 0; ch < channels; ++ch)
                for (int i = 0; i < n; ++i)
                {
                    const auto index = start + i;
                    const auto silent = index >= soundEnd && index < silenceEnd;
                    const auto value = silent ? 0.0f : std::sin (0.01f * (float) index + (float) ch);
                    positive.setSample (ch, i, value);
                    // Negative zero equals zero in the comparisons below, so the two lines get the
                    // same signal by value, yet it keeps the second line from taking the shortcut;
                    // its silent block count must stay 0.
                    negative.setSample (ch, i, silent ? -0.0f : value);
                }
            skipping.process (positive, tap);
            writing.process (negative, tap);
            ASSERT_TRUE (skipping.holdsBlock (n));
            // Both channels are compared even when the block has one, so the delayed output of the
            // channel without input has to agree as well.
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < n; ++i)
                    ASSERT_EQ (skipping.getDelayedDry().getSample (ch, i), writing.getDelayedDry().getSample (ch, i)) << "sample " << start + i;
            start += n;
        }
        // Skipping a silent block must still move the write position by the block's length, or the
        // sound that follows would come out at the wrong delay.
        EXPECT_EQ (skipping.getWritePosition(), writing.getWritePosition());
        EXPECT_GT (skipping.getSilentBlockCount(), 0) << "the shortcut was never taken";
        EXPECT_EQ (writing.getSilentBlockCount(), 0);
    }
}

TEST (EqSwitch, RampsBothWaysAndHoldsFiltersThatStoppedUntilTheyGiveLiveAudio)
{
    // The EQ's gain alone (no curve): each output sample tells the gain g of the EQ's output over
    // the aligned dry, out = dry (1 + g (factor - 1)). At 48 kHz a ramp lasts 2400 samples, and a
    // return after the EQ's filters stopped holds the dry for 960.
    const auto processor = processorWithEqGain (48000.0);
    std::vector<float> gains;
    // Renders on with the same processor and keeps the gains of this call alone, so index 0 is the
    // first sample after the latest parameter change. For an output of 0.4988 on channel 0 the
    // gain is (1.9953 - 1) / (1.9953 - 1) = 1. Both channels must give the same gain.
    const auto run = [&] (int blocks)
    {
        gains.clear();
        const auto out = render (*processor, blocks * blockSize, blockSize, level);
        for (int i = 0; i < out.getNumSamples(); ++i)
        {
            const auto told = (out.getSample (0, i) / level (0, 0) - 1.0f) / (wetFactor - 1.0f);
            ASSERT_NEAR ((out.getSample (1, i) / level (1, 0) - 1.0f) / (wetFactor - 1.0f), told, 1.0e-5f) << i;
            gains.push_back (told);
        }
    };
    // The first ramp sample has already moved by one step, hence k + 1, as in crossfadeGain.
    const auto expectLine = [&] (int from, float start, float perSample, int length)
    {
        for (int k = 0; k < length; ++k)
            ASSERT_NEAR (gains[(size_t) (from + k)], start + perSample * (float) (k + 1), 1.0e-5f) << "ramp sample " << k;
    };
    constexpr float fullRamp = 1.0f / 2400.0f;
    const auto reached = 512.0f / 2400.0f;

    run (1);
    EXPECT_NEAR (gains.back(), 1.0f, 1.0e-6f);

    // Off: down to the dry while the EQ still runs; on again within that ramp: back up from where
    // it was, without a hold.
    setParameter (*processor, "postdsp_enabled", 0.0f);
    // One block covers 512 of the 2400 ramp samples, so the gain has fallen to about 0.787 when
    // the EQ is switched on again, and the way back takes just 512 samples.
    run (1);
    expectLine (0, 1.0f, -fullRamp, 512);
    setParameter (*processor, "postdsp_enabled", 1.0f);
    run (6);
    expectLine (0, 1.0f - reached, fullRamp, 512);
    EXPECT_NEAR (gains.back(), 1.0f, 1.0e-6f);

    // Off until the EQ stops: the dry exactly. On again: the filters restart clean and are held
    // back for 960 samples, then ramp in.
    setParameter (*processor, "postdsp_enabled", 0.0f);
    // Six blocks are 3072 samples, enough to finish the ramp of 2400. That makes the next
    // switch-on a restart with a hold, unlike the one above.
    run (6);
    EXPECT_EQ (gains.back(), 0.0f);
    setParameter (*processor, "postdsp_enabled", 1.0f);
    // Hold and ramp take 960 + 2400 = 3360 of the 4096 samples, so the last gain is read after the
    // ramp has ended.
    run (8);
    for (int k = 0; k < 960; ++k)
        ASSERT_EQ (gains[(size_t) k], 0.0f) << "held sample " << k;
    expectLine (960, 0.0f, fullRamp, 2400);
    EXPECT_NEAR (gains.back(), 1.0f, 1.0e-6f);
}
