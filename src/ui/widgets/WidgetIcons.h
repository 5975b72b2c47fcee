#pragma once

// SVG texts of the widget kit's built-in icons (24 × 24 view box, compiled into the program).
// Any thread.

#include <juce_core/juce_core.h>

namespace WidgetIcons
{
    juce::String power();   // white power symbol
    juce::String chevron(); // white chevron pointing down
    juce::String up();      // white small chevron pointing up
    juce::String down();    // white small chevron pointing down
    juce::String copy();
    juce::String undo();
    juce::String redo();
    juce::String lock();  // black padlock
    juce::String arrow(); // black arrow pointing right
} // namespace WidgetIcons
