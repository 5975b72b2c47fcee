#pragma once

// Runs the two 31-section cascades (one per ear) on the audio thread, at 4x the host rate at 44.1
// and 48 kHz and 2x at 88.2 and 96 kHz when oversampling is chosen, through polyphase FIR
// interpolators and decimators. Audio thread only; allocates nothing, takes no lock.
//
// Silence can be cheap: a call that took in exact zeros, gave out exact zeros and left the
// cascades' histories exactly as it found them, with nothing but zeros in the oversampling
// filters, shows that the runtime rests; while it rests, a call of as many frames of exact zeros
// would do the same again, so it only gives the zeros. The first sample of sound, other
// coefficients or any reset end the rest. It rests in silence since a reset (a prepare, a new
// design, audio that never had sound); after sound, a designed cascade under flushed denormals
// keeps circling just above the smallest doubles and never shows a rest, so it keeps running.

#include "dsp/posteq/SosDesign.h"

#include <array>

namespace posteq
{
/** Frames one call may process: the work buffers hold 512 frames at 4x. */
static constexpr int sosMaxFramesPerCall = 512;
static constexpr int sosMaxOversampling = 4;

/** Oversampling factor the runtime uses: 4 at exactly 44100 or 48000 Hz, 2 at exactly 88200 or
    96000 Hz, 1 at any other rate or when the choice (rounded) is below 1. */
int sosOversamplingFactor (double hostSampleRate, double choice) noexcept;

/** Group delay in host samples that the oversampling filters add (35 at 4x, 13 at 2x, else 0). */
int sosOversamplingLatency (double hostSampleRate, double choice) noexcept;

/** A linear-phase polyphase interpolator: zero insertion, then filtering by factor x prototype. */
struct SosInterpolator
{
    static constexpr int maxTapsPerPhase = 36;
    std::array<double, sosMaxOversampling * maxTapsPerPhase> polyphase{}; // [phase * taps + j]
    // Per channel, the last inputs twice over (newest first from readIndex), so a window never wraps.
    std::array<std::array<double, 2 * maxTapsPerPhase>, 2> history{};
    std::array<int, 2> readIndex{};
    int factor = 1;
    int tapsPerPhase = 0;
    bool setUp = false;
};

/** A linear-phase decimator: output m = sum h[i] x[mL - i] over the whole prototype. */
struct SosDecimator
{
    static constexpr int maxTaps = 141;
    std::array<double, maxTaps> taps{};
    std::array<std::array<double, 2 * maxTaps>, 2> history{};
    std::array<int, 2> readIndex{};
    /** Inputs until the next output, per channel; 0 means the next input completes one. */
    std::array<int, 2> phase{};
    int factor = 1;
    int tapCount = 0;
    bool setUp = false;
};

struct SosCascadeState
{
    std::array<double, sosSectionCount> z1{}, z2{};
};

/** Filter histories of one EQ stage, owned by value; work buffers included. */
struct SosRuntimeState
{
    double storedSampleRate = -1.0;
    double storedChoice = -1.0;
    bool created = false;

    SosInterpolator up44k, up48k, up88k, up96k;
    SosDecimator down44k, down48k, down88k, down96k;
    std::array<SosCascadeState, 2> cascades{};

    std::array<std::array<double, sosMaxFramesPerCall * sosMaxOversampling>, 2> work{};

    // Silence: the frame count of the call that showed the rest (0 while not resting), and the
    // histories before a call of zeros, to compare with after it.
    int restingFrames = 0;
    std::array<SosCascadeState, 2> cascadesBefore{};
    long long restingCalls = 0; // calls answered from the rest, since the start (for tests)
};

void initSosRuntime (SosRuntimeState& state) noexcept;
void releaseSosRuntime (SosRuntimeState& state) noexcept;
/** Ends a rest in silence: for new coefficients, under which the histories may move again. */
void wakeSosRuntime (SosRuntimeState& state) noexcept;

/** Filters frames (1 .. 512) of a block laid out left channel then right channel (2 * frames
    doubles) into output (same layout). Returns the number of frames written. */
int runSosFilterBank (SosRuntimeState& state, const double* input, int frames, double hostSampleRate, const SosCoefficients& leftNumerator, const SosCoefficients& leftDenominator, const SosCoefficients& rightNumerator, const SosCoefficients& rightDenominator, double choice, double* output) noexcept;

/** The prototype low-pass of an oversampling factor at a host rate (taps, count); empty for 1x. */
const double* sosOversamplingPrototype (double hostSampleRate, int factor, int& tapCount) noexcept;
} // namespace posteq
