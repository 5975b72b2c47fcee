// Curves on the design grid, the smoothing, the FIR length table, the display responses and the
// latency each design reports.

#include "dsp/posteq/FilterDesignGrid.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace posteq;

namespace
{
// Starts from a zeroed grid, so a point the resampling left unwritten would read as 0 dB.
GridCurve resample (std::vector<float> frequency, std::vector<float> gain)
{
    GridCurve out{};
    resampleCurveToGrid (frequency, gain, out);
    return out;
}
} // namespace

TEST (FilterDesignGrid, CurveIsFlatBeyondItsEnds)
{
    const auto grid = resample ({ 100.0f, 1000.0f, 10000.0f }, { -4.0f, 2.0f, 7.0f });
    for (int k = 0; k < designGridSize; ++k)
    {
        const float f = designGridFrequency (k);
        // Exact equality: outside the given points the end gain is held, not extrapolated along
        // the last slope.
        if (f <= 100.0f)
            ASSERT_EQ (grid[(size_t) k], -4.0) << k;
        if (f >= 10000.0f)
            ASSERT_EQ (grid[(size_t) k], 7.0) << k;
    }
    EXPECT_EQ (designGridFrequency (designGridSize - 1), 20000.0f);
}

TEST (FilterDesignGrid, InterpolatesInLogFrequency)
{
    // 2500 Hz (grid point 1024) lies halfway between 1250 and 5000 Hz in log frequency.
    const auto grid = resample ({ 1250.0f, 5000.0f }, { 0.0f, 12.0f });
    // The midpoint is geometric: sqrt (1250 * 5000) = 2500, so the gain is half of 12 dB. Linear
    // interpolation would give 4 dB instead.
    EXPECT_NEAR (grid[1024], 6.0, 1e-4);
}

TEST (FilterDesignGrid, PointAbove20kHzOnlyMovesTheTopOfTheGrid)
{
    // Without the third point the top stays at 3 dB. With it the gain falls towards -9 dB at 30
    // kHz and has reached about -2 dB at 20 kHz, where the grid ends.
    const auto without = resample ({ 100.0f, 15000.0f }, { 0.0f, 3.0f });
    const auto with = resample ({ 100.0f, 15000.0f, 30000.0f }, { 0.0f, 3.0f, -9.0f });
    for (int k = 0; k < designGridSize; ++k)
    {
        if (designGridFrequency (k) <= 15000.0f)
            ASSERT_EQ (with[(size_t) k], without[(size_t) k]) << k;
        else
            ASSERT_LT (with[(size_t) k], without[(size_t) k]) << k;
    }
}

TEST (FilterDesignGrid, SmoothingKeepsConstantsAndZeroWidth)
{
    GridCurve constant{};
    constant.fill (-3.25);
    auto smoothed = constant;
    smoothResponseLogFrequency (smoothed, 1.0f);
    // Holds at the edges too, so the weights must still sum to one where the kernel runs past the
    // grid.
    for (int k = 0; k < designGridSize; ++k)
        ASSERT_NEAR (smoothed[(size_t) k], -3.25, 1e-12);

    auto step = resample ({ 999.0f, 1001.0f }, { 0.0f, 10.0f });
    const auto original = step;
    // Zero width must return the very same values, hence the exact comparison.
    smoothResponseLogFrequency (step, 0.0f);
    EXPECT_EQ (step, original);

    // At 1 percent the kernel reaches 0.015 decade: a step is softened near it and untouched far away.
    smoothResponseLogFrequency (step, 1.0f);
    // Around 1001 Hz, 0.015 decade spans roughly 967 to 1036 Hz, so the kernel sees both sides of
    // the step. The points at 732 and 1465 Hz lie more than 0.13 decade away.
    EXPECT_GT (step[410], 0.0); // ~1001 Hz
    EXPECT_LT (step[410], 10.0);
    EXPECT_EQ (step[300], 0.0);           // ~732 Hz
    EXPECT_NEAR (step[600], 10.0, 1e-12); // ~1465 Hz
}

TEST (FilterDesignGrid, FirLengthTable)
{
    // Indices 0 to 4 double the length from 4096 each time. Anything outside falls back to 16384,
    // the length of index 2.
    const std::pair<int, int> cases[] = { { 0, 4096 }, { 1, 8192 }, { 2, 16384 }, { 3, 32768 }, { 4, 65536 }, { 5, 16384 }, { -1, 16384 } };
    for (auto [index, taps] : cases)
        EXPECT_EQ (firTapsForSizeIndex (index), taps) << index;
}

TEST (FilterDesignGrid, LatencyTable)
{
    struct Case
    {
        bool sos, linear;
        int length;
        double rate;
        int oversample, expected;
    };
    // A linear-phase FIR reports half its length (4096 gives 2048), and the other phase mode
    // reports 0. For the SOS rows only oversampling adds latency, and the amount depends on the
    // rate: 35 at 44.1 and 48 kHz, 13 at 88.2 and 96 kHz, none at 192 or 32 kHz.
    const Case cases[] = {
        { false, true, 4096, 48000.0, 0, 2048 },
        { false, true, 65536, 48000.0, 0, 32768 },
        { false, false, 65536, 48000.0, 1, 0 },
        { true, false, 4096, 48000.0, 0, 0 },
        { true, false, 4096, 44100.0, 1, 35 },
        { true, false, 4096, 48000.0, 2, 35 },
        { true, false, 4096, 96000.0, 1, 13 },
        { true, false, 4096, 88200.0, 2, 13 },
        { true, false, 4096, 192000.0, 1, 0 },
        { true, false, 4096, 32000.0, 1, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (designLatencySamples (c.sos, c.linear, c.length, c.rate, c.oversample), c.expected)
            << c.sos << " " << c.rate << " " << c.oversample;
}

TEST (FilterDesignGrid, FirDisplayResponse)
{
    std::vector<float> impulse (4096, 0.0f), frequency, db;
    // A single impulse has a flat spectrum, so every bin must read 20 * log10 (0.5) = -6.0206 dB.
    impulse[0] = 0.5f;
    computeFirMagnitudeResponse (impulse.data(), (int) impulse.size(), 48000.0f, frequency, db);
    // 4096 taps give 4096 / 2 + 1 bins, spaced 48000 / 4096 = 11.71875 Hz apart.
    ASSERT_EQ (frequency.size(), 2049u);
    EXPECT_FLOAT_EQ (frequency[1], 11.71875f);
    EXPECT_FLOAT_EQ (frequency[2048], 24000.0f);
    for (float v : db)
        ASSERT_NEAR (v, -6.0206f, 1e-3f);

    // One tap still yields 1025 bins, so a short filter gets a usable display resolution.
    computeFirMagnitudeResponse (impulse.data(), 1, 48000.0f, frequency, db);
    EXPECT_EQ (frequency.size(), 1025u);
    // The vectors still hold the previous result here, so this also checks that a null impulse
    // clears them.
    computeFirMagnitudeResponse (nullptr, 10, 48000.0f, frequency, db);
    EXPECT_TRUE (frequency.empty());
    EXPECT_TRUE (db.empty());
}

TEST (FilterDesignGrid, SosDisplayResponse)
{
    SosCoefficients b{}, a{};
    // The arrays are grouped by coefficient, not by section: the first sosSectionCount entries are
    // the leading b and a of all sections. Setting both to 1 and leaving the rest at zero makes
    // each section pass its input unchanged.
    for (int k = 0; k < sosSectionCount; ++k)
        b[(size_t) k] = a[(size_t) k] = 1.0;
    b[0] = 2.0; // one section with a flat gain of 2
    std::vector<float> frequency, db;
    computeSosMagnitudeResponse (b, a, 48000.0, frequency, db);
    ASSERT_EQ (frequency.size(), 2048u);
    EXPECT_NEAR (frequency.front(), 20.0f, 1e-3f);
    EXPECT_NEAR (frequency.back(), 20000.0f, 0.05f);
    // Sections multiply, so one gain of 2 among unity sections gives 20 * log10 (2) = 6.0206 dB
    // everywhere.
    for (float v : db)
        ASSERT_NEAR (v, 6.0206f, 1e-3f);
}
