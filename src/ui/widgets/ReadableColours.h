#pragma once

// Readable colours: the contrast rule every text, arc, ring and icon drawn on a fill keeps, in
// every theme. A panel that paints an ink (text or a graphic) on a fill asks for the ink here
// instead of using the palette colour as it is:
//
//     const auto fill = Readable::Fill::over (KitColours::surface(), Palette::get (Palette::menuHighlight));
//     g.setColour (Readable::textColour (Palette::get (Palette::menuText), fill));
//
// The palette's colour is kept whenever it already reaches the ratio against everything the fill
// can show (4.5:1 for text, 3:1 for arcs, rings and icons); otherwise the light or dark text colour
// of contrastingTextColour is used instead, chosen for that fill. Colours are compared as painted:
// translucent layers are blended over what lies beneath them first.
//
// Pure colour maths: callable from any thread. Palette-reading helpers live in KitColours.

#include <juce_graphics/juce_graphics.h>

#include <initializer_list>
#include <vector>

namespace Readable
{
/** Least contrast of text against its fill (WCAG AA for normal text). */
inline constexpr float textRatio = 4.5f;

/** Least contrast of arcs, rings, icons and other graphics against their neighbours. */
inline constexpr float graphicRatio = 3.0f;

/** WCAG relative luminance of a colour's red, green and blue (alpha ignored), 0..1. */
float relativeLuminance (juce::Colour colour) noexcept;

/** WCAG contrast ratio of two colours as opaque colours (alphas ignored), 1..21. */
float contrastRatio (juce::Colour a, juce::Colour b) noexcept;

/** What a fill can show beneath an ink: one opaque colour for a plain fill, several for a
    gradient or for a translucent fill that may lie over different surfaces. The ink must read
    on every one of them. */
class Fill
{
public:
    Fill() = default;
    Fill (juce::Colour opaque);
    Fill (std::initializer_list<juce::Colour> opaqueSamples);

    /** A fill laid over each sample of what lies beneath it (alpha blended). */
    static Fill over (const Fill& beneath, juce::Colour layer);

    /** A linear gradient laid over each sample beneath it, sampled between two points of its
        length (0 is its start, 1 its end): all of it by default, or only the stretch that an
        ink lies on, such as the middle of a pill under its centred caption. */
    static Fill gradientOver (const Fill& beneath, juce::Colour from, juce::Colour to, float fromProportion = 0.0f, float toProportion = 1.0f);

    /** The samples of both fills (an ink that must read on either). */
    Fill operator+ (const Fill& other) const;

    const std::vector<juce::Colour>& samples() const noexcept { return colours; }
    bool isEmpty() const noexcept { return colours.empty(); }

    /** The smallest contrast of an ink, painted with its own alpha, against any sample. */
    float worstContrast (juce::Colour ink) const noexcept;

    /** The average of the samples (opaque), for choosing light or dark text. */
    juce::Colour average() const noexcept;

private:
    std::vector<juce::Colour> colours;
};

/** The ink to paint on the fill: the preferred colour when it reaches the ratio; otherwise
    contrastingTextColour for the fill with the preferred alpha; when even that falls short
    (a mid-tone fill that the brightness split misjudges, or a translucent ink), the other of
    the two text colours, then both at full alpha, then plain black or white; when nothing
    reaches the ratio, whichever reads best. */
juce::Colour readableColour (juce::Colour preferred, const Fill& fill, float minimumRatio);

/** The nearest readable shade of a colour, for a dim or a coloured ink that must keep what it
    says (a secondary text stays dimmer than the primary one; a status figure keeps its hue): the
    colour itself when it reaches the ratio; otherwise the same hue moved just as far as reaching
    the ratio takes towards the end that reads on the fill (white on a dark fill, black on a light
    one): brighter or darker and, as it goes, more opaque; towards white, paler once it is at full
    brightness. When even that end falls short, readableColour's choice. */
juce::Colour nearestReadableShade (juce::Colour colour, const Fill& fill, float minimumRatio);

/** A dimmed ink: the colour at the alpha asked for when that reaches the ratio on the fill, else
    at the least alpha above it that does, so that a dimmed text stays as dim as the rule lets
    it; when not even the colour at full alpha reaches it, readableColour's choice at full
    alpha. */
juce::Colour dimmedColour (juce::Colour colour, float alpha, const Fill& fill, float minimumRatio);

/** readableColour for text (4.5:1). */
juce::Colour textColour (juce::Colour preferred, const Fill& fill);

/** readableColour for arcs, rings and icons (3:1). */
juce::Colour graphicColour (juce::Colour preferred, const Fill& fill);
} // namespace Readable
