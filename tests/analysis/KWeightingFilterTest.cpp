/*
 * Checks the K-weighting filter, a pre-filter followed by a high-pass, both from its coefficients
 * and from its processed samples. The coefficient tests compare the 48 kHz design exactly and the
 * refitted designs to a relative tolerance. The gain test evaluates the two sections' transfer
 * functions directly, so it needs no audio. The last two tests run samples through the filter,
 * covering the design made on first use and the state carried between blocks.
 */
#include <gtest/gtest.h>

#include "analysis/KWeightingFilter.h"

#include <cmath>
#include <complex>
#include <vector>

namespace
{
// Evaluates the section's transfer function on the unit circle and returns a linear magnitude.
// With a0 = 1, the 48 kHz pre-filter at half the sample rate has z = -1, giving 5.4252 / 3.4231 =
// 1.585, or about 4 dB.
double sectionGain (const BiquadSection& s, double freq, double rate)
{
    const auto z = std::polar (1.0, -2.0 * M_PI * freq / rate); // z^-1
    const auto num = s.b0 + s.b1 * z + s.b2 * z * z;
    const auto den = s.a0 + s.a1 * z + s.a2 * z * z;
    return std::abs (num / den);
}

// The sections run in series, so their linear gains multiply before the one conversion to dB.
double cascadeGainDb (const KWeightingFilter& f, double freq, double rate)
{
    return 20.0 * std::log10 (sectionGain (f.getPreFilter(), freq, rate) * sectionGain (f.getHighPass(), freq, rate));
}

// The tolerance scales with the expected value: for 1.53084123005035 it is about 1.5e-14, roughly
// the last printed digit. An expected value of 0 would demand an exact match.
void expectSignificant (double actual, double expected, const char* what)
{
    EXPECT_NEAR (actual, expected, std::abs (expected) * 1e-14) << what;
}
} // namespace

TEST (KWeightingFilter, At48kHzTheCoefficientsAreTheTableBitForBit)
{
    KWeightingFilter f;
    f.prepare (48000.0);
    const auto& s1 = f.getPreFilter();
    const auto& s2 = f.getHighPass();
    EXPECT_EQ (s1.b0, 1.53512485958697);
    EXPECT_EQ (s1.b1, -2.69169618940638);
    EXPECT_EQ (s1.b2, 1.19839281085285);
    EXPECT_EQ (s1.a1, -1.69065929318241);
    EXPECT_EQ (s1.a2, 0.73248077421585);
    EXPECT_EQ (s2.b0, 1.0);
    EXPECT_EQ (s2.b1, -2.0);
    EXPECT_EQ (s2.b2, 1.0);
    EXPECT_EQ (s2.a1, -1.99004745483398);
    EXPECT_EQ (s2.a2, 0.99007225036621);
}

TEST (KWeightingFilter, RefitTo44100And96000MatchesTheReferenceDesign)
{
    KWeightingFilter f;
    f.prepare (44100.0);
    expectSignificant (f.getPreFilter().b0, 1.53084123005035, "s1 b0");
    expectSignificant (f.getPreFilter().b1, -2.65097999515473, "s1 b1");
    expectSignificant (f.getPreFilter().b2, 1.16907907992159, "s1 b2");
    expectSignificant (f.getPreFilter().a1, -1.66365511325602, "s1 a1");
    expectSignificant (f.getPreFilter().a2, 0.712595428073225, "s1 a2");
    expectSignificant (f.getHighPass().b0, 0.999560064542514, "s2 b0");
    expectSignificant (f.getHighPass().b1, -1.99912012908503, "s2 b1");
    expectSignificant (f.getHighPass().b2, 0.999560064542514, "s2 b2");
    expectSignificant (f.getHighPass().a1, -1.9891696736298, "s2 a1");
    expectSignificant (f.getHighPass().a2, 0.989199035787039, "s2 a2");

    // Reuses the filter already fitted to 44.1 kHz, so coefficients refitted from that state
    // instead of the table would show up here.
    f.prepare (96000.0);
    expectSignificant (f.getPreFilter().b0, 1.5597142289758, "96k s1 b0");
    expectSignificant (f.getPreFilter().a1, -1.84460946989011, "96k s1 a1");
    expectSignificant (f.getPreFilter().a2, 0.855843322930641, "96k s1 a2");
    expectSignificant (f.getHighPass().b0, 1.00249278898634, "96k s2 b0");

    // Each refit starts from the 48-kHz design, so going back restores the table exactly.
    f.prepare (48000.0);
    EXPECT_EQ (f.getPreFilter().b0, KWeightingFilter::preFilter48k.b0);
    EXPECT_EQ (f.getHighPass().a2, KWeightingFilter::highPass48k.a2);
}

// The upper probe is capped at 0.4 of the rate to stay below half of it: at 22050 Hz it sits at
// 8820 Hz, at the other rates at 10 kHz.
TEST (KWeightingFilter, GainAt997HzAndResponseShape)
{
    struct Case
    {
        double rate, gainDb, tolerance;
    };
    // Away from 48 and 44.1 kHz the refit keeps the weighting at 997 Hz within a few hundredths
    // of a dB, well inside the 0.1 LU a loudness meter is allowed.
    for (const auto c : { Case{ 48000.0, 0.691, 0.0005 }, Case{ 44100.0, 0.690, 0.0005 }, Case{ 96000.0, 0.691, 0.025 }, Case{ 32000.0, 0.691, 0.025 }, Case{ 22050.0, 0.691, 0.025 }, Case{ 192000.0, 0.691, 0.025 } })
    {
        KWeightingFilter f;
        f.prepare (c.rate);
        EXPECT_NEAR (cascadeGainDb (f, 997.0, c.rate), c.gainDb, c.tolerance) << c.rate;
        // The shelf lifts the top by about 4 dB; the high-pass cuts the bottom.
        EXPECT_NEAR (cascadeGainDb (f, std::min (10000.0, c.rate * 0.4), c.rate), 4.0, 0.3) << c.rate;
        EXPECT_LT (cascadeGainDb (f, 20.0, c.rate), -10.0) << c.rate;
    }
}

TEST (KWeightingFilter, FirstBlockDesignsAndDcSettlesToZero)
{
    KWeightingFilter f;
    // Only stores the rate; the coefficients are designed inside the first processSamples call.
    f.setSampleRate (44100.0);
    EXPECT_FALSE (f.isDesigned());
    std::vector<double> dc (44100, 0.5), outL (dc.size()), outR (dc.size());
    f.processSamples (dc.data(), dc.data(), outL.data(), outR.data(), (int) dc.size());
    EXPECT_TRUE (f.isDesigned());
    EXPECT_EQ (f.getPreFilter().b0, KWeightingFilter::refit (KWeightingFilter::preFilter48k, 44100.0).b0);
    // One second of constant input outlasts the transient, and the high-pass numerator sums to
    // zero at DC (1 - 2 + 1 at 48 kHz).
    EXPECT_NEAR (outL.back(), 0.0, 1e-6);
    EXPECT_EQ (outL.back(), outR.back());
}

TEST (KWeightingFilter, BlockSplitDoesNotChangeTheOutput)
{
    std::vector<double> x (3000);
    // Tones near 382 Hz and 6.9 kHz at 48 kHz.
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = std::sin (0.05 * (double) i) + 0.3 * std::sin (0.9 * (double) i);

    KWeightingFilter whole, pieces;
    whole.prepare (48000.0);
    pieces.prepare (48000.0);
    std::vector<double> a (x.size()), b (x.size()), scratch (x.size());
    whole.processSamples (x.data(), x.data(), a.data(), scratch.data(), (int) x.size());
    for (size_t start = 0; start < x.size(); start += 7)
    {
        // 3000 is 428 blocks of 7 plus 4, so the last block must be shortened to stay inside the
        // vectors.
        const auto n = (int) std::min<size_t> (7, x.size() - start);
        pieces.processSamples (x.data() + start, x.data() + start, b.data() + start, scratch.data(), n);
    }
    // Exact equality holds only if the filter state carries over unchanged at each block boundary.
    EXPECT_EQ (a, b);
}
