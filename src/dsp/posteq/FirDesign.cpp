/*
 * Checks two correction curves, designs one impulse response per ear and scales both by a common
 * gain. The validating entry lets the numeric core fill local vectors and moves them to the output
 * only once their lengths and samples have passed. For minimum phase, the log magnitude goes
 * through the cepstrum twice, with the tail tapered between the passes. The steps reuse the same
 * DesignWorkArea buffers, so the ears run one after the other and each result is copied out before
 * the next design starts.
 */
#include "dsp/posteq/FirDesign.h"

#include "dsp/posteq/LeastSquaresSolve.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace posteq
{
namespace
{
    constexpr double logFloor = 1e-12;

    void setError (juce::String* errorText, const char* message)
    {
        if (errorText != nullptr)
            *errorText = message;
    }

    bool allFinite (const GridCurve& curve) noexcept
    {
        return std::all_of (curve.begin(), curve.end(), [] (double v)
                            { return std::isfinite (v); });
    }

    // e^(a + ib), split so that a large a with a small cos b or sin b does not overflow early.
    Cplx complexExp (Cplx z) noexcept
    {
        if (juce::exactlyEqual (z.im, 0.0))
            return { std::exp (z.re), 0.0 };
        if (juce::exactlyEqual (z.re, 0.0))
            return { std::cos (z.im), std::sin (z.im) };
        // For z.re = 710, std::exp (710) is already infinite, yet with a cosine of 0.001 the true
        // value is about 2.2e305. Multiplying by e^355 twice, from left to right, stays finite.
        const double halfExp = std::exp (z.re * 0.5);
        return { std::cos (z.im) * halfExp * halfExp, std::sin (z.im) * halfExp * halfExp };
    }

    // One homomorphic pass: the minimum-phase response whose magnitude is e^logMagnitude.
    // logMagnitude is consumed (it becomes the folded cepstrum); the result lands in work.complexB.
    void minimumPhaseFromLogMagnitude (DesignWorkArea& work, double* logMagnitude, int n) noexcept
    {
        inverseFftOfRealVector (logMagnitude, n, n, work.spectral, work.complexA.data());
        // Folds the even cepstrum onto its first half: entries 0 and n / 2 have no mirror image
        // and stay, those between them double to take over their mirror's share, and the rest
        // become 0. For n = 8, entries 1 to 3 double and 5 to 7 are cleared. The next transform
        // then has the log magnitude as its real part and the matching minimum phase as its
        // imaginary part. n must be even.
        const int half = n / 2;
        auto* folded = logMagnitude;
        folded[0] = work.complexA[0].re;
        for (int i = 1; i < half; ++i)
            folded[i] = 2.0 * work.complexA[(size_t) i].re;
        folded[half] = work.complexA[(size_t) half].re;
        for (int i = half + 1; i < n; ++i)
            folded[i] = 0.0;

        forwardFftOfRealVector (folded, n, n, work.spectral, work.complexA.data());
        for (int k = 0; k < n; ++k)
            work.complexA[(size_t) k] = complexExp (work.complexA[(size_t) k]);
        inverseFftOfComplexVector (work.complexA.data(), n, work.spectral, work.complexB.data());
    }

    void minimumPhaseResponse (DesignWorkArea& work, const GridCurve& curveDb, int n, double sampleRate, const double* tailTaper, double* result) noexcept
    {
        auto* logMagnitude = work.realA.data();
        sampleTargetSpectrum (curveDb, n, sampleRate, work.spectrum.data());
        // The floor of 1e-12, or -240 dB, keeps a zero in the target from becoming minus infinity,
        // which the transform would spread over the whole cepstrum.
        for (int k = 0; k < n; ++k)
            logMagnitude[k] = std::log (std::max (work.spectrum[(size_t) k], logFloor));
        minimumPhaseFromLogMagnitude (work, logMagnitude, n);

        // The first pass keeps most of its energy in its first samples: only its tail is tapered
        // (a window centred on the middle would weight the start by 1 / I0(6) and tilt the
        // magnitude towards the bass), then a second pass on the tapered magnitude.
        auto* windowed = work.realB.data();
        for (int i = 0; i < n; ++i)
            windowed[i] = work.complexB[(size_t) i].re * tailTaper[i];
        forwardFftOfRealVector (windowed, n, n, work.spectral, work.complexA.data());
        for (int k = 0; k < n; ++k)
        {
            const auto& bin = work.complexA[(size_t) k];
            // Only the magnitude of the tapered response goes on; the second pass derives a new
            // phase from it. logMagnitude must be refilled because the first pass turned it into
            // the folded cepstrum.
            logMagnitude[k] = std::log (std::max (hypotSafe (bin.re, bin.im), logFloor));
        }
        minimumPhaseFromLogMagnitude (work, logMagnitude, n);
        for (int i = 0; i < n; ++i)
            result[i] = work.complexB[(size_t) i].re;
    }
} // namespace

bool validateFirDesignInput (const FirDesignInput& input, juce::String* errorText)
{
    // Runs before any buffer is sized from firSize. The length must be even but need not be a
    // power of two: 6 passes, 7 fails.
    if (input.firSize < 2 || input.firSize > maxTransformLength || input.firSize % 2 != 0)
    {
        setError (errorText, "firSize must be an even integer between 2 and 65536.");
        return false;
    }
    // NaN compares false with <= 0, so the finite test is what rejects it.
    if (!std::isfinite (input.sampleRate) || input.sampleRate <= 0.0)
    {
        setError (errorText, "sampleRate must be a finite positive value.");
        return false;
    }
    if (!allFinite (input.leftResponseDb) || !allFinite (input.rightResponseDb))
    {
        setError (errorText, "leftResponseDb and rightResponseDb must contain only finite values.");
        return false;
    }
    return true;
}

void computeFirImpulseResponses (DesignWorkArea& work, FirPhaseMode phaseMode, const GridCurve& leftDb, const GridCurve& rightDb, double size, double sampleRate, double* leftResult, int& leftLength, double* rightResult, int& rightLength) noexcept
{
    const int n = (int) size;
    leftLength = rightLength = n;
    std::fill (leftResult, leftResult + n, 0.0);
    std::fill (rightResult, rightResult + n, 0.0);
    if (phaseMode == FirPhaseMode::linear)
    {
        const double* window = work.kaiserWindow (n);
        windowedLinearPhaseResponse (work, leftDb, n, sampleRate, window, leftResult);
        windowedLinearPhaseResponse (work, rightDb, n, sampleRate, window, rightResult);
    }
    else
    {
        const double* tailTaper = work.kaiserTailTaper (n);
        minimumPhaseResponse (work, leftDb, n, sampleRate, tailTaper, leftResult);
        minimumPhaseResponse (work, rightDb, n, sampleRate, tailTaper, rightResult);
    }

    // One gain for both ears preserves the level difference between them. realA is free as scratch
    // here because both responses already lie in the result buffers.
    const double gain = jointNormalisationGain (blockedEnergy (leftResult, n, work.realA.data()),
                                                blockedEnergy (rightResult, n, work.realA.data()));
    for (int i = 0; i < n; ++i)
    {
        leftResult[i] *= gain;
        rightResult[i] *= gain;
    }
}

bool buildFirImpulseResponses (const FirDesignInput& input, FirDesignOutput& output, juce::String* errorText, std::unique_ptr<DesignWorkArea>* reusableWork)
{
    if (errorText != nullptr)
        errorText->clear();
    // Cleared before the first check, so every false return leaves both vectors empty, even if
    // they held an earlier design.
    output.left.clear();
    output.right.clear();

    if (!validateFirDesignInput (input, errorText))
        return false;

    // Declared at function scope because work may refer to the area it owns, which has to live
    // until the design is done.
    std::unique_ptr<DesignWorkArea> ownWork;
    auto& work = designWorkAreaFor (input.firSize, reusableWork != nullptr ? *reusableWork : ownWork);
    std::vector<double> left ((size_t) input.firSize, 0.0);
    std::vector<double> right ((size_t) input.firSize, 0.0);
    int leftLength = 0;
    int rightLength = 0;
    computeFirImpulseResponses (work, input.minimumPhase != 0 ? FirPhaseMode::minimum : FirPhaseMode::linear, input.leftResponseDb, input.rightResponseDb, (double) input.firSize, input.sampleRate, left.data(), leftLength, right.data(), rightLength);

    const auto validLength = [] (int length)
    { return length >= 1 && length <= maxTransformLength; };
    // Tested before the resize, where a negative length would convert to a huge size_t.
    if (!validLength (leftLength) || !validLength (rightLength))
    {
        setError (errorText, "Generated PostDSPEQ IR size is invalid.");
        return false;
    }
    left.resize ((size_t) leftLength);
    right.resize ((size_t) rightLength);

    const auto finite = [] (const std::vector<double>& v)
    { return std::all_of (v.begin(), v.end(), [] (double s)
                          { return std::isfinite (s); }); };
    // A single NaN or infinity in either ear rejects the pair, so the caller never receives just
    // one ear.
    if (!finite (left) || !finite (right))
    {
        setError (errorText, "Generated PostDSPEQ IR contains non-finite values.");
        return false;
    }

    output.left = std::move (left);
    output.right = std::move (right);
    return true;
}
} // namespace posteq
