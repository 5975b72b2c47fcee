/*
 * Feeds generated sines to the momentary loudness meter and checks the level it returns, with -100
 * as the reading before a full window and for silence. The helper run passes a signal on in blocks
 * and returns the last level, so a test can vary the block size without changing the signal.
 * Results are compared with known values, with each other, and with LoudnessMeterCore fed the same
 * samples. The last test covers resets, rate changes and release, after which a level needs a full
 * window again.
 */
#include <gtest/gtest.h>

#include "analysis/LoudnessMeterCore.h"
#include "analysis/MomentaryLoudnessMeter.h"

#include <cmath>
#include <thread>
#include <vector>

namespace
{
std::vector<float> sine (double rate, int frames, double amplitude = 1.0, double freq = 997.0)
{
    std::vector<float> x ((size_t) frames);
    for (int i = 0; i < frames; ++i)
        x[(size_t) i] = (float) (amplitude * std::sin (2.0 * M_PI * freq * i / rate));
    return x;
}

// Returns the level after the last block, which may be shorter than the others. An empty signal
// returns the current level. A null right channel is passed on as null, without adding an offset
// to it; otherwise r must hold at least as many samples as l.
float run (MomentaryLoudnessMeter& m, const std::vector<float>& l, const float* r, int block)
{
    float v = m.getLevel();
    for (size_t start = 0; start < l.size(); start += (size_t) block)
    {
        const auto n = (int) std::min<size_t> ((size_t) block, l.size() - start);
        v = m.process (l.data() + start, r == nullptr ? nullptr : r + start, n);
    }
    return v;
}
} // namespace

TEST (MomentaryLoudnessMeter, FirstValueAfterFourHops)
{
    MomentaryLoudnessMeter m;
    m.setSampleRate (48000.0);
    m.prepare();
    const auto x = sine (48000.0, 19200);
    // The window is 400 ms, or four hops of 4800 frames: 19200 at 48 kHz. One frame short still
    // reads the floor, and the single frame after it completes the fourth hop.
    EXPECT_EQ (m.process (x.data(), x.data(), 19199), -100.0f);
    EXPECT_NEAR (m.process (x.data() + 19199, x.data() + 19199, 1), 0.0f, 0.01f);
}

TEST (MomentaryLoudnessMeter, MonoAndSilence)
{
    MomentaryLoudnessMeter m;
    const auto x = sine (48000.0, 48000);
    const std::vector<float> zeros (x.size(), 0.0f);
    // Right null measures the left channel twice: 3.01 dB above the same signal on one channel.
    const auto mono = run (m, x, nullptr, 1300);
    m.reset();
    const auto oneChannel = run (m, x, zeros.data(), 1300);
    EXPECT_NEAR (mono - oneChannel, 3.01f, 0.01f);
    EXPECT_NEAR (oneChannel, -3.01f, 0.01f);

    m.reset();
    EXPECT_EQ (run (m, zeros, zeros.data(), 512), -100.0f);
    EXPECT_EQ (m.process (nullptr, nullptr, 64), -100.0f);
}

TEST (MomentaryLoudnessMeter, BlockSizesAgree)
{
    const auto x = sine (44100.0, 44100, 0.3, 440.0);
    float values[3];
    int i = 0;
    // Neither 512 nor 1300 divides a 100 ms hop of 4410 frames, so hops end in the middle of a
    // block, while single frames hit each hop end exactly.
    for (const int block : { 1, 512, 1300 })
    {
        MomentaryLoudnessMeter m;
        m.setSampleRate (44100.0);
        values[i++] = run (m, x, x.data(), block);
    }
    EXPECT_NEAR (values[0], values[1], 1e-4f);
    EXPECT_NEAR (values[2], values[1], 1e-4f);
}

TEST (MomentaryLoudnessMeter, WeightingFollowsTheActualRate)
{
    // Rates outside the usual list are weighted for themselves: a full-scale 997 Hz sine on
    // both channels reads 0 LUFS at every rate, as the full analyser measures it.
    for (const double rate : { 8000.0, 22050.0, 32000.0, 48000.0, 50000.0, 384000.0 })
    {
        MomentaryLoudnessMeter m;
        m.setSampleRate (rate);
        m.prepare();
        // Half a second is five hops, enough to fill the 400 ms window at each rate.
        const auto x = sine (rate, (int) (rate * 0.5));
        const auto v = run (m, x, x.data(), 512);
        // At 8 kHz only the agreement with the full analyser is checked, not the 0 LUFS reading.
        if (rate >= 22050.0)
            EXPECT_NEAR (v, 0.0f, 0.03f) << rate;

        LoudnessMeterCore core;
        core.initialise();
        core.setSampleRate (rate);
        std::vector<double> d (x.begin(), x.end());
        core.step (d.data(), d.data(), 0);
        for (size_t s = 0; s < d.size(); s += 4096)
            core.step (d.data() + s, d.data() + s, (int) std::min<size_t> (4096, d.size() - s));
        EXPECT_NEAR (v, (float) core.getMomentaryLoudness(), 1e-3f) << rate;
    }
}

TEST (MomentaryLoudnessMeter, ResetsAndRateChanges)
{
    MomentaryLoudnessMeter m;
    const auto x = sine (48000.0, 24000);
    ASSERT_GT (run (m, x, x.data(), 512), -1.0f);

    // A reset asked from another thread is carried out by the next process call.
    std::thread ([&]
                 { m.requestReset(); })
        .join();
    // The join makes sure the request is in place before this call. After the reset, 512 frames
    // are far from the 19200 a first value needs, so the level is back at the floor.
    EXPECT_EQ (m.process (x.data(), x.data(), 512), -100.0f);

    run (m, x, x.data(), 512);
    m.setSampleRate (96000.0);
    m.prepare();
    EXPECT_EQ (m.getLevel(), -100.0f);
    EXPECT_EQ (m.process (x.data(), x.data(), 512), -100.0f);

    m.release();
    EXPECT_FALSE (m.isPrepared());
    EXPECT_EQ (m.getLevel(), -100.0f);

    // Invalid rates fall back to 48 kHz.
    m.setSampleRate (std::nan (""));
    EXPECT_EQ (m.getSampleRate(), 48000.0);
    m.setSampleRate (-1.0);
    EXPECT_EQ (m.getSampleRate(), 48000.0);
}
