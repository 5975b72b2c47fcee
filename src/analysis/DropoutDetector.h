#pragma once

// Processing health monitor: watches each processed block for dropouts and clipping and each
// block's processing time for overruns, with sticky flags, counters and timing statistics.
// Written on the audio thread only; every field is an atomic the diagnostics panel reads.

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <cstdint>

class DropoutDetector
{
public:
    /** A block whose RMS falls below dropoutRms right after one above previousRmsFloor is a dropout. */
    static constexpr double previousRmsFloor = 0.001;
    static constexpr double dropoutRms = 1e-4;
    /** Any sample magnitude above full scale clips; exactly 1.0 does not. */
    static constexpr float clipLevel = 1.0f;
    /** A block that takes this share of its own duration or more is an overrun. */
    static constexpr double overrunShare = 0.98;
    static constexpr double boundaryTolerancePercent = 1e-9;
    static constexpr double defaultSmoothing = 0.1;

    /** High-resolution tick source; replaceable so tests can drive time. */
    using TickSource = juce::int64 (*)() noexcept;

    DropoutDetector() noexcept = default;

    // Sticky flags: once set they stay set until reset or clearFlagsAndCounters.
    std::atomic<bool> anyGlitch{ false };
    std::atomic<bool> dropoutFlag{ false };
    std::atomic<bool> clipFlag{ false };
    std::atomic<bool> overrunFlag{ false };

    std::atomic<double> blockMs{ 0.0 };   // duration of the last measured block
    std::atomic<double> averageMs{ 0.0 }; // exponential average of blockMs
    std::atomic<double> peakMs{ 0.0 };
    std::atomic<double> loadPercent{ 0.0 }; // blockMs as a share of the block's own duration

    std::atomic<juce::int64> blockStartTicks{ 0 };

    std::atomic<int> dropoutCount{ 0 };
    std::atomic<int> clipCount{ 0 };
    std::atomic<int> overrunCount{ 0 };

    std::atomic<double> smoothing{ defaultSmoothing };
    std::atomic<double> previousRms{ previousRmsFloor };

    /** Clears flags, counters, times and start; keeps the smoothing. */
    void reset() noexcept;

    /** The diagnostics panel's reset: flags and counters only, the timing values stay. */
    void clearFlagsAndCounters() noexcept;

    /** Audio thread, start of the block. */
    void beginBlock() noexcept { blockStartTicks.store (ticks(), std::memory_order_relaxed); }

    /** Audio thread, end of the block: times it against its own duration. */
    void endBlock (int numSamples, double sampleRate) noexcept;
    void endBlock (const juce::AudioBuffer<float>& buffer, double sampleRate) noexcept { endBlock (buffer.getNumSamples(), sampleRate); }

    /** Records one block that took elapsedMs for numSamples at sampleRate. */
    void recordBlockTime (double elapsedMs, int numSamples, double sampleRate) noexcept;

    /** Audio thread: dropout and clip checks of the processed block, then anyGlitch. */
    void analyseBlock (const juce::AudioBuffer<float>& buffer) noexcept;
    void checkDropout (const juce::AudioBuffer<float>& buffer) noexcept;
    void checkClipping (const juce::AudioBuffer<float>& buffer) noexcept;

    void setTickSource (TickSource source, juce::int64 ticksPerSecond) noexcept;

private:
    juce::int64 ticks() const noexcept { return tickSource(); }
    void updateAnyGlitch() noexcept;

    TickSource tickSource = &juce::Time::getHighResolutionTicks;
    juce::int64 ticksPerSecond = juce::Time::getHighResolutionTicksPerSecond();
};
