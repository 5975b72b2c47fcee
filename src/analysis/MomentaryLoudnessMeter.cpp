/*
 * Turns blocks of samples into a loudness value: process widens them to double, filters them in
 * place, feeds them to the window and publishes the window's value through the atomic level.
 * setSampleRate only stores the rate; process compares it with measuredRate and rebuilds the
 * filter and window when they differ. A meter that was never prepared, or was released, is
 * prepared by the next process.
 */
#include "analysis/MomentaryLoudnessMeter.h"

#include <juce_core/juce_core.h>

#include <cmath>

MomentaryLoudnessMeter::MomentaryLoudnessMeter() noexcept = default;

void MomentaryLoudnessMeter::setSampleRate (double fs) noexcept
{
    sampleRate = std::isfinite (fs) && fs > 0.0 ? fs : fallbackSampleRate;
}

void MomentaryLoudnessMeter::prepare() noexcept
{
    filter.release();
    // No accepted rate is negative, so the next process with samples redesigns the filter that was
    // just released.
    measuredRate = -1.0;
    window.clear (sampleRate);
    prepared = true;
    level.store (noValue, std::memory_order_relaxed);
}

void MomentaryLoudnessMeter::release() noexcept
{
    filter.release();
    prepared = false;
    level.store (noValue, std::memory_order_relaxed);
}

float MomentaryLoudnessMeter::process (const float* left, const float* right, int numFrames) noexcept
{
    // The exchange comes first so that a pending request is consumed even when the meter is
    // unprepared; otherwise the next block would reset it again.
    if (resetRequested.exchange (false, std::memory_order_acq_rel) || !prepared)
        prepare();

    if (left == nullptr || numFrames <= 0)
        return level.load (std::memory_order_relaxed);

    if (!juce::exactlyEqual (sampleRate, measuredRate))
    {
        // The weighting is refitted to the rate actually measured, so rates outside the usual
        // list get their own curve rather than that of some other rate.
        filter.setSampleRate (sampleRate);
        filter.design();
        window.clear (sampleRate);
        measuredRate = sampleRate;
    }

    if (right == nullptr)
        right = left;

    auto* l = scratch.data();
    auto* r = scratch.data() + chunkFrames;
    for (int start = 0; start < numFrames; start += chunkFrames)
    {
        // 1200 frames run as 512, 512 and 176.
        const auto m = std::min (chunkFrames, numFrames - start);
        for (int i = 0; i < m; ++i)
        {
            l[i] = (double) left[start + i];
            r[i] = (double) right[start + i];
        }
        filter.processSamples (l, r, l, r, m);
        window.feed (l, r, m, [] (bool, double, double) {});
    }

    const auto value = (float) window.getValue();
    const auto result = std::isfinite (value) ? value : noValue;
    level.store (result, std::memory_order_relaxed);
    return result;
}
