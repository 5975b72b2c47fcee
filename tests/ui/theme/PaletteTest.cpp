// The palette table and its rules: counts, default values, the dark rules under other seeds, the
// light-background stage and the palette constants.

#include "ui/theme/PaletteConstants.h"
#include "ui/theme/PaletteTable.h"
#include "ui/theme/ThemeManager.h"

#include <gtest/gtest.h>

using namespace Palette;
using Table::DarkKind;
using Table::LightKind;

namespace
{
    // The palette is process-wide state: apply() overwrites it and get() reads it back, so a test
    // sees the colours of the seeds applied last. A colour needed after a second apply() must be
    // kept in a local first.
    class PaletteRules : public ::testing::Test
    {
    protected:
        // The seeds go in twice, once to derive the palette and once beside the result, because
        // the writing step takes both.
        void apply (const ThemeSeeds& seeds) { applyPaletteVariables (seeds, derivePalette (seeds)); }

        void TearDown() override
        {
            // Leave the palette as the theme manager's seeds say.
            auto& manager = Theme::ThemeManager::getInstance();
            // The manager's own derived palette is reused here, so nothing is derived again.
            // Without this step the last test's seeds would still colour whatever runs next in the
            // same process.
            applyPaletteVariables (manager.getSeeds(), manager.getDerivedPalette());
        }

        // Changes the background seed alone, so a difference from the default colours can be
        // traced to it.
        static ThemeSeeds withBackground (juce::uint32 colour)
        {
            ThemeSeeds s;
            s.backgroundBase = juce::Colour (colour);
            return s;
        }

        // Packed as 0xAARRGGBB, so an exact comparison covers the opacity in the top byte as well
        // as the colour.
        static juce::uint32 value (Id id) { return get (id).getARGB(); }
    };

    template <typename Pred>
    int countRows (Pred pred)
    {
        int n = 0;
        for (const auto& row : Table::rows())
            n += pred (row) ? 1 : 0;
        return n;
    }

TEST (PaletteTable, CountsOfColoursGroupsShadesAndRecolourList)
{
    // The three groups below split the table without overlap: 250 + 211 + 3 = 464. A new row must
    // raise both the total and the count of its group.
    EXPECT_EQ ((int) Table::rows().size(), 464);
    EXPECT_EQ (countRows ([] (const auto& r) { return r.group == Table::Group::base; }), 250);
    EXPECT_EQ (countRows ([] (const auto& r) { return r.group == Table::Group::shared; }), 211);
    EXPECT_EQ (countRows ([] (const auto& r) { return r.group == Table::Group::bare; }), 3);
    EXPECT_EQ (countRows ([] (const auto& r) { return r.dark.kind == DarkKind::shade || r.dark.kind == DarkKind::blackOrDeep; }), 57);
    EXPECT_EQ (countRows ([] (const auto& r) { return r.inRecolourList; }), 373);
    EXPECT_EQ (countRows ([] (const auto& r) { return r.dark.kind == DarkKind::opacity; }), 11);
}

TEST (PaletteTable, LightStageRulesMatchTheirListedCounts)
{
    // Counts the rows whose light rule is something other than keep, same or follow. With the 26
    // "same" rows that makes 364 of 464, which leaves 100 that keep or follow.
    const auto overridden = countRows ([] (const auto& r) {
        return r.light.kind != LightKind::keep && r.light.kind != LightKind::same && r.light.kind != LightKind::follow;
    });
    EXPECT_EQ (overridden, 338);
    EXPECT_EQ (countRows ([] (const auto& r) { return r.light.kind == LightKind::same; }), 26);
    // Every colour the light stage writes also has a dark rule of its own to return to.
    EXPECT_EQ (countRows ([] (const auto& r) { return r.light.kind == LightKind::follow && r.dark.kind != DarkKind::shade && r.dark.kind != DarkKind::blackOrDeep; }), 0);
}

TEST (PaletteTable, ConstantsCountsAndLinkage)
{
    using namespace Palette::Constants;
    const auto all = rows();
    EXPECT_EQ ((int) all.size(), 534);

    int shared = 0, sharedPalette = 0, perFile = 0, literals = 0, hex = 0, copies = 0;
    for (const auto& row : all)
    {
        // Leaving the loop body early keeps shared rows out of the per-file tallies, so the two
        // sides add up to the table: 217 + 317 = 534.
        if (row.linkage == Linkage::shared)
        {
            ++shared;
            sharedPalette += row.kind == Kind::paletteColour ? 1 : 0;
            continue;
        }
        ++perFile;
        // Hex texts count as literals too, so the 6 are part of the 166, and literals plus copies
        // give the per-file total: 166 + 151 = 317.
        literals += row.kind == Kind::literal || row.kind == Kind::hexText ? 1 : 0;
        hex += row.kind == Kind::hexText ? 1 : 0;
        copies += row.kind == Kind::copy ? 1 : 0;
    }
    EXPECT_EQ (shared, 217);
    EXPECT_EQ (sharedPalette, 211);
    EXPECT_EQ (perFile, 317);
    EXPECT_EQ (literals, 166);
    EXPECT_EQ (hex, 6);
    EXPECT_EQ (copies, 151);
}

TEST (PaletteTable, HexTextReadsOnlyHexDigits)
{
    using Palette::Constants::colourFromHexText;
    // In the last text the x is skipped but the 0 before it is a digit; being a leading zero, it
    // adds nothing to the value.
    for (const auto* text : { "FF4E198E", "#FF4E198E", " FF 4E 19 8E ", "0xFF4E198E" })
        EXPECT_EQ (colourFromHexText (text).getARGB(), 0xFF4E198Eu) << text;
}

TEST_F (PaletteRules, DefaultSeedsKeepDeclaredDefaultsExceptRulesThatSayOtherwise)
{
    apply (ThemeSeeds {});
    for (const auto& row : Table::rows())
    {
        const auto v = value (row.id);
        switch (row.dark.kind)
        {
            // These four kinds must reproduce the declared value bit for bit under default seeds,
            // alpha included.
            case DarkKind::general:
            case DarkKind::entry:
            case DarkKind::shade:
            case DarkKind::blackOrDeep:
                EXPECT_EQ (v, row.declared) << "palette id " << row.id;
                break;
            case DarkKind::opacity:
                // Written from an opacity: one alpha step off the declared byte, same colour.
                EXPECT_EQ (v & 0x00FFFFFFu, row.declared & 0x00FFFFFFu) << "palette id " << row.id;
                // The alphas are cast to int before subtracting, since an unsigned difference such
                // as 0x1F - 0x20 would wrap round instead of giving -1.
                EXPECT_EQ (std::abs ((int) (v >> 24) - (int) (row.declared >> 24)), 1) << "palette id " << row.id;
                break;
            // Other kinds may differ from their declared value by design; the next test pins
            // several such rows to exact colours.
            default:
                break;
        }
    }
    EXPECT_FALSE (isLightTheme());
    EXPECT_FALSE (sunlightPanelBackingFlag());
}

TEST_F (PaletteRules, ExceptionRowsTakeTheirOwnValuesUnderDefaultSeeds)
{
    apply (ThemeSeeds {});
    EXPECT_EQ (value (shellHairline), 0x0AFFFFFFu);    // declared 0x08FFFFFF
    EXPECT_EQ (value (hoverShadow), 0x00000000u);      // declared 0x33000000
    EXPECT_EQ (value (textFieldBackground), 0x591A1A1Au); // declared 0x1A0C0213
    EXPECT_EQ (value (versionText), 0xFFD3D3D3u);      // declared 0xFFEDECED
    // 0.12 x 255 = 30.6 rounds to 31, which is 0x1F, one step below the declared 0x20.
    EXPECT_EQ (value (toolbarDivider), 0x1FFFFFFFu);   // declared 0x20FFFFFF, written at opacity 0.12
    // 0.67 x 255 = 170.85 rounds to 171, which is 0xAB, this time one step above the declared
    // byte.
    EXPECT_EQ (value (noteText), 0xABFFFFFFu);         // declared 0xAAFFFFFF, written at opacity 0.67
    EXPECT_EQ (value (dialogSurfaceText), 0xFFFFFFFFu);
    // The expected colour is worked out by compositing: violet at alpha 0x57, about 34 %, over an
    // opaque near-black, so the result is opaque.
    EXPECT_EQ (value (panelBlend), juce::Colour (0xFF0A0A0A).overlaidWith (juce::Colour (0x574E198E)).getARGB());
}

TEST_F (PaletteRules, BlackBackgroundSeedGreysTheBackgroundFamily)
{
    apply (withBackground (0xFF000000));
    // The base is lifted slightly off black, while the background role below takes the seed
    // exactly.
    EXPECT_EQ (value (baseDarkBackground), 0xFF060606u);
    EXPECT_EQ (value (background), 0xFF000000u);
    EXPECT_EQ (value (windowBackground), 0xFF060606u); // a copy follows its base
    EXPECT_EQ (value (accentColour), 0xFFC315FFu);     // other roles keep their seeds
    EXPECT_FALSE (isLightTheme());
}

TEST_F (PaletteRules, AlphaShadesFollowTheirBase)
{
    ThemeSeeds seeds;
    seeds.accentPrimary = juce::Colour (0xFF20A0FF);
    apply (seeds);
    EXPECT_NE (value (accentColour), 0xFFC315FFu);
    // The cast selects the byte overload of withAlpha; the other overload takes a float from 0 to
    // 1.
    EXPECT_EQ (value (accentWash), get (accentColour).withAlpha ((juce::uint8) 0x4C).getARGB());
    EXPECT_EQ (value (volumeFillStart), value (activeFillStart));
    EXPECT_EQ (get (activeFillStart).getAlpha(), 0xD9);
}

TEST_F (PaletteRules, SunlightAmountsShiftTheBackingTints)
{
    auto lighter = ThemeSeeds {};
    lighter.sunlightBasePastel = 1.0f;
    apply (lighter);
    // auto makes a copy, so this colour survives the second apply() below.
    const auto light = get (backingFillStart);

    auto darker = ThemeSeeds {};
    darker.sunlightBasePastel = -1.0f;
    apply (darker);
    const auto dark = get (backingFillStart);

    const auto source = juce::Colour (0xFF4E198E);
    EXPECT_EQ (light.getAlpha(), 0xAD);
    // A positive amount makes the source colour brighter and less saturated, a negative one darker
    // and more saturated; the alpha stays at its own fixed value.
    EXPECT_GT (light.getBrightness(), source.getBrightness());
    EXPECT_LT (light.getSaturation(), source.getSaturation());
    EXPECT_LT (dark.getBrightness(), source.getBrightness());
    EXPECT_GT (dark.getSaturation(), source.getSaturation());
    EXPECT_EQ (get (stackedBackingFillStart).getAlpha(), 0xB8);
}

TEST_F (PaletteRules, BackingSwitchLeavesTheShortcutButKeepsColoursClose)
{
    ThemeSeeds seeds;
    seeds.sunlightPanelBacking = true;
    apply (seeds);
    EXPECT_TRUE (sunlightPanelBackingFlag());
    const auto accent = get (accentColour);
    // With the switch on, the accent may land up to two steps off per channel, so an exact
    // comparison with the seed would be too strict.
    EXPECT_NEAR (accent.getRed(), 0xC3, 2);
    EXPECT_NEAR (accent.getBlue(), 0xFF, 2);
}

TEST_F (PaletteRules, LightStageStartsStrictlyAboveHalfBrightness)
{
    // The two greys are neighbours on either side of one half: 127 / 255 = 0.498 stays dark and
    // 128 / 255 = 0.502 turns light.
    apply (withBackground (0xFF7F7F7F));
    EXPECT_FALSE (isLightTheme());
    EXPECT_EQ (value (textPrimary), 0xFFFFFFFFu);

    apply (withBackground (0xFF808080));
    EXPECT_TRUE (isLightTheme());
    EXPECT_EQ (value (textPrimary), 0xFF111827u);
    EXPECT_EQ (value (baseLightGrey), 0xFF374151u);
    EXPECT_EQ (value (baseWhiteMuted), 0xFF6B7280u);
    EXPECT_EQ (value (background), 0xFF808080u);
}

TEST_F (PaletteRules, WhiteBackgroundBuildsNeutralSurfacesAndSlateText)
{
    apply (withBackground (0xFFFFFFFF));
    EXPECT_EQ (value (textPrimary), 0xFF111827u);
    // The shade is taken from the text colour after the light stage has replaced it: the same
    // slate at alpha 0xCC, or 80 %.
    EXPECT_EQ (value (tableHeaderText), 0xCC111827u); // shade of the slate text
    EXPECT_EQ (value (dialogSurfaceText), 0xFF111827u);
    EXPECT_EQ (value (noticeSurfaceText), 0xFF111827u);
    EXPECT_EQ (value (alwaysWhiteText), 0xFFFFFFFFu);

    // The surface base is a neutral grey of brightness clamp(1 + a) tinted toward the panel tint.
    const auto surf = get (menuBackground); // surface 0.045, 0.12, 1
    EXPECT_EQ (surf.getAlpha(), 0xFF);
    // 1 + 0.045 is clamped to 1, so only the tint can lower the brightness, and the bound leaves
    // it 0.03.
    EXPECT_GT (surf.getBrightness(), 0.97f);
    EXPECT_EQ (value (baseBlack), value (baseDarkViolet)); // the black becomes the deep background
}

TEST_F (PaletteRules, GreyAccentSeedTurnsTonesIntoSlate)
{
    auto seeds = withBackground (0xFFF0F0F0);
    // Equal channels mean zero saturation, so this accent has no hue to carry into the light
    // theme's tones.
    seeds.accentPrimary = juce::Colour (0xFF808080);
    apply (seeds);
    EXPECT_EQ (value (accentColour), 0xFF4B5563u);
    // The light stage gives this fill its own alpha, 0xD1, where the dark rules give 0xD9.
    EXPECT_EQ (value (activeFillStart), 0xD14B5563u);
}

TEST_F (PaletteRules, ReturningToADarkBackgroundRestoresEveryColour)
{
    ThemeSeeds dark;
    // A seed other than the default makes sure that falling back to the declared defaults would
    // not pass as a restore.
    dark.accentSecondary = juce::Colour (0xFF30C060);
    apply (dark);
    const auto before = Palette::detail::values;

    auto light = dark;
    light.backgroundBase = juce::Colour (0xFFEEEEEE);
    apply (light);
    // Shows that the light seeds really changed the table; otherwise the equality after the return
    // would prove nothing.
    EXPECT_NE (Palette::detail::values, before);

    apply (dark);
    EXPECT_EQ (Palette::detail::values, before);
}

TEST_F (PaletteRules, PerFileCopiesKeepTheirValueWhileSharedConstantsFollow)
{
    ThemeSeeds seeds;
    seeds.accentPrimary = juce::Colour (0xFF30A0FF);
    apply (seeds);

    using namespace Palette::Constants;
    // The flags record that the loop met a row of each sort; without them the test would pass
    // unchecked if no row matched.
    bool sawFixedAccentCopy = false, sawFollowingShared = false;
    for (const auto& row : rows())
    {
        // row.value is the declared colour and valueOf() the current one; for a per-file copy they
        // stay equal although the accent seed has changed.
        if (row.linkage == Linkage::perFile && row.kind == Kind::copy && row.value == 0xFFC315FF)
        {
            sawFixedAccentCopy = true;
            EXPECT_EQ (valueOf (row).getARGB(), 0xFFC315FFu);
        }
        // A shared constant reads the live palette instead: its alpha stays 0xD9 while its colour
        // moves with the new accent.
        if (row.kind == Kind::paletteColour && row.value == 0xD9C315FF)
        {
            sawFollowingShared = true;
            EXPECT_EQ (valueOf (row).getAlpha(), 0xD9);
            EXPECT_NE (valueOf (row).getARGB(), 0xD9C315FFu);
        }
    }
    EXPECT_TRUE (sawFixedAccentCopy);
    EXPECT_TRUE (sawFollowingShared);
}

} // namespace
