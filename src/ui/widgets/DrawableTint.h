#pragma once

// Building and recolouring the kit's SVG icons. Icons are drawn white (or black) and take their
// colour from the palette when built and again, per state, when drawn. Message thread.

#include <juce_gui_basics/juce_gui_basics.h>

/** Replaces opaque black, white, the palette's text colour and icon tint by the colour. */
void tintDrawable (juce::Drawable& drawable, juce::Colour colour);

/** Parses the SVG text into a drawable tinted with the colour; none for empty or broken text. */
std::unique_ptr<juce::Drawable> createTintedSvgDrawable (const juce::String& svgText, juce::Colour colour);

/** Draws a copy of the drawable recoloured to the colour, centred and scaled to fit the area. */
void drawTintedCopy (juce::Graphics& g, const juce::Drawable& drawable, juce::Colour colour, juce::Rectangle<float> area);
