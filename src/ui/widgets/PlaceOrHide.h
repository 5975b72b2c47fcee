#pragma once

// The step every layout takes for a part that a layout function may leave out: the part takes
// its rectangle, and shows only when the rectangle is not empty (a part with no room is hidden,
// not squeezed to nothing). Message thread.

#include <juce_gui_basics/juce_gui_basics.h>

inline void placeOrHide (juce::Component& part, juce::Rectangle<int> bounds)
{
    part.setBounds (bounds);
    part.setVisible (!bounds.isEmpty());
}
