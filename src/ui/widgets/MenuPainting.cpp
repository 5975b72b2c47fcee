/*
 * Paints the rimmed menu's body and reports the same body as a fill, both from one helper, so that
 * item text colours can be chosen against what is actually painted.
 */
#include "MenuPainting.h"

#include "KitColours.h"
#include "PillPainting.h"

#include "ui/theme/PaletteColours.h"

namespace
{
constexpr float rimmedMenuCorner = 8.0f;
constexpr float rimmedMenuRim = 1.4f;
constexpr juce::uint8 rimmedMenuBodyAlpha = 0xF2;

juce::Colour rimmedMenuSurface() { return Palette::get (Palette::menuSurface).withAlpha (rimmedMenuBodyAlpha); }
} // namespace

Readable::Fill rimmedMenuBody()
{
    return Readable::Fill::over (KitColours::surface(), rimmedMenuSurface());
}

void paintRimmedMenuBackground (juce::Graphics& g, int width, int height)
{
    const auto area = juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height);
    g.setColour (rimmedMenuSurface());
    g.fillRoundedRectangle (area, rimmedMenuCorner);
    // The gradient runs from the top-left corner to the bottom-right one, so it stretches with the
    // menu's size.
    g.setGradientFill (juce::ColourGradient (Palette::get (Palette::baseAccentSecondary), 0.0f, 0.0f, Palette::get (Palette::accentColour), (float) width, (float) height, false));
    // Inset by half the rim, so that the whole stroke lies inside the menu window.
    g.drawRoundedRectangle (area.reduced (rimmedMenuRim / 2.0f), rimmedMenuCorner, rimmedMenuRim);
}

juce::Font rimmedMenuFont()
{
    return boldFont (14.0f);
}
