#pragma once

// The outline of the polar views: the upper half of a disc standing on its baseline.

#include <juce_graphics/juce_graphics.h>

/** The closed path from (cx - r, cy) along the upper semicircle in 48 straight segments to
    (cx + r, cy) and back along the baseline. */
juce::Path makeHalfDiscPath (float cx, float cy, float r);
