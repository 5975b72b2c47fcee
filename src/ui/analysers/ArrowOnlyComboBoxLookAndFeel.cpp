/*
 * Draws the box and its popup in palette colours that are fetched again on each call, so a theme
 * change needs only a repaint. The arrow and the item text do not use the palette colour as it
 * stands: it first passes through Readable together with the surface it lies on, which is the
 * panel for the arrow and the menu fill for an item. Box outline, popup frame and separator share
 * one grey.
 */
#include "ArrowOnlyComboBoxLookAndFeel.h"

#include "ui/theme/PaletteColours.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"

namespace
{
constexpr float arrowBoxPillInset = 1.2f;
constexpr float arrowBoxPillExtraInset = 2.0f;
constexpr float arrowBoxPillStroke = 1.1f;
constexpr float arrowBoxArrowThickness = 2.0f;
constexpr int arrowBoxItemTextInset = 10;
constexpr int arrowBoxSeparatorInset = 5;

juce::Colour arrowBoxPalette (Palette::Id id) { return Palette::get (id); }

// What the popup shows: its black panel over whatever lies behind the window, and the grey
// highlight on it.
Readable::Fill arrowBoxMenuFill (bool highlighted)
{
    return Readable::Fill (arrowBoxPalette (highlighted ? Palette::menuHighlightGrey : Palette::menuBackgroundBlack));
}
} // namespace

juce::Rectangle<float> ArrowOnlyComboBoxLookAndFeel::pillArea (juce::Rectangle<float> bounds) noexcept
{
    // A 22 x 22 box gives a pill 19.6 wide and 15.6 high: 1.2 off each side, then 2 more off top
    // and bottom. The jmin keeps a very low box from being cut by more than its height.
    auto r = bounds.reduced (arrowBoxPillInset);
    r.removeFromTop (juce::jmin (arrowBoxPillExtraInset, r.getHeight()));
    r.removeFromBottom (juce::jmin (arrowBoxPillExtraInset, r.getHeight()));
    return r;
}

juce::Colour ArrowOnlyComboBoxLookAndFeel::arrowColour()
{
    // The box has no fill of its own: the arrow lies on the panel behind it.
    return Readable::graphicColour (arrowBoxPalette (Palette::analyserText), KitColours::surface());
}

juce::Colour ArrowOnlyComboBoxLookAndFeel::itemTextColour (bool highlighted)
{
    // The fill must match what drawPopupMenuItem paints behind the text, or the contrast is worked
    // out against the wrong colour.
    return Readable::textColour (arrowBoxPalette (Palette::analyserText), arrowBoxMenuFill (highlighted));
}

void ArrowOnlyComboBoxLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box)
{
    const auto pill = pillArea (box.getLocalBounds().toFloat());
    juce::Path outline;
    // A corner radius of half the height makes both ends full half circles.
    outline.addRoundedRectangle (pill, pill.getHeight() / 2.0f);
    g.setColour (arrowBoxPalette (Palette::outlineGrey));
    g.strokePath (outline, juce::PathStrokeType (arrowBoxPillStroke, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    const auto w = (float) width;
    const auto h = (float) height;
    g.setColour (arrowColour());
    // The two strokes meet at (0.5 w, 0.65 h). They are measured on the whole box, not on the
    // pill: at 22 x 22 they start at x 3.96 and 18.04, y 7.7, and meet at (11, 14.3).
    g.drawLine (0.18f * w, 0.35f * h, 0.5f * w, 0.65f * h, arrowBoxArrowThickness);
    g.drawLine (0.82f * w, 0.35f * h, 0.5f * w, 0.65f * h, arrowBoxArrowThickness);
}

void ArrowOnlyComboBoxLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (arrowBoxPalette (Palette::menuBackgroundBlack));
    g.setColour (arrowBoxPalette (Palette::outlineGrey));
    g.drawRect (0, 0, width, height, 1);
}

void ArrowOnlyComboBoxLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool, bool isHighlighted, bool, bool, const juce::String& text, const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    if (isSeparator)
    {
        const auto h = juce::jmax (area.getHeight(), 0);
        // Puts a one-pixel line just above the middle: a separator 10 high gives o = 4.
        const auto o = juce::jmin (h / 2 - 1, h);
        g.setColour (arrowBoxPalette (Palette::outlineGrey));
        g.fillRect (area.getX() + arrowBoxSeparatorInset, area.getY() + o, juce::jmax (area.getWidth() - 2 * arrowBoxSeparatorInset, 0), juce::jmin (h - o, 1));
        return;
    }

    if (isHighlighted)
    {
        g.setColour (arrowBoxPalette (Palette::menuHighlightGrey));
        g.fillRect (area);
    }
    g.setColour (itemTextColour (isHighlighted));
    g.setFont (getPopupMenuFont());
    g.drawText (text, juce::Rectangle<int> (area.getX() + arrowBoxItemTextInset, area.getY(), juce::jmax (area.getWidth() - 2 * arrowBoxItemTextInset, 0), juce::jmax (area.getHeight(), 0)), juce::Justification::centredLeft, true);
}

juce::Font ArrowOnlyComboBoxLookAndFeel::getPopupMenuFont()
{
    return InterfaceFonts::font (menuFontHeight);
}
