/*
 * Judges audio blocks in two separate passes. One turns the tick stored at the block's start into
 * milliseconds and a load percentage; the other scans the samples for a sudden fall to silence and
 * for clipping. Each pass ends by folding the three sticky flags into anyGlitch. Blocks must be
 * analysed in playing order, because the dropout test compares neighbours.
 */
#include "analysis/DropoutDetector.h"

#include <cmath>

void DropoutDetector::clearFlagsAndCounters() noexcept
{
    anyGlitch = false;
    dropoutFlag = false;
    clipFlag = false;
    overrunFlag = false;
    dropoutCount = 0;
    clipCount = 0;
    overrunCount = 0;
}

void DropoutDetector::reset() noexcept
{
    clearFlagsAndCounters();
    blockMs = 0.0;
    averageMs = 0.0;
    peakMs = 0.0;
    loadPercent = 0.0;
    blockStartTicks = 0;
    // Starting exactly at the floor keeps the first block from counting as a dropout, since
    // checkDropout needs a previous RMS strictly above it.
    previousRms = previousRmsFloor;
}

void DropoutDetector::setTickSource (TickSource source, juce::int64 perSecond) noexcept
{
    tickSource = source;
    ticksPerSecond = perSecond;
}

void DropoutDetector::updateAnyGlitch() noexcept
{
    anyGlitch.store (dropoutFlag.load() || clipFlag.load() || overrunFlag.load());
}

void DropoutDetector::endBlock (int numSamples, double sampleRate) noexcept
{
    const auto elapsed = ticks() - blockStartTicks.load (std::memory_order_relaxed);
    recordBlockTime ((double) elapsed * 1000.0 / (double) ticksPerSecond, numSamples, sampleRate);
}

void DropoutDetector::recordBlockTime (double t, int numSamples, double sampleRate) noexcept
{
    const auto relaxed = std::memory_order_relaxed;
    blockMs.store (t, relaxed);
    const auto s = smoothing.load (relaxed);
    averageMs.store ((1.0 - s) * averageMs.load (relaxed) + s * t, relaxed);
    if (t > peakMs.load (relaxed))
        peakMs.store (t, relaxed);

    const auto durationMs = (double) numSamples * 1000.0 / sampleRate;
    // 512 samples at 48000 Hz last 10.667 ms, so a block that took 10.5 ms has a load of 98.4 %
    // and is an overrun.
    const auto load = t / durationMs * 100.0;
    loadPercent.store (load, relaxed);
    // The boundary counts as an overrun even when the ms conversions round it a hair below.
    if (load >= overrunShare * 100.0 - boundaryTolerancePercent)
    {
        overrunFlag = true;
        ++overrunCount;
    }
    updateAnyGlitch();
}

void DropoutDetector::checkDropout (const juce::AudioBuffer<float>& buffer) noexcept
{
    double sum = 0.0;
    double count = 0.0;
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
    {
        const auto* x = buffer.getReadPointer (ch);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            sum += (double) x[i] * (double) x[i];
        count += buffer.getNumSamples();
    }
    // An empty block gives NaN, which passes neither comparison.
    const auto rms = std::sqrt (sum / count);
    // Only the step into silence counts: for RMS values 0.2, 0, 0 the second block is a dropout,
    // the third is not.
    if (previousRms.load() > previousRmsFloor && rms < dropoutRms)
    {
        dropoutFlag = true;
        ++dropoutCount;
    }
    // A NaN is stored too, so the block after an empty one cannot count as a dropout either.
    previousRms.store (rms);
}

void DropoutDetector::checkClipping (const juce::AudioBuffer<float>& buffer) noexcept
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
    {
        const auto* x = buffer.getReadPointer (ch);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            if (std::abs (x[i]) > clipLevel)
            {
                clipFlag = true;
                ++clipCount;
                // One clipped sample settles the block, so clipCount counts blocks, not samples.
                return;
            }
        }
    }
}

void DropoutDetector::analyseBlock (const juce::AudioBuffer<float>& buffer) noexcept
{
    checkDropout (buffer);
    checkClipping (buffer);
    updateAnyGlitch();
}
