#pragma once

// Colour constants of the palette header. Some are shared by the whole program and follow the
// theme (they are palette colours, read with Palette::get); the rest are fixed values that never
// change after start-up, named here for the widgets that paint with them. Any thread.

#include "PaletteColours.h"

#include <span>

namespace Palette::Fixed
{
    static constexpr juce::uint32 tooltipFill = 0xD0000000;        // tooltip body
    static constexpr juce::uint32 glassFill = 0xB20C0213;          // idle glass button body
    static constexpr juce::uint32 glassHoverFill = 0x14FFFFFF;     // hovered glass button body
    static constexpr juce::uint32 autoTextLight = 0xFFFFFFFF;      // contrast text on dark backgrounds
    static constexpr juce::uint32 autoTextDark = 0xFF060010;       // contrast text on light backgrounds
    static constexpr juce::uint32 contrastTextLight = 0xFFFFFFFF;  // hex text on dark swatches
    static constexpr juce::uint32 contrastTextDark = 0xFF000000;   // hex text on light swatches, card tint base
    static constexpr juce::uint32 clearFill = 0x00000000;          // transparent
    static constexpr juce::uint32 glassTintDefault = 0x66000000;   // frosted card tint
    static constexpr juce::uint32 glassFallbackDark = 0xD9000000;  // frosted card fallback on light text
    static constexpr juce::uint32 glassFallbackPlain = 0xFF0A0A0A; // frosted card fallback, plain style
    static constexpr juce::uint32 menuDisabledText = 0x80FFFFFF;   // inactive menu item
    static constexpr juce::uint32 separatorDark = 0x33000000;      // menu separator, first line
    static constexpr juce::uint32 separatorLight = 0x66FFFFFF;     // menu separator, second line
    static constexpr juce::uint32 pressedOverlay = 0x33000000;     // black wash over a pressed control
    static constexpr juce::uint32 hoverOverlay = 0x1AFFFFFF;       // white wash over a hovered control
    static constexpr juce::uint32 knobTrack = 0x4C999999;          // grey track of knobs
    static constexpr juce::uint32 sliderTrackGrey = 0xFF666666;    // track of stock sliders
    static constexpr juce::uint32 debugBackground = 0x33FF0000;    // layout aid of slider containers
} // namespace Palette::Fixed

namespace Palette::Constants
{
    enum class Linkage
    {
        shared, // one instance for the program
        perFile // a private copy in each source file that includes the palette header
    };

    enum class Kind
    {
        paletteColour, // a shared constant that is a palette colour and follows the theme
        literal,
        hexText, // parsed at start-up from its text
        copy     // a start-up copy of another colour (possibly with its own alpha)
    };

    struct Row
    {
        Linkage linkage;
        Kind kind;
        juce::uint32 value;     // the start-up value (for palette colours: the declared default)
        const char* text;       // the source text of hex-text constants
        int paletteId;          // palette colour id of shared palette colours, else -1
    };

    /** The palette header's 534 colour constants: the shared ones first, then the per-file ones. */
    std::span<const Row> rows();

    /** The current value of a constant: palette colours follow the theme, everything else keeps its
        start-up value. */
    juce::Colour valueOf (const Row& row);

    /** juce::Colour::fromString: hex digits are read in order, anything else is skipped, the last
        eight digits are kept. */
    juce::Colour colourFromHexText (const juce::String& text);
} // namespace Palette::Constants
