#pragma once

// The body of the kit's pill buttons with toggles (standard style): a diagonal state fill and a
// gradient outline, with radius half the frame's height. Message thread.

#include <juce_gui_basics/juce_gui_basics.h>

/** Fills and strokes the pill inset 0.7 px in the frame: the active fill when selected, the hover
    fill when hovered, else the idle fill (selectedAsText keeps the idle fill); the active outline
    when selected, else the idle outline. */
void paintStandardPill (juce::Graphics& g, juce::Rectangle<float> frame, bool selected, bool hovered, bool selectedAsText);

/** The label and icon colour of a standard pill. */
juce::Colour standardPillContentColour (bool selected, bool selectedAsText);

/** A bold font of the given height. */
juce::Font boldFont (float height);

/** The width of a text in a font. */
float textWidth (const juce::Font& font, const juce::String& text);
