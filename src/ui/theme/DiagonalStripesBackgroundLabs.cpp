/*
 * Replaces only the colour table behind colours(); layout, motion and drawing order are inherited.
 * The five stripe inks are picked in turn by stripe index, so their order here is the order seen
 * across the picture.
 */
#include "DiagonalStripesBackgroundLabs.h"

namespace
{
const DiagonalStripesBackground::Colours stripesSlateColours{
    BackgroundArt::fixed (0xFF000000),
    BackgroundArt::fixed (0xFF111827),
    BackgroundArt::fixed (0xFF4B5563),
    { BackgroundArt::fixed (0xFF4B5563), BackgroundArt::fixed (0xFF6B7280), BackgroundArt::fixed (0xFF9CA3AF), BackgroundArt::fixed (0xFF4C1D95), BackgroundArt::fixed (0xFF111827) },
    BackgroundArt::fixed (0xFF4B5563),
    BackgroundArt::fixed (0xFF020617),
    BackgroundArt::fixed (0xFF1F2937)
};
} // namespace

DiagonalStripesBackgroundLabs::DiagonalStripesBackgroundLabs (bool startPaused)
    : DiagonalStripesBackground (startPaused)
{
}

const DiagonalStripesBackground::Colours& DiagonalStripesBackgroundLabs::colours() const noexcept
{
    return stripesSlateColours;
}
