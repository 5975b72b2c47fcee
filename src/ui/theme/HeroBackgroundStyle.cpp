/*
 * Derives what a hero background looks like from the theme seeds, and decides when two looks can
 * share a themed layer. fromSeeds computes colours, boost and light wash but leaves the artwork to
 * the caller, who has to set it before using matches, since that compares the artwork too.
 * isThemed and hasDefaultSeeds tell whether a style departs from the default look.
 */
#include "HeroBackgroundStyle.h"

#include "BinaryData.h"
#include "ColourRemap.h"

#include <cmath>

namespace HeroBackground
{
WaveArt waveArtForStyle (int styleIndex) noexcept
{
    switch (styleIndex)
    {
        case 24:
            return { BinaryData::hero_sound_ripples_b_png, BinaryData::hero_sound_ripples_b_pngSize, 1.0f, 0.0f, 350.0f, 0.0f, 0.0f, 0.0f, true, true };
        case 25:
            return { BinaryData::hero_synth_terrain_png, BinaryData::hero_synth_terrain_pngSize, 1.0f, 0.0f, 380.0f, 0.0f, 0.0f, 0.0f, true, true };
        case 26:
            return { BinaryData::hero_viva_zidudez_pulse_png, BinaryData::hero_viva_zidudez_pulse_pngSize, 1.1302f, 0.0f, 420.0f, 0.0f, 0.0f, 0.0f, true, true };
        case 23:
        // An unlisted index gets the same artwork as 23, so the result always refers to a picture.
        default:
            return { BinaryData::Sondrel_Hero_Wave_png, BinaryData::Sondrel_Hero_Wave_pngSize, 1.0f, 0.0f, 0.0f, 0.99974f, -0.305f, 2004.827f, false, false };
    }
}

bool hasDefaultSeeds (const ThemeSeeds& seeds) noexcept
{
    // Measured against a default-constructed ThemeSeeds, so changing that struct's defaults also
    // changes what counts as default here. Colours must be equal; amounts may differ by 0.0001.
    const ThemeSeeds defaults;
    return seeds.backgroundBase == defaults.backgroundBase && seeds.panelTint == defaults.panelTint
           && seeds.accentPrimary == defaults.accentPrimary && seeds.accentSecondary == defaults.accentSecondary
           && std::abs (seeds.pastelAmount) <= 1.0e-4f && std::abs (seeds.sunlightBasePastel) <= 1.0e-4f
           && std::abs (seeds.sunlightStackedPastel) <= 1.0e-4f && !seeds.sunlightPanelBacking;
}

juce::Colour boosted (juce::Colour colour, float boost) noexcept
{
    float h, s, b;
    colour.getHSB (h, s, b);
    // Brightness is capped, so 0.9 boosted by 1.2 gives 1.0, not 1.08; black stays black, and
    // alpha is kept.
    return juce::Colour::fromHSV (h, s, juce::jmin (b * boost, 1.0f), colour.getFloatAlpha());
}

bool Style::isThemed() const noexcept
{
    return !(hasDefaultSeeds (seeds) && std::abs (brightnessBoost - 1.0f) <= 1.0e-4f && lightWash <= 1.0e-4f);
}

bool Style::matches (const Style& other) const noexcept
{
    // Mirroring is left out because it is applied when drawing, so mirrored and plain backgrounds
    // can use the same layer.
    return seedsEqual (seeds, other.seeds) && backgroundColour == other.backgroundColour && art.pngData == other.art.pngData
           && std::abs (brightnessBoost - other.brightnessBoost) <= 1.0e-4f && std::abs (lightWash - other.lightWash) <= 1.0e-4f;
}

Style Style::fromSeeds (const ThemeSeeds& seeds, bool mirrored, float brightnessBoost)
{
    const auto p = applyPastelToSeeds (seeds);

    Style style;
    style.seeds = seeds;
    style.mirrored = mirrored;
    style.brightnessBoost = brightnessBoost;
    style.backgroundColour = remapDesignColour (p, ColourRole::Background, juce::Colour (0xFF060010));
    style.logoEndColour = remapDesignColour (p, ColourRole::SecondaryAccent, juce::Colour (0xFF511CE3));
    style.logoStartColour = remapDesignColour (p, ColourRole::PrimaryAccent, juce::Colour (0xFFD116EA));

    // Measured before the branch may replace the background, and used again for the wash below. A
    // light background takes the base seed itself, made opaque, and gives up the boost.
    const auto L = perceivedBrightness (style.backgroundColour);
    if (L > 0.5f)
    {
        style.backgroundColour = seeds.backgroundBase.withAlpha ((juce::uint8) 255);
        style.glowColour = p.accentPrimary;
        style.brightnessBoost = 1.0f;
    }
    else
    {
        style.glowColour = remapDesignColour (p, ColourRole::PrimaryAccent, juce::Colour (0xFF650175));
    }

    // A ramp over the brightness: 0.08 or less gives 0, 0.23 gives 0.5, and 0.38 or more gives 1,
    // so the light branch above always ends with a full wash.
    style.lightWash = juce::jlimit (0.0f, 1.0f, (L - 0.08f) / 0.3f);
    return style;
}
} // namespace HeroBackground
