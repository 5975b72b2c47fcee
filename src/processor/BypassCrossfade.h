#pragma once

// The return from bypass (the product's or the host's): when bypass is switched off, the
// time-aligned dry signal is held for 20 ms, or for the EQ design's latency when that is longer, so
// that the EQ's filters, cleared on the way back, give only live audio by the time they are heard;
// then a 50 ms linear ramp leads to the processed signal. The hold counts from the block in which
// the processed path is live again. Switching bypass on is immediate.
// Audio thread only (reset also from the preparing and resetting paths); never allocates once
// prepared, unless a host sends a block longer than the one it announced.

#include "processor/DryDelayLine.h"

class BypassCrossfade
{
public:
    static constexpr double holdSeconds = 0.02;
    static constexpr double fadeSeconds = 0.05;

    /** Rate the lengths are worked out for when the processor has none yet. */
    static constexpr double fallbackSampleRate = 48000.0;

    /** Sizes the dry scratch memory for blocks of up to blockSize samples, and clears it. */
    void prepare (int numChannels, int blockSize);

    /** Cancels any crossfade and takes previousBypass as the state of the last block. */
    void resetCrossfade (bool previousBypass) noexcept;

    /** Before the core: starts a crossfade when bypass has just been switched off (holding for
        the longer of 20 ms and resumeLatency samples) and, while one runs, keeps this block's dry
        signal (the delayed dry when the dry path holds the block, else the undelayed working
        buffer). Returns whether a crossfade runs in this block. */
    bool setUpCrossfade (bool bypass, const juce::AudioBuffer<float>& working, const DryDelayLine& dryPath, double sampleRate, int resumeLatency = 0) noexcept;

    /** After the core: out = dry + g (out - dry) over the hold and the ramp. A block whose
        processed path is not live yet (its filters still hold audio from before the bypass) is
        all dry and does not count. */
    void applyCrossfade (juce::AudioBuffer<float>& working, bool processedPathLive = true) noexcept;

    /** A block the host bypassed: as a bypassed block, for the return that follows. */
    void bypassedBlock() noexcept;

    /** After the block: the bypass state the next block compares with. */
    void rememberBypass (bool bypass) noexcept { previousBypass = bypass; }

    bool isRunning() const noexcept { return crossfadePosition < crossfadeHoldSamples + crossfadeFadeSamples; }
    int getHoldSamples() const noexcept { return crossfadeHoldSamples; }
    int getFadeSamples() const noexcept { return crossfadeFadeSamples; }
    int getPosition() const noexcept { return crossfadePosition; }

    /** Samples of a hold or ramp lasting seconds at the rate (at least 1). */
    static int lengthInSamples (double seconds, double sampleRate) noexcept;

private:
    juce::AudioBuffer<float> scratchBuffer;
    bool previousBypass = false;
    int crossfadePosition = 0;
    int crossfadeHoldSamples = 0;
    int crossfadeFadeSamples = 0;
};
