// The FIR impulse-response design: impulses from flat curves, the ears' level ratio, the target
// magnitude, and every validation message.

#include "dsp/posteq/FirDesign.h"
#include "dsp/posteq/CurveFileParsers.h"
#include "dsp/posteq/FilterDesignGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

using namespace posteq;

namespace
{
// Gives both ears one level over the whole grid; tests that need a shape overwrite the response
// arrays afterwards. Nothing is checked here, so the validation test can pass odd, negative or
// zero sizes and non-finite rates straight through.
FirDesignInput flatInput (int size, bool minimumPhase, double db = 0.0, double rate = 48000.0)
{
    FirDesignInput input;
    input.leftResponseDb.fill (db);
    input.rightResponseDb.fill (db);
    input.firSize = size;
    input.sampleRate = rate;
    input.minimumPhase = minimumPhase ? 1 : 0;
    return input;
}

// |H(f)| in dB of a real FIR, by direct evaluation.
double magnitudeDbAt (const std::vector<double>& h, double frequency, double rate)
{
    double re = 0.0, im = 0.0;
    // Radians per sample: 100 Hz at 48 kHz gives 2 pi * 100 / 48000, about 0.0131.
    const double omega = 2.0 * 3.141592653589793 * frequency / rate;
    for (size_t n = 0; n < h.size(); ++n)
    {
        re += h[n] * std::cos (omega * (double) n);
        im -= h[n] * std::sin (omega * (double) n);
    }
    // Needs a non-zero sum, as log10 (0) is minus infinity.
    return 20.0 * std::log10 (std::hypot (re, im));
}

// Sum of squares. The design scales both ears by one factor so that their energies add up to 2,
// which leaves a flat pair with one unit impulse per ear.
double energy (const std::vector<double>& h)
{
    double e = 0.0;
    for (double v : h)
        e += v * v;
    return e;
}
} // namespace

TEST (FirDesign, FlatCurveGivesAnImpulseAtTheLatency)
{
    struct Case
    {
        int size;
        bool minimumPhase;
        // Index of the single 1.0: half the size in linear phase (2048 of 4096, 1 of 2), 0 in
        // minimum phase.
        int peak;
    };
    // Power-of-two sizes run the radix-2 transforms, 6000 the Bluestein ones.
    const Case cases[] = { { 4096, false, 2048 }, { 4096, true, 0 }, { 6000, false, 3000 }, { 6000, true, 0 }, { 2, false, 1 } };
    for (const auto& c : cases)
    {
        FirDesignOutput out;
        ASSERT_TRUE (buildFirImpulseResponses (flatInput (c.size, c.minimumPhase), out, nullptr));
        for (const auto* ear : { &out.left, &out.right })
        {
            // The size comes first and is an ASSERT, which ends the test on failure, so the
            // indexing below cannot run past a short response.
            ASSERT_EQ ((int) ear->size(), c.size);
            for (int i = 0; i < c.size; ++i)
                ASSERT_NEAR ((*ear)[(size_t) i], i == c.peak ? 1.0 : 0.0, 1e-9)
                    << "size " << c.size << " minimum " << c.minimumPhase << " index " << i;
        }
    }
}

// The two ears must be normalised together. Scaling each ear to unit energy on its own would make
// them equal and lose the 6 dB between them.
TEST (FirDesign, LevelStepBetweenEarsKeepsItsRatio)
{
    for (bool minimumPhase : { false, true })
    {
        auto input = flatInput (4096, minimumPhase);
        for (int k = 0; k < designGridSize; ++k)
        {
            // A smooth tilt, the left ear 6 dB above the right.
            input.rightResponseDb[(size_t) k] = -3.0 * std::log10 (1.0 + k * designGridStepHz / 1000.0);
            input.leftResponseDb[(size_t) k] = input.rightResponseDb[(size_t) k] + 6.0;
        }
        FirDesignOutput out;
        ASSERT_TRUE (buildFirImpulseResponses (input, out, nullptr));
        // 6 dB as an amplitude factor: 10^0.3, about 1.995.
        const double ratio = std::pow (10.0, 6.0 / 20.0);
        // A constant gain changes no phase, so the ratio must hold tap by tap in minimum phase as
        // well as in linear phase.
        for (size_t i = 0; i < out.left.size(); ++i)
            ASSERT_NEAR (out.left[i], ratio * out.right[i], 1e-9) << "minimum " << minimumPhase << " index " << i;
        // With the ratio r the right ear holds 2 / (1 + r^2), about 0.40, and the left the
        // remaining 1.60.
        EXPECT_NEAR (energy (out.left) + energy (out.right), 2.0, 1e-9);
    }
}

TEST (FirDesign, AbsoluteLevelDoesNotSurviveAndGainsFloorAtMinus100)
{
    FirDesignOutput zero, raised, floor, below;
    ASSERT_TRUE (buildFirImpulseResponses (flatInput (4096, false, 0.0), zero, nullptr));
    ASSERT_TRUE (buildFirImpulseResponses (flatInput (4096, false, 12.0), raised, nullptr));
    // 12 dB on both ears is a common factor of about 3.98, which the energy normalisation divides
    // out again.
    for (size_t i = 0; i < zero.left.size(); ++i)
        ASSERT_NEAR (raised.left[i], zero.left[i], 1e-12);

    auto atFloor = flatInput (4096, true);
    auto beyond = flatInput (4096, true);
    // Only the left ear is lowered while the right stays at 0 dB. Lowering both would hide the
    // floor, because the normalisation removes any level the ears have in common.
    atFloor.leftResponseDb.fill (-100.0);
    beyond.leftResponseDb.fill (-250.0);
    ASSERT_TRUE (buildFirImpulseResponses (atFloor, floor, nullptr));
    ASSERT_TRUE (buildFirImpulseResponses (beyond, below, nullptr));
    // Exact equality is meant: once -250 dB is raised to -100 dB, both designs start from
    // identical numbers.
    EXPECT_EQ (floor.left, below.left);
    EXPECT_EQ (floor.right, below.right);
}

TEST (FirDesign, ResponseFollowsTheTargetMagnitude)
{
    // A 12 dB tilt between 100 Hz and 10 kHz, kinks included, and a smooth 4 dB bump at 3 kHz,
    // in both phases.
    const auto tilt = [] (double f)
    { return 6.0 * std::log10 (std::clamp (f, 100.0, 10000.0) / 100.0); };
    // The bump falls to 1/e of its height, about 1.5 dB, a tenth of a decade from its centre, near
    // 3777 Hz.
    const auto bump = [] (double f)
    { return 4.0 * std::exp (-std::pow (std::log10 (f / 3000.0) / 0.1, 2.0)); };
    struct Case
    {
        bool minimumPhase;
        int size;
        // A plain function pointer is enough because neither lambda captures anything; a capturing
        // one would not convert.
        double (*curve) (double);
        double tolerance;
    };
    const Case cases[] = {
        { false, 8192, tilt, 0.1 },
        { true, 8192, tilt, 0.1 },
        { true, 16384, bump, 0.05 },
        { false, 16384, bump, 0.05 },
    };
    for (const auto& c : cases)
    {
        auto input = flatInput (c.size, c.minimumPhase);
        // The first grid point is 0 Hz, and the lower limit of 1 Hz keeps the argument of log10
        // above zero.
        for (int k = 0; k < designGridSize; ++k)
            input.leftResponseDb[(size_t) k] = input.rightResponseDb[(size_t) k] = c.curve (std::max (k * designGridStepHz, 1.0));
        FirDesignOutput out;
        ASSERT_TRUE (buildFirImpulseResponses (input, out, nullptr));
        // Energy normalisation shifts the whole curve by an unknown number of dB. That shift is
        // measured at 100 Hz, where both curves are practically 0 dB, and taken out of the
        // comparisons below.
        const double reference = magnitudeDbAt (out.left, 100.0, 48000.0) - c.curve (100.0);
        // 10 kHz sits on the upper kink of the tilt, and 15 kHz lies beyond it, where the clamp
        // holds the target at 12 dB.
        for (double f : { 300.0, 1000.0, 2500.0, 3000.0, 3500.0, 10000.0, 15000.0 })
            EXPECT_NEAR (magnitudeDbAt (out.left, f, 48000.0) - reference, c.curve (f), c.tolerance)
                << "minimum " << c.minimumPhase << " at " << f;
    }
}

namespace
{
// The curve as the design worker hands it over: resampled onto the grid and smoothed.
GridCurve designTarget (const std::vector<float>& frequencyHz, const std::vector<float>& gainDb)
{
    GridCurve grid{};
    // Resampling has to come first, since the smoothing works in place on the filled grid.
    resampleCurveToGrid (frequencyHz, gainDb, grid);
    smoothResponseLogFrequency (grid, 1.0f);
    return grid;
}

double targetAt (const GridCurve& grid, double frequency)
{
    const double position = frequency / designGridStepHz;
    // Capped at the last but one point so that grid[i + 1] exists; beyond the end the last segment
    // is extended.
    const auto i = std::min ((size_t) position, (size_t) designGridSize - 2);
    return grid[i] + (grid[i + 1] - grid[i]) * (position - (double) i);
}

// Largest deviation (dB) of |H| from the target over 30 Hz .. 16 kHz, once the mean offset is
// removed (the design normalises energy, not level). |H| is summed with a rotating phasor.
double worstDeviationDb (const std::vector<double>& h, const GridCurve& target, double rate)
{
    std::vector<double> deviation;
    // Steps of 2 % make about 318 points evenly spaced in log frequency, so the treble does not
    // dominate the mean as it would with equal steps in Hz.
    for (double f = 30.0; f <= 16000.0; f *= 1.02)
    {
        const double omega = 2.0 * 3.141592653589793 * f / rate;
        // One tap of delay as a rotation, which replaces a sine and cosine per tap with one
        // complex multiplication.
        const std::complex<double> step (std::cos (omega), -std::sin (omega));
        std::complex<double> phasor (1.0, 0.0), sum (0.0, 0.0);
        for (double sample : h)
        {
            // Add before rotating: tap 0 must meet the phasor at 1, tap n the phasor after n
            // rotations.
            sum += sample * phasor;
            phasor *= step;
        }
        deviation.push_back (20.0 * std::log10 (std::abs (sum)) - targetAt (target, f));
    }
    double mean = 0.0;
    for (double d : deviation)
        mean += d / (double) deviation.size();
    double worst = 0.0;
    for (double d : deviation)
        worst = std::max (worst, std::abs (d - mean));
    return worst;
}
} // namespace

TEST (FirDesign, MinimumPhaseFollowsRealCurvesAtEverySize)
{
    CurveFileParsers::CurvePoints hd650;
    ASSERT_TRUE (CurveFileParsers::readCurveFile (juce::File (TRUEFORM_TEST_FIXTURES).getChildFile ("curves/parametric-preamp-shelves.txt"), hd650));
    // A smooth headphone correction: bass lift, presence dip, treble lift.
    std::vector<float> smoothF, smoothDb;
    // About 160 points, running past the top of the band that is compared later.
    for (double f = 10.0; f <= 24000.0; f *= 1.05)
    {
        const double octavesFrom = std::log2 (f);
        smoothF.push_back ((float) f);
        // The terms are a lift of 5 dB that has halved at 90 Hz, a dip of 4 dB centred on 3 kHz,
        // and a rise towards 3 dB that is half done at 9 kHz.
        smoothDb.push_back ((float) (5.0 / (1.0 + std::exp ((octavesFrom - std::log2 (90.0)) * 2.5))
                                     - 4.0 * std::exp (-std::pow ((octavesFrom - std::log2 (3000.0)) / 0.6, 2.0))
                                     + 3.0 / (1.0 + std::exp (-(octavesFrom - std::log2 (9000.0)) * 2.0))));
    }
    const std::pair<const char*, GridCurve> curves[] = { { "HD 650 parametric", designTarget (hd650.frequencyHz, hd650.leftDb) },
                                                         { "smooth", designTarget (smoothF, smoothDb) } };
    // Taps and tolerance in dB. 4096 taps resolve 48000 / 4096, about 11.7 Hz, which is coarse
    // next to the 30 Hz where the comparison starts; 16384 taps resolve about 2.9 Hz and must come
    // closer.
    const std::pair<int, double> sizes[] = { { 4096, 0.5 }, { 16384, 0.1 }, { 65536, 0.1 } };

    for (const auto& [name, target] : curves)
        for (const auto& [size, tolerance] : sizes)
        {
            auto input = flatInput (size, true);
            // Both ears get the same curve, so the checks on shape and peak look at the left
            // response alone.
            input.leftResponseDb = target;
            input.rightResponseDb = target;
            FirDesignOutput out;
            ASSERT_TRUE (buildFirImpulseResponses (input, out, nullptr));
            EXPECT_LT (worstDeviationDb (out.left, target, 48000.0), tolerance) << name << ", " << size << " taps";

            // Compared by absolute value, as the largest tap could be negative.
            const auto peak = std::max_element (out.left.begin(), out.left.end(), [] (double a, double b)
                                                { return std::abs (a) < std::abs (b); });
            EXPECT_LT (peak - out.left.begin(), 8) << name << ", " << size << " taps";
            EXPECT_NEAR (energy (out.left) + energy (out.right), 2.0, 1e-9) << name << ", " << size << " taps";
        }
}

TEST (FirDesign, MinimumPhaseResponseIsFrontLoaded)
{
    auto input = flatInput (4096, true);
    // A ripple of 3 dB either way, one period taking 2 pi * 700, about 4400, grid points.
    for (int k = 0; k < designGridSize; ++k)
        input.leftResponseDb[(size_t) k] = input.rightResponseDb[(size_t) k] = 3.0 * std::sin (k / 700.0);
    FirDesignOutput out;
    ASSERT_TRUE (buildFirImpulseResponses (input, out, nullptr));
    double head = 0.0;
    for (size_t i = 0; i < 64; ++i)
        head += out.left[i] * out.left[i];
    // 64 of 4096 taps must hold over 99 % of the energy. A linear-phase response, centred on tap
    // 2048, would fail this.
    EXPECT_GT (head / energy (out.left), 0.99);
}

TEST (FirDesign, ValidationMessages)
{
    const juce::String sizeMessage = "firSize must be an even integer between 2 and 65536.";
    const juce::String rateMessage = "sampleRate must be a finite positive value.";
    const juce::String finiteMessage = "leftResponseDb and rightResponseDb must contain only finite values.";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    struct Case
    {
        int size;
        double rate;
        // Written to the last grid point of the right ear alone, so a check that skipped that ear
        // or stopped early would miss it.
        double lastRightValue;
        juce::String message;
    };
    // The row with size 3 and rate 0 breaks two rules and fixes their order: the size is reported
    // before the rate. 65535 is in range but odd, 65538 even but too large.
    const Case cases[] = {
        { 0, 48000.0, 0.0, sizeMessage },
        { 1, 48000.0, 0.0, sizeMessage },
        { 3, 48000.0, 0.0, sizeMessage },
        { 65535, 48000.0, 0.0, sizeMessage },
        { 65538, 48000.0, 0.0, sizeMessage },
        { -4096, 48000.0, 0.0, sizeMessage },
        { 3, 0.0, 0.0, sizeMessage },
        { 4096, 0.0, 0.0, rateMessage },
        { 4096, -44100.0, 0.0, rateMessage },
        { 4096, nan, 0.0, rateMessage },
        { 4096, inf, 0.0, rateMessage },
        { 4096, 48000.0, nan, finiteMessage },
        { 4096, 48000.0, -inf, finiteMessage },
    };
    for (const auto& c : cases)
    {
        auto input = flatInput (c.size, false, 0.0, c.rate);
        input.rightResponseDb[designGridSize - 1] = c.lastRightValue;
        FirDesignOutput out;
        // Old contents in the outputs and the error text show that a failure empties both
        // responses and replaces the message.
        out.left.assign (3, 1.0);
        juce::String error = "stale";
        EXPECT_FALSE (buildFirImpulseResponses (input, out, &error)) << c.size << " " << c.rate;
        EXPECT_EQ (error, c.message) << c.size << " " << c.rate;
        EXPECT_TRUE (out.left.empty());
        EXPECT_TRUE (out.right.empty());
        // The error pointer is optional on failure too.
        EXPECT_FALSE (buildFirImpulseResponses (input, out, nullptr));
    }
}

TEST (FirDesign, OverflowingGainIsReportedAsNonFinite)
{
    FirDesignOutput out;
    juce::String error;
    // 7000 dB is finite and passes the input check, but as a gain it is 10^350, beyond the largest
    // double of about 1.8e308.
    EXPECT_FALSE (buildFirImpulseResponses (flatInput (4096, false, 7000.0), out, &error));
    EXPECT_EQ (error, "Generated PostDSPEQ IR contains non-finite values.");
    EXPECT_TRUE (out.left.empty());

    EXPECT_FALSE (buildFirImpulseResponses (flatInput (4096, true, 7000.0), out, &error));
    EXPECT_EQ (error, "Generated PostDSPEQ IR contains non-finite values.");
}

TEST (FirDesign, LargestSizeIsAccepted)
{
    FirDesignOutput out;
    juce::String error = "stale";
    ASSERT_TRUE (buildFirImpulseResponses (flatInput (65536, false), out, &error));
    // Success clears an earlier message.
    EXPECT_TRUE (error.isEmpty());
    EXPECT_EQ (out.left.size(), 65536u);
    EXPECT_NEAR (out.left[32768], 1.0, 1e-9);
}
