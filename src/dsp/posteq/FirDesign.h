#pragma once

// Turns the two ears' correction curves (dB on the design grid) into a pair of linear- or
// minimum-phase FIR impulse responses of firSize taps (the linear-phase one under a Kaiser window, the
// minimum-phase one with the tail of its first cepstral pass tapered), jointly normalised.
// Design worker thread only; each call owns its scratch and keeps nothing.

#include "dsp/posteq/LevelNormalisation.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace posteq
{
struct FirDesignInput
{
    GridCurve leftResponseDb{};
    GridCurve rightResponseDb{};
    int firSize = 0;
    double sampleRate = 0.0;
    /** Non-zero selects minimum phase, 0 linear phase. */
    int minimumPhase = 0;
};

struct FirDesignOutput
{
    std::vector<double> left, right;
};

/** Phase selector of the numeric core. */
enum class FirPhaseMode
{
    linear = 1,
    minimum = 2
};

/** Checks the input (size, rate, finite curves, in that order); the first failure writes its
    message when errorText is given. */
bool validateFirDesignInput (const FirDesignInput& input, juce::String* errorText);

/** The numeric core: both ears for the selected phase, jointly normalised. Each result buffer must
    hold at least n samples; its length is set to n. */
void computeFirImpulseResponses (DesignWorkArea& work, FirPhaseMode phaseMode, const GridCurve& leftDb, const GridCurve& rightDb, double n, double sampleRate, double* leftResult, int& leftLength, double* rightResult, int& rightLength) noexcept;

/** Validating entry: true with both vectors holding firSize samples, or false with both empty and
    the reason in errorText (when given). A caller that designs repeatedly (the design worker) may
    pass a work area to keep between calls; otherwise the call allocates and frees its own. */
bool buildFirImpulseResponses (const FirDesignInput& input, FirDesignOutput& output, juce::String* errorText, std::unique_ptr<DesignWorkArea>* reusableWork = nullptr);
} // namespace posteq
