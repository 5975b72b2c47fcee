#pragma once

// The six numbers one side (input or output) of the loudness panel shows, in dB: loudness in
// LUFS, the range in LU, the true peaks in dBTP. A new or reset display shows no signal.

#include <array>

struct LoudnessDisplayValues
{
    static constexpr int numFields = 6;

    /** momentary, shortTerm, integrated, range, truePeakLeft, truePeakRight */
    static constexpr std::array<float, numFields> startValues{ -60.0f, -60.0f, -60.0f, 0.0f, -100.0f, -100.0f };

    float momentary = startValues[0];
    float shortTerm = startValues[1];
    float integrated = startValues[2];
    float range = startValues[3];
    float truePeakLeft = startValues[4];
    float truePeakRight = startValues[5];

    /** The fields in the order above. */
    std::array<float*, numFields> fields() noexcept { return { &momentary, &shortTerm, &integrated, &range, &truePeakLeft, &truePeakRight }; }
};
