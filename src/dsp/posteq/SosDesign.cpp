/*
 * Turns a response curve in dB on a fixed frequency grid into the coefficients of a chain of
 * peaking filters for each ear. The entry point validates the input, samples both curves at the
 * band centres, adds a common level offset, and then solves for the section gains that together
 * come closest to those samples. Neighbouring peaks overlap, so the gains come from least squares
 * and not straight from the curve. A section's shape also changes with its gain, so the solve runs
 * twice, the second time with sections shaped by the first answer. The design functions below the
 * entry point rely on its validation and do not repeat it.
 */
#include "dsp/posteq/SosDesign.h"

#include "dsp/posteq/SosRuntime.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace posteq
{
namespace
{
    constexpr double twoPi = 6.283185307179586;
    // Every band of the first least-squares pass sits at this gain: 17 dB.
    constexpr double prototypeGain = 7.079457843841379;
    // A section's gain at its band edges, as a share of its peak gain in dB.
    constexpr double bandEdgeGainRatio = 0.4;
    constexpr double passThroughThresholdDb = 1e-9;
    // Stands in for a first-pass gain of almost nothing. It has to stay well above unityGuard:
    // 1e-6 dB is a linear gain of about 1 + 1.15e-7, which still makes a real section in
    // peakingSection.
    constexpr double zeroGainGuardDb = 1e-6;
    // Used on two scales: as a distance from linear gain 1 in peakingSection, and as a gain in dB
    // in computeBandInteraction.
    constexpr double unityGuard = 1e-12;

    // Third-octave centres and bandwidths in Hz, lowest band first.
    constexpr BandValues thirdOctaveCentres{ 19.69, 24.8, 31.25, 39.37, 49.61, 62.5, 78.75, 99.21, 125.0, 157.5, 198.4, 250.0, 315.0, 396.9, 500.0, 630.0, 793.7, 1000.0, 1260.0, 1587.0, 2000.0, 2520.0, 3175.0, 4000.0, 5040.0, 6350.0, 8000.0, 10080.0, 12700.0, 16000.0, 20160.0 };
    constexpr BandValues thirdOctaveWidths{ 9.178, 11.56, 14.57, 18.36, 23.13, 29.14, 36.71, 46.25, 58.28, 73.43, 92.51, 116.6, 146.9, 185.0, 233.1, 293.7, 370.0, 466.2, 587.4, 740.1, 932.4, 1175.0, 1480.0, 1865.0, 2350.0, 2846.0, 3502.0, 4253.0, 5038.0, 5689.0, 5570.0 };

    // Alternate set: seven log-spaced centres 28..250 Hz, twenty 315..8000 Hz, four 10080..16000 Hz.
    constexpr std::array<double, 7> alternateLowExponents{ 1.4471580313422192, 1.6056216942305221, 1.7640853571188253, 1.9225490200071285, 2.081012682895431, 2.2394763457837343, 2.3979400086720375 };
    constexpr double alternateMidStart = 2.4983105537896004;
    constexpr double alternateMidStep = 0.0739357596422286;
    constexpr int alternateMidCount = 19;
    constexpr double alternateMidLast = 3.9030899869919438;
    constexpr std::array<double, 4> alternateHighExponents{ 4.003460532109506, 4.0703470156249795, 4.137233499140452, 4.204119982655925 };

    struct BandSet
    {
        BandValues centres{}, widths{};
    };

    BandSet makeAlternateSet()
    {
        BandSet set;
        // One running index fills the set in rising order, which the edge calculation below needs.
        // The four steps give 7 + 19 + 1 + 4 = 31 centres and have to add up to sosSectionCount.
        size_t k = 0;
        for (double e : alternateLowExponents)
            set.centres[k++] = std::pow (10.0, e);
        for (int j = 0; j < alternateMidCount; ++j)
            set.centres[k++] = std::pow (10.0, alternateMidStart + (double) j * alternateMidStep);
        // The twentieth middle centre has its own exponent but continues the same spacing: 2.49831
        // + 19 * 0.0739358 = 3.90309, which is 8000 Hz.
        set.centres[k++] = std::pow (10.0, alternateMidLast);
        for (double e : alternateHighExponents)
            set.centres[k++] = std::pow (10.0, e);

        // Band edges at the geometric midpoints, the outer ones mirrored about the outer centres.
        std::array<double, sosSectionCount + 1> edges{};
        for (size_t i = 1; i < (size_t) sosSectionCount; ++i)
            edges[i] = std::sqrt (set.centres[i - 1] * set.centres[i]);
        // The lowest band has no lower neighbour, so its lower edge is chosen to make the centre
        // the geometric mean of both edges. With centres 28 and 40.33 Hz, the shared edge is 33.60
        // Hz and this one 28 * 28 / 33.60 = 23.33 Hz.
        edges[0] = set.centres[0] * set.centres[0] / edges[1];
        const auto last = (size_t) sosSectionCount - 1;
        edges[last + 1] = set.centres[last] * set.centres[last] / edges[last];
        // Each bandwidth is twice the distance between the band's edges, so neighbouring bands
        // overlap: the lowest gets 2 * (33.60 - 23.33), about 20.5 Hz.
        for (size_t i = 0; i < (size_t) sosSectionCount; ++i)
            set.widths[i] = 2.0 * (edges[i + 1] - edges[i]);
        return set;
    }

    const BandSet& alternateSet()
    {
        // Built on the first call and kept for the rest of the program, so references into it stay
        // valid. The language makes this initialisation safe when threads race for it.
        static const BandSet set = makeAlternateSet();
        return set;
    }

    struct Biquad
    {
        double b0, b1, b2, a1, a2;
    };

    // Peaking section with its gain at the band edges set to 0.4 of its peak gain in dB.
    Biquad peakingSection (double gainDb, double centreRad, double bandwidthRad) noexcept
    {
        const double g = std::pow (10.0, gainDb / 20.0);
        const double gb = std::pow (10.0, bandEdgeGainRatio * gainDb / 20.0);
        // Beta sets the width of the peak. The scaling below makes the gain at the band edges
        // equal gb: for 17 dB, g is 7.079 and gb 2.188, and beta shrinks by sqrt(3.786 / 45.33),
        // about 0.289. For -17 dB the factor is 2.046, which is 7.079 * 0.289, so a cut is the
        // exact inverse of the boost of the same size.
        double beta = std::tan (bandwidthRad / 2.0);
        // At unity gain g and gb are both 1 and the ratio would be 0 / 0. Beta then stays
        // unscaled, which does no harm because numerator and denominator come out equal.
        if (!(std::abs (g - 1.0) < unityGuard))
            beta *= std::sqrt (std::abs (gb * gb - 1.0) / std::abs (g * g - gb * gb));
        const double norm = 1.0 + beta;
        // The same value serves as b1 and a1. It puts the peak at the centre frequency and leaves
        // the gain at 0 Hz and at half the sample rate at exactly 1 in theory.
        const double b1 = -2.0 * std::cos (centreRad) / norm;
        return { (1.0 + g * beta) / norm, b1, (1.0 - g * beta) / norm, b1, (1.0 - beta) / norm };
    }

    // Evaluates the section on the unit circle at omega radians per sample, splitting numerator
    // and denominator into real and imaginary parts and dividing them as complex numbers. The 1.0
    // in dr is a0, which Biquad leaves out because it is normalised away.
    double sectionMagnitude (const Biquad& s, double omega) noexcept
    {
        const double c1 = std::cos (omega), s1 = -std::sin (omega);
        const double c2 = std::cos (2.0 * omega), s2 = -std::sin (2.0 * omega);
        const double nr = s.b0 + s.b1 * c1 + s.b2 * c2;
        const double ni = s.b1 * s1 + s.b2 * s2;
        const double dr = 1.0 + s.a1 * c1 + s.a2 * c2;
        const double di = s.a1 * s1 + s.a2 * s2;
        const double denominator = dr * dr + di * di;
        const double hr = (nr * dr + ni * di) / denominator;
        const double hi = (ni * dr - nr * di) / denominator;
        return hypotSafe (hr, hi);
    }

    void setSosDesignError (juce::String* errorText, const char* message)
    {
        if (errorText != nullptr)
            *errorText = message;
    }
} // namespace

double sosDesignSampleRate (double hostSampleRate, int oversample) noexcept
{
    // At 48000 Hz, oversample 1 or 2 gives 192000 and 0 gives 48000. Sharing the runtime's own
    // factor function keeps the design rate and the running rate from drifting apart; if they
    // differed, each band would land at the wrong frequency.
    return hostSampleRate * (double) sosOversamplingFactor (hostSampleRate, (double) oversample);
}

const BandValues& sosBandCentresHz (int freqSpacingType) noexcept
{
    return freqSpacingType == 1 ? alternateSet().centres : thirdOctaveCentres;
}

const BandValues& sosBandWidthsHz (int freqSpacingType) noexcept
{
    return freqSpacingType == 1 ? alternateSet().widths : thirdOctaveWidths;
}

bool validateSosDesignInput (const SosDesignInput& input, juce::String* errorText)
{
    const auto finite = [] (const GridCurve& c)
    { return std::all_of (c.begin(), c.end(), [] (double v)
                          { return std::isfinite (v); }); };

    // The checks form one chain, so the first failure sets the message and the later ones are not
    // tried. Evenness is tested with the range, and a NaN rate is caught by isfinite before the
    // comparison with 0.
    if (input.firSize < 2 || input.firSize > maxTransformLength || input.firSize % 2 != 0)
        setSosDesignError (errorText, "firSize must be an even integer between 2 and 65536.");
    else if (!std::isfinite (input.sampleRate) || input.sampleRate <= 0.0)
        setSosDesignError (errorText, "sampleRate must be a finite positive value.");
    else if (input.freqSpacingType != 0 && input.freqSpacingType != 1)
        setSosDesignError (errorText, "freqSpacingType must be 0 or 1.");
    else if (input.oversample < 0 || input.oversample > 2)
        setSosDesignError (errorText, "oversample must be 0, 1, or 2.");
    else if (!finite (input.leftResponseDb) || !finite (input.rightResponseDb))
        setSosDesignError (errorText, "leftResponseDb and rightResponseDb must contain only finite values.");
    else
        return true;
    return false;
}

BandValues sampleCurveAtBands (const GridCurve& frequencyHz, const GridCurve& curveDb, const BandValues& centresHz) noexcept
{
    std::array<double, designGridSize> x{};
    // The grid begins at 0 Hz, whose logarithm is minus infinity, so frequencies below 1 Hz are
    // treated as 1 Hz.
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = std::log10 (std::max (frequencyHz[i], 1.0));
    const size_t last = x.size() - 1;

    BandValues values{};
    for (size_t band = 0; band < values.size(); ++band)
    {
        const double f = centresHz[band];
        if (f <= frequencyHz[0])
        {
            values[band] = curveDb[0];
            continue;
        }
        if (f >= frequencyHz[last])
        {
            // Straight-line extrapolation in log frequency from the last grid step.
            const double slope = (curveDb[last] - curveDb[last - 1]) / (x[last] - x[last - 1] + 1e-12);
            values[band] = curveDb[last] + (std::log10 (f) - x[last]) * slope;
            continue;
        }

        const double position = std::clamp (std::log10 (f), x[0], x[last]);
        // upper_bound finds the first grid point beyond the position, so the segment starts one
        // before it. The cap at last - 1 keeps i + 1 inside the grid. Were a segment to run from
        // 100 to 400 Hz, 200 Hz would give t = 0.5.
        auto upper = (size_t) (std::upper_bound (x.begin(), x.end(), position) - x.begin());
        const size_t i = std::min (upper == 0 ? 0 : upper - 1, last - 1);
        const double t = (position - x[i]) / (x[i + 1] - x[i]);
        const double y0 = curveDb[i], y1 = curveDb[i + 1];
        // Equal end points return the stored value itself, so a flat stretch of curve picks up no
        // rounding from the blend.
        if (juce::exactlyEqual (t, 0.0) || juce::exactlyEqual (y0, y1))
            values[band] = y0;
        else if (juce::exactlyEqual (t, 1.0))
            values[band] = y1;
        else
            values[band] = (1.0 - t) * y0 + t * y1;
    }
    return values;
}

BandMatrix computeBandInteraction (const BandValues& linearGains, const BandValues& centresRad, const BandTargets& designFrequenciesRad, const BandValues& bandwidthsRad) noexcept
{
    BandMatrix matrix{};
    for (int m = 0; m < sosSectionCount; ++m)
    {
        // The gain is scaled out again below, so an entry says how much of band m's own dB gain
        // reaches design frequency i. At the band's own centre, i = 2 * m, it is 1 apart from
        // rounding, and it falls off to either side.
        const double gainDb = 20.0 * std::log10 (std::abs (linearGains[(size_t) m]));
        const auto section = peakingSection (gainDb, centresRad[(size_t) m], bandwidthsRad[(size_t) m]);
        const double divisor = std::abs (gainDb) < unityGuard ? unityGuard : gainDb;
        for (int i = 0; i < bandSolveRows; ++i)
        {
            const double magnitude = sectionMagnitude (section, designFrequenciesRad[(size_t) i]);
            matrix[(size_t) (m * bandSolveRows + i)] = std::abs (20.0 * std::log10 (magnitude) / divisor);
        }
    }
    return matrix;
}

void designEarSections (const BandValues& bandGainDb, double sampleRate, int freqSpacingType, SosCoefficients& numerator, SosCoefficients& denominator) noexcept
{
    constexpr size_t n = (size_t) sosSectionCount;
    const bool flat = std::all_of (bandGainDb.begin(), bandGainDb.end(), [] (double g)
                                   { return std::abs (g) < passThroughThresholdDb; });
    // Only when every band is within the threshold is the solve skipped. Each section then becomes
    // b0 = a0 = 1 with the rest 0, which hands its input through unchanged.
    if (flat)
    {
        numerator.fill (0.0);
        denominator.fill (0.0);
        for (size_t k = 0; k < n; ++k)
            numerator[k] = denominator[k] = 1.0;
        return;
    }

    const auto& centres = sosBandCentresHz (freqSpacingType);
    const auto& widths = sosBandWidthsHz (freqSpacingType);
    BandValues centresRad{}, widthsRad{};
    BandTargets designRad{}, targets{};
    // Interleaves centres with the geometric midpoints between them: even rows hold a band's own
    // gain, odd rows the mean in dB of its two neighbours. The last band has no midpoint after it,
    // which gives 2 * 31 - 1 = 61 rows for 31 unknowns. The midpoints hold the fit between
    // centres, where ripple would otherwise go unseen.
    for (size_t k = 0; k < n; ++k)
    {
        centresRad[k] = twoPi * centres[k] / sampleRate;
        widthsRad[k] = twoPi * widths[k] / sampleRate;
        designRad[2 * k] = centresRad[k];
        targets[2 * k] = bandGainDb[k];
        if (k + 1 < n)
        {
            designRad[2 * k + 1] = twoPi * std::sqrt (centres[k] * centres[k + 1]) / sampleRate;
            targets[2 * k + 1] = (bandGainDb[k] + bandGainDb[k + 1]) / 2.0;
        }
    }

    BandValues gains{};
    // No gains are known yet, so the first pass gives every band the same shape. Its answer serves
    // only to shape the sections of the second matrix; the targets stay the same.
    gains.fill (prototypeGain);
    auto first = solveLeastSquaresBandGains (computeBandInteraction (gains, centresRad, designRad, widthsRad), targets);
    for (size_t k = 0; k < n; ++k)
    {
        if (std::abs (first[k]) < zeroGainGuardDb)
            first[k] = zeroGainGuardDb;
        gains[k] = std::pow (10.0, first[k] / 20.0);
    }
    const auto second = solveLeastSquaresBandGains (computeBandInteraction (gains, centresRad, designRad, widthsRad), targets);

    for (size_t k = 0; k < n; ++k)
    {
        // Results are grouped by coefficient, not by section: with n = 31, section 0 has b0 at
        // index 0, b1 at 31 and b2 at 62. The runtime reads the same layout.
        const auto s = peakingSection (second[k], centresRad[k], widthsRad[k]);
        numerator[k] = s.b0;
        numerator[n + k] = s.b1;
        numerator[2 * n + k] = s.b2;
        denominator[k] = 1.0;
        denominator[n + k] = s.a1;
        denominator[2 * n + k] = s.a2;
    }
}

void designSosCoefficients (const SosDesignInput& input, SosDesignResult& result, std::unique_ptr<DesignWorkArea>* reusableWork)
{
    // The grid has to be filled before the curves are sampled, since sampleCurveAtBands reads it
    // from the result.
    for (size_t i = 0; i < result.frequencyHz.size(); ++i)
        result.frequencyHz[i] = (double) i * designGridStepHz;
    result.leftTargetDb = input.leftResponseDb;
    result.rightTargetDb = input.rightResponseDb;

    const double designRate = sosDesignSampleRate (input.sampleRate, input.oversample);
    const auto& centres = sosBandCentresHz (input.freqSpacingType);

    // One level offset for both ears, at the host rate: the sections then play as loud as the
    // normalised linear-phase FIR of the same size.
    std::unique_ptr<DesignWorkArea> ownWork;
    auto& work = designWorkAreaFor (input.firSize, reusableWork != nullptr ? *reusableWork : ownWork);
    const double offset = sosLevelOffsetDb (work, input.leftResponseDb, input.rightResponseDb, input.firSize, input.sampleRate);

    result.leftBandGainDb = sampleCurveAtBands (result.frequencyHz, input.leftResponseDb, centres);
    result.rightBandGainDb = sampleCurveAtBands (result.frequencyHz, input.rightResponseDb, centres);
    // A constant can be added after sampling because interpolation and extrapolation are both
    // linear in dB, so shifting the samples equals shifting the whole curve. The stored targets
    // stay without the offset.
    for (size_t k = 0; k < (size_t) sosSectionCount; ++k)
    {
        result.leftBandGainDb[k] += offset;
        result.rightBandGainDb[k] += offset;
    }

    designEarSections (result.leftBandGainDb, designRate, input.freqSpacingType, result.leftNumerator, result.leftDenominator);
    designEarSections (result.rightBandGainDb, designRate, input.freqSpacingType, result.rightNumerator, result.rightDenominator);
    result.designSampleRate = designRate;
}

bool designSosFilters (const SosDesignInput& input, SosDesignResult& result, juce::String* errorText, std::unique_ptr<DesignWorkArea>* reusableWork)
{
    // Cleared first, so a message from an earlier call cannot outlive a success.
    if (errorText != nullptr)
        errorText->clear();
    if (!validateSosDesignInput (input, errorText))
        return false;

    designSosCoefficients (input, result, reusableWork);
    // By this point the result has been written, whereas a validation failure above leaves it
    // untouched. The return value, not the contents, tells whether the result may be used.
    if (!std::isfinite (result.designSampleRate) || result.designSampleRate <= 0.0)
    {
        setSosDesignError (errorText, "Generated SOS filter sample rate is invalid.");
        return false;
    }
    return true;
}
} // namespace posteq
