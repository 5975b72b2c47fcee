#pragma once

// The manual window's search box and language box: rounded pills in the surface colour with a
// gradient outline from the secondary to the primary accent (reversed and slightly translucent
// while focused), and a filled accent triangle as the language box's arrow. Message thread.

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class ManualDialogLookAndFeel final : public juce::LookAndFeel_V4
{
public:
    ManualDialogLookAndFeel();

    /** Sets the colour ids of the combo box, text editor, caret and popup menu from the palette. */
    void applyColours();

    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;

    juce::Font getComboBoxFont (juce::ComboBox&) override;
    juce::Font getPopupMenuFont() override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    /** The language box's text stays on one line (narrowed, then shortened with an ellipsis). */
    void drawLabel (juce::Graphics&, juce::Label&) override;

    /** The arrow's corners for a box of the given size: left, bottom tip, right. */
    static std::array<juce::Point<float>, 3> arrowCorners (float width, float height);

private:
    void drawPillOutline (juce::Graphics&, juce::Rectangle<float> pill, bool focused) const;

    JUCE_DECLARE_NON_COPYABLE (ManualDialogLookAndFeel)
};
