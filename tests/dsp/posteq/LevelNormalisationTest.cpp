// Bessel I0, the blocked sum and the windowed level offset of the section design.

#include "dsp/posteq/LevelNormalisation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

using namespace posteq;

namespace
{
// I0 by its power series in long double: sum ((x/2)^k / k!)^2.
double referenceI0 (double x)
{
    // Each term is the one before times q / k^2. For x = 2, q is 1 and the sum runs 1 + 1 + 1/4 +
    // 1/36 + ..., about 2.2796.
    const long double q = (long double) x * x / 4.0L;
    long double term = 1.0L, sum = 1.0L;
    // At x = 40, the largest argument used, the terms grow until k = 20 and then shrink, so 400 of
    // them are ample.
    for (int k = 1; k < 400; ++k)
    {
        term *= q / ((long double) k * k);
        sum += term;
    }
    return (double) sum;
}

GridCurve flat (double db)
{
    GridCurve c{};
    c.fill (db);
    return c;
}
} // namespace

TEST (LevelNormalisation, BesselI0MatchesItsSeriesOnEveryBranch)
{
    EXPECT_EQ (besselI0 (0.0), 1.0);
    EXPECT_NEAR (besselI0 (6.0), besselI0OfKaiserBeta, 1e-13 * besselI0OfKaiserBeta);
    // Series (<= 2), Miller's recurrence (2 .. 21.78) and the asymptotic expansion (above).
    for (double x : { 1e-9, 0.3, 1.0, 2.0, 2.5, 3.7, 5.999, 10.0, 21.0, 25.0, 40.0 })
        EXPECT_NEAR (besselI0 (x), referenceI0 (x), 1e-14 * referenceI0 (x)) << "x=" << x;
    // I0 is even, so the sign must drop out exactly.
    EXPECT_EQ (besselI0 (-3.7), besselI0 (3.7));
}

TEST (LevelNormalisation, LogGammaAtIntegersAndItsSpecialArguments)
{
    EXPECT_EQ (logGamma (1.0), 0.0);
    EXPECT_EQ (logGamma (2.0), 0.0);
    // Gamma (5) is 4! = 24, and Gamma (0.5) is the square root of pi.
    EXPECT_NEAR (logGamma (5.0), std::log (24.0), 1e-14);
    EXPECT_NEAR (logGamma (0.5), std::log (std::sqrt (3.141592653589793)), 1e-14);
    // A negative argument comes back unchanged instead of giving a logarithm.
    EXPECT_EQ (logGamma (-2.5), -2.5);
    EXPECT_TRUE (std::isnan (logGamma (std::nan (""))));
}

TEST (LevelNormalisation, BlockedSumTakesBlocksOf1024)
{
    // Values whose plain left-to-right sum differs from the blocked order by rounding.
    std::vector<double> v (3000);
    // Near 1e16 neighbouring doubles are 2 apart, so the small values are rounded as they are
    // added and the order of the additions shows in the result.
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = (i % 7 == 0 ? 1e16 : 1.0) * (i % 2 == 0 ? 1.0 : -1.0) + 0.1 * (double) i;

    // Sums the half-open range from..to, which must not be empty because the first value starts
    // the sum.
    const auto plain = [&v] (size_t from, size_t to)
    {
        double s = v[from];
        for (size_t i = from + 1; i < to; ++i)
            s += v[i];
        return s;
    };
    EXPECT_EQ (blockedSum (v.data(), 1024), plain (0, 1024));
    EXPECT_EQ (blockedSum (v.data(), 1025), plain (0, 1024) + v[1024]);
    // 3000 values make blocks of 1024, 1024 and 952, whose sums are added in that order; exact
    // equality fixes the order.
    EXPECT_EQ (blockedSum (v.data(), 3000), (plain (0, 1024) + plain (1024, 2048)) + plain (2048, 3000));
    EXPECT_EQ (blockedSum (v.data(), 0), 0.0);
}

TEST (LevelNormalisation, KaiserWindowShape)
{
    std::vector<double> w (2);
    makeKaiserWindow (2, w.data());
    // With two points both are window ends, where the value is 1 / I0 (beta).
    EXPECT_DOUBLE_EQ (w[0], 1.0 / besselI0OfKaiserBeta);
    EXPECT_DOUBLE_EQ (w[1], 1.0 / besselI0OfKaiserBeta);

    std::vector<double> odd (9);
    makeKaiserWindow (9, odd.data());
    EXPECT_NEAR (odd[4], 1.0, 1e-15);
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ (odd[(size_t) i], odd[(size_t) (8 - i)]);
}

TEST (LevelNormalisation, FlatCurveOffsetIsTheWindowCentre)
{
    auto work = std::make_unique<DesignWorkArea>();
    for (int n : { 4096, 16384, 65536, 6000 })
    {
        std::vector<double> w ((size_t) n);
        makeKaiserWindow (n, w.data());
        // A flat curve gives an impulse at n / 2, which the window scales by w[n / 2]. An even
        // length has no sample at the exact centre, so that value is just under 1 and the offset
        // just above 0 dB.
        const double expected = -20.0 * std::log10 (w[(size_t) (n / 2)]);
        EXPECT_NEAR (sosLevelOffsetDb (*work, flat (0.0), flat (0.0), n, 48000.0), expected, 1e-10) << n;
        EXPECT_GT (expected, 0.0);
    }
}

TEST (LevelNormalisation, OffsetUndoesAFlatLevelAndFloorsAtMinus100)
{
    auto work = std::make_unique<DesignWorkArea>();
    const double base = sosLevelOffsetDb (*work, flat (0.0), flat (0.0), 4096, 48000.0);
    // A curve 12 dB louder needs an offset 12 dB lower.
    EXPECT_NEAR (sosLevelOffsetDb (*work, flat (12.0), flat (12.0), 4096, 48000.0), base - 12.0, 1e-9);
    EXPECT_NEAR (sosLevelOffsetDb (*work, flat (-100.0), flat (-100.0), 4096, 48000.0), base + 100.0, 1e-8);
    // -300 dB gives the offset of -100 dB, as the target is floored there.
    EXPECT_NEAR (sosLevelOffsetDb (*work, flat (-300.0), flat (-300.0), 4096, 48000.0), base + 100.0, 1e-8);
}

TEST (LevelNormalisation, BinsAbove20kHzTakeTheLastGridValue)
{
    // A step at the very top of the grid: at 96 kHz every bin above 20 kHz takes the last value.
    GridCurve curve = flat (0.0);
    curve[designGridSize - 1] = 10.0;
    const int n = 16384;
    std::vector<double> spectrum ((size_t) n);
    sampleTargetSpectrum (curve, n, 96000.0, spectrum.data());
    // 10 dB as an amplitude, about 3.162.
    const double top = std::pow (10.0, 0.5);
    for (int j = 0; j <= n / 2; ++j)
    {
        const double f = j * 96000.0 / n;
        // Bins inside the last grid step before 20 kHz match neither branch and stay unchecked.
        if (f >= 20000.0)
        {
            ASSERT_DOUBLE_EQ (spectrum[(size_t) j], top) << j;
        }
        else if (f < 20000.0 - designGridStepHz)
        {
            ASSERT_DOUBLE_EQ (spectrum[(size_t) j], 1.0) << j;
        }
    }
    // The upper half mirrors the lower, bin 1 matching bin 16383. Bins 0 and n / 2 have no
    // partner.
    for (int j = 1; j < n / 2; ++j)
        ASSERT_EQ (spectrum[(size_t) (n - j)], spectrum[(size_t) j]);
}
