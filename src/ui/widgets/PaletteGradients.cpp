/*
 * Turns rectangles into gradient objects whose end points sit on the rectangle's corners, with
 * palette colours read at the moment of the call. The rectangle overloads forward to the
 * four-float ones, and the panel body goes through the two-colour diagonal helper. A gradient
 * holds its colours by value, so one kept across a palette change still shows the old ones until
 * it is built again.
 */
#include "PaletteGradients.h"

#include "ui/theme/PaletteColours.h"
#include "ui/widgets/RoundedPanelBase.h"

namespace
{
// Eight-bit alphas: 191 / 255 is about 0.749 and 229 / 255 about 0.898.
constexpr juce::uint8 barAlpha = 191;       // 0.75
constexpr juce::uint8 strongBarAlpha = 229; // 0.9
constexpr double barMiddleStop = 0.5;
} // namespace

juce::ColourGradient makeMeterGradient (float x, float y, float w, float h)
{
    // The same four stops as the panels' rim, over the rectangle's diagonal.
    return makeEdgeGradient (x, y, x + w, y + h);
}

juce::ColourGradient makeMeterGradient (juce::Rectangle<float> area)
{
    return makeMeterGradient (area.getX(), area.getY(), area.getWidth(), area.getHeight());
}

juce::ColourGradient makeDiagonalGradient (juce::Colour from, juce::Colour to, juce::Rectangle<float> area)
{
    return juce::ColourGradient (from, area.getTopLeft(), to, area.getBottomRight(), false);
}

juce::ColourGradient fillRectWithPaletteColour (float x, float y, float w, float h)
{
    return makeDiagonalGradient (Palette::get (Palette::panelFillStart), Palette::get (Palette::panelFillEnd), { x, y, w, h });
}

juce::ColourGradient fillRectWithPaletteColour (juce::Rectangle<float> area)
{
    return fillRectWithPaletteColour (area.getX(), area.getY(), area.getWidth(), area.getHeight());
}

// Inverting swaps the two end points and leaves the colour order alone. A vertical bar at y 10
// with height 100 runs from y 110 up to y 10, or from 10 down to 110 when inverted.
juce::ColourGradient makeBarGradient (juce::Rectangle<float> bar, bool horizontal, bool invertedBars, bool strong)
{
    const auto alpha = strong ? strongBarAlpha : barAlpha;

    juce::Point<float> empty, full;
    if (horizontal)
    {
        empty = invertedBars ? bar.getTopRight() : bar.getTopLeft();
        full = invertedBars ? bar.getTopLeft() : bar.getTopRight();
    }
    else
    {
        empty = invertedBars ? bar.getTopLeft() : bar.getBottomLeft();
        full = invertedBars ? bar.getBottomLeft() : bar.getTopLeft();
    }

    juce::ColourGradient gradient (Palette::get (Palette::indigo).withAlpha (alpha), empty, Palette::get (Palette::pink).withAlpha (alpha), full, false);
    gradient.addColour (barMiddleStop, Palette::get (Palette::meterGradientStart).withAlpha (alpha));
    return gradient;
}
