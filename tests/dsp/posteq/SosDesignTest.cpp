// The 31-section design: design rate per host rate and choice, band fitting, band tables and
// validation messages.

#include "dsp/posteq/SosDesign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace posteq;

namespace
{
// Checks the filter design at two levels. Some tests call the building blocks directly (the rate
// choice, the band tables, the curve sampling and the fitting of one ear), while others send a
// whole input through designSosFilters and read the result or the error text. Fitted sections are
// judged by evaluating their transfer function, so the tests hold the design to a response in dB
// and fix few coefficients directly.
constexpr double twoPi = 6.283185307179586;

// Response in dB of a cascade (layout: coefficient, then section) at frequency f.
double cascadeDb (const SosCoefficients& b, const SosCoefficients& a, double f, double rate, int onlySection = -1)
{
    // Each array holds three runs of 31 values: the constant terms at s, the one-sample-delay
    // terms at 31 + s and the two-sample-delay terms at 62 + s. The numerator and denominator are
    // evaluated on the unit circle at angle w, as real and imaginary parts.
    double db = 0.0;
    const double w = twoPi * f / rate;
    for (int s = 0; s < sosSectionCount; ++s)
    {
        // With the default of -1 no section is skipped and the sum covers the cascade; an index
        // from 0 to 30 isolates one section.
        if (onlySection >= 0 && s != onlySection)
            continue;
        const double nr = b[(size_t) s] + b[(size_t) (31 + s)] * std::cos (w) + b[(size_t) (62 + s)] * std::cos (2 * w);
        const double ni = -b[(size_t) (31 + s)] * std::sin (w) - b[(size_t) (62 + s)] * std::sin (2 * w);
        const double dr = a[(size_t) s] + a[(size_t) (31 + s)] * std::cos (w) + a[(size_t) (62 + s)] * std::cos (2 * w);
        const double di = -a[(size_t) (31 + s)] * std::sin (w) - a[(size_t) (62 + s)] * std::sin (2 * w);
        // The ratio is one of squared magnitudes, hence 10 and not 20 in front of the logarithm.
        // Sections in series multiply, so their dB values add.
        db += 10.0 * std::log10 ((nr * nr + ni * ni) / (dr * dr + di * di));
    }
    return db;
}

// Sets size, rate and oversampling choice and leaves the rest at the defaults of SosDesignInput.
// The design has to accept those defaults, because the rate test asserts success on this input
// unchanged.
SosDesignInput flatInput (double rate = 48000.0, int oversample = 0)
{
    SosDesignInput input;
    input.firSize = 4096;
    input.sampleRate = rate;
    input.oversample = oversample;
    return input;
}
} // namespace

TEST (SosDesign, DesignRateIsTheRateTheRuntimeRunsAt)
{
    struct Case
    {
        double host;
        int choice;
        double expected;
    };
    const Case cases[] = {
        { 44100.0, 0, 44100.0 },
        { 48000.0, 0, 48000.0 },
        { 44100.0, 1, 176400.0 },
        { 88200.0, 1, 176400.0 },
        { 48000.0, 1, 192000.0 },
        { 96000.0, 1, 192000.0 },
        { 176400.0, 1, 176400.0 },
        { 192000.0, 1, 192000.0 },
        { 384000.0, 2, 384000.0 },
        // The second choice runs at the same factor as the first, so it is designed at that rate.
        { 44100.0, 2, 176400.0 },
        { 48000.0, 2, 192000.0 },
        { 96000.0, 2, 192000.0 },
        // Rates the runtime does not oversample are designed at the host rate.
        { 32000.0, 1, 32000.0 },
        { 44100.5, 1, 44100.5 },
        { 64000.0, 2, 64000.0 },
    };
    for (const auto& c : cases)
    {
        // Exact comparison works because the expected rates are whole multiples of the host rate,
        // such as 4 * 44100 = 176400 and 2 * 88200 = 176400. The 44100.5 row shows that a rate
        // close to a known one is not rounded to it.
        EXPECT_EQ (sosDesignSampleRate (c.host, c.choice), c.expected) << c.host << " choice " << c.choice;

        auto input = flatInput (c.host, c.choice);
        auto result = std::make_unique<SosDesignResult>();
        ASSERT_TRUE (designSosFilters (input, *result, nullptr));
        EXPECT_EQ (result->designSampleRate, c.expected);
    }
}

TEST (SosDesign, SingleBandTargetIsFittedWithNeighbourCompensation)
{
    // +6 dB in band 18 (1000 Hz) alone, third-octave set at 176.4 kHz.
    BandValues gains{};
    // Indices count from 0, so band 18 is entry 17.
    gains[17] = 6.0;
    SosCoefficients b{}, a{};
    constexpr double rate = 176400.0;
    designEarSections (gains, rate, 0, b, a);

    const auto& centres = sosBandCentresHz (0);
    // The section's own peak must overshoot the 6 dB target. Its neighbours are set to about -2.9
    // dB, and the skirts of the other sections take roughly 2.1 dB off at this centre: 8.1 - 2.1 =
    // 6.
    EXPECT_NEAR (cascadeDb (b, a, centres[17], rate, 17), 8.1, 0.1);
    EXPECT_NEAR (cascadeDb (b, a, centres[16], rate, 16), -2.9, 0.1);
    EXPECT_NEAR (cascadeDb (b, a, centres[18], rate, 18), -2.9, 0.1);

    for (int k = 0; k < sosSectionCount; ++k)
    {
        EXPECT_NEAR (cascadeDb (b, a, centres[(size_t) k], rate), gains[(size_t) k], 0.3) << "centre " << k;
        if (k + 1 < sosSectionCount)
        {
            // The geometric mean is the midpoint on a logarithmic frequency axis. There the
            // cascade should pass through the mean of the two dB targets, for example (0 + 6) / 2
            // = 3 dB on either side of band 18.
            const double mid = std::sqrt (centres[(size_t) k] * centres[(size_t) k + 1]);
            EXPECT_NEAR (cascadeDb (b, a, mid, rate), (gains[(size_t) k] + gains[(size_t) k + 1]) / 2.0, 0.3)
                << "midpoint " << k;
        }
        // Sections are stored normalised, with a leading denominator term of exactly 1. The
        // one-sample-delay terms of numerator and denominator are equal, as in a peaking filter.
        EXPECT_EQ (a[(size_t) k], 1.0);
        EXPECT_EQ (b[(size_t) (31 + k)], a[(size_t) (31 + k)]);
    }
}

TEST (SosDesign, NearZeroGainsGiveIdentitySections)
{
    BandValues gains{};
    gains[3] = 5e-10;
    gains[30] = -5e-10;
    SosCoefficients b{}, a{};
    // The arrays start filled with 7, so a section that the design skipped without writing would
    // fail the checks below.
    b.fill (7.0);
    a.fill (7.0);
    designEarSections (gains, 48000.0, 1, b, a);
    for (int k = 0; k < sosSectionCount; ++k)
    {
        EXPECT_EQ (b[(size_t) k], 1.0);
        EXPECT_EQ (a[(size_t) k], 1.0);
        // Coefficients 1 and 2 of each section must be exactly zero; together with the leading
        // ones this makes the section pass its input unchanged.
        for (int c = 1; c < 3; ++c)
        {
            EXPECT_EQ (b[(size_t) (c * 31 + k)], 0.0);
            EXPECT_EQ (a[(size_t) (c * 31 + k)], 0.0);
        }
    }
}

TEST (SosDesign, FlatCurveGivesEqualBandGainsAtTheLevelOffset)
{
    auto input = flatInput();
    input.leftResponseDb.fill (3.0);
    input.rightResponseDb.fill (3.0);
    auto result = std::make_unique<SosDesignResult>();
    ASSERT_TRUE (designSosFilters (input, *result, nullptr));
    // A flat 3 dB curve is brought back to the FIR's level: 3 dB minus 3 dB plus the window's hair.
    for (int k = 0; k < sosSectionCount; ++k)
    {
        EXPECT_NEAR (result->leftBandGainDb[(size_t) k], 0.0, 1e-3);
        // The level itself has a tolerance, but all bands of both ears must agree to the last bit,
        // since a flat curve gives no reason for one band to differ from another.
        EXPECT_EQ (result->leftBandGainDb[(size_t) k], result->leftBandGainDb[0]);
        EXPECT_EQ (result->rightBandGainDb[(size_t) k], result->leftBandGainDb[0]);
    }
    EXPECT_EQ (result->frequencyHz[designGridSize - 1], 20000.0);
    EXPECT_EQ (result->leftTargetDb, input.leftResponseDb);
}

TEST (SosDesign, TopBandIsExtrapolatedInLogFrequency)
{
    GridCurve frequency{}, curve{};
    for (int i = 0; i < designGridSize; ++i)
    {
        frequency[(size_t) i] = i * designGridStepHz;
        curve[(size_t) i] = 0.0;
    }
    curve[designGridSize - 1] = 1.0; // a 1 dB rise over the last grid step
    // Only the last grid point is raised, so the slope of the final step alone decides the value
    // beyond the grid.
    const auto values = sampleCurveAtBands (frequency, curve, sosBandCentresHz (0));
    const double slope = 1.0 / (std::log10 (20000.0) - std::log10 (20000.0 - designGridStepHz) + 1e-12);
    // The top centre, 20160 Hz, lies 160 Hz past the end of the grid. With steps of about 2.44 Hz
    // that is some 65 steps, so a rise of 1 dB per step adds about 65.27 dB when measured in log
    // frequency.
    EXPECT_NEAR (values[30], 1.0 + (std::log10 (20160.0) - std::log10 (20000.0)) * slope, 1e-9);
    EXPECT_NEAR (values[30], 1.0 + 65.27, 0.01);
    EXPECT_EQ (values[29], 0.0); // 16 kHz lies inside the flat part of the grid
}

TEST (SosDesign, AlternateBandSet)
{
    const auto& centres = sosBandCentresHz (1);
    const auto& widths = sosBandWidthsHz (1);
    // The centres grow by a factor of about 1.44 up to 250 Hz and then by 1.26, from 250 to 315.
    // The widths follow: 20.5 / 28 is about 0.73, while 124.7 / 315 is about 0.40.
    const double expectedCentres[] = { 28, 40.3, 58.1, 83.7, 120.5, 173.6, 250, 315 };
    const double expectedWidths[] = { 20.5, 29.6, 42.6, 61.4, 88.4, 127.4, 144.6, 124.7 };
    for (size_t k = 0; k < 8; ++k)
    {
        // The tables above are rounded to one decimal, an error of up to 0.05, which the tolerance
        // of 0.06 just covers.
        EXPECT_NEAR (centres[k], expectedCentres[k], 0.06) << k;
        EXPECT_NEAR (widths[k], expectedWidths[k], 0.06) << k;
    }
    EXPECT_NEAR (centres[26], 8000.0, 1e-6);
    EXPECT_NEAR (centres[30], 16000.0, 0.5);
}

// Each row breaks the rule for one field and keeps the others valid, so the message can be matched
// exactly. Size 3 fails for being odd and 65538 for being too large, which tests the two halves of
// the size rule separately.
TEST (SosDesign, ValidationMessages)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        int size;
        double rate;
        int spacing;
        int oversample;
        double curveValue;
        const char* message;
    };
    const Case cases[] = {
        { 1, 48000.0, 0, 0, 0.0, "firSize must be an even integer between 2 and 65536." },
        { 3, 48000.0, 0, 0, 0.0, "firSize must be an even integer between 2 and 65536." },
        { 65537, 48000.0, 0, 0, 0.0, "firSize must be an even integer between 2 and 65536." },
        { 65538, 48000.0, 0, 0, 0.0, "firSize must be an even integer between 2 and 65536." },
        { 4096, 0.0, 0, 0, 0.0, "sampleRate must be a finite positive value." },
        { 4096, std::numeric_limits<double>::infinity(), 0, 0, 0.0, "sampleRate must be a finite positive value." },
        { 4096, 48000.0, 2, 0, 0.0, "freqSpacingType must be 0 or 1." },
        { 4096, 48000.0, 0, -1, 0.0, "oversample must be 0, 1, or 2." },
        { 4096, 48000.0, 0, 3, 0.0, "oversample must be 0, 1, or 2." },
        { 4096, 48000.0, 0, 0, nan, "leftResponseDb and rightResponseDb must contain only finite values." },
    };
    for (const auto& c : cases)
    {
        auto input = flatInput (c.rate, c.oversample);
        input.firSize = c.size;
        input.freqSpacingType = c.spacing;
        // The value goes deep into the left curve, so a check of the first points alone would miss
        // the NaN.
        input.leftResponseDb[4000] = c.curveValue;
        auto result = std::make_unique<SosDesignResult>();
        // The text starts out non-empty to prove that a failure replaces it and, in the loop
        // below, that a success clears it.
        juce::String error = "stale";
        EXPECT_FALSE (designSosFilters (input, *result, &error)) << c.message;
        EXPECT_EQ (error, juce::String (c.message));
        EXPECT_EQ (result->designSampleRate, 0.0);
    }

    // Both ends of the allowed size range are themselves valid.
    for (int size : { 2, 65536 })
    {
        auto input = flatInput();
        input.firSize = size;
        auto result = std::make_unique<SosDesignResult>();
        juce::String error = "stale";
        EXPECT_TRUE (designSosFilters (input, *result, &error)) << size;
        EXPECT_TRUE (error.isEmpty());
    }
}
