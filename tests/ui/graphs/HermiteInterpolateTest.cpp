/*
 * Checks the cubic Hermite interpolation against hand-worked values at both ends, inside the
 * segment and past its end.
 */
#include <gtest/gtest.h>

#include "ui/graphs/HermiteInterpolate.h"

TEST (HermiteInterpolate, FollowsTheCubicHermiteBasis)
{
    struct Case
    {
        const char* name;
        float t, p0, p1, m0, m1, length, expected;
    };
    // Last case, t = 2: the basis weights are 5, 2, -4 and 4, so 5 * 1 + 2 * 2 * 0.5 - 4 * 3 + 4 *
    // 2 * (-1) = -13.
    const Case cases[] = {
        { "starts at p0", 0.0f, 2.0f, 7.0f, 3.0f, -4.0f, 5.0f, 2.0f },
        { "ends at p1", 1.0f, 2.0f, 7.0f, 3.0f, -4.0f, 5.0f, 7.0f },
        { "flat ends meet halfway", 0.5f, 2.0f, 6.0f, 0.0f, 0.0f, 1.0f, 4.0f },
        { "slopes matching the chord give the straight line", 0.3f, 0.0f, 1.0f, 0.25f, 0.25f, 4.0f, 0.3f },
        { "slopes are per unit of length", 0.5f, 0.0f, 0.0f, 1.0f, 0.0f, 8.0f, 1.0f },
        { "not clamped beyond the segment", 2.0f, 1.0f, 3.0f, 0.5f, -1.0f, 2.0f, -13.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (hermiteInterpolate (c.t, c.p0, c.p1, c.m0, c.m1, c.length), c.expected, 1.0e-5f) << c.name;
}
