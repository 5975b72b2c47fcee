#pragma once

// A plausible pair of correction curves on the EQ engine's response grid (8193 points from 0 Hz in
// steps of 2.44140625 Hz): a bass shelf, a presence dip and a treble lift, the right channel a few
// dB apart from the left. For the gallery page and the frame-cost benchmark.

#include <cmath>
#include <vector>

namespace FilterGraphSamples
{
struct Curves
{
    std::vector<float> frequencies, left, right;
};

inline float bell (float f, float centre, float octaves, float gainDb)
{
    const auto distance = std::log2 (std::fmax (f, 1.0f) / centre) / octaves;
    return gainDb * std::exp (-distance * distance);
}

/** The curves; smoothing > 0 softens them a little, as a designed filter's response would. */
inline Curves correctionCurves (float smoothing = 0.0f)
{
    Curves c;
    constexpr int points = 8193;
    constexpr float binWidth = 2.44140625f;
    const auto soften = 1.0f - 0.25f * smoothing;
    for (int k = 0; k < points; ++k)
    {
        const auto f = (float) k * binWidth;
        const auto shape = bell (f, 60.0f, 1.5f, 4.5f) + bell (f, 3000.0f, 1.0f, -3.0f) + bell (f, 11000.0f, 1.2f, 5.0f);
        c.frequencies.push_back (f);
        c.left.push_back (soften * shape);
        c.right.push_back (soften * (shape + bell (f, 250.0f, 1.0f, 2.5f) - bell (f, 6000.0f, 0.8f, 2.0f)));
    }
    return c;
}
} // namespace FilterGraphSamples
