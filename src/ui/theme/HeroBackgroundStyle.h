#pragma once

// What a hero background draws: the artwork records of the four hero styles and the style record
// that carries every colour and number of the picture, derived from the theme's seeds. Plain
// values, usable on any thread.

#include "ThemeSeeds.h"

#include <juce_graphics/juce_graphics.h>

namespace HeroBackground
{
/** The artwork of one hero style and where it sits on the design canvas. */
struct WaveArt
{
    const void* pngData = nullptr; // also the artwork's identity
    int pngSize = 0;
    float widthFactor = 1.0f;  // automatic placement: width as a fraction of the canvas
    float xOffset = 0.0f;      // automatic placement: left edge
    float bottomOffset = 0.0f; // automatic placement: pushed this far below the bottom edge
    float fixedScale = 0.0f;   // above 0: fixed placement at this scale
    float fixedX = 0.0f;
    float fixedY = 0.0f;
    bool unmirror = false;   // drawn the right way round on a mirrored canvas
    bool keepAspect = false; // automatic placement keeps the artwork's aspect on screen
};

/** The four artworks, by background style index 23 to 26 (any other index gives 23's). */
WaveArt waveArtForStyle (int styleIndex) noexcept;

/** The design canvas every position is given on. */
constexpr float canvasWidth = 3508.0f;
constexpr float canvasHeight = 2481.0f;

struct Style
{
    ThemeSeeds seeds;
    juce::Colour backgroundColour{ 0xFF060010 };
    juce::Colour glowColour{ 0xFF650175 };
    float glowIntensity = 1.0f;
    juce::Colour logoEndColour{ 0xFF511CE3 };
    juce::Colour logoStartColour{ 0xFFD116EA };
    float logoIntensity = 10.0f / 255.0f;
    WaveArt art = waveArtForStyle (23);
    float brightnessBoost = 1.0f;
    float lightWash = 0.0f;
    bool mirrored = true;

    /** False only for the default seeds with no boost and no wash: the artwork as embedded. */
    bool isThemed() const noexcept;

    /** Same seeds, background, artwork, boost and wash: one layer serves both. */
    bool matches (const Style& other) const noexcept;

    /** The style of a theme: colours remapped from the design onto the seeds; a light
        background keeps its own colour and gets no boost, and washes the artwork. */
    static Style fromSeeds (const ThemeSeeds& seeds, bool mirrored, float brightnessBoost);
};

/** True for the default seeds exactly (colours equal, amounts within 1e-4 of 0, no backing). */
bool hasDefaultSeeds (const ThemeSeeds& seeds) noexcept;

/** The colour with its HSB brightness times boost, capped at 1, alpha kept. */
juce::Colour boosted (juce::Colour colour, float boost) noexcept;
} // namespace HeroBackground
