#pragma once

// The body of the kit's pill buttons with toggles (standard style): a diagonal state fill and a
// gradient outline, with radius half the frame's height. Message thread.

#include "KitColours.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Fills and strokes the pill inset 0.7 px in the frame: the idle fill, with the active fill over
    it when selected or the hover fill when hovered (selectedAsText keeps the idle fill alone);
    the active outline when selected, else the idle outline. */
void paintStandardPill (juce::Graphics& g, juce::Rectangle<float> frame, bool selected, bool hovered, bool selectedAsText);

/** The state a standard pill's body is painted in (paintStandardPill's rule). */
KitColours::PillState standardPillState (bool selected, bool hovered, bool selectedAsText) noexcept;

/** The label and icon colour of a standard pill, readable on its body. */
juce::Colour standardPillContentColour (bool selected, bool hovered, bool selectedAsText);

/** A bold interface font of the given height. */
juce::Font boldFont (float height);

/** The width of a text in a font. */
float textWidth (const juce::Font& font, const juce::String& text);
