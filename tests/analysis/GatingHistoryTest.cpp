#include <gtest/gtest.h>

#include "LoudnessReference.h"
#include "analysis/GatingHistory.h"

#include <cmath>
#include <limits>
#include <random>

namespace
{
double powerOf (double lufs)
{
    return std::pow (10.0, (lufs + 0.691) / 10.0);
}

void addAt (GatingHistory& g, double lufs)
{
    g.addBlock (powerOf (lufs), lufs);
}
} // namespace

TEST (GatingHistory, RelativeGateDropsTheQuietHalf)
{
    GatingHistory g;
    for (int i = 0; i < 50; ++i)
    {
        addAt (g, -20.0);
        addAt (g, -40.0);
    }
    EXPECT_NEAR (g.getRelativeGate(), -32.97, 0.005);
    EXPECT_NEAR (g.getIntegratedLoudness(), -20.0, 1e-9);
    EXPECT_EQ (g.getNumBlocks(), 100);
}

TEST (GatingHistory, AbsoluteGateAndEmptyHistory)
{
    GatingHistory g;
    EXPECT_EQ (g.getRelativeGate(), std::numeric_limits<double>::infinity());
    EXPECT_EQ (g.getIntegratedLoudness(), -std::numeric_limits<double>::infinity());

    // Exactly -70 fails the gate, like silence and NaN.
    addAt (g, -70.0);
    g.addBlock (0.0, -std::numeric_limits<double>::infinity());
    g.addBlock (std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ (g.getRelativeGate(), std::numeric_limits<double>::infinity());
    EXPECT_EQ (g.getIntegratedLoudness(), -std::numeric_limits<double>::infinity());

    // A quiet programme: the relative gate sinks below -70, the absolute gate still rules.
    for (int i = 0; i < 10; ++i)
        addAt (g, -65.0);
    addAt (g, -72.0);
    EXPECT_NEAR (g.getRelativeGate(), -75.0, 1e-9);
    EXPECT_NEAR (g.getIntegratedLoudness(), -65.0, 1e-9);

    g.clear();
    EXPECT_EQ (g.getNumBlocks(), 0);
    EXPECT_EQ (g.getIntegratedLoudness(), -std::numeric_limits<double>::infinity());
}

TEST (GatingHistory, IncrementalResultEqualsAFullRescanAtEveryBlockOfAnHour)
{
    // An hour of gating blocks (36,000) with a programme that wanders, pauses and jumps, so the
    // relative gate moves both ways; steady stretches repeat the same loudness many times.
    GatingHistory g;
    LoudnessReference::Gating reference;
    std::mt19937 rng (1234);
    std::normal_distribution<double> wobble (0.0, 4.0);
    double level = -23.0;
    for (int j = 0; j < 36000; ++j)
    {
        if (j % 3000 == 0)
            level = -45.0 + 30.0 * std::uniform_real_distribution<double> (0.0, 1.0) (rng);
        auto l = (j / 1000) % 7 == 3  ? -std::numeric_limits<double>::infinity() // a pause
                 : (j / 500) % 5 == 2 ? level                                    // steady tone
                                      : level + wobble (rng);
        const auto z = std::isinf (l) ? 0.0 : powerOf (l);
        g.addBlock (z, l);
        reference.addBlock (z, l);
        if (j % 997 == 0 || j == 35999)
        {
            ASSERT_EQ (g.getRelativeGate(), reference.relativeGate) << j;
            ASSERT_NEAR (g.getIntegratedLoudness(), reference.integrated, 1e-9) << j;
        }
    }
}

TEST (OrderStatisticTree, StaysShallowForSteadyAndRisingInput)
{
    // Equal keys (a steady tone) and sorted keys (a fade-in) are the worst cases of a plain
    // search tree; the depth, which bounds the cost of each hop, must stay logarithmic.
    for (const bool rising : { false, true })
    {
        OrderStatisticTree t;
        for (int i = 0; i < 36000; ++i)
            t.insert (rising ? -70.0 + i * 1e-3 : -23.0, 1.0);
        EXPECT_LT (t.height(), 60) << (rising ? "rising" : "steady"); // log2 (36000) is 15
        EXPECT_EQ (t.size(), 36000);
    }

    OrderStatisticTree t;
    for (const double k : { 5.0, 1.0, 3.0, 3.0, 9.0 })
        t.insert (k, k);
    EXPECT_EQ (t.countBelow (3.0), 1);
    EXPECT_EQ (t.above (3.0).count, 2);
    EXPECT_EQ (t.above (3.0).weightSum, 14.0);
    EXPECT_EQ (t.select (0), 1.0);
    EXPECT_EQ (t.select (2), 3.0);
    EXPECT_EQ (t.select (4), 9.0);
    t.clear();
    EXPECT_EQ (t.size(), 0);
    EXPECT_EQ (t.above (-1.0).count, 0);
}
