#include "ui/widgets/RoundJoinStroke.h"

#include <cmath>

namespace
{
using StrokePoint = juce::Point<float>;

float roundJoinCross (StrokePoint a, StrokePoint b) noexcept { return a.x * b.y - a.y * b.x; }
float roundJoinDot (StrokePoint a, StrokePoint b) noexcept { return a.x * b.x + a.y * b.y; }

/** The largest angle one chord may span on a circle of this radius. */
float roundJoinStep (float radius) noexcept
{
    if (radius <= RoundJoinStroke::chordTolerance)
        return juce::MathConstants<float>::pi;
    return 2.0f * std::acos (1.0f - RoundJoinStroke::chordTolerance / radius);
}

/** Adds the arc around centre from offset `from` to offset `to` (both of length radius), turning
    by `angle` (signed), without its first point and with its last. */
void roundJoinArc (juce::Path& path, StrokePoint centre, StrokePoint from, float angle, float step, StrokePoint to)
{
    const auto steps = (int) std::ceil (std::abs (angle) / step);
    if (steps > 1)
    {
        const auto delta = angle / (float) steps;
        const auto c = std::cos (delta), s = std::sin (delta);
        auto v = from;
        for (int i = 1; i < steps; ++i)
        {
            v = { v.x * c - v.y * s, v.x * s + v.y * c };
            path.lineTo (centre + v);
        }
    }
    path.lineTo (centre + to);
}
} // namespace

void RoundJoinStroke::build (const StrokePoint* points, int count, float width, juce::Path& outline)
{
    outline.clear();
    const auto radius = width * 0.5f;
    if (points == nullptr || count <= 0 || !(radius > 0.0f))
        return;

    // Each step of the walk needs only the next point that is not on top of the current one.
    const auto next = [&] (int from)
    {
        for (int i = from + 1; i < count; ++i)
            if (points[i].getDistanceSquaredFrom (points[from]) > 1.0e-12f)
                return i;
        return count;
    };

    const auto step = roundJoinStep (radius);
    const auto pi = juce::MathConstants<float>::pi;

    const auto first = 0;
    const auto second = next (first);
    if (second >= count)
    {
        outline.addEllipse (points[first].x - radius, points[first].y - radius, width, width);
        return;
    }

    const auto unitNormal = [] (StrokePoint a, StrokePoint b)
    {
        const auto d = b - a;
        const auto length = std::sqrt (roundJoinDot (d, d));
        return StrokePoint (-d.y / length, d.x / length);
    };

    // One side forward, then the other side back; each side turns round the outside of a joint
    // and crosses straight over on its inside: the small loop that makes lies inside the line's
    // band, and non-zero winding fills it.
    const auto walkSide = [&] (int begin, int second_, float sign, auto&& nextIndex)
    {
        auto b = second_;
        auto normal = unitNormal (points[begin], points[b]) * sign;
        for (;;)
        {
            const auto c = nextIndex (b);
            outline.lineTo (points[b] + normal * radius);
            if (c < 0 || c >= count)
                return std::make_pair (b, normal);
            const auto nextNormal = unitNormal (points[b], points[c]) * sign;
            const auto direction = points[c] - points[b];
            if (roundJoinDot (direction, normal) < 0.0f)
            {
                const auto angle = std::atan2 (roundJoinCross (normal, nextNormal), roundJoinDot (normal, nextNormal));
                roundJoinArc (outline, points[b], normal * radius, angle, step, nextNormal * radius);
            }
            else
            {
                outline.lineTo (points[b] + nextNormal * radius);
            }
            b = c;
            normal = nextNormal;
        }
    };

    // Start cap: from the right side round the back of the first point to the left side.
    const auto startNormal = unitNormal (points[first], points[second]);
    outline.startNewSubPath (points[first] - startNormal * radius);
    roundJoinArc (outline, points[first], -startNormal * radius, -pi, step, startNormal * radius);

    const auto forward = walkSide (first, second, 1.0f, next);
    const auto last = forward.first;
    const auto endNormal = forward.second;

    // End cap: round the front of the last point to the right side.
    roundJoinArc (outline, points[last], endNormal * radius, -pi, step, -endNormal * radius);

    // Back along the right side: the same walk over the points in reverse.
    const auto previous = [&] (int from)
    {
        for (int i = from - 1; i >= 0; --i)
            if (points[i].getDistanceSquaredFrom (points[from]) > 1.0e-12f)
                return i;
        return -1;
    };
    walkSide (last, previous (last), 1.0f, previous);
    outline.closeSubPath();
}
