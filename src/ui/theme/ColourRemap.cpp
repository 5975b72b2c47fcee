/*
 * Computes theme colours in HSB from the user's seeds. Remapping measures how a design colour
 * differs from its role's default seed and reapplies that difference to the current seed, while an
 * untouched theme skips the maths. The pastel step works on the seeds themselves and has to run
 * before remapping, which reads whatever seeds it is given and does not apply the pastel amount.
 * The remaining helpers shift single colours or choose tones and text colours by brightness. All
 * functions return new values and share no state.
 */
#include "ColourRemap.h"

#include <cmath>

namespace
{
    // Below this saturation a reference colour is treated as grey: only the seed's hue counts.
    static constexpr float greyReferenceSaturation = 0.05f;
    // Share of the design colour's hue distance that survives the move to a new seed.
    static constexpr float hueDistanceKept = 0.4f;
    // Applies to the pastel amounts, which are floats; the colours are compared bit for bit.
    static constexpr float identityTolerance = 1.0e-4f;

    // Must stay paired with seedFor: remapping subtracts this colour and adds that one, so a role
    // mapped differently in the two would shift every colour of that role.
    juce::Colour referenceFor (ColourRole role) noexcept
    {
        switch (role)
        {
            case ColourRole::PanelTint: return juce::Colour (ThemeSeeds::defaultPanelTint);
            case ColourRole::PrimaryAccent: return juce::Colour (ThemeSeeds::defaultAccentPrimary);
            case ColourRole::SecondaryAccent: return juce::Colour (ThemeSeeds::defaultAccentSecondary);
            case ColourRole::Background:
            default: return juce::Colour (ThemeSeeds::defaultBackgroundBase);
        }
    }

    juce::Colour seedFor (const ThemeSeeds& seeds, ColourRole role) noexcept
    {
        switch (role)
        {
            case ColourRole::PanelTint: return seeds.panelTint;
            case ColourRole::PrimaryAccent: return seeds.accentPrimary;
            case ColourRole::SecondaryAccent: return seeds.accentSecondary;
            case ColourRole::Background:
            default: return seeds.backgroundBase;
        }
    }

    // One difference is enough to turn the shortcut off, even a sunlight setting that the
    // remapping itself does not use.
    bool isDefaultSeeds (const ThemeSeeds& s) noexcept
    {
        const auto nearZero = [] (float v) { return std::abs (v) < identityTolerance; };
        return s.backgroundBase.getARGB() == ThemeSeeds::defaultBackgroundBase
               && s.panelTint.getARGB() == ThemeSeeds::defaultPanelTint
               && s.accentPrimary.getARGB() == ThemeSeeds::defaultAccentPrimary
               && s.accentSecondary.getARGB() == ThemeSeeds::defaultAccentSecondary
               && nearZero (s.pastelAmount) && nearZero (s.sunlightBasePastel)
               && nearZero (s.sunlightStackedPastel) && ! s.sunlightPanelBacking;
    }

    float clamp01 (float v) noexcept { return juce::jlimit (0.0f, 1.0f, v); }

    juce::Colour fromHsb (float hue, float saturation, float brightness, juce::uint8 alpha) noexcept
    {
        return juce::Colour (hue, saturation, brightness, alpha);
    }
} // namespace

juce::Colour remapDesignColour (const ThemeSeeds& seeds, ColourRole role, juce::Colour design) noexcept
{
    // The default theme is the design itself; skipping the HSB round trip keeps it bit-exact.
    if (isDefaultSeeds (seeds))
        return design;

    const auto reference = referenceFor (role);
    const auto seed = seedFor (seeds, role);

    float hue = 0.0f;
    float saturation = 0.0f;

    // A near-grey reference has no meaningful hue, and dividing by its tiny saturation would blow
    // up the ratio below. Hue and saturation therefore both come from the seed, and the design
    // colour contributes its brightness and alpha.
    if (reference.getSaturation() < greyReferenceSaturation)
    {
        hue = seed.getHue();
        saturation = seed.getSaturation();
    }
    else
    {
        // Hue is a circle of length 1, so the shorter way round is taken: from 0.95 to 0.05 the
        // raw difference of -0.9 becomes 0.1.
        auto d = design.getHue() - reference.getHue();
        if (d > 0.5f)
            d -= 1.0f;
        if (d < -0.5f)
            d += 1.0f;

        // With a distance of 0.1 and a seed hue of 0.98 the sum is 1.02, which the loops bring
        // back to 0.02.
        hue = seed.getHue() + hueDistanceKept * d;
        while (hue < 0.0f)
            hue += 1.0f;
        while (hue >= 1.0f)
            hue -= 1.0f;

        // A design saturation of 0.6 against a reference of 0.8 is a ratio of 0.75, so a seed of
        // 0.5 gives 0.375. The clamp catches designs more saturated than their reference.
        saturation = clamp01 ((design.getSaturation() / reference.getSaturation()) * seed.getSaturation());
    }

    // Brightness moves by difference, not ratio: design 0.30, reference 0.10 and seed 0.25 give
    // 0.45. Results outside 0..1 are cut, which can merge distinct design colours at either end.
    const auto brightness = clamp01 (design.getBrightness() - reference.getBrightness() + seed.getBrightness());
    return fromHsb (hue, saturation, brightness, design.getAlpha());
}

ThemeSeeds applyPastelToSeeds (const ThemeSeeds& seeds) noexcept
{
    const auto t = seeds.pastelAmount;
    // Zero and negative amounts leave the seeds as they are; amounts above 1 count as 1 further
    // down.
    if (t < 0.0f || juce::jmin (t, 1.0f) <= 0.0f)
        return seeds;

    if (isLightBackground (seeds.backgroundBase))
        return seeds;

    const auto k = juce::jmin (t, 1.0f);

    // Amount factor, saturation cap and brightness floor per seed: backgrounds soften most,
    // accents least, so a pastel theme keeps recognisable highlights.
    auto result = seeds;
    result.backgroundBase = pastelBlend (seeds.backgroundBase, k, 0.38f, 0.23f);
    result.panelTint = pastelBlend (seeds.panelTint, k * 0.35f, 0.42f, 0.30f);
    result.accentPrimary = pastelBlend (seeds.accentPrimary, k * 0.15f, 0.70f, 0.88f);
    result.accentSecondary = pastelBlend (seeds.accentSecondary, k * 0.2f, 0.64f, 0.68f);
    return result;
}

juce::Colour pastelBlend (juce::Colour colour, float amount, float saturationCap, float brightnessFloor) noexcept
{
    const auto k = clamp01 (amount);
    const auto s = colour.getSaturation();
    const auto b = colour.getBrightness();
    const auto saturation = s + (juce::jmin (saturationCap, s) - s) * k;
    const auto brightness = b + (juce::jmax (brightnessFloor, b) - b) * k;
    return fromHsb (colour.getHue(), saturation, brightness, colour.getAlpha());
}

juce::Colour applyPastelShift (juce::Colour colour, float amount, float alpha) noexcept
{
    static constexpr float desaturationPerStep = 0.65f;
    static constexpr float brighteningPerStep = 0.18f;
    static constexpr float saturationPerDarkStep = 0.35f;

    const auto a = juce::jlimit (-1.0f, 1.0f, amount);
    const auto s = colour.getSaturation();
    const auto b = colour.getBrightness();

    float saturation = 0.0f;
    float brightness = 0.0f;

    // Lightening also fades the colour, darkening also deepens it. For saturation 0.8 and
    // brightness 0.6, an amount of 0.5 gives 0.54 and 0.636, and -0.5 gives 0.835 and 0.546.
    if (a >= 0.0f)
    {
        saturation = s * (1.0f - desaturationPerStep * a);
        brightness = b + (1.0f - b) * brighteningPerStep * a;
    }
    else
    {
        const auto m = -a;
        saturation = s + (1.0f - s) * saturationPerDarkStep * m;
        brightness = b * (1.0f - brighteningPerStep * m);
    }

    return juce::Colour (colour.getHue(), clamp01 (saturation), clamp01 (brightness), alpha);
}

juce::Colour lightTone (juce::Colour colour, float brightness, float alpha) noexcept
{
    static constexpr float greyAccentSaturation = 0.08f;

    // Tested before the clamp below, whose minimum of 0.46 would turn a near-grey into a vivid
    // colour. The grey ignores the requested brightness but takes the alpha.
    if (colour.getSaturation() < greyAccentSaturation)
        return juce::Colour (ThemeTones::slateGrey).withAlpha (alpha);

    // A saturation of 0.6 becomes 0.564, while 0.3 is lifted to 0.46.
    const auto saturation = juce::jlimit (0.46f, 0.92f, colour.getSaturation() * 0.94f);
    return juce::Colour (colour.getHue(), saturation, juce::jlimit (0.38f, 0.86f, brightness), alpha);
}

float perceivedBrightness (juce::Colour colour) noexcept
{
    // Weights of the common "HSP" perceived-brightness model.
    const auto r = colour.getFloatRed();
    const auto g = colour.getFloatGreen();
    const auto b = colour.getFloatBlue();
    // ColourRow uses the same formula and the same 0.55 split, so changing it in one place makes
    // the two disagree.
    return std::sqrt (0.241f * r * r + 0.691f * g * g + 0.068f * b * b);
}

juce::Colour pickTextColourForBackground (juce::Colour background) noexcept
{
    static constexpr float darkTextThreshold = 0.55f;
    return perceivedBrightness (background) < darkTextThreshold ? juce::Colours::white
                                                                : juce::Colour (ThemeTones::slateText);
}

bool isLightBackground (juce::Colour backgroundSeed) noexcept
{
    // HSB brightness is the largest channel, so pure blue counts as light here although its
    // perceived brightness is about 0.26. A light result makes applyPastelToSeeds return the seeds
    // unchanged.
    return backgroundSeed.getBrightness() > 0.5f;
}
