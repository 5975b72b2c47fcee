#pragma once

// Finished display values that the visualisation hub's threads publish for the meters and the
// audio-reactive backgrounds. Each value is an atomic float (relaxed); a block's ready flag is
// stored after its values (release) and tested before them (acquire).

#include <array>
#include <atomic>

struct PolarDisplayBlock
{
    std::atomic<float> peakLeft{ 0.0f }, peakRight{ 0.0f };
    std::atomic<float> rmsLeft{ 0.0f }, rmsRight{ 0.0f };
    std::atomic<float> mid{ 0.0f }, meanRms{ 0.0f };
    std::atomic<float> lastLeft{ 0.0f }, lastRight{ 0.0f };
    std::atomic<bool> ready{ false };
};

struct MeteringDisplayBlock
{
    enum Value
    {
        peakInputLeft = 0,
        peakInputRight,
        rmsInputLeft,
        rmsInputRight,
        peakOutputLeft,
        peakOutputRight,
        rmsOutputLeft,
        rmsOutputRight,
        reductionPeakLeft,
        reductionPeakRight,
        reductionAverageLeft,
        reductionAverageRight,
        numValues
    };

    static constexpr float levelFloor = -100.0f;

    /** Start value of a display value: -100 dBFS for levels, 0 dB for gain reductions. */
    static constexpr float initialValue (int v) noexcept { return v < reductionPeakLeft ? levelFloor : 0.0f; }

    MeteringDisplayBlock() noexcept
    {
        for (int v = 0; v < numValues; ++v)
            values[(size_t) v].store (initialValue (v), std::memory_order_relaxed);
    }

    float get (int v) const noexcept { return values[(size_t) v].load (std::memory_order_relaxed); }
    bool isReady() const noexcept { return ready.load (std::memory_order_acquire); }

    std::array<std::atomic<float>, numValues> values;
    std::atomic<bool> ready{ false };
};

struct WaveformDisplayBlock
{
    static constexpr int length = 8192;

    std::array<std::atomic<float>, length> inputLevel{}, outputLevel{}, gain{};
    std::atomic<int> writePosition{ 0 };
    std::atomic<int> count{ 0 };
    std::atomic<bool> ready{ false };
};

struct VisualizationDisplayRecord
{
    PolarDisplayBlock polar;
    MeteringDisplayBlock meteringA;               // no writer
    MeteringDisplayBlock meteringB;               // metering thread of reader kind 6
    MeteringDisplayBlock meteringC;               // metering thread of reader kind 7
    std::array<WaveformDisplayBlock, 2> waveform; // reader kinds 3 and 4

    void clearReadyFlags() noexcept
    {
        polar.ready.store (false, std::memory_order_release);
        for (auto* b : { &meteringA, &meteringB, &meteringC })
            b->ready.store (false, std::memory_order_release);
        for (auto& w : waveform)
            w.ready.store (false, std::memory_order_release);
    }
};
