/*
 * Keeps a slider and its editable read-out in step, with the slider holding the value and the
 * read-out a formatted copy of it. A drag or a reset changes the slider, whose onValueChange runs
 * refreshValueText. A typed number goes through applyTypedValue, which sets the slider and then
 * formats the read-out again. The labels are written without notification, so the two directions
 * do not set each other off.
 */
#include "SpectrogramViewControlRow.h"

#include "PolarPerspectiveControlPanel.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/ReadableColours.h"

#include <cmath>

SpectrogramViewControlRow::SpectrogramViewControlRow (const juce::String& name, juce::LookAndFeel& sliderLookAndFeel)
{
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    slider.setBufferedToImage (true);
    slider.setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);

    const auto font = InterfaceFonts::font (fontHeight, juce::Font::bold);
    captionLabel.setText (name, juce::dontSendNotification);
    captionLabel.setFont (font);
    captionLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (captionLabel);

    valueLabel.setFont (font);
    valueLabel.setJustificationType (juce::Justification::centredRight);
    // A single click starts editing, and losing the focus commits the text instead of discarding
    // it.
    valueLabel.setEditable (true, false, false);
    valueLabel.setMouseCursor (juce::MouseCursor::IBeamCursor);
    valueLabel.onTextChange = [this]
    { applyTypedValue(); };
    addAndMakeVisible (valueLabel);

    if (&slider.getLookAndFeel() != &sliderLookAndFeel)
        slider.setLookAndFeel (&sliderLookAndFeel);
    slider.onValueChange = [this]
    { refreshValueText(); };
    addAndMakeVisible (slider);

    applyRowColours();
}

SpectrogramViewControlRow::~SpectrogramViewControlRow()
{
    // Both callbacks capture this, so they are cleared before the members go.
    valueLabel.onTextChange = nullptr;
    slider.onValueChange = nullptr;
    slider.setLookAndFeel (nullptr);
}

void SpectrogramViewControlRow::setCentredFill (double centreValue)
{
    // Setting a property does not repaint the slider by itself, hence the explicit repaint.
    slider.getProperties().set ("centeredFill", true);
    slider.getProperties().set ("centerValue", centreValue);
    slider.repaint();
}

void SpectrogramViewControlRow::applyRowColours()
{
    // The card is translucent: the palette's text is kept readable over what it shows through.
    const auto body = PolarPerspectiveControlPanel::bodyFill();
    const auto text = Palette::get (Palette::textPrimary);
    captionLabel.setColour (juce::Label::textColourId, Readable::textColour (text.withAlpha ((juce::uint8) 209), body));
    valueLabel.setColour (juce::Label::textColourId, Readable::textColour (text.withAlpha ((juce::uint8) 240), body));

    const auto editingBackground = juce::Colour (0xA6000000);
    valueLabel.setColour (juce::Label::textWhenEditingColourId, juce::Colour (0xFFFFFFFF));
    valueLabel.setColour (juce::Label::backgroundWhenEditingColourId, editingBackground);
    valueLabel.setColour (juce::Label::outlineWhenEditingColourId, juce::Colour (0xBFC315FF));
    slider.repaint();
    valueLabel.repaint();
    repaint();
}

void SpectrogramViewControlRow::refreshValueText()
{
    // A slider change during typing would otherwise overwrite the unfinished text.
    if (valueLabel.isBeingEdited())
        return;

    // With decimals at 1, a slider at 25 reads "25.0"; a negative setting counts as 0.
    const auto text = juce::String (slider.getValue(), juce::jmax (decimals, 0), false);
    if (text != valueLabel.getText())
    {
        valueLabel.setText (text, juce::dontSendNotification);
        resized(); // the value column follows the text
    }
}

void SpectrogramViewControlRow::applyTypedValue()
{
    const auto typed = valueLabel.getText().trim();
    // A text without digits would parse as 0 and move the slider there, so it is ignored; "12 dB"
    // gives 12.
    if (typed.containsAnyOf ("0123456789"))
    {
        const auto number = typed.getDoubleValue();
        if (std::isfinite (number))
            slider.setValue (juce::jlimit (slider.getMinimum(), slider.getMaximum(), number), juce::sendNotificationAsync);
    }
    // Shown formatted again; a text that moved nothing shows the value it had.
    valueLabel.setText ({}, juce::dontSendNotification);
    // The emptied text differs from any formatted number, so this call rewrites the read-out and
    // lays the row out even when the slider did not move.
    refreshValueText();
}

void SpectrogramViewControlRow::resetToDefault()
{
    // The read-out follows once the asynchronous onValueChange arrives.
    slider.setValue (rowDefault, juce::sendNotificationAsync);
}

void SpectrogramViewControlRow::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto lh = juce::jmin (h, 15);

    const auto measured = valueLabel.getText().isEmpty() ? juce::String ("0000") : valueLabel.getText();
    const auto tw = (int) std::ceil (juce::GlyphArrangement::getStringWidth (valueLabel.getFont(), measured));
    // The text gets 8 pixels of room and at least 28, but no more than half the row or 30,
    // whichever is larger. In a row 100 wide, a text of 20 gives 28 and one of 70 gives 50. The
    // last cap keeps the caption's width from going negative in very narrow rows.
    auto vw = juce::jmax (tw + 8, 28);
    vw = juce::jmin (vw, juce::jmax (30, w / 2));
    vw = juce::jmin (vw, w);

    valueLabel.setBounds (w - vw, 0, vw, lh);
    captionLabel.setBounds (0, 0, w - vw, lh);
    // At height 30 the labels take 15 and the slider 13, from 16 to 29; low rows leave it no
    // height.
    slider.setBounds (0, lh + 1, juce::jmax (w, 0), juce::jmax (h - lh - 2, 0));
}

void SpectrogramViewControlRow::mouseDoubleClick (const juce::MouseEvent&)
{
    resetToDefault();
}

void SpectrogramViewControlRow::setTooltip (const juce::String& newTooltip)
{
    // The children cover most of the row and are asked for their own tooltips, so each gets the
    // text too.
    juce::SettableTooltipClient::setTooltip (newTooltip);
    captionLabel.setTooltip (newTooltip);
    valueLabel.setTooltip (newTooltip);
    slider.setTooltip (newTooltip);
}
