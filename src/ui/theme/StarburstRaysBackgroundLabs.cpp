/*
 * Supplies a constant colour set to the inherited starburst drawing through the colours()
 * override, returned by reference.
 */
#include "StarburstRaysBackgroundLabs.h"

namespace
{
// Main rays 3, 7, 11 and so on up to 23 take the fourth entry, the same violet as the secondary
// rays.
const StarburstRaysBackground::Colours starburstSlateColours{
    BackgroundArt::fixed (0xFF000000),
    BackgroundArt::fixed (0xFF4B5563),
    { BackgroundArt::fixed (0xFF4B5563), BackgroundArt::fixed (0xFF6B7280), BackgroundArt::fixed (0xFF9CA3AF), BackgroundArt::fixed (0xFF4C1D95) },
    BackgroundArt::fixed (0xFF4C1D95),
    BackgroundArt::fixed (0xFF020617),
    BackgroundArt::fixed (0xFF1F2937)
};
} // namespace

StarburstRaysBackgroundLabs::StarburstRaysBackgroundLabs (bool startPaused)
    : StarburstRaysBackground (startPaused)
{
}

const StarburstRaysBackground::Colours& StarburstRaysBackgroundLabs::colours() const noexcept
{
    return starburstSlateColours;
}
