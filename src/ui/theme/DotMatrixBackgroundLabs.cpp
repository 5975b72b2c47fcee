/*
 * Swaps the colour table behind the inherited painting for a constant one; grid, glows and waves
 * stay those of the base class.
 */
#include "DotMatrixBackgroundLabs.h"

namespace
{
// Order: ground, two glows, then the three dot hues.
const DotMatrixBackground::Colours dotMatrixSlateColours{
    BackgroundArt::fixed (0xFF000000),
    BackgroundArt::fixed (0xFF111827),
    BackgroundArt::fixed (0xFF4B5563),
    BackgroundArt::fixed (0xFF4B5563),
    BackgroundArt::fixed (0xFF6B7280),
    BackgroundArt::fixed (0xFF9CA3AF)
};
} // namespace

DotMatrixBackgroundLabs::DotMatrixBackgroundLabs (bool startPaused)
    : DotMatrixBackground (startPaused)
{
}

const DotMatrixBackground::Colours& DotMatrixBackgroundLabs::colours() const noexcept
{
    return dotMatrixSlateColours;
}
