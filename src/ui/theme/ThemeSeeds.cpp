/*
 * Supplies the first-launch seeds and the comparison that decides whether two seed records count
 * as the same theme.
 */
#include "ThemeSeeds.h"

#include <cmath>

ThemeSeeds ThemeSeeds::firstLaunch()
{
    // Only the four colours are replaced; the pastel amounts stay 0 and the backing switch stays
    // off.
    ThemeSeeds seeds;
    seeds.backgroundBase = juce::Colour (0xFF060010);
    seeds.panelTint = juce::Colour (0xFF100C2F);
    seeds.accentPrimary = juce::Colour (0xFFC315FF);
    seeds.accentSecondary = juce::Colour (0xFF5337B0);
    return seeds;
}

bool seedsEqual (const ThemeSeeds& a, const ThemeSeeds& b) noexcept
{
    // Amounts 0.5 and 0.50005 count as equal, 0.5 and 0.5002 do not; a NaN amount equals nothing,
    // itself included.
    static constexpr float amountTolerance = 1.0e-4f;
    const auto close = [] (float x, float y) { return std::abs (x - y) < amountTolerance; };

    return a.backgroundBase.getARGB() == b.backgroundBase.getARGB()
           && a.panelTint.getARGB() == b.panelTint.getARGB()
           && a.accentPrimary.getARGB() == b.accentPrimary.getARGB()
           && a.accentSecondary.getARGB() == b.accentSecondary.getARGB()
           && close (a.pastelAmount, b.pastelAmount)
           && close (a.sunlightBasePastel, b.sunlightBasePastel)
           && close (a.sunlightStackedPastel, b.sunlightStackedPastel)
           && a.sunlightPanelBacking == b.sunlightPanelBacking;
}
