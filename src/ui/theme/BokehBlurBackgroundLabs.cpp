/*
 * Overrides only the colours() hook of the bokeh style with a table of fixed inks, so motion,
 * sizes and rims stay those of the inherited paint.
 */
#include "BokehBlurBackgroundLabs.h"

namespace
{
// The discs stand in the order of the motion table, so the first five also colour the rims.
const BokehBlurBackground::Colours bokehSlateColours{
    BackgroundArt::fixed (0xFF000000),
    BackgroundArt::fixed (0xFF1F2937),
    { BackgroundArt::fixed (0xFF111827), BackgroundArt::fixed (0xFF1E293B), BackgroundArt::fixed (0xFF374151), BackgroundArt::fixed (0xFF4B5563), BackgroundArt::fixed (0xFF6B7280), BackgroundArt::fixed (0xFF9CA3AF), BackgroundArt::fixed (0xFF4C1D95), BackgroundArt::fixed (0xFF4B5563), BackgroundArt::fixed (0xFF6B7280), BackgroundArt::fixed (0xFF4C1D95) },
    BackgroundArt::fixed (0x00000000),
    BackgroundArt::fixed (0xFF020617)
};
} // namespace

BokehBlurBackgroundLabs::BokehBlurBackgroundLabs (bool startPaused)
    : BokehBlurBackground (startPaused)
{
}

const BokehBlurBackground::Colours& BokehBlurBackgroundLabs::colours() const noexcept
{
    return bokehSlateColours;
}
