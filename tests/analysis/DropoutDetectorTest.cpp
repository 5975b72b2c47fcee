/*
 * Checks DropoutDetector by feeding it constant buffers, a hand-driven clock or block times given
 * directly, then reading its public atomics. Audio cases go through analyseBlock, which compares a
 * block with the level kept from the one before, so their order matters. Timing cases either
 * bracket a fake interval with beginBlock and endBlock or call recordBlockTime. Each case builds a
 * fresh detector, so flags and counts cannot carry over.
 */
#include <gtest/gtest.h>

#include "analysis/DropoutDetector.h"

namespace
{
juce::AudioBuffer<float> constant (float value, int channels = 2, int samples = 256)
{
    juce::AudioBuffer<float> b (channels, samples);
    for (int ch = 0; ch < channels; ++ch)
        juce::FloatVectorOperations::fill (b.getWritePointer (ch), value, samples);
    return b;
}

// Shared by the tick function and the test that moves it; that test sets it again for each case,
// so no earlier value leaks in.
juce::int64 fakeNow = 0;
juce::int64 fakeTicks() noexcept
{
    return fakeNow;
}
} // namespace

TEST (DropoutDetector, DropoutOnlyWhenAudioFallsSilent)
{
    struct Case
    {
        const char* name;
        float first, second;
        bool dropout;
    };
    // The third pair falls tenfold, from 0.01 to 0.001, and still must not count: a drop in level
    // alone is no dropout.
    for (const auto c : { Case{ "audio then silence", 0.01f, 0.0f, true }, Case{ "silence then silence", 0.0f, 0.0f, false }, Case{ "audio then quiet audio", 0.01f, 0.001f, false } })
    {
        DropoutDetector d;
        d.previousRms = 0.0; // start from silence so only the pair below counts
        d.analyseBlock (constant (c.first));
        d.analyseBlock (constant (c.second));
        EXPECT_EQ (d.dropoutFlag.load(), c.dropout) << c.name;
        EXPECT_EQ (d.anyGlitch.load(), c.dropout) << c.name;
        EXPECT_EQ (d.dropoutCount.load(), c.dropout ? 1 : 0) << c.name;
    }

    DropoutDetector d;
    juce::AudioBuffer<float> empty (2, 0);
    d.analyseBlock (empty);
    d.analyseBlock (constant (0.0f));
    EXPECT_FALSE (d.dropoutFlag.load()) << "an empty block passes no test";
}

TEST (DropoutDetector, ClippingStartsAboveFullScale)
{
    struct Case
    {
        float value;
        bool clips;
    };
    for (const auto c : { Case{ 1.0f, false }, Case{ -1.0f, false }, Case{ 1.0001f, true }, Case{ -1.0001f, true } })
    {
        DropoutDetector d;
        auto b = constant (0.1f);
        // Two samples over the limit, on the second channel only, show that every channel is
        // scanned and that the count still rises by one.
        b.setSample (1, 100, c.value);
        b.setSample (1, 200, c.value);
        d.analyseBlock (b);
        EXPECT_EQ (d.clipFlag.load(), c.clips) << c.value;
        EXPECT_EQ (d.clipCount.load(), c.clips ? 1 : 0) << "at most once per block";
        EXPECT_EQ (d.anyGlitch.load(), c.clips);
    }
}

TEST (DropoutDetector, OverrunAtNinetyEightPercentOfTheBlock)
{
    // 480 samples at 48 kHz last 10 ms; ticks are microseconds.
    struct Case
    {
        juce::int64 elapsedTicks;
        bool overrun;
    };
    // 9800 of 10000 ticks is exactly 98 percent, so the limit itself already counts as an overrun.
    for (const auto c : { Case{ 9800, true }, Case{ 9700, false }, Case{ 12000, true } })
    {
        DropoutDetector d;
        d.setTickSource (&fakeTicks, 1000000);
        fakeNow = 5000;
        d.beginBlock();
        fakeNow += c.elapsedTicks;
        d.endBlock (480, 48000.0);
        EXPECT_EQ (d.overrunFlag.load(), c.overrun) << c.elapsedTicks;
        EXPECT_EQ (d.anyGlitch.load(), c.overrun);
        EXPECT_NEAR (d.loadPercent.load(), (double) c.elapsedTicks / 100.0, 1e-9);
        EXPECT_NEAR (d.blockMs.load(), (double) c.elapsedTicks / 1000.0, 1e-12);
    }
}

TEST (DropoutDetector, TimingStatisticsAndResets)
{
    DropoutDetector d;
    d.recordBlockTime (2.0, 480, 48000.0);
    d.recordBlockTime (12.0, 480, 48000.0);
    d.recordBlockTime (4.0, 480, 48000.0);
    EXPECT_DOUBLE_EQ (d.peakMs.load(), 12.0);
    // The average starts at zero and each block adds a tenth of its time: 0.2, then 1.38, then
    // 1.642 ms.
    EXPECT_NEAR (d.averageMs.load(), 0.9 * (0.9 * 0.2 + 1.2) + 0.4, 1e-12);
    // The last block took only 4 of 10 ms, so the flag stays up until it is cleared.
    EXPECT_TRUE (d.overrunFlag.load());
    EXPECT_EQ (d.overrunCount.load(), 1);

    // The panel's reset clears flags and counters only; the full reset clears timing too.
    d.clearFlagsAndCounters();
    EXPECT_FALSE (d.overrunFlag.load());
    EXPECT_EQ (d.overrunCount.load(), 0);
    EXPECT_DOUBLE_EQ (d.peakMs.load(), 12.0);

    // A value set beforehand shows that reset leaves the smoothing setting alone while it restores
    // the measurements.
    d.smoothing = 0.25;
    d.previousRms = 0.5;
    d.reset();
    EXPECT_EQ (d.peakMs.load(), 0.0);
    EXPECT_EQ (d.averageMs.load(), 0.0);
    EXPECT_EQ (d.previousRms.load(), 0.001);
    EXPECT_EQ (d.smoothing.load(), 0.25);
}
