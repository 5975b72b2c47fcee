#pragma once

// The choices of the spectrum view's smoothing settings, one list for every path that maps a
// choice to its time: the parameters' listeners, the settings drop-downs and the attachments.

#include <array>

namespace FftSettingChoices
{
inline constexpr std::array<float, 8> averagingSeconds{ 0.02f, 0.1f, 0.2f, 0.3f, 0.5f, 0.7f, 0.9f, 1.0f };
inline constexpr std::array<int, 8> attackMilliseconds{ 1, 10, 20, 30, 40, 50, 75, 100 };
inline constexpr std::array<int, 11> releaseMilliseconds{ 10, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500 };

/** Seconds of choice index i, or the fallback for an index outside the list. */
inline float averagingTime (int index, float fallback) noexcept
{
    return index >= 0 && index < (int) averagingSeconds.size() ? averagingSeconds[(size_t) index] : fallback;
}

inline float attackTime (int index, float fallback) noexcept
{
    return index >= 0 && index < (int) attackMilliseconds.size() ? (float) attackMilliseconds[(size_t) index] / 1000.0f : fallback;
}

inline float releaseTime (int index, float fallback) noexcept
{
    return index >= 0 && index < (int) releaseMilliseconds.size() ? (float) releaseMilliseconds[(size_t) index] / 1000.0f : fallback;
}
} // namespace FftSettingChoices
