// The stroke outline drawn for live curves must cover exactly what a round-joined, round-capped
// stroke of the same line covers: every point closer to the line than half the width and none
// farther, on jagged spectrum-like lines, a hairpin, repeated points and the degenerate cases.

#include "ui/widgets/RoundJoinStroke.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
float distanceToPolyline (juce::Point<float> q, const std::vector<juce::Point<float>>& points)
{
    auto best = q.getDistanceFrom (points.front());
    for (size_t i = 0; i + 1 < points.size(); ++i)
    {
        juce::Point<float> nearest;
        best = std::min (best, juce::Line<float> (points[i], points[i + 1]).getDistanceFromPoint (q, nearest));
    }
    return best;
}

/** Points near the line that the outline wrongly leaves out (closer than half the width) or
    wrongly takes in (farther), with a margin for the arcs' chords. */
int misplacedSamples (const std::vector<juce::Point<float>>& points, float width)
{
    juce::Path outline;
    RoundJoinStroke::build (points.data(), (int) points.size(), width, outline);
    const auto radius = width * 0.5f;
    const auto margin = 0.02f + RoundJoinStroke::chordTolerance;
    auto area = juce::Rectangle<float>::findAreaContainingPoints (points.data(), (int) points.size()).expanded (radius + 1.0f);
    int wrong = 0;
    const auto step = juce::jmin (0.25f, radius * 0.5f);
    for (auto y = area.getY(); y <= area.getBottom(); y += step)
        for (auto x = area.getX(); x <= area.getRight(); x += step * 1.37f)
        {
            const auto d = distanceToPolyline ({ x, y }, points);
            if (d > radius + 1.0f)
                continue; // a stray piece of outline would also take in nearer points
            if (d < radius - margin && !outline.contains (x, y, 0.001f))
                ++wrong;
            else if (d > radius + margin && outline.contains (x, y, 0.001f))
                ++wrong;
        }
    return wrong;
}

std::vector<juce::Point<float>> jaggedLine (unsigned seed, float spread)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> jitter (-spread, spread);
    std::vector<juce::Point<float>> points;
    for (int x = 0; x <= 60; ++x)
        points.push_back ({ 10.0f + (float) x, juce::jlimit (5.0f, 115.0f, 60.0f + 30.0f * std::sin ((float) x * 0.05f) + jitter (random)) });
    return points;
}
} // namespace

TEST (RoundJoinStroke, CoversExactlyThePointsWithinHalfTheWidth)
{
    const std::vector<juce::Point<float>> hairpin { { 20, 60 }, { 200, 60 }, { 20, 61 } };
    const std::vector<juce::Point<float>> repeated { { 20, 20 }, { 20, 20 }, { 120, 90 }, { 120, 90 }, { 120, 90 }, { 220, 30 } };
    const std::vector<juce::Point<float>> zigzag { { 20, 100 }, { 30, 10 }, { 40, 100 }, { 50, 10 }, { 60, 100 }, { 70, 12 } };
    const std::vector<juce::Point<float>> two { { 15.5f, 30.25f }, { 230.0f, 95.0f } };

    struct Case
    {
        const char* name;
        std::vector<juce::Point<float>> points;
    };
    const Case cases[] = { { "jagged", jaggedLine (1, 12.0f) }, { "very jagged", jaggedLine (2, 45.0f) }, { "gentle", jaggedLine (3, 0.5f) },
                           { "hairpin", hairpin }, { "repeated points", repeated }, { "zigzag", zigzag }, { "two points", two } };
    for (const auto& c : cases)
        for (const auto width : { 0.72f, 2.4f, 6.0f })
        {
            SCOPED_TRACE (juce::String (c.name) + " at width " + juce::String (width));
            EXPECT_EQ (misplacedSamples (c.points, width), 0);
        }
}

TEST (RoundJoinStroke, DegenerateInputs)
{
    juce::Path outline;
    outline.startNewSubPath (0, 0);
    outline.lineTo (5, 5);

    RoundJoinStroke::build (nullptr, 0, 2.0f, outline);
    EXPECT_TRUE (outline.isEmpty()) << "no points, no outline, and the old one is gone";

    const juce::Point<float> dot[] = { { 50, 40 }, { 50, 40 } };
    RoundJoinStroke::build (dot, 2, 4.0f, outline);
    EXPECT_EQ (outline.getBounds(), juce::Rectangle<float> (48, 38, 4, 4)) << "one place: a round dot of the width";

    RoundJoinStroke::build (dot, 2, 0.0f, outline);
    EXPECT_TRUE (outline.isEmpty()) << "no width, nothing to draw";

    const juce::Point<float> line[] = { { 10, 10 }, { 30, 10 } };
    RoundJoinStroke::build (line, 2, 2.0f, outline);
    const auto bounds = outline.getBounds();
    EXPECT_NEAR (bounds.getX(), 9.0f, RoundJoinStroke::chordTolerance) << "round caps reach half the width past each end";
    EXPECT_NEAR (bounds.getRight(), 31.0f, RoundJoinStroke::chordTolerance);
    EXPECT_NEAR (bounds.getY(), 9.0f, 1.0e-4f);
    EXPECT_NEAR (bounds.getBottom(), 11.0f, 1.0e-4f);
}
