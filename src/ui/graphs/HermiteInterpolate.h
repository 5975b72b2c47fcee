#pragma once

// Cubic Hermite interpolation between two samples, used by the analysers to draw smooth curves
// between measured points. Any thread.

/** The value at t (0 at p0, 1 at p1; not clamped) of the cubic through p0 and p1 with slopes m0 and
    m1 per unit of length, the distance between the two points. */
float hermiteInterpolate (float t, float p0, float p1, float m0, float m1, float length) noexcept;
