#pragma once

// Lets long settings content scroll vertically (wheel, drag) without showing any scroll bar.
// Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

/** No scroll bar on either axis, vertical scrolling still allowed, horizontal not; the bars'
    thickness back to the look-and-feel's default and both bars hidden. Applying it again changes
    nothing. */
void hideViewportScrollBars (juce::Viewport& viewport);

/** Hides one scroll bar for good: auto-hide on, invisible, click-through, transparent. */
void hideScrollBar (juce::ScrollBar& scrollBar);
