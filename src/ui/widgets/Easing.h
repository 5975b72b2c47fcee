#pragma once

// Timing curves of the slide animations. Pure functions, any thread.

/** The cubic Bézier timing function through (0, 0), (x1, y1), (x2, y2), (1, 1), solved for x by
    up to five Newton steps in single precision. */
float cubicBezierEase (float x, float x1, float y1, float x2, float y2) noexcept;
