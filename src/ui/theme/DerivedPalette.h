#pragma once

// The 22 colours the theme manager derives from the seeds; read on the message thread by panels
// that need a seed-following colour without going through the palette.

#include "ThemeSeeds.h"

#include <array>

enum class DerivedEntry : int
{
    background,
    surface,
    backgroundDeep, // some panels call it the deep surface
    panelTint,      // some panels call it the surface tint
    panel,
    panelTintAccent,
    grey,
    text,
    textSecondary,
    textMuted,
    accentPrimary,
    accentPrimaryLight,
    accentSecondary,
    accentSecondaryLight,
    accentPrimaryDeep,
    green,
    orange,
    red,
    violet,
    magenta,
    indigo,
    pink,
    count
};

struct DerivedPalette
{
    std::array<juce::Colour, (size_t) DerivedEntry::count> entries;

    juce::Colour operator[] (DerivedEntry e) const noexcept { return entries[(size_t) e]; }
};

/** The derived palette of the given seeds (the pastel is applied inside). */
DerivedPalette derivePalette (const ThemeSeeds& seeds) noexcept;
