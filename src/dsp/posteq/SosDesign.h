#pragma once

// Fits each ear's correction curve with a cascade of 31 peaking second-order sections (fixed band
// centres and bandwidths, gains from two least-squares passes), at the rate the section runtime
// runs them. Design worker thread only; pure, keeps nothing between calls.

#include "dsp/posteq/LeastSquaresSolve.h"
#include "dsp/posteq/LevelNormalisation.h"

#include <juce_core/juce_core.h>

namespace posteq
{
static constexpr int sosSectionCount = 31;
/** Coefficients of one ear: b0 (or a0) of every section, then b1 (a1), then b2 (a2). */
static constexpr int sosCoefficientCount = 3 * sosSectionCount;
using SosCoefficients = std::array<double, sosCoefficientCount>;
using BandValues = std::array<double, sosSectionCount>;

struct SosDesignInput
{
    GridCurve leftResponseDb{};
    GridCurve rightResponseDb{};
    /** The FIR size of the current settings; only sets the level offset. */
    int firSize = 0;
    double sampleRate = 0.0;
    /** 0: third-octave band set, 1: alternate set. */
    int freqSpacingType = 0;
    /** 0 off, 1 and 2 oversample (the runtime picks the factor from the host rate). */
    int oversample = 0;
};

struct SosDesignResult
{
    GridCurve frequencyHz{};
    GridCurve leftTargetDb{};
    GridCurve rightTargetDb{};
    BandValues leftBandGainDb{};
    BandValues rightBandGainDb{};
    SosCoefficients leftNumerator{};
    SosCoefficients leftDenominator{};
    SosCoefficients rightNumerator{};
    SosCoefficients rightDenominator{};
    double designSampleRate = 0.0;
};

/** The sample rate the sections run at, and are therefore designed for: the host rate times the
    runtime's oversampling factor. */
double sosDesignSampleRate (double hostSampleRate, int oversample) noexcept;

/** Centre frequencies and bandwidths (Hz) of a band set (0 third-octave, 1 alternate). */
const BandValues& sosBandCentresHz (int freqSpacingType) noexcept;
const BandValues& sosBandWidthsHz (int freqSpacingType) noexcept;

bool validateSosDesignInput (const SosDesignInput& input, juce::String* errorText);
void designSosCoefficients (const SosDesignInput& input, SosDesignResult& result, std::unique_ptr<DesignWorkArea>* reusableWork = nullptr);

/** The curve at each band centre, linear in log frequency; extrapolated above 20000 Hz. */
BandValues sampleCurveAtBands (const GridCurve& frequencyHz, const GridCurve& curveDb, const BandValues& centresHz) noexcept;

/** The 31 sections of one ear for band gains in dB at design rate sampleRate. */
void designEarSections (const BandValues& bandGainDb, double sampleRate, int freqSpacingType, SosCoefficients& numerator, SosCoefficients& denominator) noexcept;

/** Each band's dB response at the 61 design frequencies, divided by its own dB gain (absolute). */
BandMatrix computeBandInteraction (const BandValues& linearGains, const BandValues& centresRad, const BandTargets& designFrequenciesRad, const BandValues& bandwidthsRad) noexcept;

/** Entry point: validates, designs and checks the design rate; false with one message on failure.
    The optional work area is kept between calls, as for the FIR design. */
bool designSosFilters (const SosDesignInput& input, SosDesignResult& result, juce::String* errorText, std::unique_ptr<DesignWorkArea>* reusableWork = nullptr);
} // namespace posteq
