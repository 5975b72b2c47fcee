#pragma once

// A drawable drawn in one colour, with the recoloured copy kept between paints. Recolouring makes
// a whole copy of the drawable's tree, which a button that repaints on every tick of an animation
// would otherwise make again on each of them; the copy is made again only when the colour changes
// or the drawable is replaced (say so with forget). Message thread.

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class TintedDrawable
{
public:
    /** Draws source recoloured to colour, centred and scaled to fit the area. */
    void draw (juce::Graphics& g, const juce::Drawable& source, juce::Colour colour, juce::Rectangle<float> area);

    /** The source was replaced or changed: the next draw copies it afresh. */
    void forget() noexcept { copy.reset(); }

    /** How many recoloured copies were made (tests). */
    int getCopiesMade() const noexcept { return copiesMade; }

private:
    std::unique_ptr<juce::Drawable> copy;
    juce::Colour copyColour;
    int copiesMade = 0;
};
