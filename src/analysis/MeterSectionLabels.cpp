/*
 * Keeps a section's two labels and the text widths its layout is computed from. The update methods
 * return whether the caller has to lay out again; the caller then reads the widths, sets the label
 * bounds and calls fitTitle, which picks the font for the new width. The title's width is kept for
 * the full font height whatever font is shown, so shrinking the font does not feed back into the
 * layout.
 */
#include "analysis/MeterSectionLabels.h"

#include "ui/widgets/FittedText.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"

namespace
{
float labelTextWidth (const juce::Label& label, const juce::String& text)
{
    return juce::GlyphArrangement::getStringWidth (label.getFont(), text);
}

juce::Font titleFont (float height) { return InterfaceFonts::font (height, juce::Font::plain); }
} // namespace

MeterSectionLabels::MeterSectionLabels (const juce::String& title, juce::Justification valueJustification)
{
    // Buffered: the bars beside them repaint every frame.
    titleLabel.setBufferedToImage (true);
    valueLabel.setBufferedToImage (true);
    titleLabel.setText (title, juce::dontSendNotification);
    titleLabel.setFont (titleFont (titleFontHeight));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    titleLabel.setMinimumHorizontalScale (minimumTextScale);
    // Measured after setFont, since the helper uses the label's current font.
    titleTextWidth = labelTextWidth (titleLabel, title);

    valueLabel.setText (cachedValueText, juce::dontSendNotification);
    valueLabel.setFont (InterfaceFonts::font (valueFontHeight, juce::Font::plain));
    valueLabel.setJustificationType (valueJustification);
    valueLabel.setMinimumHorizontalScale (minimumTextScale);
    // Replaces the initial -1, so the first updateValue compares with the real width of the text
    // shown.
    valueTextWidth = (int) std::ceil (labelTextWidth (valueLabel, cachedValueText));

    applyColours();
}

bool MeterSectionLabels::updateTitle (const juce::String& text)
{
    if (titleLabel.getText() == text)
        return false;
    titleLabel.setText (text, juce::dontSendNotification);
    // Not measured with the label's own font, which fitTitle may have reduced for the previous
    // title.
    titleTextWidth = juce::GlyphArrangement::getStringWidth (titleFont (titleFontHeight), text);
    return true;
}

void MeterSectionLabels::fitTitle()
{
    const auto room = (float) (titleLabel.getWidth() - titleLabel.getBorderSize().getLeftAndRight());
    auto height = titleFontHeight;
    // Tries 16, 15 and so on in steps of 1. The smallest height, 11, is taken untested, so the
    // loop ends even when the label has no room at all, and the title may then still be cut.
    while (height > smallestTitleFontHeight && fitOneLine (titleFont (height), titleLabel.getText(), room, minimumTextScale).truncated)
        height -= 1.0f;
    if (!juce::exactlyEqual (titleLabel.getFont().getHeight(), height))
        titleLabel.setFont (titleFont (height));
}

bool MeterSectionLabels::updateValue (double value)
{
    const auto text = juce::String (value, 1);
    // The label is public, so its text is compared too: if it was changed elsewhere, the value is
    // written again, though the result is false as the width is the same.
    if (text == cachedValueText && text == valueLabel.getText())
        return false;

    cachedValueText = text;
    const auto width = (int) std::ceil (labelTextWidth (valueLabel, text));
    // Widths are compared in whole pixels, rounded up: a change from 21.2 to 21.9 counts as 22
    // both times and asks for no new layout.
    const auto widthChanged = width != valueTextWidth;
    valueTextWidth = width;
    valueLabel.setText (text, juce::dontSendNotification);
    return widthChanged;
}

void MeterSectionLabels::applyColours()
{
    const auto text = KitColours::text (Palette::meterText, KitColours::surface());
    titleLabel.setColour (juce::Label::textColourId, text);
    valueLabel.setColour (juce::Label::textColourId, text);
    valueLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    valueLabel.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
}
