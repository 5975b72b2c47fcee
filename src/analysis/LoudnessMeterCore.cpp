/*
 * Runs stereo blocks through a weighting filter into two loudness windows; their results fill the
 * gating history and the short-term history from which the range is computed, while the true peak
 * is taken from the unweighted input. Control hangs on two members, state and setupDone: step
 * brings both into order before it measures, so a caller may step a new or released core directly.
 * A rate change keeps the histories, a reset clears them.
 */
#include "analysis/LoudnessMeterCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr double minusInfinity = -std::numeric_limits<double>::infinity();
}

LoudnessMeterCore::LoudnessMeterCore()
    : weightedLeft ((size_t) maxFramesPerStep)
    , weightedRight ((size_t) maxFramesPerStep)
{
    // state stays notReady and setupDone false here, so the first step still runs the whole setup.
    momentaryWindow.clear (sampleRate);
    shortTermWindow.clear (sampleRate);
    blockTruePeak = minusInfinity;
}

void LoudnessMeterCore::initialise() noexcept
{
    sampleRate = defaultSampleRate;
    state = State::ready;
    setupDone = false;
}

void LoudnessMeterCore::applyRate() noexcept
{
    // Before the setup only the stored rate changes; firstTimeSetup hands it to the windows and
    // the filter later.
    if (state != State::ready || !setupDone)
        return;

    momentaryWindow.clear (sampleRate);
    shortTermWindow.clear (sampleRate);
    filter.setSampleRate (sampleRate);
    if (filter.isDesigned())
    {
        filter.reset();
        // The refit is only requested here; the next step applies it before it filters any sample.
        filter.requestRefit();
    }
}

void LoudnessMeterCore::setSampleRate (double fs) noexcept
{
    sampleRate = fs;
    applyRate();
}

void LoudnessMeterCore::firstTimeSetup() noexcept
{
    setupDone = true;
    truePeak.clear();
    momentaryWindow.clear (sampleRate);
    shortTermWindow.clear (sampleRate);
    filter.setSampleRate (sampleRate);
    gating.clear();
    shortTermHistory.clear();
    loudnessRange = 0.0;
    blockTruePeak = minusInfinity;
    filter.design();
}

void LoudnessMeterCore::reset() noexcept
{
    firstTimeSetup();
}

void LoudnessMeterCore::release() noexcept
{
    state = State::released;
    // The histories keep their old results until the next step, which clears them because
    // setupDone is false. The sample rate is kept.
    setupDone = false;
    filter.release();
}

void LoudnessMeterCore::step (const double* left, const double* right, int numFrames)
{
    if (state != State::ready)
    {
        state = State::ready;
        // Does nothing while the setup is pending; it matters when reset ran on a released core,
        // which leaves setupDone true.
        applyRate();
    }
    if (!setupDone)
        firstTimeSetup();

    filter.applyPendingRefit();

    // The true peak covers the whole block, so pieces of an oversized block are combined.
    auto peak = std::numeric_limits<double>::quiet_NaN();
    for (int start = 0; start < numFrames; start += maxFramesPerStep)
    {
        const auto n = std::min (maxFramesPerStep, numFrames - start);
        measurePiece (left + start, right + start, n);
        // NaN marks "no peak yet" and loses every comparison, so the first real peak needs the
        // second test. Pieces giving NaN, -3 and -5 combine to -3.
        if (blockTruePeak > peak || (std::isnan (peak) && !std::isnan (blockTruePeak)))
            peak = blockTruePeak;
    }
    if (numFrames > maxFramesPerStep)
        blockTruePeak = peak;
}

void LoudnessMeterCore::measurePiece (const double* left, const double* right, int n)
{
    // The weighted buffers hold maxFramesPerStep samples, so n must not exceed that; step cuts
    // 10000 frames into 4096, 4096 and 1808.
    filter.processSamples (left, right, weightedLeft.data(), weightedRight.data(), n);

    momentaryWindow.feed (weightedLeft.data(), weightedRight.data(), n, [this] (bool computed, double z, double value)
                          {
                              if (computed)
                                  gating.addBlock (z, value); });

    shortTermWindow.feed (weightedLeft.data(), weightedRight.data(), n, [this] (bool computed, double, double value)
                          {
                              if (computed)
                                  shortTermHistory.append (value);
                              // Runs on every callback, computed or not, and passes the last range
                              // in.
                              loudnessRange = computeLoudnessRange (shortTermHistory, loudnessRange); });

    truePeak.measureBlock (left, right, n, sampleRate, blockTruePeak);
}
