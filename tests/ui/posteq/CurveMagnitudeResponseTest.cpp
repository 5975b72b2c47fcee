// The impulse-response magnitude the EQ panel draws when the stage has no filter response, checked
// against a plain DFT of the zero-padded response.

#include "ui/posteq/CurveMagnitudeResponse.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace
{
// |X[k]| of the response zero-padded to n samples, in double precision; DC and Nyquist use the real
// part only, as the transform of a real signal has no imaginary part there.
double referenceMagnitude (const std::vector<float>& ir, int n, int k)
{
    std::complex<double> sum = 0.0;
    for (size_t t = 0; t < ir.size() && t < (size_t) n; ++t)
        sum += (double) ir[t] * std::polar (1.0, -2.0 * juce::MathConstants<double>::pi * (double) k * (double) t / (double) n);
    return (k == 0 || k == n / 2) ? std::abs (sum.real()) : std::abs (sum);
}

std::vector<float> decayingNoise (int length, juce::int64 seed)
{
    juce::Random random (seed);
    std::vector<float> ir ((size_t) length);
    for (int i = 0; i < length; ++i)
        ir[(size_t) i] = (random.nextFloat() * 2.0f - 1.0f) * std::exp (-(float) i / (float) std::max (1, length / 4));
    return ir;
}
} // namespace

TEST (CurveMagnitudeResponse, MatchesAReferenceDftOnItsPaddedGrid)
{
    struct Case
    {
        int taps;
        double sampleRate;
        int points;
        double spacingHz;
    };
    const Case cases[] = { { 4096, 48000.0, 2049, 11.71875 }, { 100, 48000.0, 1025, 23.4375 }, { 1, 44100.0, 1025, 44100.0 / 2048.0 },
                           { 2049, 96000.0, 2049, 96000.0 / 4096.0 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.taps);
        const auto ir = decayingNoise (c.taps, c.taps);
        std::vector<float> frequencies { 1.0f }, db { 2.0f, 3.0f };
        computeMagnitudeResponse (ir, c.sampleRate, frequencies, db);
        ASSERT_EQ (frequencies.size(), (size_t) c.points);
        ASSERT_EQ (db.size(), (size_t) c.points);

        const int n = (c.points - 1) * 2;
        for (int k = 0; k < c.points; ++k)
        {
            EXPECT_FLOAT_EQ (frequencies[(size_t) k], (float) (k * c.spacingHz)) << k;
            const double expected = referenceMagnitude (ir, n, k);
            const double got = std::pow (10.0, db[(size_t) k] / 20.0);
            EXPECT_NEAR (got, expected, 1e-4 * (1.0 + expected)) << k;
        }
    }
}

TEST (CurveMagnitudeResponse, SilenceSitsAtTheFloorAndNothingGivesNothing)
{
    std::vector<float> frequencies, db;
    computeMagnitudeResponse (std::vector<float> (300, 0.0f), 48000.0, frequencies, db);
    ASSERT_EQ (db.size(), 1025u);
    for (const auto level : db)
        EXPECT_FLOAT_EQ (level, -200.0f);

    // Empty input or no rate: both outputs are replaced by empty ones.
    const std::pair<std::vector<float>, double> nothing[] = { { {}, 48000.0 }, { { 1.0f, 0.5f }, 0.0 }, { { 1.0f }, -1.0 } };
    for (const auto& [ir, rate] : nothing)
    {
        frequencies.assign (3, 1.0f);
        db.assign (3, 1.0f);
        computeMagnitudeResponse (ir, rate, frequencies, db);
        EXPECT_TRUE (frequencies.empty());
        EXPECT_TRUE (db.empty());
    }
}
