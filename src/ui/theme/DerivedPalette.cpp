/*
 * Turns the theme seeds into the full set of derived colours by walking one table of rules. Themed
 * rows pass their design colour through remapDesignColour with the row's role; the others are
 * copied as they stand. The text entries are then replaced if the background is light. The result
 * depends on the seeds alone, and nothing is cached here.
 */
#include "DerivedPalette.h"

#include "ColourRemap.h"

namespace
{
    // One row per entry. The role counts only when themed is true; for a fixed row it is never
    // read.
    struct EntryRule
    {
        // Results are stored by this value, so the order of the rows is free, but every entry
        // needs one. A row left out would be filled with zeros, and that blank row would overwrite
        // the background entry with transparent black.
        DerivedEntry entry;
        juce::uint32 design;
        ColourRole role;
        bool themed;
    };

    // Design colour and seed role of every entry; the text entries and the two status colours
    // are fixed (the text entries switch to slate on light backgrounds below).
    constexpr std::array<EntryRule, (size_t) DerivedEntry::count> entryRules { {
        { DerivedEntry::background, 0xFF0A0A0A, ColourRole::Background, true },
        { DerivedEntry::surface, 0xFF1A1A1A, ColourRole::Background, true },
        { DerivedEntry::backgroundDeep, 0xFF0C0213, ColourRole::Background, true },
        { DerivedEntry::panelTint, 0xFF4E198E, ColourRole::PanelTint, true },
        { DerivedEntry::panel, 0xFF1A1A2E, ColourRole::PanelTint, true },
        { DerivedEntry::panelTintAccent, 0xFF7F39D0, ColourRole::SecondaryAccent, true },
        { DerivedEntry::grey, 0xFF666666, ColourRole::Background, true },
        { DerivedEntry::text, 0xFFFFFFFF, ColourRole::Background, false },
        { DerivedEntry::textSecondary, 0xFFD3D3D3, ColourRole::Background, false },
        { DerivedEntry::textMuted, 0x99FFFFFF, ColourRole::Background, false },
        { DerivedEntry::accentPrimary, 0xFFC315FF, ColourRole::PrimaryAccent, true },
        { DerivedEntry::accentPrimaryLight, 0xFFE519FF, ColourRole::PrimaryAccent, true },
        { DerivedEntry::accentSecondary, 0xFF511CE3, ColourRole::SecondaryAccent, true },
        { DerivedEntry::accentSecondaryLight, 0xFF7030E8, ColourRole::SecondaryAccent, true },
        { DerivedEntry::accentPrimaryDeep, 0xFFAA14F0, ColourRole::PrimaryAccent, true },
        { DerivedEntry::green, 0xFF008000, ColourRole::SecondaryAccent, true },
        { DerivedEntry::orange, 0xFFFF9800, ColourRole::Background, false },
        { DerivedEntry::red, 0xFFFF0000, ColourRole::Background, false },
        { DerivedEntry::violet, 0xFF5518FF, ColourRole::PrimaryAccent, true },
        { DerivedEntry::magenta, 0xFFFF00F4, ColourRole::SecondaryAccent, true },
        { DerivedEntry::indigo, 0xFF6A0BF2, ColourRole::SecondaryAccent, true },
        { DerivedEntry::pink, 0xFFD00FF2, ColourRole::PrimaryAccent, true },
    } };

    // Slate text family used when the background is light.
    constexpr juce::uint32 lightText = 0xFF111827;
    constexpr juce::uint32 lightTextSecondary = 0xFF374151;
    // Opaque, unlike the muted text of the table, which is white at 0x99, or 60 percent alpha.
    constexpr juce::uint32 lightTextMuted = 0xFF6B7280;
} // namespace

DerivedPalette derivePalette (const ThemeSeeds& seeds) noexcept
{
    // Done first so that the lightness test and every remap see the same softened seeds.
    const auto s = applyPastelToSeeds (seeds);
    const auto light = isLightBackground (s.backgroundBase);

    DerivedPalette palette;

    for (const auto& rule : entryRules)
    {
        const auto design = juce::Colour (rule.design);
        // For example, green is remapped in the SecondaryAccent role, while orange stays
        // 0xFFFF9800 under every theme.
        palette.entries[(size_t) rule.entry] = rule.themed ? remapDesignColour (s, rule.role, design) : design;
    }

    // Has to follow the loop, which has just written the white text colours into these three
    // entries. Orange and red are not touched.
    if (light)
    {
        palette.entries[(size_t) DerivedEntry::text] = juce::Colour (lightText);
        palette.entries[(size_t) DerivedEntry::textSecondary] = juce::Colour (lightTextSecondary);
        palette.entries[(size_t) DerivedEntry::textMuted] = juce::Colour (lightTextMuted);
    }

    return palette;
}
