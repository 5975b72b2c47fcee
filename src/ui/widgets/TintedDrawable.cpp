/*
 * Draws through a kept copy that is checked against the colour alone, so another source in the
 * same colour needs forget first.
 */
#include "TintedDrawable.h"

#include "DrawableTint.h"

void TintedDrawable::draw (juce::Graphics& g, const juce::Drawable& source, juce::Colour colour, juce::Rectangle<float> area)
{
    if (area.getWidth() <= 0.0f || area.getHeight() <= 0.0f)
        return;

    if (copy == nullptr || copyColour != colour)
    {
        copy = source.createCopy();
        tintDrawable (*copy, colour);
        copyColour = colour;
        ++copiesMade;
    }
    copy->drawWithin (g, area, juce::RectanglePlacement::centred, 1.0f);
}
