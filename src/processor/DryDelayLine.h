#pragma once

// The dry path: a copy of the input delayed by exactly the latency reported to the host, so that
// bypass and the return from bypass stay time-aligned with the processed signal. Prepared on the
// preparing thread; process and the copies run on the audio thread without allocating (unless a
// host sends a block longer than the one it announced). Long silence only moves the position:
// the memory and the delayed block are zeros already.

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>

class DryDelayLine
{
public:
    /** Room for the longest latency the correction EQ can report, on top of one block. */
    static constexpr int designLatencyHeadroom = 65573;

    /** Further room of 15 ms at the current rate. */
    static constexpr double rateHeadroomMs = 15.0;

    /** Sizes the memory: numChannels (at least 1) channels, a circular length of
        blockSize + designLatencyHeadroom + ceil (rate x 15 ms). A prepare again at the same rate
        and channel count (a host that deactivates and activates) keeps the audio the memory
        holds, newest last, so the delayed signal goes on where it was; otherwise it is cleared. */
    void prepare (int numChannels, int blockSize, double sampleRate);

    /** Writes the block into the delay memory and reads the block delayed by tapSamples (clamped
        to 0 .. length - 1) into the delayed-dry buffer. Does nothing until prepared. */
    void process (const juce::AudioBuffer<float>& input, int tapSamples) noexcept;

    /** Whether the delayed-dry buffer holds a delayed block of at least numSamples. */
    bool holdsBlock (int numSamples) const noexcept;

    /** Copies the delayed block into the first min (delayed channels, destination channels,
        maxChannels) channels of the destination. */
    void copyDelayedTo (juce::AudioBuffer<float>& destination, int maxChannels) const noexcept;

    const juce::AudioBuffer<float>& getDelayedDry() const noexcept { return delayedDry; }
    /** The delay of the last block read, in samples (the tap after clamping). */
    int getTap() const noexcept { return lastTap; }
    int getDelayLength() const noexcept { return delayLength; }
    int getWritePosition() const noexcept { return delayWritePosition; }
    /** Blocks of silence that only moved the position, since the start (for tests; any thread). */
    long long getSilentBlockCount() const noexcept { return silentBlocks.load (std::memory_order_relaxed); }

private:
    bool isPrepared() const noexcept { return delayLength >= 1 && delayLength <= delayBuffer.getNumSamples(); }

    juce::AudioBuffer<float> delayBuffer;
    int delayLength = 0;
    int delayWritePosition = 0;
    double preparedRate = 0.0;
    int lastTap = 0;
    juce::AudioBuffer<float> delayedDry;
    // Exact zeros written in a row, and the channels last written.
    long long zerosWritten = 0;
    int lastChannels = 0;
    std::atomic<long long> silentBlocks{ 0 };
};
