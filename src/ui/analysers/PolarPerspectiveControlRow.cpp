/*
 * Builds one row from a name, an editable read-out and a slider, and measures its texts for the
 * layout. Drag start and end pass to the callbacks object as the two ends of a gesture, while
 * values set here are silent and need an explicit refresh of the read-out. The text widths serve
 * the row's own split between name and value as well as the panel's preferred width. Colours
 * depend on the panel's body fill, so they are worked out again on a theme change.
 */
#include "PolarPerspectiveControlRow.h"

#include "PolarPerspectiveControlPanel.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/ReadableColours.h"

#include <cmath>

PolarPerspectiveControlRow::PolarPerspectiveControlRow (const juce::String& name, juce::LookAndFeel& sliderLookAndFeel)
{
    const auto font = InterfaceFonts::font (fontHeight, juce::Font::bold);

    nameLabel.setText (name, juce::dontSendNotification);
    nameLabel.setFont (font);
    nameLabel.setJustificationType (juce::Justification::centredLeft);
    nameLabel.setBorderSize ({});
    nameLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (nameLabel);

    valueLabel.setFont (font);
    valueLabel.setJustificationType (juce::Justification::centredRight);
    valueLabel.setBorderSize ({});
    // One click opens the editor, a double click is not needed, and losing the focus keeps the
    // typed text instead of discarding it.
    valueLabel.setEditable (true, false, false);
    valueLabel.setMouseCursor (juce::MouseCursor::IBeamCursor);
    addAndMakeVisible (valueLabel);

    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setBufferedToImage (true);
    slider.setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
    // The slider does not own this look, so it has to outlive the row or be detached first, as the
    // destructor does.
    slider.setLookAndFeel (&sliderLookAndFeel);
    slider.onRelativeDragStart = [this]
    { callbacks.beginGesture(); };
    slider.onRelativeDragEnd = [this]
    { callbacks.endGesture(); };
    addAndMakeVisible (slider);

    applyThemeColours();
}

PolarPerspectiveControlRow::~PolarPerspectiveControlRow()
{
    // callbacks is declared after slider and is destroyed before it, so the slider must not keep
    // functions that reach into it.
    slider.onRelativeDragStart = nullptr;
    slider.onRelativeDragEnd = nullptr;
    slider.setLookAndFeel (nullptr);
}

void PolarPerspectiveControlRow::configure (double minimum, double maximum, double interval, double initialValue, int decimals, bool centred)
{
    // The range comes before the value because the slider limits a value to the range it has at
    // that moment.
    slider.setRange (minimum, maximum, interval);
    callbacks.decimals = juce::jmax (decimals, 0);
    slider.setNumDecimalPlacesToDisplay (callbacks.decimals);
    callbacks.setResetValue (initialValue);
    if (centred)
    {
        // The slider's look reads these two properties by name when it draws; a renamed key would
        // silently bring back the fill from the left end.
        slider.getProperties().set ("centeredFill", true);
        slider.getProperties().set ("centerValue", 0.0);
    }
    slider.setValue (initialValue, juce::dontSendNotification);
    callbacks.refreshValueText();
}

void PolarPerspectiveControlRow::connectToParameter (juce::RangedAudioParameter& parameter, juce::UndoManager* undoManager)
{
    callbacks.connectToParameter (parameter, undoManager);
}

void PolarPerspectiveControlRow::setValueSilently (double value)
{
    slider.setValue (value, juce::dontSendNotification);
    // The silent set triggers no change callback, so the read-out would keep showing the old
    // number without this.
    callbacks.refreshValueText();
}

void PolarPerspectiveControlRow::applyThemeColours()
{
    const auto body = PolarPerspectiveControlPanel::bodyFill();
    const auto text = Palette::get (Palette::analyserText);
    nameLabel.setColour (juce::Label::textColourId, Readable::textColour (text.withAlpha ((juce::uint8) 209), body));
    valueLabel.setColour (juce::Label::textColourId, Readable::textColour (text.withAlpha ((juce::uint8) 240), body));

    const auto editingBackground = Palette::get (Palette::labelEditingBackground);
    valueLabel.setColour (juce::Label::backgroundWhenEditingColourId, editingBackground);
    valueLabel.setColour (juce::Label::outlineWhenEditingColourId, Palette::get (Palette::labelEditingOutline));
    // While editing, the text lies on the editor's background, which may let the body through, so
    // the contrast is taken against both together.
    valueLabel.setColour (juce::Label::textWhenEditingColourId, Readable::textColour (Palette::get (Palette::labelEditingText), Readable::Fill::over (body, editingBackground)));
    slider.repaint();
    repaint();
}

int PolarPerspectiveControlRow::nameTextWidth() const
{
    return (int) std::ceil (juce::GlyphArrangement::getStringWidth (nameLabel.getFont(), nameLabel.getText())) + 2;
}

int PolarPerspectiveControlRow::valueTextWidth() const
{
    auto widest = 0.0f;
    // Either end can be the wider text: for -180 to 180 the minus sign makes "-180.0" wider than
    // "180.0".
    for (const auto v : { slider.getMinimum(), slider.getMaximum() })
        widest = juce::jmax (widest, juce::GlyphArrangement::getStringWidth (valueLabel.getFont(), juce::String (v, callbacks.decimals, false)));
    return (int) std::ceil (widest) + 2;
}

void PolarPerspectiveControlRow::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // The read-out's share of the row, narrowed where the name needs the room (never below what
    // the widest value needs), so neither text is cut short.
    auto c = juce::jmin (juce::jmax (w / 2, 30), callbacks.decimals < 2 ? 40 : 44);
    // With w = 100, c = 40, a name of 70 and a value of 36, the name asks for c = 30, the value
    // raises it to 36, and w caps the result.
    c = juce::jmin (juce::jmax (valueTextWidth(), juce::jmin (c, w - nameTextWidth())), w);
    const auto lh = juce::jmin (h, 15);
    valueLabel.setBounds (w - c, 0, c, lh);
    nameLabel.setBounds (0, 0, w - c, lh);
    // Leaves 1 px above and below the slider: a row 42 high has 15 for the texts and 25 for the
    // slider, starting at 16.
    slider.setBounds (0, lh + 1, juce::jmax (w, 0), juce::jmax (h - lh - 2, 0));
}
