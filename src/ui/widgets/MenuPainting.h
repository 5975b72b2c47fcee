#pragma once

// The editor's rimmed popup menus (the top bar's category menu, the bottom bar's language menu):
// a body of the menu surface at alpha 0xF2 with rounded corners of 8 and a 1.4 px rim running
// from the secondary to the primary accent, and bold 14 px item texts. Colours are read from the
// palette at each call. Message thread.

#include "ReadableColours.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The menu's body as its item texts see it: the translucent surface over the editor. */
Readable::Fill rimmedMenuBody();

/** Fills and rims the menu's rounded body over (0, 0, width, height). */
void paintRimmedMenuBackground (juce::Graphics& g, int width, int height);

/** The item font of the rimmed menus. */
juce::Font rimmedMenuFont();
