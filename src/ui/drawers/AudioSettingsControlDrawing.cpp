/*
 * Paints the combo box pill and the menu rows for the look-and-feels that share them. Both
 * functions keep no state: sizes, inks and fonts come in as arguments, and the remaining colours
 * are looked up in the box or the look-and-feel at each paint.
 */
#include "ui/drawers/AudioSettingsControlDrawing.h"

#include "ui/widgets/FittedText.h"

namespace AudioSettingsControlDrawing
{
void drawPillComboBox (juce::Graphics& g, int width, int height, juce::ComboBox& box,
                       juce::Colour outlineFrom, juce::Colour outlineTo, float outlineWidth, ChevronPlacement chevron)
{
    const auto w = (float) width;
    const auto h = (float) height;
    // A stroke is centred on its path, so the 0.7 px inset keeps an outline of up to 1.4 px inside
    // the component.
    const auto pill = juce::Rectangle<float> (0.7f, 0.7f, juce::jmax (0.0f, w - 1.4f), juce::jmax (0.0f, h - 1.4f));
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (pill, h / 2.0f);
    g.setGradientFill (juce::ColourGradient (outlineFrom, 0.0f, 0.0f, outlineTo, w, h, false));
    g.drawRoundedRectangle (pill, h / 2.0f, outlineWidth);

    // The chevron is laid out from its right end: a width of 200 with an inset of 7 and a half
    // width of 6 puts its points at x = 181, 187 and 193.
    const auto right = w - chevron.rightInset;
    juce::Path path;
    path.startNewSubPath (right - 2.0f * chevron.halfWidth, h / 2.0f - 2.0f);
    path.lineTo (right - chevron.halfWidth, h / 2.0f + 3.0f);
    path.lineTo (right, h / 2.0f - 2.0f);
    g.setColour (box.findColour (juce::ComboBox::arrowColourId));
    g.strokePath (path, juce::PathStrokeType (1.5f));
}

void drawMenuRow (juce::Graphics& g, const juce::LookAndFeel& lookAndFeel, const juce::Rectangle<int>& area,
                  bool isSeparator, bool isActive, bool isHighlighted, const juce::String& text,
                  const MenuRowInks& inks, const juce::Font& font, float minimumScale)
{
    const auto row = area.toFloat();
    if (isSeparator)
    {
        if (row.getHeight() > 0.0f)
        {
            g.setColour (inks.separator);
            g.fillRect (row.getX() + 5.0f, row.getY() + (row.getHeight() - 1.0f) / 2.0f, juce::jmax (0.0f, row.getWidth() - 10.0f), 1.0f);
        }
        return;
    }

    juce::Colour ink;
    // Inactive is tested first, so a row that can't be chosen gets no highlight even under the
    // mouse.
    if (!isActive)
        ink = inks.inactive;
    else if (isHighlighted)
    {
        g.setColour (lookAndFeel.findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (area);
        ink = lookAndFeel.findColour (juce::PopupMenu::highlightedTextColourId);
    }
    else
        ink = lookAndFeel.findColour (juce::PopupMenu::textColourId);

    g.setColour (ink);
    g.setFont (font);
    drawFittedLine (g, text, row.withTrimmedLeft (10.0f).withTrimmedRight (10.0f), juce::Justification::centredLeft, minimumScale);
}
} // namespace AudioSettingsControlDrawing
