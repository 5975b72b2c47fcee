/*
 * Drives a loudness meter core with synthesised stereo signals and checks its readings against
 * values that can be worked out by hand. Signals are built as two equally long channel vectors,
 * cut into steps and passed to the core, and readings are taken through its getters, either after
 * each step or at the end. Each core is initialised first and then given its sample rate, before
 * any step. The cases move from window sizes and first values, through level, gating, range and
 * true-peak figures, to reset, release and bad input.
 */
#include <gtest/gtest.h>

#include "analysis/LoudnessMeterCore.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{
// Readings without a measurement are compared with this by exact equality, which works because
// infinity equals itself. It would not work for NaN, which needs std::isnan.
constexpr double minusInf = -std::numeric_limits<double>::infinity();

// A stereo programme made of sine segments: {seconds, level in dBFS (peak), channels}.
struct Segment
{
    double seconds, dbfs;
    bool leftOnly = false;
};

struct Signal
{
    std::vector<double> left, right;
};

// The phase runs on across segment borders, so a level change adds no phase jump that would smear
// extra energy into the measurement. Levels are peak levels: -20 dBFS gives an amplitude of
// 10^(-20/20) = 0.1. A left-only segment still writes zeros to the right channel, which keeps both
// vectors the same length, as feed requires.
Signal tones (const std::vector<Segment>& segments, double rate, double freq = 997.0)
{
    Signal s;
    double phase = 0.0;
    for (const auto& seg : segments)
    {
        const auto a = std::pow (10.0, seg.dbfs / 20.0);
        // Rounding matters because products such as 0.18 * 48000 may land just under the whole
        // number, and truncation would then drop a frame and shift the later hop borders.
        const auto n = (size_t) std::llround (seg.seconds * rate);
        for (size_t i = 0; i < n; ++i)
        {
            const auto x = a * std::sin (phase);
            phase += 2.0 * M_PI * freq / rate;
            s.left.push_back (x);
            s.right.push_back (seg.leftOnly ? 0.0 : x);
        }
    }
    return s;
}

std::unique_ptr<LoudnessMeterCore> coreAt (double rate)
{
    auto c = std::make_unique<LoudnessMeterCore>();
    c->initialise();
    c->setSampleRate (rate);
    return c;
}

// Feeds the signal in steps of `block` frames, calling after (core) after each step.
template <typename After>
void feed (LoudnessMeterCore& core, const Signal& s, int block, After&& after)
{
    // The block size must be positive, since a step of 0 would never advance. The last step is
    // shorter when the length is not a multiple of the block, so a callback that adds a fixed
    // block size counts correctly only for exact multiples.
    for (size_t start = 0; start < s.left.size(); start += (size_t) block)
    {
        const auto n = (int) std::min<size_t> ((size_t) block, s.left.size() - start);
        core.step (s.left.data() + start, s.right.data() + start, n);
        after (core);
    }
}

void feed (LoudnessMeterCore& core, const Signal& s, int block = 512)
{
    feed (core, s, block, [] (LoudnessMeterCore&) {});
}
} // namespace

TEST (LoudnessMeterCore, WindowsAndHopsAtStandardAndOddRates)
{
    struct Case
    {
        double rate, hop;
    };
    // A hop is a tenth of a second in whole frames. At 11025 Hz that tenth is 1102.5, and 1102 is
    // expected. Four hops make the 0.4 s momentary window and thirty the 3 s short-term window.
    for (const auto c : { Case{ 48000.0, 4800.0 }, Case{ 11025.0, 1102.0 }, Case{ 44100.0, 4410.0 } })
    {
        auto core = coreAt (c.rate);
        core->step (nullptr, nullptr, 0); // setup only
        EXPECT_EQ (core->getMomentaryWindow().getHopLength(), c.hop);
        EXPECT_EQ (core->getShortTermWindow().getHopLength(), c.hop);
        EXPECT_EQ (core->getMomentaryWindow().getHopsPerWindow(), 4);
        EXPECT_EQ (core->getShortTermWindow().getHopsPerWindow(), 30);
        EXPECT_EQ (core->getMomentaryLoudness(), minusInf);
    }
}

TEST (LoudnessMeterCore, FirstValuesAfterFourAndThirtyHops)
{
    auto core = coreAt (48000.0);
    const auto s = tones ({ { 3.0, 0.0 } }, 48000.0);
    int frames = 0;
    // The windows fill at 4 * 4800 = 19200 and 30 * 4800 = 144000 frames. Steps of 100 divide
    // both, so a callback lands exactly on each border and catches a value that comes one step
    // early or late.
    feed (*core, s, 100, [&] (LoudnessMeterCore& c)
          {
              frames += 100;
              EXPECT_EQ (std::isfinite (c.getMomentaryLoudness()), frames >= 19200) << frames;
              EXPECT_EQ (std::isfinite (c.getShortTermLoudness()), frames >= 144000) << frames; });

    // 10000 frames complete two hops and carry 400 into the next.
    auto other = coreAt (48000.0);
    const auto t = tones ({ { 10000.0 / 48000.0, -20.0 } }, 48000.0);
    feed (*other, t, 10000);
    EXPECT_EQ (other->getMomentaryWindow().getHopsCompleted(), 2.0);
    EXPECT_EQ (other->getMomentaryWindow().getSamplesInHop(), 400.0);
}

TEST (LoudnessMeterCore, SineOnOneAndBothChannels)
{
    for (const bool leftOnly : { true, false })
    {
        auto core = coreAt (48000.0);
        feed (*core, tones ({ { 4.0, 0.0, leftOnly } }, 48000.0));
        // A tone in one channel carries half the power of the same tone in both, and 10 *
        // log10(0.5) is -3.01. The true peak does not drop with it, because it follows the louder
        // channel and not the sum.
        const auto expected = leftOnly ? -3.01 : 0.0;
        EXPECT_NEAR (core->getMomentaryLoudness(), expected, 0.01) << leftOnly;
        EXPECT_NEAR (core->getShortTermLoudness(), expected, 0.01) << leftOnly;
        EXPECT_NEAR (core->getIntegratedLoudness(), expected, 0.01) << leftOnly;
        EXPECT_NEAR (core->getRelativeGate(), expected - 10.0, 0.01) << leftOnly;
        EXPECT_NEAR (core->getBlockTruePeak(), 0.0, 0.01) << leftOnly;
    }
}

// Stereo sine cases of the EBU loudness conformance tests (EBU Tech 3341 / 3342), synthesised
// here at 48 kHz and 44.1 kHz. Published tolerance: +-0.1 LU for M, S and I, +-1 LU for LRA.
TEST (LoudnessMeterCore, EbuIntegratedLoudnessCases)
{
    struct Case
    {
        const char* name;
        std::vector<Segment> segments;
        double integrated;
    };
    // Sequence 3 needs the relative gate: the ungated mean of 60 s at -23 and 20 s at -36 is about
    // -24.2, so the gate lies near -34.2, the -36 parts drop out and -23 remains. In sequence 5
    // nothing is gated: 40 s at -26 and 20.1 s at -20 average to -23.0 by power.
    const std::vector<Case> cases{
        { "1: -23 dBFS 20 s", { { 20.0, -23.0 } }, -23.0 },
        { "2: -33 dBFS 20 s", { { 20.0, -33.0 } }, -33.0 },
        { "3: -36 / -23 / -36", { { 10.0, -36.0 }, { 60.0, -23.0 }, { 10.0, -36.0 } }, -23.0 },
        { "4: -72 / -36 / -23 / -36 / -72", { { 10.0, -72.0 }, { 10.0, -36.0 }, { 60.0, -23.0 }, { 10.0, -36.0 }, { 10.0, -72.0 } }, -23.0 },
        { "5: -26 / -20 / -26", { { 20.0, -26.0 }, { 20.1, -20.0 }, { 20.0, -26.0 } }, -23.0 },
    };
    for (const double rate : { 48000.0, 44100.0 })
        for (const auto& c : cases)
        {
            // Sequence 4 is the one with more than three segments, so it runs at 48 kHz alone.
            if (rate != 48000.0 && c.segments.size() > 3)
                continue; // the long sequences once are enough
            auto core = coreAt (rate);
            feed (*core, tones (c.segments, rate), 4096);
            EXPECT_NEAR (core->getIntegratedLoudness(), c.integrated, 0.1) << c.name << " at " << rate;
        }
}

TEST (LoudnessMeterCore, EbuMomentaryAndShortTermCases)
{
    // A 0.4 s (momentary) or 3 s (short-term) period of -20 and -30 dBFS whose power mean is
    // -23 LUFS: once the window is full every value reads -23.0 +- 0.1.
    struct Case
    {
        const char* name;
        double loudSeconds, quietSeconds, warmUp;
        bool shortTerm;
    };
    // One loud and one quiet part together last exactly one window, so the window holds the same
    // share of each wherever it starts. For the momentary case the mean power is (0.18 * 0.01 +
    // 0.22 * 0.001) / 0.4 = 0.00505, which is -22.97 dB.
    for (const auto c : { Case{ "momentary", 0.18, 0.22, 0.4, false }, Case{ "short-term", 1.34, 1.66, 3.0, true } })
    {
        std::vector<Segment> segments;
        for (int i = 0; i < 5; ++i)
        {
            segments.push_back ({ c.loudSeconds, -20.0 });
            segments.push_back ({ c.quietSeconds, -30.0 });
        }
        auto core = coreAt (48000.0);
        int frames = 0;
        feed (*core, tones (segments, 48000.0), 480, [&] (LoudnessMeterCore& k)
              {
                  frames += 480;
                  // Checking starts one hop after the window is first full, for the momentary case
                  // beyond 19200 + 4800 = 24000 frames.
                  if (frames > c.warmUp * 48000.0 + 4800.0)
                      EXPECT_NEAR (c.shortTerm ? k.getShortTermLoudness() : k.getMomentaryLoudness(), -23.0, 0.1) << c.name << " at " << frames; });
    }
}

TEST (LoudnessMeterCore, EbuLoudnessRangeCases)
{
    struct Case
    {
        const char* name;
        std::vector<Segment> segments;
        double range;
    };
    // In sequence 4 the mean is about -26.7, so a gate 20 LU below it lies near -46.7. That
    // removes the -50 parts and leaves -35 to -20, a range of 15.
    const std::vector<Case> cases{
        { "1: -20 / -30", { { 20.0, -20.0 }, { 20.0, -30.0 } }, 10.0 },
        { "2: -20 / -15", { { 20.0, -20.0 }, { 20.0, -15.0 } }, 5.0 },
        { "3: -40 / -20", { { 20.0, -40.0 }, { 20.0, -20.0 } }, 20.0 },
        { "4: -50 / -35 / -20 / -35 / -50", { { 20.0, -50.0 }, { 20.0, -35.0 }, { 20.0, -20.0 }, { 20.0, -35.0 }, { 20.0, -50.0 } }, 15.0 },
    };
    for (const auto& c : cases)
    {
        auto core = coreAt (48000.0);
        feed (*core, tones (c.segments, 48000.0), 4096);
        EXPECT_NEAR (core->getLoudnessRange(), c.range, 1.0) << c.name;
    }
}

TEST (LoudnessMeterCore, EbuTruePeakOfSineTones)
{
    // Tones at -6 dBFS peak whose samples miss the peak; published tolerance +0.2 / -0.4 dB.
    struct Case
    {
        double rate, freq, phase;
    };
    // At a quarter of the sample rate with a phase of pi/4, each sample sits at 0.707 of the
    // amplitude, 3 dB under the real peak. A plain sample maximum would read about -9 and fail the
    // lower limit of -6.4, so the meter has to estimate the signal between samples.
    for (const auto c : { Case{ 48000.0, 12000.0, M_PI / 4.0 }, Case{ 48000.0, 9600.0, 0.3 }, Case{ 48000.0, 1152.0, 0.7 }, Case{ 44100.0, 11025.0, M_PI / 4.0 }, Case{ 44100.0, 5512.5, 0.2 }, Case{ 96000.0, 24000.0, M_PI / 4.0 } })
    {
        auto core = coreAt (c.rate);
        Signal s;
        const auto a = std::pow (10.0, -6.0 / 20.0);
        for (int i = 0; i < 8192; ++i)
        {
            s.left.push_back (a * std::sin (2.0 * M_PI * c.freq * i / c.rate + c.phase));
            s.right.push_back (0.0);
        }
        feed (*core, s, 4096);
        EXPECT_LE (core->getBlockTruePeak(), -6.0 + 0.2) << c.freq << " at " << c.rate;
        EXPECT_GE (core->getBlockTruePeak(), -6.0 - 0.4) << c.freq << " at " << c.rate;
    }
}

// Filter state and partly filled hops have to carry over from step to step, or cutting the same
// signal differently would change the results.
TEST (LoudnessMeterCore, OneFrameAndBlockStepsAgree)
{
    const auto s = tones ({ { 1.0, -30.0 }, { 2.5, -18.0 }, { 0.7, -60.0 }, { 2.0, -24.0 } }, 48000.0, 440.0);
    auto big = coreAt (48000.0);
    auto small = coreAt (48000.0);
    feed (*big, s, 512);
    feed (*small, s, 1);
    EXPECT_NEAR (small->getMomentaryLoudness(), big->getMomentaryLoudness(), 1e-9);
    EXPECT_NEAR (small->getShortTermLoudness(), big->getShortTermLoudness(), 1e-9);
    EXPECT_NEAR (small->getIntegratedLoudness(), big->getIntegratedLoudness(), 1e-9);
    EXPECT_NEAR (small->getLoudnessRange(), big->getLoudnessRange(), 1e-9);
    // Makes sure the range comparison above is not just two zeros agreeing.
    EXPECT_GT (big->getLoudnessRange(), 1.0);
}

TEST (LoudnessMeterCore, ResetRateChangeReleaseAndEmptySteps)
{
    const auto loud = tones ({ { 4.0, -20.0 } }, 48000.0);
    auto core = coreAt (48000.0);
    feed (*core, loud);
    const auto integrated = core->getIntegratedLoudness();
    const auto range = core->getLoudnessRange();
    ASSERT_NEAR (integrated, -20.0, 0.05);

    // A zero-frame step measures nothing.
    core->step (nullptr, nullptr, 0);
    EXPECT_EQ (core->getIntegratedLoudness(), integrated);

    // Same rate again: the windows restart, the integrated measurement goes on.
    core->setSampleRate (48000.0);
    EXPECT_EQ (core->getMomentaryLoudness(), minusInf);
    EXPECT_EQ (core->getIntegratedLoudness(), integrated);
    EXPECT_EQ (core->getLoudnessRange(), range);
    const auto blocksBefore = core->getGatingHistory().getNumBlocks();
    // 0.3 s is three hops of the four a window needs, so neither a momentary value nor a new
    // gating block may appear. Had the old hops survived the restart, both would.
    feed (*core, tones ({ { 0.3, -20.0 } }, 48000.0));
    EXPECT_EQ (core->getMomentaryLoudness(), minusInf) << "three hops are not a window";
    EXPECT_EQ (core->getGatingHistory().getNumBlocks(), blocksBefore);

    core->reset();
    EXPECT_EQ (core->getIntegratedLoudness(), minusInf);
    EXPECT_EQ (core->getLoudnessRange(), 0.0);
    EXPECT_EQ (core->getBlockTruePeak(), minusInf);
    EXPECT_EQ (core->getGatingHistory().getNumBlocks(), 0);

    feed (*core, loud);
    core->release();
    // 512 frames are less than one hop and cannot produce a gating block, so a finite integrated
    // value here could only be left over from before the release.
    core->step (loud.left.data(), loud.right.data(), 512);
    EXPECT_EQ (core->getState(), LoudnessMeterCore::State::ready);
    EXPECT_EQ (core->getIntegratedLoudness(), minusInf) << "a released core starts a new measurement";
}

TEST (LoudnessMeterCore, SilenceAndNonFiniteInput)
{
    Signal silence{ std::vector<double> (48000, 0.0), std::vector<double> (48000, 0.0) };
    auto quiet = coreAt (48000.0);
    feed (*quiet, silence);
    EXPECT_EQ (quiet->getMomentaryLoudness(), minusInf);
    // One second is 10 of the 30 hops needed, so this reading would be minus infinity for a tone
    // as well. The momentary reading above does have a full window, of zero power.
    EXPECT_EQ (quiet->getShortTermLoudness(), minusInf);
    EXPECT_EQ (quiet->getIntegratedLoudness(), minusInf);
    EXPECT_EQ (quiet->getBlockTruePeak(), minusInf);

    // After a tone, the silence (and the filter's decaying tail) stays far below the gates.
    auto core = coreAt (48000.0);
    feed (*core, tones ({ { 4.0, -20.0 } }, 48000.0));
    feed (*core, silence);
    EXPECT_LT (core->getMomentaryLoudness(), -200.0);
    const auto integrated = core->getIntegratedLoudness();
    // The tolerance is wide because three blocks straddle the end of the tone, holding 3/4, 1/2
    // and 1/4 of it, and all pass the relative gate. With 37 full blocks the mean power is 38.5 /
    // 40 of the tone's, about 0.17 dB lower.
    EXPECT_NEAR (integrated, -20.0, 0.25);

    Signal bad = silence;
    bad.left[100] = std::numeric_limits<double>::quiet_NaN();
    feed (*core, bad);
    // Frame 100 left the 0.4 s window long before the end of this second, so the NaN is still
    // visible because it stays in the filter's feedback.
    EXPECT_TRUE (std::isnan (core->getMomentaryLoudness()));
    EXPECT_EQ (core->getIntegratedLoudness(), integrated) << "NaN blocks never pass a gate";

    core->setSampleRate (48000.0);
    feed (*core, tones ({ { 1.0, -20.0 } }, 48000.0));
    EXPECT_NEAR (core->getMomentaryLoudness(), -20.0, 0.05) << "a rate change clears the poisoned filter";
}
