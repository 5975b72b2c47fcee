/*
 * Computes the colour values the editor paints with by running each row of the palette table
 * through its dark rule and, when the background seed is light, through its light rule. The order
 * matters: first the dark values, then the shades that copy a stored base with another alpha, then
 * the light overrides, which read a snapshot of the dark values, and then the shades once more.
 * Results land in the shared value array; two flags kept beside it record whether the light stage
 * is in force and whether panels get a backing.
 */
#include "PaletteColours.h"

#include "PaletteTable.h"

#include <algorithm>

namespace Palette
{
    namespace
    {
        using namespace Table;

        // Design colours of the default theme by the seed they follow (RGB only). Black follows the
        // background only where a row names it explicitly.
        constexpr juce::uint32 backgroundDesigns[] = { 0x040008, 0x060010, 0x0A0015, 0x0A0A0A, 0x0A0A1A, 0x0C0213, 0x1A0A2E, 0x1A1A1A, 0x1E1E1E, 0x222222, 0x2A2A2A, 0x333333, 0x4B5563, 0x555555, 0x666666 };
        constexpr juce::uint32 panelTintDesigns[] = { 0x1A0D2E, 0x1A1A2E, 0x241031, 0x3F1E4F, 0x4E198E };
        constexpr juce::uint32 primaryDesigns[] = { 0x5518FF, 0xAA14F0, 0xAA44FF, 0xC315FF, 0xC916EA, 0xC917E9, 0xD00FF2, 0xD835FF, 0xD9204C, 0xDA70D6, 0xE519FF, 0xF702F6, 0xFF6B6B, 0xFF8844, 0xFFA500, 0xFFCC44, 0xFFD740 };
        constexpr juce::uint32 secondaryDesigns[] = { 0x008000, 0x00BFFF, 0x00E5FF, 0x00FFFF, 0x2A2A44, 0x3A7CEA, 0x3D0246, 0x3D3D5C, 0x448AFF, 0x44FF88, 0x4A0E5C, 0x4CAF50, 0x511CE3, 0x5553A4, 0x5B15B6, 0x5C1CE3, 0x5D0366, 0x5D2EA9, 0x650074, 0x69F0AE, 0x6A0BF2, 0x6B1AE5, 0x6BCB77, 0x7030E8, 0x7B2CBF, 0x7F39D0, 0x8B00FF, 0x9611FF, 0x9932CC, 0x9D4EDD, 0xA310BD, 0xFF00F4 };

        // Overlay tints of the two composite surfaces, and the light surfaces that replace them.
        constexpr juce::uint8 overlayTintAlpha = 0x57;
        constexpr juce::uint8 overlayDeepTintAlpha = 0x7A;
        constexpr juce::uint32 deepPanelTintDesign = 0xFF3F1E4F;
        constexpr juce::uint8 lightOverlayAlphaA = 0x8F;
        constexpr juce::uint8 lightOverlayAlphaB = 0x75;

        // Both flags are written by applyPaletteVariables alone; before its first run the theme
        // counts as dark.
        bool lightThemeActive = false;
        bool backingFlag = false;

        template <size_t N>
        bool contains (const juce::uint32 (&list)[N], juce::uint32 rgb) noexcept
        {
            return std::find (std::begin (list), std::end (list), rgb) != std::end (list);
        }

        // Alpha is masked off, so 0x80C315FF follows the same seed as 0xFFC315FF. When no list
        // holds the colour, role stays unset and must not be read.
        bool roleOfDesign (juce::uint32 argb, ColourRole& role) noexcept
        {
            const auto rgb = argb & 0x00FFFFFFu;
            if (contains (backgroundDesigns, rgb))
                role = ColourRole::Background;
            else if (contains (panelTintDesigns, rgb))
                role = ColourRole::PanelTint;
            else if (contains (primaryDesigns, rgb))
                role = ColourRole::PrimaryAccent;
            else if (contains (secondaryDesigns, rgb))
                role = ColourRole::SecondaryAccent;
            else
                return false;
            return true;
        }

        // A negative alpha means that the colour keeps its own. The cast selects the 0..255
        // overload of withAlpha instead of the 0..1 float one.
        juce::Colour withAlphaByte (juce::Colour c, int alpha) noexcept
        {
            return alpha < 0 ? c : c.withAlpha ((juce::uint8) alpha);
        }

        void put (int id, juce::Colour c) noexcept { detail::values[(size_t) id] = c.getARGB(); }
        juce::Colour at (int id) noexcept { return juce::Colour (detail::values[(size_t) id]); }

        // Evaluates the dark rules. Remapping uses s, the seeds after the pastel shift, while the
        // sunlight rules take their amounts from the raw seeds. It holds references, so it must
        // not outlive the call that supplies them.
        struct DarkPass
        {
            const ThemeSeeds& raw;
            ThemeSeeds s;
            const DerivedPalette& derived;

            juce::Colour general (juce::uint32 declared) const noexcept
            {
                ColourRole role;
                const auto colour = juce::Colour (declared);
                return roleOfDesign (declared, role) ? remapDesignColour (s, role, colour) : colour;
            }

            juce::Colour value (const Row& row) const noexcept
            {
                // The meaning of rule.ref depends on the kind: a derived entry for entry, a row
                // index for the sunlight kinds, and a palette id for shade.
                const auto& rule = row.dark;
                switch (rule.kind)
                {
                    case DarkKind::general: return general (row.declared);
                    case DarkKind::fixed: return juce::Colour (rule.colour);
                    case DarkKind::remap: return withAlphaByte (remapDesignColour (s, rule.role, juce::Colour (rule.colour)), rule.alpha);
                    case DarkKind::opacity: return general (row.declared).withAlpha (rule.amount);
                    case DarkKind::entry: return derived[(DerivedEntry) rule.ref];
                    // The translucent tint is composited here, with 0x57 / 255 giving about 34 %
                    // tint, so painting needs a single fill.
                    case DarkKind::overlayA:
                        return derived[DerivedEntry::background].overlaidWith (derived[DerivedEntry::panelTint].withAlpha (overlayTintAlpha));
                    case DarkKind::overlayB:
                        return derived[DerivedEntry::background].overlaidWith (remapDesignColour (s, ColourRole::PanelTint, juce::Colour (deepPanelTintDesign)).withAlpha (overlayDeepTintAlpha));
                    case DarkKind::pickText:
                        return pickTextColourForBackground (remapDesignColour (s, ColourRole::Background, juce::Colour (rule.colour)));
                    // The source row is evaluated afresh rather than read from the stored values,
                    // so the order of the rows doesn't matter. A chain of references must end at a
                    // row of another kind, or the recursion would not stop.
                    case DarkKind::sunlightBase:
                        return applyPastelShift (value (rows()[(size_t) rule.ref]), raw.sunlightBasePastel, rule.amount);
                    case DarkKind::sunlightStacked:
                        return applyPastelShift (value (rows()[(size_t) rule.ref]), raw.sunlightStackedPastel, rule.amount);
                    case DarkKind::shade:
                    case DarkKind::blackOrDeep:
                        break; // written by applyPaletteAlphaVariants
                }
                // Reached for shade and blackOrDeep, for instance when a sunlight row refers to
                // one: such a source counts with its declared default.
                return juce::Colour (row.declared);
            }
        };

        // Evaluates the light rules from the seeds without the pastel shift, plus a snapshot of
        // the dark values. Both are held by reference and must outlive the pass.
        struct LightPass
        {
            const ThemeSeeds& seeds;
            const std::array<juce::uint32, count>& dark;
            float bgHue, bgSat, bgBri;

            explicit LightPass (const ThemeSeeds& seedsIn, const std::array<juce::uint32, count>& darkValues)
                : seeds (seedsIn), dark (darkValues), bgHue (seedsIn.backgroundBase.getHue()), bgSat (seedsIn.backgroundBase.getSaturation()), bgBri (seedsIn.backgroundBase.getBrightness())
            {
            }

            // Builds a nearly neutral surface: a shifts the background's brightness, m is the
            // share of panel tint. The factor 0.08 turns a background saturation of 0.5 into 0.04.
            // Brightness is clamped, so 0.95 with a = 0.055 ends at 1.
            juce::Colour surface (float a, float m, float alphaFraction) const noexcept
            {
                const auto baseColour = juce::Colour (bgHue, juce::jlimit (0.0f, 0.22f, bgSat * 0.08f), juce::jlimit (0.0f, 1.0f, bgBri + a), (juce::uint8) 0xFF);
                const auto& tintSeed = seeds.panelTint;
                const auto tint = juce::Colour (tintSeed.getHue(), juce::jlimit (0.0f, 0.2f, tintSeed.getSaturation() * 0.18f), juce::jlimit (0.0f, 1.0f, bgBri + a + 0.01f), (juce::uint8) 0xFF);
                return baseColour.interpolatedWith (tint, m).withAlpha (alphaFraction);
            }

            // Starts 0.035 darker than the background and moves toward the seed's light tone by m:
            // 0 leaves the surface as it is, 1 gives the tone itself.
            juce::Colour accentSurface (juce::Colour seed, float b, float m) const noexcept
            {
                return surface (-0.035f, 0.12f, 1.0f).interpolatedWith (lightTone (seed, b, 1.0f), m).withAlpha ((juce::uint8) 0xFF);
            }

            // Darkens by d but not below floor: brightness 0.9 with d = 0.2 and floor = 0.8 gives
            // 0.8, not 0.7. Saturation is scaled by k and held at cap.
            juce::Colour backgroundShade (float k, float cap, float d, float floor) const noexcept
            {
                const auto brightness = juce::jmin (1.0f, juce::jmax (floor, bgBri - d));
                return juce::Colour (bgHue, juce::jlimit (0.0f, cap, bgSat * k), brightness, (juce::uint8) 0xFF);
            }

            // Dropping the seed's transparency keeps the overlays composited on it opaque too.
            juce::Colour opaqueBackground() const noexcept { return seeds.backgroundBase.withAlpha ((juce::uint8) 0xFF); }

            juce::Colour value (const Row& row) const noexcept
            {
                const auto& rule = row.light;
                const auto darkValue = juce::Colour (dark[(size_t) row.id]);

                switch (rule.kind)
                {
                    // The light stage skips keep and follow, yet a sunlight row may refer to one,
                    // so they need a value here.
                    case LightKind::keep:
                    case LightKind::same:
                    case LightKind::follow: return darkValue;
                    case LightKind::fixed: return juce::Colour (rule.colour);
                    case LightKind::toneP: return withAlphaByte (lightTone (seeds.accentPrimary, rule.a, 1.0f), rule.alpha);
                    case LightKind::toneS: return withAlphaByte (lightTone (seeds.accentSecondary, rule.a, 1.0f), rule.alpha);
                    case LightKind::surface: return withAlphaByte (surface (rule.a, rule.b, rule.c), rule.alpha);
                    case LightKind::accentSurfaceP: return accentSurface (seeds.accentPrimary, rule.a, rule.b);
                    case LightKind::accentSurfaceS: return accentSurface (seeds.accentSecondary, rule.a, rule.b);
                    case LightKind::shade: return withAlphaByte (backgroundShade (rule.a, rule.b, rule.c, rule.d), rule.alpha);
                    case LightKind::backgroundOpaque: return opaqueBackground();
                    case LightKind::overlayA: return opaqueBackground().overlaidWith (surface (0.055f, 0.3f, 1.0f).withAlpha (lightOverlayAlphaA));
                    case LightKind::overlayB: return opaqueBackground().overlaidWith (surface (0.01f, 0.24f, 1.0f).withAlpha (lightOverlayAlphaB));
                    case LightKind::pickedText: return pickTextColourForBackground (surface (0.045f, 0.18f, 1.0f));
                    case LightKind::sunlight:
                    {
                        // The source and the strength come from the row's dark rule, but the
                        // source is evaluated with its light rule. A row of this kind therefore
                        // needs a sunlight rule on its dark side as well.
                        const auto& source = rows()[(size_t) row.dark.ref];
                        const auto amount = row.dark.kind == DarkKind::sunlightStacked ? seeds.sunlightStackedPastel : seeds.sunlightBasePastel;
                        return applyPastelShift (value (source), amount, row.dark.amount);
                    }
                    // Unlike in withAlphaByte, a negative alpha has no special meaning here; the
                    // rule must give 0..255.
                    case LightKind::darkAlpha: return darkValue.withAlpha ((juce::uint8) rule.alpha);
                    case LightKind::darkOf: return juce::Colour (dark[(size_t) rule.ref]);
                }
                return darkValue;
            }
        };
    } // namespace

    bool isLightTheme() noexcept { return lightThemeActive; }
    bool sunlightPanelBackingFlag() noexcept { return backingFlag; }

    void applyPaletteVariables (const ThemeSeeds& seeds, const DerivedPalette& derived)
    {
        const DarkPass pass { seeds, applyPastelToSeeds (seeds), derived };

        // The two skipped kinds depend on stored values and are filled in below.
        for (const auto& row : rows())
            if (row.dark.kind != DarkKind::shade && row.dark.kind != DarkKind::blackOrDeep)
                put (row.id, pass.value (row));

        // Must follow the loop, or the shades would be made from the previous theme's bases.
        applyPaletteAlphaVariants (false);
        backingFlag = seeds.sunlightPanelBacking;
        // Decided from the background seed as passed in, before any pastel shift.
        lightThemeActive = isLightBackground (seeds.backgroundBase);

        if (lightThemeActive)
            applyLightBackgroundStage (seeds);
    }

    // Works on the stored values in row order, so a shade built on another shade needs that row to
    // come first. The alpha is replaced, not multiplied: a base of 0xFFC315FF with alpha 0x80
    // gives 0x80C315FF.
    void applyPaletteAlphaVariants (bool lightBackground)
    {
        for (const auto& row : rows())
        {
            if (row.dark.kind == DarkKind::shade)
                put (row.id, withAlphaByte (at (row.dark.ref), row.dark.alpha));
            else if (row.dark.kind == DarkKind::blackOrDeep)
                put (row.id, lightBackground ? at (baseDarkViolet) : juce::Colours::black);
        }
    }

    void applyLightBackgroundStage (const ThemeSeeds& seeds)
    {
        // This has to be a copy. The loop overwrites the stored values, and rules such as darkOf
        // would otherwise pick up light colours, depending on the row order.
        const auto dark = detail::values;
        const LightPass pass (seeds, dark);

        for (const auto& row : rows())
            if (row.light.kind != LightKind::keep && row.light.kind != LightKind::follow)
                put (row.id, pass.value (row));

        // Rebuilds the shades from the bases just changed. It also replaces what the loop wrote
        // for rows whose dark rule is shade or blackOrDeep, so a light rule on such a row has no
        // lasting effect.
        applyPaletteAlphaVariants (true);
    }
} // namespace Palette
