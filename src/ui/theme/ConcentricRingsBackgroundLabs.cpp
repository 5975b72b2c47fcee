/*
 * Supplies a fixed slate table through colours(), while the inherited paint does all the drawing;
 * the table lives at file scope because colours() hands out a reference to it.
 */
#include "ConcentricRingsBackgroundLabs.h"

namespace
{
const ConcentricRingsBackground::Colours ringsSlateColours{
    BackgroundArt::fixed (0xFF000000),
    BackgroundArt::fixed (0xFF4B5563),
    BackgroundArt::fixed (0xFF6B7280),
    { BackgroundArt::fixed (0xFF4B5563), BackgroundArt::fixed (0xFF6B7280), BackgroundArt::fixed (0xFF9CA3AF) }
};
} // namespace

ConcentricRingsBackgroundLabs::ConcentricRingsBackgroundLabs (bool startPaused)
    : ConcentricRingsBackground (startPaused)
{
}

const ConcentricRingsBackground::Colours& ConcentricRingsBackgroundLabs::colours() const noexcept
{
    return ringsSlateColours;
}
