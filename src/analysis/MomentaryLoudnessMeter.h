#pragma once

// Light BS.1770 momentary loudness meter (400-ms window, 100-ms hops, both channels weighted 1.0)
// run on the audio thread when the full analysers are off. prepare, reset and release run while
// audio is stopped or on the audio thread; the loudness panel's reset button uses requestReset,
// which the audio thread carries out at the start of its next process call.

#include "analysis/KWeightingFilter.h"
#include "analysis/LoudnessWindow.h"

#include <array>
#include <atomic>

class MomentaryLoudnessMeter
{
public:
    static constexpr int chunkFrames = 512;
    static constexpr float noValue = -100.0f;
    static constexpr double fallbackSampleRate = 48000.0;

    MomentaryLoudnessMeter() noexcept;

    /** Rate used from the next prepare on; a non-finite or non-positive rate means 48000. */
    void setSampleRate (double fs) noexcept;
    double getSampleRate() const noexcept { return sampleRate; }

    /** Clears the measurement for the current rate and marks the meter prepared; level -100. */
    void prepare() noexcept;

    /** Same as prepare: the measurement restarts from nothing. */
    void reset() noexcept { prepare(); }

    /** Marks the meter unprepared; level -100. The next process prepares it again. */
    void release() noexcept;

    /** Any thread: asks the audio thread to reset at its next process call. */
    void requestReset() noexcept { resetRequested.store (true, std::memory_order_release); }

    /** Audio thread, once per block. right may be null (the left channel is measured twice).
        Returns the momentary loudness in LUFS, -100 until four hops have been measured. */
    float process (const float* left, const float* right, int numFrames) noexcept;

    float getLevel() const noexcept { return level.load (std::memory_order_relaxed); }
    bool isPrepared() const noexcept { return prepared; }

private:
    KWeightingFilter filter; // designed for the actual rate, whatever it is
    LoudnessWindow window{ LoudnessWindow::Kind::momentary };
    std::array<double, 2 * chunkFrames> scratch{};
    std::atomic<float> level{ noValue };
    double sampleRate = fallbackSampleRate;
    double measuredRate = -1.0;
    bool prepared = false;
    std::atomic<bool> resetRequested{ false };
};
