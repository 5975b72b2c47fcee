#pragma once

// What the procedural background styles share when they draw a frame: their colours (palette
// colours read at paint time, so a theme change shows at the next repaint, or fixed colours no
// theme touches), the phase and size of a frame, the frame itself (rounded clip first, the dark
// veil last) and the fills they all use. Message thread.

#include "BackgroundStyleBase.h"
#include "PaletteColours.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace BackgroundArt
{
/** A colour of a style's art: a palette colour, or a fixed colour when paletteId is negative. */
struct Ink
{
    int paletteId = -1;
    juce::uint32 argb = 0;

    /** The colour now: palette colours are read at each call. */
    juce::Colour colour() const noexcept { return paletteId >= 0 ? Palette::get ((Palette::Id) paletteId) : juce::Colour (argb); }
};

constexpr Ink themed (Palette::Id id) noexcept { return { (int) id, 0 }; }
constexpr Ink fixed (juce::uint32 argb) noexcept { return { -1, argb }; }

/** The palette colours the themed styles draw with, each named after its declared default. */
namespace Themed
{
    constexpr Ink x0A0A0A = themed (Palette::background); // the background seed's colour
    constexpr Ink x000000 = themed (Palette::baseBlack);
    constexpr Ink xFFFFFF = themed (Palette::alwaysWhiteText);
    constexpr Ink x9611FF = themed (Palette::rayPrimary);
    constexpr Ink x9611FFStripe = themed (Palette::stripePrimary);
    constexpr Ink x9611FFWash = themed (Palette::ambientWashFar);
    constexpr Ink xC315FF = themed (Palette::ambientStreak2);
    constexpr Ink xC315FFWash = themed (Palette::ambientWashNear);
    constexpr Ink x650074 = themed (Palette::orbDeep);
    constexpr Ink x5D0366 = themed (Palette::ambientGlow3);
    constexpr Ink x8B00FF = themed (Palette::ambientGlow4);
    constexpr Ink x4A0E5C = themed (Palette::ambientGlow5);
    constexpr Ink x7B2CBF = themed (Palette::ambientGlow6);
    constexpr Ink x3D0246 = themed (Palette::ambientGlow2);
    constexpr Ink x9D4EDD = themed (Palette::ambientGlow7);
    constexpr Ink xF702F6 = themed (Palette::streakAlt);
    constexpr Ink x6B1AE5 = themed (Palette::ambientLine3);
    constexpr Ink xAA14F0 = themed (Palette::levelFlashPrimary);
    constexpr Ink x5518FF = themed (Palette::hexFlashSecondary);
    constexpr Ink x5518FFLevel = themed (Palette::levelFlashSecondary);
} // namespace Themed

/** The translucent black laid over every finished frame, in every theme. */
constexpr juce::uint32 veilColour = 0x40000000;

/** One frame: the phase t (radians, from the style's clock in minutes), the size as floats and
    the integer local bounds that "filling the bounds" covers. */
struct Frame
{
    float t = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    juce::Rectangle<int> bounds;
};

/** t = minutes x 2 x 3.1415927, in single precision. */
inline float phaseOf (float minutes) noexcept { return minutes * 2.0f * 3.1415927f; }

/** Starts a frame of the style: applies its rounded clip and reads its clock and size. */
Frame beginFrame (const BackgroundStyleBase& style, juce::Graphics& g);

/** Ends a frame: the veil over the whole picture. */
void endFrame (juce::Graphics& g, const Frame& frame);

/** The colour with its alpha byte set to n (0..255). */
inline juce::Colour alphaByte (juce::Colour c, int n) noexcept { return c.withAlpha ((juce::uint8) juce::jlimit (0, 255, n)); }

/** The colour with alpha x clamped to 0..1 (byte 0 at or below 0, 255 at or above 1, else
    255 x rounded). A value that is not a number (a zero-sized frame) gives 0. */
inline juce::Colour alphaOf (juce::Colour c, float x) noexcept { return c.withAlpha (x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f); }

/** One step of a value toward its target: by `rise` of the gap when the target is above it, by
    `fall` otherwise. */
inline float smoothToward (float current, float target, float rise, float fall) noexcept
{
    return current + (target - current) * (target > current ? rise : fall);
}

/** Fills the frame's bounds with a colour or a gradient. */
void fillBounds (juce::Graphics& g, const Frame& frame, juce::Colour colour);
void fillBounds (juce::Graphics& g, const Frame& frame, const juce::ColourGradient& gradient);

/** A linear gradient from c1 at (x1, y1) to c2 at (x2, y2). */
inline juce::ColourGradient linear (juce::Colour c1, float x1, float y1, juce::Colour c2, float x2, float y2)
{
    return juce::ColourGradient (c1, x1, y1, c2, x2, y2, false);
}

/** A radial gradient centred on (cx, cy) from c1 there to c2 at the radius. */
inline juce::ColourGradient radial (juce::Colour c1, float cx, float cy, juce::Colour c2, float radius)
{
    return juce::ColourGradient (c1, cx, cy, c2, cx + radius, cy, true);
}

/** A radial gradient centred on (cx, cy): the colour there, fading to its transparent form at the
    radius. */
inline juce::ColourGradient glow (juce::Colour centre, float cx, float cy, float radius)
{
    return radial (centre, cx, cy, centre.withAlpha ((juce::uint8) 0), radius);
}

/** A glow of the radius filling the bounds. */
void fillGlow (juce::Graphics& g, const Frame& frame, juce::Colour centre, float cx, float cy, float radius);

/** A glow of the radius filling only its own disc. */
void fillGlowDisc (juce::Graphics& g, juce::Colour centre, float cx, float cy, float radius);
} // namespace BackgroundArt
