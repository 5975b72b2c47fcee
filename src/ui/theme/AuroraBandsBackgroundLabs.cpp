/*
 * Supplies a fixed colour table to the band painter and nothing else: the clock, geometry and
 * drawing order are inherited. The base class asks for the table through colours() while it
 * paints.
 */
#include "AuroraBandsBackgroundLabs.h"

namespace
{
// Each entry has a negative palette id, so Ink::colour() returns the stored ARGB without reading
// the palette. The bands pair up by position with the rows of the base's geometry table.
const AuroraBandsBackground::Colours auroraSlateColours{
    BackgroundArt::fixed (0xFF000000),
    BackgroundArt::fixed (0xFF1F2937),
    { {
        { BackgroundArt::fixed (0xFF111827), BackgroundArt::fixed (0xFF1F2937) },
        { BackgroundArt::fixed (0xFF1F2937), BackgroundArt::fixed (0xFF374151) },
        { BackgroundArt::fixed (0xFF1E293B), BackgroundArt::fixed (0xFF4B5563) },
        { BackgroundArt::fixed (0xFF4B5563), BackgroundArt::fixed (0xFF6B7280) },
        { BackgroundArt::fixed (0xFF6B7280), BackgroundArt::fixed (0xFF4C1D95) },
    } },
    BackgroundArt::fixed (0xFF4C1D95)
};
} // namespace

AuroraBandsBackgroundLabs::AuroraBandsBackgroundLabs (bool startPaused)
    : AuroraBandsBackground (startPaused)
{
}

const AuroraBandsBackground::Colours& AuroraBandsBackgroundLabs::colours() const noexcept
{
    return auroraSlateColours;
}
