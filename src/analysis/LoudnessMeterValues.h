#pragma once

// The twelve loudness floats the processor publishes once per block (input group, then output
// group). Written on the audio thread, read by the loudness panel; each entry is its own atomic,
// so a reader may see entries of two blocks side by side.

#include <array>
#include <atomic>

class LoudnessAnalyzer;

class LoudnessMeterValues
{
public:
    /** Position of a value inside a group of six. */
    enum Field
    {
        momentary = 0,
        shortTerm,
        integrated,
        loudnessRange,
        truePeakLeft,
        truePeakRight,
        fieldsPerGroup
    };

    static constexpr int inputGroup = 0;
    static constexpr int outputGroup = fieldsPerGroup;
    static constexpr int numValues = 2 * fieldsPerGroup;

    /** Stands for a missing value. */
    static constexpr float noValue = -100.0f;

    LoudnessMeterValues() noexcept { reset(); }

    float get (int index) const noexcept { return values[(size_t) index].load (std::memory_order_relaxed); }
    void set (int index, float value) noexcept { values[(size_t) index].store (value, std::memory_order_relaxed); }

    float input (Field f) const noexcept { return get (inputGroup + f); }
    float output (Field f) const noexcept { return get (outputGroup + f); }

    /** Initial content: every entry missing except the two loudness ranges, which read 0. */
    void reset() noexcept;

    /** Full analysers running: copies the six published results of each analyser. */
    void publishAnalysers (const LoudnessAnalyzer& input, const LoudnessAnalyzer& output) noexcept;

    /** Only the light momentary meters running: the two momentary levels, ranges 0, the rest missing. */
    void publishMomentary (float inputMomentary, float outputMomentary) noexcept;

private:
    std::array<std::atomic<float>, (size_t) numValues> values;
};
