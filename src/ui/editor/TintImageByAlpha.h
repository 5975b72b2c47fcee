#pragma once

// Draws an image as an alpha mask in one colour: every pixel takes the colour with the source
// pixel's alpha (RGB sources count as opaque, single-channel sources use their one value). The
// logo of the top bar is drawn this way, so it follows the theme's text colour.

#include <juce_graphics/juce_graphics.h>

/** A new ARGB image of the same size; an empty image for an empty input. The colour's own alpha
    is replaced by the source alpha, not multiplied. Pixels are stored premultiplied; an opaque
    pixel keeps the colour exactly. */
juce::Image tintImageByAlpha (const juce::Image& source, juce::Colour colour);
