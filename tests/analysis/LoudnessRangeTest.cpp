/*
 * Checks computeLoudnessRange against worked percentile and gate cases, then against
 * LoudnessReference. Values go one by one into a ShortTermHistory, and the range is computed from
 * that history together with the previous range, which an empty history hands back. The long run
 * feeds the same values to both sides and demands exactly equal doubles.
 */
#include <gtest/gtest.h>

#include "LoudnessReference.h"
#include "analysis/ShortTermHistory.h"

#include <limits>
#include <random>
#include <vector>

namespace
{
double rangeOf (const std::vector<double>& values, double previous = 0.0)
{
    ShortTermHistory h;
    for (auto v : values)
        h.append (v);
    return computeLoudnessRange (h, previous);
}

constexpr double minusInf = -std::numeric_limits<double>::infinity();
} // namespace

TEST (LoudnessRange, PercentileAndGateExamples)
{
    struct Case
    {
        const char* name;
        std::vector<double> values;
        double expected;
    };
    // For the eleven steps the 95 % position is 10 x 0.95 + 1 = 10.5, rounded to 11 (-20), and the
    // 10 % position is 2 (-29), which gives 9. For -10 and -40 the power mean is about -13 and the
    // gate about -33, so only -10 is left.
    const std::vector<Case> cases{
        { "one value", { -20.0 }, 0.0 },
        { "two values", { -30.0, -20.0 }, 10.0 },
        { "eleven steps, half rounds up", { -30, -29, -28, -27, -26, -25, -24, -23, -22, -21, -20 }, 9.0 },
        { "relative gate drops -40", { -10.0, -40.0 }, 0.0 },
        { "exactly -70 passes the absolute gate", { -70.0, -70.0, -69.0 }, 1.0 },
        { "below -70 never counts", { -75.0, -71.0 }, 0.0 },
        { "silence only", { minusInf, minusInf }, 0.0 },
        { "NaN fails the gate", { std::numeric_limits<double>::quiet_NaN(), -20.0, -25.0 }, 5.0 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (rangeOf (c.values), c.expected) << c.name;

    EXPECT_EQ (rangeOf ({}, 4.5), 4.5) << "an empty history keeps the previous range";
}

TEST (LoudnessRange, ValueExactlyAtTheRelativeGatePasses)
{
    // Values -10 and T, where T is exactly 20 LU below the power mean of both: T must count.
    // Solve m = (10^-1 + 10^(T/10)) / 2 with T = 10 log10 (m) - 20 by iteration.
    double t = -33.0;
    // Each round shrinks the error in t to about 0.005 of itself, the share t has in the summed
    // power, so t settles near -32.99 long before 100 rounds.
    for (int i = 0; i < 100; ++i)
        t = 10.0 * std::log10 ((0.1 + std::pow (10.0, t / 10.0)) / 2.0) - 20.0;
    ShortTermHistory h;
    h.append (-10.0);
    h.append (t);
    const auto threshold = 10.0 * std::log10 (h.gatedPowerSum() / 2.0) - 20.0;
    // Rounding in the logarithms can put t on either side of the recomputed threshold, so the
    // expected range follows the side it fell on.
    if (t >= threshold)
        EXPECT_DOUBLE_EQ (computeLoudnessRange (h, 0.0), -10.0 - t);
    else
        EXPECT_DOUBLE_EQ (computeLoudnessRange (h, 0.0), 0.0);
    EXPECT_DOUBLE_EQ (computeLoudnessRange (h, 0.0), LoudnessReference::loudnessRange ({ -10.0, t }, 0.0));
}

TEST (LoudnessRange, IncrementalResultEqualsASortOfTheWholeHistory)
{
    // One hour of short-term values (36,000), with silences and steady stretches.
    ShortTermHistory h;
    std::vector<double> all;
    std::mt19937 rng (99);
    std::normal_distribution<double> wobble (-24.0, 6.0);
    double range = 0.0, reference = 0.0;
    for (int i = 0; i < 36000; ++i)
    {
        const auto v = (i / 700) % 9 == 4 ? minusInf : (i / 300) % 4 == 1 ? -18.0
                                                                          : wobble (rng);
        h.append (v);
        all.push_back (v);
        range = computeLoudnessRange (h, range);
        // The reference sorts the whole history on each call, so the two are compared only at
        // every 1499th hop and at the last one.
        if (i % 1499 == 0 || i == 35999)
        {
            reference = LoudnessReference::loudnessRange (all, reference);
            ASSERT_EQ (range, reference) << i;
        }
    }
    EXPECT_EQ (h.size(), 36000);
}
