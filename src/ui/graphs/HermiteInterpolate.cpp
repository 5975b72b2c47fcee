/*
 * Blends the two end values and the two length-scaled slopes with cubic weights; at t = 0.5 the
 * values weigh 0.5 each and the slopes 0.125 and -0.125.
 */
#include "ui/graphs/HermiteInterpolate.h"

float hermiteInterpolate (float t, float p0, float p1, float m0, float m1, float length) noexcept
{
    const auto t2 = t * t;
    const auto t3 = t2 * t;
    return (2.0f * t3 - 3.0f * t2 + 1.0f) * p0
           + (t3 - 2.0f * t2 + t) * length * m0
           + (3.0f * t2 - 2.0f * t3) * p1
           + (t3 - t2) * length * m1;
}
