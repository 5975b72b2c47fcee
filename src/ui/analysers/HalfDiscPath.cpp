/*
 * Samples the arc at 48 equal angles falling from pi to 0, subtracting the sine because y grows
 * downwards.
 */
#include "HalfDiscPath.h"

namespace
{
constexpr int halfDiscSegments = 48;
}

juce::Path makeHalfDiscPath (float cx, float cy, float r)
{
    juce::Path path;
    path.preallocateSpace (3 * (halfDiscSegments + 3));
    path.startNewSubPath (cx - r, cy);
    for (int i = 1; i <= halfDiscSegments; ++i)
    {
        const auto a = juce::MathConstants<float>::pi - (float) i * juce::MathConstants<float>::pi / (float) halfDiscSegments;
        path.lineTo (cx + r * std::cos (a), cy - r * std::sin (a));
    }
    // Lands on the exact corner whatever rounding left in the last sine.
    path.lineTo (cx + r, cy);
    path.closeSubPath();
    return path;
}
