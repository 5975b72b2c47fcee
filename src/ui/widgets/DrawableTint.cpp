/*
 * Recolours icons by swapping a few known source colours for the wanted one and leaving other
 * colours alone. Drawing tints a temporary copy, so the caller's drawable keeps its colours and
 * can take another tint next time.
 */
#include "DrawableTint.h"

#include "ui/theme/PaletteColours.h"

void tintDrawable (juce::Drawable& drawable, juce::Colour colour)
{
    // Only these colours are matched, so parts already tinted with a colour outside the list stay
    // as they are.
    for (const auto from : { juce::Colour (0xFF000000), juce::Colours::white, Palette::get (Palette::textPrimary), Palette::get (Palette::iconTint) })
        drawable.replaceColour (from, colour);
}

std::unique_ptr<juce::Drawable> createTintedSvgDrawable (const juce::String& svgText, juce::Colour colour)
{
    if (svgText.isEmpty())
        return nullptr;

    const auto xml = juce::XmlDocument::parse (svgText);
    if (xml == nullptr)
        return nullptr;

    auto drawable = juce::Drawable::createFromSVG (*xml);
    if (drawable != nullptr)
        tintDrawable (*drawable, colour);
    return drawable;
}

void drawTintedCopy (juce::Graphics& g, const juce::Drawable& drawable, juce::Colour colour, juce::Rectangle<float> area)
{
    if (area.getWidth() <= 0.0f || area.getHeight() <= 0.0f)
        return;

    auto copy = drawable.createCopy();
    tintDrawable (*copy, colour);
    copy->drawWithin (g, area, juce::RectanglePlacement::centred, 1.0f);
}
