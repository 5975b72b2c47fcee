/*
 * Finds the curve parameter t whose x matches the input, then evaluates the curve's y there.
 */
#include "Easing.h"

#include <algorithm>
#include <cmath>

float cubicBezierEase (float x, float x1, float y1, float x2, float y2) noexcept
{
    static constexpr int newtonSteps = 5;
    static constexpr float flatSlope = 1.0e-8f;

    if (x <= 0.0f)
        return 0.0f;
    if (x >= 1.0f)
        return 1.0f;

    auto t = x;
    for (int i = 0; i < newtonSteps; ++i)
    {
        const auto u = 1.0f - t;
        const auto slope = 3.0f * u * u * x1 + 6.0f * u * t * (x2 - x1) + 3.0f * t * t * (1.0f - x2);
        // Dividing by a nearly flat slope would throw t far off, so the estimate reached so far is
        // kept.
        if (std::abs (slope) < flatSlope)
            break;
        const auto curveX = 3.0f * u * u * t * x1 + 3.0f * u * t * t * x2 + t * t * t;
        // Clamping keeps an overshooting step on the curve.
        t = std::clamp (t - (curveX - x) / slope, 0.0f, 1.0f);
    }

    const auto u = 1.0f - t;
    return 3.0f * u * u * t * y1 + 3.0f * u * t * t * y2 + t * t * t;
}
