/*
 * Supplies a fixed colour set to the inherited scan-line drawing. Overriding colours() is the only
 * change, so any edit to the base geometry or timing shows here too.
 */
#include "ScanlinesBackgroundLabs.h"

namespace
{
const ScanlinesBackground::Colours scanlinesSlateColours{
    BackgroundArt::fixed (0xFF000000),
    BackgroundArt::fixed (0xFF111827),
    BackgroundArt::fixed (0xFF4B5563),
    { BackgroundArt::fixed (0xFF4B5563), BackgroundArt::fixed (0xFF6B7280), BackgroundArt::fixed (0xFF9CA3AF) },
    BackgroundArt::fixed (0xFF4C1D95)
};
} // namespace

ScanlinesBackgroundLabs::ScanlinesBackgroundLabs (bool startPaused)
    : ScanlinesBackground (startPaused)
{
}

const ScanlinesBackground::Colours& ScanlinesBackgroundLabs::colours() const noexcept
{
    return scanlinesSlateColours;
}
