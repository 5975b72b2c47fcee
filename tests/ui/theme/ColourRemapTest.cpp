// Colour remapping: the design-to-seed mapping and the pastel and light-theme helpers.

#include "ui/theme/ColourRemap.h"

#include <gtest/gtest.h>

namespace
{
    juce::uint32 argb (juce::Colour c) { return c.getARGB(); }

    ThemeSeeds withBackground (juce::uint32 background)
    {
        ThemeSeeds s;
        s.backgroundBase = juce::Colour (background);
        return s;
    }
} // namespace

TEST (ColourRemap, DefaultSeedsReturnEveryDesignColourBitForBit)
{
    const ThemeSeeds defaults;
    // Includes colours whose HSB round trip is not exact and translucent ones.
    for (const auto design : { 0xFF0A0A0Au, 0xFF4B5563u, 0x574E198Eu, 0xFFC917E9u, 0x12C315FFu, 0xFF5553A4u })
        for (const auto role : { ColourRole::Background, ColourRole::PanelTint, ColourRole::PrimaryAccent, ColourRole::SecondaryAccent })
            EXPECT_EQ (argb (remapDesignColour (defaults, role, juce::Colour (design))), design);
}

TEST (ColourRemap, TheIdentityShortcutEndsWithAnyNonDefaultField)
{
    ThemeSeeds seeds;
    seeds.sunlightPanelBacking = true;

    // Through HSB, a role's own reference only picks up rounding...
    const auto accent = remapDesignColour (seeds, ColourRole::PrimaryAccent, juce::Colour (0xFFC315FF));
    EXPECT_NEAR (accent.getRed(), 0xC3, 1);
    EXPECT_NEAR (accent.getGreen(), 0x15, 1);
    EXPECT_NEAR (accent.getBlue(), 0xFF, 1);

    // ...while other design colours keep only 40 % of their hue distance, which is why the
    // default theme must take the shortcut.
    const auto design = juce::Colour (0xFFC917E9);
    const auto moved = remapDesignColour (seeds, ColourRole::PrimaryAccent, design);
    const auto reference = juce::Colour (ThemeSeeds::defaultAccentPrimary).getHue();
    EXPECT_NEAR (moved.getHue(), reference + 0.4f * (design.getHue() - reference), 0.005f);
    EXPECT_NE (moved.getARGB(), design.getARGB());
}

TEST (ColourRemap, BlackBackgroundSeedGreysTheBackgroundFamily)
{
    const auto seeds = withBackground (0xFF000000);
    // 0x060010 is 0.0627 bright against the reference's 0.0392: it keeps that distance above black.
    EXPECT_EQ (argb (remapDesignColour (seeds, ColourRole::Background, juce::Colour (0xFF060010))), 0xFF060606u);
    // A slate with a visible hue takes the seed's (absent) hue and saturation entirely.
    const auto slate = remapDesignColour (seeds, ColourRole::Background, juce::Colour (0xFF4B5563));
    EXPECT_EQ (slate.getSaturation(), 0.0f);
    EXPECT_EQ (slate.getAlpha(), 0xFF);
}

TEST (ColourRemap, HueDistanceWrapsTheShortWayRound)
{
    ThemeSeeds seeds;
    seeds.accentPrimary = juce::Colour::fromHSV (0.5f, 1.0f, 1.0f, 1.0f);
    // A design hue of 0.02 against the primary reference (hue ~0.79) is 0.23 away after the wrap,
    // so 40 % of it lands just above the seed's hue rather than far below it.
    const auto design = juce::Colour::fromHSV (0.02f, 0.9f, 0.9f, 1.0f);
    const auto reference = juce::Colour (ThemeSeeds::defaultAccentPrimary).getHue();
    const auto expected = 0.5f + 0.4f * (0.02f + 1.0f - reference);
    EXPECT_NEAR (remapDesignColour (seeds, ColourRole::PrimaryAccent, design).getHue(), expected, 0.01f);
}

TEST (ColourRemap, GreyDesignUnderAnAccentRoleStaysGrey)
{
    ThemeSeeds seeds;
    seeds.accentPrimary = juce::Colour (0xFF20C0FF);
    for (const auto design : { 0xFFFFFFFFu, 0xFF000000u })
        EXPECT_EQ (remapDesignColour (seeds, ColourRole::PrimaryAccent, juce::Colour (design)).getSaturation(), 0.0f);
}

TEST (ColourRemap, PastelShiftClampsItsAmount)
{
    const auto colour = juce::Colour (0xFF4E198E);
    EXPECT_EQ (argb (applyPastelShift (colour, 3.0f, 0.68f)), argb (applyPastelShift (colour, 1.0f, 0.68f)));
    EXPECT_EQ (argb (applyPastelShift (colour, -3.0f, 0.68f)), argb (applyPastelShift (colour, -1.0f, 0.68f)));
    EXPECT_EQ (applyPastelShift (colour, 1.0f, 0.68f).getAlpha(), 0xAD);
    EXPECT_GT (applyPastelShift (colour, 1.0f, 1.0f).getBrightness(), colour.getBrightness());
    EXPECT_LT (applyPastelShift (colour, -1.0f, 1.0f).getBrightness(), colour.getBrightness());
}

TEST (ColourRemap, PastelAppliesOnlyToDarkBackgroundsStrictlyAtHalfBrightness)
{
    struct Case
    {
        juce::uint32 background;
        bool applied;
    };
    for (const auto& c : { Case { 0xFF7F0000, true }, Case { 0xFF800000, false }, Case { 0xFF0A0A0A, true } })
    {
        auto seeds = withBackground (c.background);
        seeds.pastelAmount = 1.0f;
        const auto result = applyPastelToSeeds (seeds);
        EXPECT_EQ (result.backgroundBase.getARGB() != c.background, c.applied) << std::hex << c.background;
    }

    auto seeds = withBackground (0xFF0A0A0A);
    seeds.pastelAmount = -0.5f;
    EXPECT_TRUE (seedsEqual (applyPastelToSeeds (seeds), seeds));
}

TEST (ColourRemap, PastelBlendOnlyLowersSaturationAndRaisesBrightness)
{
    const auto vivid = juce::Colour::fromHSV (0.7f, 0.9f, 0.1f, 0.5f);
    const auto blended = pastelBlend (vivid, 1.0f, 0.38f, 0.23f);
    EXPECT_NEAR (blended.getSaturation(), 0.38f, 0.02f);
    EXPECT_NEAR (blended.getBrightness(), 0.23f, 0.01f);
    EXPECT_EQ (blended.getAlpha(), vivid.getAlpha());

    const auto pale = juce::Colour::fromHSV (0.7f, 0.2f, 0.9f, 1.0f);
    EXPECT_EQ (argb (pastelBlend (pale, 1.0f, 0.38f, 0.23f)), argb (pale));
}

TEST (ColourRemap, LightToneTurnsNearGreyAccentsIntoSlate)
{
    // 0.079 saturation: just under the grey limit.
    const auto nearlyGrey = juce::Colour::fromHSV (0.3f, 0.079f, 0.8f, 1.0f);
    ASSERT_LT (nearlyGrey.getSaturation(), 0.08f);
    EXPECT_EQ (argb (lightTone (nearlyGrey, 0.78f, 0.5f)), juce::Colour (0xFF4B5563).withAlpha (0.5f).getARGB());

    const auto tone = lightTone (juce::Colour (0xFFC315FF), 0.99f, 1.0f);
    EXPECT_NEAR (tone.getBrightness(), 0.86f, 0.01f);
    EXPECT_LE (tone.getSaturation(), 0.925f);
}

TEST (ColourRemap, TextPickFollowsPerceivedBrightness)
{
    EXPECT_EQ (argb (pickTextColourForBackground (juce::Colour (0xFF0C0213))), 0xFFFFFFFFu);
    EXPECT_EQ (argb (pickTextColourForBackground (juce::Colour (0xFFFFFFFF))), 0xFF111827u);
    EXPECT_EQ (argb (pickTextColourForBackground (juce::Colour (0xFF00FF00))), 0xFF111827u);
    EXPECT_EQ (argb (pickTextColourForBackground (juce::Colour (0xFF0000FF))), 0xFFFFFFFFu);
}
