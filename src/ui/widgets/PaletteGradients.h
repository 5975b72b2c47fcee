#pragma once

// The diagonal and bar gradients that panels, meters and graphs share. Each returns a linear
// gradient built from the current palette and draws nothing itself. Message thread (they read the
// palette, which the theme manager rewrites there).

#include <juce_graphics/juce_graphics.h>

/** The four-stop meter gradient from the top-left to the bottom-right corner of (x, y, w, h):
    the panel rim colours, a light stop at 0.08 and a grey one at 0.87. */
juce::ColourGradient makeMeterGradient (float x, float y, float w, float h);
juce::ColourGradient makeMeterGradient (juce::Rectangle<float> area);

/** A two-colour gradient from the top-left to the bottom-right corner of the area. */
juce::ColourGradient makeDiagonalGradient (juce::Colour from, juce::Colour to, juce::Rectangle<float> area);

/** The panel body: two translucent panel tints from the top-left to the bottom-right corner. */
juce::ColourGradient fillRectWithPaletteColour (float x, float y, float w, float h);
juce::ColourGradient fillRectWithPaletteColour (juce::Rectangle<float> area);

/** A level bar's fill over its rectangle: indigo at the empty end, the slate violet at the middle,
    pink at the full end, all at alpha 0.75 (0.9 when strong). The empty end is the bottom of a
    vertical bar, the left of a horizontal one, and the opposite edge when the bar is inverted. */
juce::ColourGradient makeBarGradient (juce::Rectangle<float> bar, bool horizontal, bool invertedBars, bool strong);
