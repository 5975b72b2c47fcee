#include "ui/widgets/MiterStroke.h"

#include <cmath>

namespace
{
// Segments shorter than this (squared, in pixels) join the next one, as the framework's stroker
// joins them.
constexpr float miterShortestSegmentSquared = 0.0001f;
// A miter reaching further than three stroke widths past its corner is cut off flat.
constexpr float miterLongestExtensionInWidths = 3.0f;

bool miterSame (float a, float b) noexcept { return juce::approximatelyEqual (a, b); }

/** Where the lines through (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4) cross; whether the crossing
    lies on both segments, and otherwise how far (squared, negative when short of it) it lies past
    the first segment's end. */
struct MiterCrossing
{
    juce::Point<float> point;
    float beyondFirstEndSquared = 0.0f;
    bool onBoth = false;
};

MiterCrossing miterCrossing (float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) noexcept
{
    if (miterSame (x2, x3) && miterSame (y2, y3))
        return { { x2, y2 }, 0.0f, true };

    const auto dx1 = x2 - x1;
    const auto dy1 = y2 - y1;
    const auto dx2 = x4 - x3;
    const auto dy2 = y4 - y3;
    const auto divisor = dx1 * dy2 - dx2 * dy1;
    const auto signedBeyond = [] (bool short_, float distance)
    { return short_ ? -distance : distance; };

    if (miterSame (divisor, 0.0f))
    {
        // Parallel: a horizontal or vertical one meets the other's line at its own level.
        const auto firstEmpty = miterSame (dx1, 0.0f) && miterSame (dy1, 0.0f);
        const auto secondEmpty = miterSame (dx2, 0.0f) && miterSame (dy2, 0.0f);
        if (!(firstEmpty || secondEmpty))
        {
            if (miterSame (dy1, 0.0f) && !miterSame (dy2, 0.0f))
            {
                const auto along = (y1 - y3) / dy2;
                const auto x = x3 + along * dx2;
                const auto distance = juce::square (x - x2);
                return { { x, y1 }, signedBeyond ((x2 > x1) == (x < x2), distance), along >= 0 && along <= 1.0f };
            }
            if (miterSame (dy2, 0.0f) && !miterSame (dy1, 0.0f))
            {
                const auto along = (y3 - y1) / dy1;
                const auto x = x1 + along * dx1;
                const auto distance = juce::square ((along - 1.0f) * dx1);
                return { { x, y3 }, signedBeyond (along < 1.0f, distance), along >= 0 && along <= 1.0f };
            }
            if (miterSame (dx1, 0.0f) && !miterSame (dx2, 0.0f))
            {
                const auto along = (x1 - x3) / dx2;
                const auto y = y3 + along * dy2;
                const auto distance = juce::square (y - y2);
                return { { x1, y }, signedBeyond ((y2 > y1) == (y < y2), distance), along >= 0 && along <= 1.0f };
            }
            if (miterSame (dx2, 0.0f) && !miterSame (dx1, 0.0f))
            {
                const auto along = (x3 - x1) / dx1;
                const auto y = y1 + along * dy1;
                const auto distance = juce::square ((along - 1.0f) * dy1);
                return { { x3, y }, signedBeyond (along < 1.0f, distance), along >= 0 && along <= 1.0f };
            }
        }
        return { { 0.5f * (x2 + x3), 0.5f * (y2 + y3) }, 0.0f, false };
    }

    const auto along = ((y1 - y3) * dx2 - (x1 - x3) * dy2) / divisor;
    const juce::Point<float> point (x1 + along * dx1, y1 + along * dy1);
    if (along >= 0 && along <= 1.0f)
    {
        const auto along2 = ((y1 - y3) * dx1 - (x1 - x3) * dy1) / divisor;
        if (along2 >= 0 && along2 <= 1.0f)
            return { point, 0.0f, true };
    }
    const auto distance = juce::square (along - 1.0f) * (dx1 * dx1 + dy1 * dy1);
    return { point, signedBeyond (along < 1.0f, distance), false };
}

/** The corner from the side segment ending at (x2, y2) to the next one starting at (x3, y3): the
    point where the two meet, or a flat cut when they do not meet near enough. */
void miterJoint (juce::Path& outline, float longestSquared, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4)
{
    if ((miterSame (x3, x4) && miterSame (y3, y4)) || (miterSame (x1, x2) && miterSame (y1, y2)))
    {
        outline.lineTo (x2, y2);
        outline.lineTo (x3, y3);
        return;
    }

    const auto crossing = miterCrossing (x1, y1, x2, y2, x3, y3, x4, y4);
    if (crossing.onBoth || (0.0f < crossing.beyondFirstEndSquared && crossing.beyondFirstEndSquared < longestSquared))
    {
        outline.lineTo (crossing.point);
        return;
    }
    outline.lineTo (x2, y2);
    outline.lineTo (x3, y3);
}
} // namespace

void MiterStroke::build (const juce::Point<float>* points, int count, float thickness, juce::Path& outline)
{
    outline.clear();
    outline.setUsingNonZeroWinding (true);
    sections.clear();
    if (points == nullptr || count < 2 || thickness <= 0.0f)
        return;

    const auto longestSquared = juce::square (miterLongestExtensionInWidths) * thickness * thickness;
    const auto width = 0.5f * thickness;

    // The segments with their two sides; a segment too short to have a direction joins the next.
    Section s{};
    s.x1 = points[0].x;
    s.y1 = points[0].y;
    for (int k = 1; k < count; ++k)
    {
        s.x2 = points[k].x;
        s.y2 = points[k].y;
        auto dx = s.x2 - s.x1;
        auto dy = s.y2 - s.y1;
        const auto lengthSquared = dx * dx + dy * dy;
        if (lengthSquared <= miterShortestSegmentSquared && k + 1 < count)
            continue;

        const auto length = std::sqrt (lengthSquared);
        if (miterSame (length, 0.0f))
        {
            s.rx1 = s.rx2 = s.lx1 = s.lx2 = s.x1;
            s.ry1 = s.ry2 = s.ly1 = s.ly2 = s.y1;
        }
        else
        {
            const auto offset = width / length;
            dx *= offset;
            dy *= offset;
            s.rx2 = s.x1 - dy;
            s.ry2 = s.y1 + dx;
            s.lx1 = s.x1 + dy;
            s.ly1 = s.y1 - dx;
            s.lx2 = s.x2 + dy;
            s.ly2 = s.y2 - dx;
            s.rx1 = s.x2 - dy;
            s.ry1 = s.y2 + dx;
        }
        sections.push_back (s);
        s.x1 = s.x2;
        s.y1 = s.y2;
    }

    // Out along the left side, across the far end, back along the right side, across the start.
    const auto& first = sections.front();
    outline.startNewSubPath (first.rx2, first.ry2);
    outline.lineTo (first.lx1, first.ly1);
    auto last = first;
    for (size_t i = 1; i < sections.size(); ++i)
    {
        const auto& next = sections[i];
        miterJoint (outline, longestSquared, last.lx1, last.ly1, last.lx2, last.ly2, next.lx1, next.ly1, next.lx2, next.ly2);
        last = next;
    }
    outline.lineTo (last.lx2, last.ly2);
    outline.lineTo (last.rx1, last.ry1);
    for (auto i = sections.size() - 1; i-- > 0;)
    {
        const auto& next = sections[i];
        miterJoint (outline, longestSquared, last.rx1, last.ry1, last.rx2, last.ry2, next.rx1, next.ry1, next.rx2, next.ry2);
        last = next;
    }
    outline.lineTo (last.rx2, last.ry2);
    outline.closeSubPath();
}
