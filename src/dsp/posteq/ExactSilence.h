#pragma once

// Tells whether a run of samples is exact digital silence: every sample +0.0, all bits clear. A
// filter whose input and memory are such zeros puts out such zeros, so silence may skip work that
// would only reproduce them; -0.0 and the smallest denormals count as sound, so a shortcut taken
// on this test never changes a bit of the output. Any thread; no allocation.

#include <cstdint>

class ExactSilence
{
public:
    static bool isSilent (const float* samples, int count) noexcept;
    static bool isSilent (const double* samples, int count) noexcept;
};
