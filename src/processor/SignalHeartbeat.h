#pragma once

// Per-block signs of life kept in every block: a block counter and time stamp, the block's input
// and output peaks, runs of silent output, and the first block whose output fell silent while its
// input was not. Written on the audio thread; read field by field by the diagnostics panel.

#include <atomic>
#include <cstdint>

class SignalHeartbeat
{
public:
    /** An output peak below this counts as silence. */
    static constexpr float silenceLevel = 1.0e-4f;

    /** An input peak above this makes a silent output block a glitch worth capturing. */
    static constexpr float audibleInputLevel = 0.01f;

    std::atomic<std::uint64_t> blockCounter{ 0 };
    std::atomic<std::uint64_t> lastBlockTimeMs{ 0 };
    std::atomic<float> outputPeak{ 0.0f };
    std::atomic<float> inputPeak{ 0.0f };
    std::atomic<std::uint64_t> silentRun{ 0 };
    std::atomic<std::int64_t> silentTotal{ 0 };
    std::atomic<bool> stalled{ false }; // written only by the diagnostics panel
    std::atomic<bool> glitchCaptured{ false };
    std::atomic<float> glitchInputPeak{ 0.0f };
    std::atomic<float> glitchOutputPeak{ 0.0f };
    std::atomic<std::uint64_t> glitchBlockIndex{ 0 };

    /** Audio thread, end of every block. */
    void recordBlock (float blockOutputPeak, float blockInputPeak, std::uint64_t nowMs) noexcept;
};
