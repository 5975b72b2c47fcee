#pragma once

// The sideways scrolling of a text too wide for its box: pause, slide left at a steady speed
// until a following copy has taken the text's place, pause again. The owner measures the text,
// decides whether it scrolls and drives the record from its own timer. Message thread.

#include <juce_gui_basics/juce_gui_basics.h>

struct MarqueeState
{
    int framesPerSecond = 30;
    float pixelsPerSecond = 30.0f;
    float gapPixels = 60.0f;
    float pauseSeconds = 1.0f;
    int textWidth = 0;
    bool active = false;
    float offset = 0.0f;
    int pauseTicks = 0;

    /** Timer ticks of one pause. */
    int pauseLengthInTicks() const noexcept { return juce::roundToInt ((float) framesPerSecond * pauseSeconds); }

    /** Turns scrolling on or off; a change restarts from offset 0 with a full pause. */
    void setActive (bool shouldScroll) noexcept;
};

/** One timer tick; true when the owner should repaint. */
bool advanceMarqueeOffset (MarqueeState& marquee) noexcept;

/** Draws the text still (with the justification and an ellipsis) or, while scrolling, twice: at
    the offset and one text width plus the gap further on, clipped to the area. The graphics
    context's font and colour must already be set. */
void drawMarqueeText (const MarqueeState& marquee, juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, juce::Justification justification);
