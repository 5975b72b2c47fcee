// The mitered outline built for lines drawn many times a frame is the outline the framework's
// stroker builds for the same line, point for point, so what it fills is the same picture: on
// jagged spectrum-like lines, sharp zigzags whose miters are cut off, hairpins, straight runs,
// horizontal and vertical parallels, repeated and nearly repeated points, and the degenerate lines.

#include "ui/widgets/MiterStroke.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
// The reference the tests compare against. No points leave the path empty, and a single point
// gives a sub-path that starts but has no line, so the degenerate cases go through the framework's
// stroker too.
juce::Path miterFrameworkStroke (const std::vector<juce::Point<float>>& points, float thickness)
{
    juce::Path line;
    if (!points.empty())
    {
        line.startNewSubPath (points.front());
        for (size_t i = 1; i < points.size(); ++i)
            line.lineTo (points[i]);
    }
    juce::Path outline;
    juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (outline, line);
    return outline;
}

// The fixed seed makes a failing line come back on the next run. Points lie 0.93 px apart, so
// several hundred of them turn at almost every pixel column; spread sets how far each may jump up
// or down from the slow sine.
std::vector<juce::Point<float>> miterJaggedLine (unsigned seed, int points, float spread)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<float> jitter (-spread, spread);
    std::vector<juce::Point<float>> line;
    for (int i = 0; i < points; ++i)
        line.push_back ({ 40.0f + 0.93f * (float) i, 200.0f - 0.4f * (float) i + 25.0f * std::sin ((float) i * 0.03f) + jitter (random) });
    return line;
}
} // namespace

TEST (MiterStroke, BuildsTheFrameworksOutlinePointForPoint)
{
    struct Case
    {
        const char* name;
        std::vector<juce::Point<float>> points;
    };
    // In the zigzag each leg goes 1 across and 30 up or down, so the tips are under 4 degrees wide
    // and an uncut miter would reach about 30 times the line's thickness.
    const Case cases[] = {
        { "spectrum slice", miterJaggedLine (1, 500, 3.0f) },
        { "spiky spectrum slice", miterJaggedLine (2, 300, 40.0f) },
        { "zigzag, miters cut off", { { 0, 0 }, { 1, 30 }, { 2, 0 }, { 3, 30 }, { 4, 0 }, { 40, 1 } } },
        { "hairpin", { { 10, 10 }, { 60, 10 }, { 10, 10.5f }, { 60, 11 } } },
        { "straight run", { { 0, 0 }, { 10, 10 }, { 20, 20 }, { 30, 30 } } },
        { "horizontal and vertical turns", { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 20, 10 }, { 20, 0 }, { 10, 0 } } },
        { "repeated and nearly repeated points", { { 5, 5 }, { 5, 5 }, { 9, 7 }, { 9.001f, 7.001f }, { 9.002f, 7 }, { 14, 2 }, { 14, 2 } } },
        { "short last segment", { { 0, 0 }, { 10, 4 }, { 10.001f, 4.0f } } },
        { "two points", { { 3, 4 }, { 7, 1 } } },
        { "two equal points", { { 3, 4 }, { 3, 4 } } },
        { "one point", { { 3, 4 } } },
        { "none", {} },
    };
    for (const auto& c : cases)
        for (const auto thickness : { 0.45f, 1.0f, 6.0f })
        {
            SCOPED_TRACE (juce::String (c.name) + " at " + juce::String (thickness));
            // A new stroke for each thickness, so no case can lean on storage left by the one
            // before; reuse has its own test below.
            MiterStroke stroke;
            juce::Path outline;
            stroke.build (c.points.data(), (int) c.points.size(), thickness, outline);
            const auto expected = miterFrameworkStroke (c.points, thickness);
            // Path equality is exact, with no tolerance: the same elements and the same floats in
            // the same order. An outline that fills the same area but starts elsewhere or rounds
            // differently fails.
            EXPECT_TRUE (outline == expected) << outline.toString().substring (0, 400) << "\nexpected\n"
                                              << expected.toString().substring (0, 400);
            // Where a sharp turn makes the outline cross itself, non-zero winding keeps the
            // overlap filled, while even-odd filling could leave holes there.
            EXPECT_TRUE (outline.isUsingNonZeroWinding());
        }
}

TEST (MiterStroke, ReusesItsStorageAndDrawsNothingWithoutThickness)
{
    const auto long_ = miterJaggedLine (3, 400, 5.0f);
    const auto short_ = miterJaggedLine (4, 50, 5.0f);
    MiterStroke stroke;
    juce::Path outline;
    stroke.build (long_.data(), (int) long_.size(), 0.45f, outline);
    // The order matters: 400 points first, then 50, into the same stroke and the same path.
    // Leftover points from the longer line would show as extra elements at the end.
    stroke.build (short_.data(), (int) short_.size(), 0.45f, outline);
    EXPECT_TRUE (outline == miterFrameworkStroke (short_, 0.45f)) << "nothing of the longer line is left";

    // The path still holds the 50-point outline here, so an empty result shows that build clears
    // its target even when there is nothing to draw.
    stroke.build (short_.data(), (int) short_.size(), 0.0f, outline);
    EXPECT_TRUE (outline.isEmpty());
    // The count says 5 but there is no array, so the pointer has to be checked before a point is
    // read.
    stroke.build (nullptr, 5, 1.0f, outline);
    EXPECT_TRUE (outline.isEmpty());
}
