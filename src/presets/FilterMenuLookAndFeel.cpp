/*
 * Draws popup menus as a rounded, almost opaque card with a gradient rim and a pill behind each
 * entry. The constructor reads the palette into members; the drawing methods take their fills,
 * rims and text colours from these through small helpers, so a fill and the text judged against it
 * stay in step.
 */
#include "presets/FilterMenuLookAndFeel.h"

#include "ui/theme/PaletteColours.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/ReadableColours.h"

FilterMenuLookAndFeel::FilterMenuLookAndFeel()
{
    // 0xF2 is 242 of 255, about 95% opaque.
    background = Palette::get (Palette::menuSurface).withAlpha ((juce::uint8) 0xF2);
    text = Palette::get (Palette::textPrimary);
    highlight = Palette::get (Palette::accentColour);
    highlightText = Palette::get (Palette::textPrimary);
    secondAccent = Palette::get (Palette::baseAccentSecondary);
    separatorLight = Palette::get (Palette::menuSeparatorLight);
    separatorShadow = Palette::get (Palette::menuSeparatorShadow);

    setColour (juce::PopupMenu::backgroundColourId, background);
    setColour (juce::PopupMenu::textColourId, text);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, highlight);
    setColour (juce::PopupMenu::highlightedTextColourId, highlightText);
}

// Built on the first call, which is when the constructor reads the palette, and shared by all
// callers from then on.
FilterMenuLookAndFeel& FilterMenuLookAndFeel::getShared()
{
    static FilterMenuLookAndFeel instance;
    return instance;
}

juce::ColourGradient FilterMenuLookAndFeel::rimGradient (float width, float height) const
{
    return juce::ColourGradient (secondAccent, 0.0f, 0.0f, highlight, width, height, false);
}

juce::Colour FilterMenuLookAndFeel::itemFill (bool highlighted) const
{
    // Replaces the card's alpha instead of multiplying it: 0x80 is about half opaque, so the card
    // shows through a resting entry.
    return highlighted ? highlight : background.withAlpha ((juce::uint8) 0x80);
}

juce::Colour FilterMenuLookAndFeel::itemTextColour (bool highlighted) const
{
    // The menu window is translucent; judge the text on the card over black and over white.
    const auto card = Readable::Fill::over (Readable::Fill ({ juce::Colours::black, juce::Colours::white }), background);
    // Stacks the layers as they are drawn, backdrop, card, then pill, and picks the ink for the
    // result.
    return Readable::textColour (highlighted ? highlightText : text, Readable::Fill::over (card, itemFill (highlighted)));
}

juce::Font FilterMenuLookAndFeel::getPopupMenuFont()
{
    return InterfaceFonts::font (15.0f);
}

void FilterMenuLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const auto area = juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height);
    g.setColour (background);
    g.fillRoundedRectangle (area, 8.0f);
    g.setGradientFill (rimGradient ((float) width, (float) height));
    g.drawRoundedRectangle (area, 8.0f, 1.4f);
}

void FilterMenuLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool, const juce::String& itemText, const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    const auto x = (float) area.getX(), y = (float) area.getY();
    const auto width = (float) area.getWidth(), height = (float) area.getHeight();

    if (isSeparator)
    {
        // Two 1 px lines form a groove. In a 10 px high row the shadow lies at y + 4 and the light
        // line at y + 5.
        const auto lineY = y + height * 0.5f - 1.0f;
        g.setColour (separatorShadow);
        g.fillRect (x + 5.0f, lineY, width - 10.0f, 1.0f);
        g.setColour (separatorLight);
        g.fillRect (x + 5.0f, lineY + 1.0f, width - 10.0f, 1.0f);
        return;
    }

    // A disabled entry under the pointer keeps its resting look.
    const auto highlighted = isHighlighted && isActive;
    const auto pill = juce::Rectangle<float> (x + 1.0f, y, width - 2.0f, height);
    g.setColour (itemFill (highlighted));
    g.fillRoundedRectangle (pill, 5.0f);
    if (highlighted)
    {
        g.setGradientFill (rimGradient (width, height));
        g.drawRoundedRectangle (pill, 5.0f, 1.0f);
    }

    auto ink = itemTextColour (highlighted);
    if (!isActive)
        ink = ink.withMultipliedAlpha (0.7f);

    auto textArea = juce::Rectangle<float> (x + 10.0f, y, width - 20.0f, height);
    if (isTicked)
    {
        // The tick's square follows the row height: a 24 px row gives a side of 16, from x + 4 to
        // x + 20.
        const auto side = height - 8.0f;
        const auto box = juce::Rectangle<float> (x + 4.0f, y + 4.0f, side, side);
        juce::Path tick;
        tick.startNewSubPath (box.getX() + side * 0.2f, box.getY() + side * 0.5f);
        tick.lineTo (box.getX() + side * 0.5f, box.getY() + side * 0.8f);
        tick.lineTo (box.getX() + side * 0.8f, box.getY() + side * 0.2f);
        g.setColour (ink);
        g.strokePath (tick, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        // Moves the text clear of the tick, to x + 29 in a 24 px row, and takes the same 29 px off
        // the right.
        textArea = { x + height + 5.0f, y, width - 2.0f * (height + 5.0f), height };
    }

    g.setColour (ink);
    g.setFont (getPopupMenuFont());
    drawFittedLine (g, itemText.toUpperCase(), textArea, juce::Justification::centredLeft);
}
