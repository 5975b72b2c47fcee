#pragma once

// The windowed level normalisation shared by both filter designs (the linear-phase response of a
// curve pair, Kaiser-windowed, brought to a mean energy of 1 per ear) and the numeric helpers it
// needs: Bessel I0, log-gamma and a blocked sum. Design worker thread only; no state.

#include "dsp/posteq/SpectralTransforms.h"

#include <array>

namespace posteq
{
/** Points of the design grid: 0 Hz to 20000 Hz in steps of 20000 / 8192 Hz. */
static constexpr int designGridSize = 8193;
static constexpr double designGridStepHz = 2.44140625;
using GridCurve = std::array<double, designGridSize>;

/** Kaiser window shape of both designs and I0 of it, the divisor of every window value. */
static constexpr double kaiserBeta = 6.0;
static constexpr double besselI0OfKaiserBeta = 67.23440697647798;
/** Curves are floored here before they become magnitudes (magnitude 1e-5). */
static constexpr double gainFloorDb = -100.0;

/** Buffers of one design request, sized for its FIR length; allocated once per request. */
struct DesignWorkArea
{
    explicit DesignWorkArea (int maxLength = maxTransformLength);

    /** The Kaiser window of n points, computed on first use for that length and kept. */
    const double* kaiserWindow (int n) noexcept;
    /** The falling half of the same window over n points, likewise kept. */
    const double* kaiserTailTaper (int n) noexcept;

    SpectralWorkArea spectral;
    ScratchArray<double> spectrum, window, tailTaper, left, right, realA, realB;
    ScratchArray<Cplx> complexA, complexB;

private:
    int windowLength = 0, tailTaperLength = 0;
};

/** A work area that serves length n: the one given when it is large enough, else a new one kept in
    holder (so a design worker can keep one area across requests). */
DesignWorkArea& designWorkAreaFor (int n, std::unique_ptr<DesignWorkArea>& holder);

/** I0(x) for real x (the imaginary part of Amos's complex form is 0 here): power series up to 2,
    Miller's backward recurrence below 21.78, the asymptotic expansion above. */
double besselI0 (double x) noexcept;
/** The asymptotic expansion of I0 for large x; false when it does not converge within 45 terms. */
bool besselI0Asymptotic (double x, double& result) noexcept;
/** log Gamma(x); negative or NaN arguments are returned unchanged. */
double logGamma (double x) noexcept;
/** Sum of n values taken in blocks of 1024 (each block summed on its own, then added). */
double blockedSum (const double* v, int n) noexcept;

/** Kaiser window of n points, beta 6, centred at (n - 1) / 2. */
void makeKaiserWindow (int n, double* window) noexcept;

/** The falling half of the Kaiser window stretched over n points: 1 at 0, 1 / I0(6) at n - 1.
    It tapers the tail of a response that starts at index 0 and leaves its start alone. */
void makeKaiserTailTaper (int n, double* taper) noexcept;

/** Magnitude of a grid curve at the n/2 + 1 bins of an n-point transform at sampleRate, written as
    the real, even n-point spectrum (gains floored at -100 dB, flat beyond 20000 Hz). */
void sampleTargetSpectrum (const GridCurve& curveDb, int n, double sampleRate, double* spectrum) noexcept;

/** The curve's zero-phase response rotated by floor(n/2) and windowed: the linear-phase FIR. */
void windowedLinearPhaseResponse (DesignWorkArea& work, const GridCurve& curveDb, int n, double sampleRate, const double* window, double* response) noexcept;

/** Sum of squares of response[0 .. n), squared into scratch first and summed with blockedSum. */
double blockedEnergy (const double* response, int n, double* squares) noexcept;

/** Gain that brings the pair's mean energy per ear to 1: sqrt(2 / (EL + ER)) when both are
    positive, 1 / sqrt(E) of the positive one when only one is, else 1. */
double jointNormalisationGain (double energyLeft, double energyRight) noexcept;

/** Level offset in dB of the section design: the joint normalisation gain of the two curves'
    linear-phase FIRs of n taps at sampleRate. */
double sosLevelOffsetDb (DesignWorkArea& work, const GridCurve& leftDb, const GridCurve& rightDb, int n, double sampleRate) noexcept;
} // namespace posteq
