#pragma once

// Switches an enclosing viewport's drag-to-scroll off for the length of a gesture and back to the
// mode it had. Suspensions from several components nest: the mode saved by the first comes back
// with the last resume. The count and the saved mode live in the viewport's properties, so they
// go with it. Message thread.

#include <juce_gui_basics/juce_gui_basics.h>

namespace ViewportDragScroll
{
/** The nearest viewport that encloses the component, or null. */
juce::Viewport* enclosingViewport (juce::Component& component);

void suspend (juce::Viewport& viewport);

/** Ends one suspension; the last one puts the saved mode back. */
void resume (juce::Viewport& viewport);
} // namespace ViewportDragScroll
