/*
 * Replaces the base class's colour hook with one constant table, so the inherited drawing code
 * keeps its geometry and only the inks differ.
 */
#include "DiamondFieldBackgroundLabs.h"

namespace
{
// Filled by position: the inks must stay in the order of the Colours struct.
const DiamondFieldBackground::Colours diamondSlateColours{
    BackgroundArt::fixed (0xFF000000),
    { BackgroundArt::fixed (0xFF4B5563), BackgroundArt::fixed (0xFF6B7280), BackgroundArt::fixed (0xFF9CA3AF), BackgroundArt::fixed (0xFF111827), BackgroundArt::fixed (0xFF4C1D95) },
    BackgroundArt::fixed (0xFF020617),
    BackgroundArt::fixed (0xFF1F2937),
    BackgroundArt::fixed (0xFF000000),
    false
};
} // namespace

DiamondFieldBackgroundLabs::DiamondFieldBackgroundLabs (bool startPaused)
    : DiamondFieldBackground (startPaused)
{
}

const DiamondFieldBackground::Colours& DiamondFieldBackgroundLabs::colours() const noexcept
{
    return diamondSlateColours;
}
