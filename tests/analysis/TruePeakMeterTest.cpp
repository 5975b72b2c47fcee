/*
 * Checks the true-peak meter from its parts up to its readings: the oversampling factor chosen for
 * a rate, the interpolation taps, the delay of the interpolated output, and the level in dB that
 * measureBlock reports. The meter keeps a history between blocks for each factor, so many tests
 * call measure repeatedly on one object and the order of the calls is part of the test. At 192 kHz
 * the factor is 1 and the plain sample peak is read, which the last tests use to get exact results
 * from a few samples.
 */
#include <gtest/gtest.h>

#include "analysis/TruePeakMeter.h"

#include <cmath>
#include <limits>
#include <vector>

namespace
{
std::vector<double> sine (double freq, double rate, int frames, double amplitude, double phase = 0.0)
{
    std::vector<double> x ((size_t) frames);
    for (int i = 0; i < frames; ++i)
        x[(size_t) i] = amplitude * std::sin (2.0 * M_PI * freq * i / rate + phase);
    return x;
}

// Starts from NaN, so a call that wrote no result would fail the numeric comparisons instead of
// passing with a leftover value. Both channels must be equally long, because only the length of l
// is passed on.
double measure (TruePeakMeter& m, const std::vector<double>& l, const std::vector<double>& r, double rate)
{
    double db = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE (m.measureBlock (l.data(), r.data(), (int) l.size(), rate, db));
    return db;
}
} // namespace

TEST (TruePeakMeter, OversamplingFactorByRateBand)
{
    struct Case
    {
        double rate;
        int factor;
    };
    // For the finite rates listed, the factor is the smallest power of two that brings the rate to
    // at least 192 kHz. 48000 * 4 is exactly 192000, while 44100 * 4 = 176400 falls short and
    // needs 8. NaN gets 1, so no oversampling takes place.
    for (const auto c : { Case{ 1000.0, 256 }, Case{ 1500.0, 128 }, Case{ 11025.0, 32 }, Case{ 22050.0, 16 }, Case{ 44100.0, 8 }, Case{ 48000.0, 4 }, Case{ 88200.0, 4 }, Case{ 96000.0, 2 }, Case{ 176400.0, 2 }, Case{ 192000.0, 1 }, Case{ 384000.0, 1 }, Case{ std::numeric_limits<double>::quiet_NaN(), 1 } })
        EXPECT_EQ (TruePeakMeter::factorForRate (c.rate), c.factor) << c.rate;
}

TEST (TruePeakMeter, TapsMatchTheKaiserSincDesign)
{
    TruePeakMeter m;
    const auto& h2 = m.tapsFor (2);
    ASSERT_EQ (h2.size(), 48u);
    EXPECT_NEAR (h2[1], -0.00020107668908504809, 1e-17);
    EXPECT_NEAR (h2[3], 0.00077407541331296333, 1e-17);
    EXPECT_NEAR (h2[5], -0.0020428055285240435, 1e-16);
    EXPECT_NEAR (h2[7], 0.0044571081166024738, 1e-16);
    EXPECT_NEAR (h2[23], 0.63257609665124759, 1e-15);
    EXPECT_NEAR (h2[25], 0.63257609665124759, 1e-15);

    const auto& h4 = m.tapsFor (4);
    // Taps at the same distance in input frames agree between factors: h4[2] and h2[1] both lie
    // half a frame in and have the same value. The taps also mirror around the centre at 12 * R,
    // as 47 and 49 do around 48.
    EXPECT_NEAR (h4[1], -8.9420931270977998e-05, 1e-17);
    EXPECT_NEAR (h4[2], -0.00020107668908504809, 1e-17);
    EXPECT_NEAR (h4[3], -0.00021117463034620127, 1e-17);
    EXPECT_NEAR (h4[47], 0.89888367495607435, 1e-15);
    EXPECT_NEAR (h4[49], 0.89888367495607435, 1e-15);

    for (const auto r : TruePeakMeter::bandFactors)
    {
        const auto& h = m.tapsFor (r);
        ASSERT_EQ ((int) h.size(), 24 * r);
        EXPECT_EQ (h[0], 0.0);
        // Every R-th tap is 0 except the centre one, which is exactly 1. The original samples
        // therefore pass through unchanged, 12 frames late, and only the points between them are
        // computed.
        for (int k = 0; k < 24; ++k)
            EXPECT_EQ (h[(size_t) (k * r)], k == 12 ? 1.0 : 0.0) << "R " << r << " k " << k;
        // The 24 taps of one phase produce one in-between point. Their sum is the gain for a
        // constant signal, so it has to be close to 1 or steady levels would read wrong.
        for (int p = 1; p < r; ++p)
        {
            double sum = 0.0;
            for (int j = 0; j < 24; ++j)
                sum += h[(size_t) (p + r * j)];
            EXPECT_NEAR (sum, 1.0, 0.00005) << "R " << r << " phase " << p;
            if (r == 2)
                EXPECT_NEAR (sum, 0.99996, 0.000005);
        }
    }
}

TEST (TruePeakMeter, InterSamplePeaksOfSines)
{
    struct Case
    {
        double freq, rate, phase, expectedDb, tolerance;
    };
    // A quarter-rate sine at 45 degrees has samples at 0.7071 (-3.01 dBFS) but a true peak of 0 dBTP.
    for (const auto c : { Case{ 12000.0, 48000.0, M_PI / 4.0, 0.0, 0.05 }, Case{ 997.0, 48000.0, 0.0, 0.0, 0.01 }, Case{ 11025.0, 44100.0, M_PI / 4.0, 0.0, 0.05 }, Case{ 997.0, 44100.0, 0.0, 0.0, 0.01 } })
    {
        TruePeakMeter m;
        // 4800 frames hold exactly 1200 cycles of the quarter-rate sines, so repeating the block
        // continues them without a jump. The first call's result is dropped because it starts from
        // an empty history.
        const auto x = sine (c.freq, c.rate, 4800, 1.0, c.phase);
        measure (m, x, x, c.rate); // fill the history
        EXPECT_NEAR (measure (m, x, x, c.rate), c.expectedDb, c.tolerance) << c.freq << " Hz at " << c.rate;
    }
}

TEST (TruePeakMeter, ImpulseAppearsTwelveFramesLateAndCarriesIntoTheNextBlock)
{
    TruePeakMeter m;
    std::vector<double> zeros (64, 0.0), x (64, 0.0);
    x[10] = 1.0;
    std::vector<double> out (64 * 4);
    m.interpolate (0, x.data(), 64, 4, out.data());
    // The output holds 4 points per input frame, so the impulse from frame 10 lands at (10 + 12) *
    // 4 = 88, and the three points after it stay below 1.
    EXPECT_EQ (out[(10 + 12) * 4], 1.0);
    for (int p = 1; p < 4; ++p)
        EXPECT_LT (std::abs (out[(size_t) ((10 + 12) * 4 + p)]), 1.0);

    // An impulse in the last 12 frames: this block shows only side values, the next one the 1.0.
    TruePeakMeter late;
    std::vector<double> y (64, 0.0);
    // Frame 60 plus the 12 frames of delay is 72, which is frame 8 of the next 64-frame block.
    // That block reads 0 dB although its own input is silent. By the third block the impulse has
    // left the history, and silence reads -inf.
    y[60] = 1.0;
    EXPECT_LT (measure (late, y, zeros, 48000.0), 0.0);
    EXPECT_DOUBLE_EQ (measure (late, zeros, zeros, 48000.0), 0.0);
    EXPECT_EQ (measure (late, zeros, zeros, 48000.0), -std::numeric_limits<double>::infinity());
}

TEST (TruePeakMeter, HistoriesPerBandAndPlainPeakAtHighRates)
{
    TruePeakMeter m;
    const auto loud = sine (1000.0, 48000.0, 256, 0.5);
    std::vector<double> zeros (256, 0.0);
    measure (m, loud, loud, 48000.0);

    // Switching to 44.1 kHz uses the R = 8 history, still empty: silence reads -inf.
    EXPECT_EQ (measure (m, zeros, zeros, 44100.0), -std::numeric_limits<double>::infinity());
    // Back at 48 kHz the R = 4 history still holds the loud block's tail.
    EXPECT_GT (measure (m, zeros, zeros, 48000.0), -40.0);

    std::vector<double> l{ 0.1, -0.25, 0.2 }, r{ 0.05, 0.0, -0.125 };
    // The largest magnitude is the negative left sample, so the peak must be taken from absolute
    // values over both channels.
    EXPECT_DOUBLE_EQ (measure (m, l, r, 192000.0), 20.0 * std::log10 (0.25));

    double untouched = 7.0;
    // An empty block returns false and leaves the caller's value alone, so an old reading is not
    // overwritten.
    EXPECT_FALSE (m.measureBlock (l.data(), r.data(), 0, 48000.0, untouched));
    EXPECT_EQ (untouched, 7.0);
}

TEST (TruePeakMeter, NonFiniteSamples)
{
    TruePeakMeter m;
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> l{ 0.5, nan, 0.0, 0.0 }, zeros (4, 0.0);
    // NaN is ignored by the maximum while numbers remain; at 192 kHz no interpolation spreads it.
    EXPECT_DOUBLE_EQ (measure (m, l, zeros, 192000.0), 20.0 * std::log10 (0.5));
    std::vector<double> allNan (4, nan);
    // With no number left to compare, NaN is reported rather than the -inf of silence.
    EXPECT_TRUE (std::isnan (measure (m, allNan, allNan, 192000.0)));
    std::vector<double> inf{ std::numeric_limits<double>::infinity(), 0.0, 0.0, 0.0 };
    EXPECT_EQ (measure (m, inf, zeros, 192000.0), std::numeric_limits<double>::infinity());
}
