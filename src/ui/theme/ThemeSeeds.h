#pragma once

// The user's theme in its smallest form: four seed colours, three pastel amounts and the panel
// backing switch. A plain value record, copied and compared on the message thread.

#include <juce_graphics/juce_graphics.h>

struct ThemeSeeds
{
    static constexpr juce::uint32 defaultBackgroundBase = 0xFF0A0A0A;
    static constexpr juce::uint32 defaultPanelTint = 0xFF4E198E;
    static constexpr juce::uint32 defaultAccentPrimary = 0xFFC315FF;
    static constexpr juce::uint32 defaultAccentSecondary = 0xFF511CE3;

    juce::Colour backgroundBase { defaultBackgroundBase };
    juce::Colour panelTint { defaultPanelTint };
    juce::Colour accentPrimary { defaultAccentPrimary };
    juce::Colour accentSecondary { defaultAccentSecondary };
    float pastelAmount = 0.0f;          // 0..1, softens dark themes
    float sunlightBasePastel = 0.0f;    // -1..1, shifts the panel backing tints
    float sunlightStackedPastel = 0.0f; // -1..1, shifts the backing tints of nested panels
    bool sunlightPanelBacking = false;  // panels that allow it draw the theme's backing layer

    /** The seeds a machine starts with when it has never stored a theme anywhere. */
    static ThemeSeeds firstLaunch();
};

/** Two seed records are equal when the colours match bit for bit, the amounts differ by less than
    1e-4 and the flags agree; setting equal seeds must not rewrite the palette. */
bool seedsEqual (const ThemeSeeds& a, const ThemeSeeds& b) noexcept;
