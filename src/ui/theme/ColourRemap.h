#pragma once

// Pure colour maths of the theme: moving a colour of the default design onto the user's seeds,
// the pastel treatment of dark themes and the tone helpers of light themes. Callable from any
// thread; nothing here reads global state.

#include "ThemeSeeds.h"

/** Which seed a design colour follows. Any other value behaves as Background. */
enum class ColourRole : int
{
    Background = 0,
    PanelTint = 1,
    PrimaryAccent = 2,
    SecondaryAccent = 3
};

/** The themed colour of one design colour: it keeps its brightness distance to the role's default
    seed, 40 % of its hue distance and its saturation ratio, and always its own alpha. The seeds
    are expected after applyPastelToSeeds. */
juce::Colour remapDesignColour (const ThemeSeeds& seeds, ColourRole role, juce::Colour design) noexcept;

/** The seeds with the pastel amount applied to the four colours (dark backgrounds only). */
ThemeSeeds applyPastelToSeeds (const ThemeSeeds& seeds) noexcept;

/** Lowers saturation toward a cap and raises brightness toward a floor by the given amount. */
juce::Colour pastelBlend (juce::Colour colour, float amount, float saturationCap, float brightnessFloor) noexcept;

/** Shifts a colour lighter (amount > 0) or darker (amount < 0) and gives it the alpha passed in. */
juce::Colour applyPastelShift (juce::Colour colour, float amount, float alpha) noexcept;

/** The light-theme tone of an accent; near-grey accents turn into the slate grey. */
juce::Colour lightTone (juce::Colour colour, float brightness, float alpha) noexcept;

/** Dark slate text on bright backgrounds, white text otherwise, by perceived brightness. */
juce::Colour pickTextColourForBackground (juce::Colour background) noexcept;

/** Perceived brightness sqrt(0.241 R² + 0.691 G² + 0.068 B²) with channels in 0..1 (the
    alpha is ignored); the measure behind every light-or-dark text choice. */
float perceivedBrightness (juce::Colour colour) noexcept;

/** True when a background seed counts as light: HSB brightness strictly above one half. */
bool isLightBackground (juce::Colour backgroundSeed) noexcept;

namespace ThemeTones
{
    /** The dark slate that light themes use for text. */
    static constexpr juce::uint32 slateText = 0xFF111827;
    /** The grey that replaces accent tones when the accent seed has almost no colour. */
    static constexpr juce::uint32 slateGrey = 0xFF4B5563;
} // namespace ThemeTones
