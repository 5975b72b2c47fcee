#pragma once

// Renders the widget gallery page (dark theme, or a light background seed) into an image.

#include <juce_graphics/juce_graphics.h>

juce::Image renderWidgetGallery (bool lightTheme);
