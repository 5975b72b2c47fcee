#pragma once

// The palette as data: one row per palette colour with its declared default, its storage group,
// its rule under dark backgrounds and its override under light backgrounds. Read by the palette
// rules (message thread) and by tests.

#include "ColourRemap.h"
#include "DerivedPalette.h"
#include "PaletteColours.h"

#include <span>

namespace Palette::Table
{
    /** Where a colour lives: the base palette, the shared header colours, or the shared colours
        that have no initialiser and stay transparent. */
    enum class Group : juce::uint8
    {
        base,
        shared,
        bare
    };

    enum class DarkKind : juce::uint8
    {
        general,         // themed by the role of its design colour, else kept as declared
        fixed,           // a fixed value
        remap,           // another design colour along a role, optionally with its own alpha
        opacity,         // the general value written with an opacity fraction
        entry,           // a derived palette entry
        overlayA,        // background entry under the panel tint at 0x57
        overlayB,        // background entry under the deep panel tint at 0x7A
        pickText,        // readable text over a remapped background colour
        sunlightBase,    // pastel shift of a source colour by the base sunlight amount
        sunlightStacked, // the same by the stacked sunlight amount
        shade,           // an alpha shade (or copy) of another palette colour
        blackOrDeep      // opaque black, or the deep background on light themes
    };

    struct DarkRule
    {
        DarkKind kind = DarkKind::general;
        juce::uint32 colour = 0;
        ColourRole role = ColourRole::Background;
        int alpha = -1; // -1 keeps the alpha of the source
        float amount = 0.0f;
        int ref = -1; // palette id or derived entry the rule reads
    };

    enum class LightKind : juce::uint8
    {
        keep,             // not touched by the light stage
        same,             // written with its dark value
        fixed,            // a fixed value
        toneP,            // light tone of the primary accent seed
        toneS,            // light tone of the secondary accent seed
        surface,          // light surface built from the background and panel tint seeds
        accentSurfaceP,   // light surface blended toward a primary tone
        accentSurfaceS,   // light surface blended toward a secondary tone
        shade,            // a shade of the background seed
        backgroundOpaque, // the background seed, opaque
        overlayA,         // background seed under a light surface at 0x8F
        overlayB,         // background seed under a light surface at 0x75
        pickedText,       // readable text over the standard light surface
        sunlight,         // the dark rule's pastel shift applied to the source's light value
        darkAlpha,        // its own dark value with another alpha
        darkOf,           // the dark value of another palette colour
        follow            // alpha shades follow their base
    };

    struct LightRule
    {
        LightKind kind = LightKind::keep;
        float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
        int alpha = -1;
        juce::uint32 colour = 0;
        int ref = -1;
    };

    struct Row
    {
        Id id;
        juce::uint32 declared;
        Group group;
        DarkRule dark;
        LightRule light;
        bool inRecolourList;
    };

    /** Every palette colour, in id order. */
    std::span<const Row> rows() noexcept;
} // namespace Palette::Table
