#pragma once

// Saves what the X server shows on its whole screen as a PNG, so a benchmark run can keep pictures of
// each situation exactly as the windows were drawn there. Uses a display connection of its own; any
// thread.

#include <juce_graphics/juce_graphics.h>

namespace ScreenGrab
{
/** Writes the root window of $DISPLAY to the file; false when there is no display or no file. */
bool saveScreen (const juce::File& file);
} // namespace ScreenGrab
