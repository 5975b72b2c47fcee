#pragma once

// The look of the save dialog's preset-type drop-down and its popup: a dark rounded menu with a
// gradient rim, grey bold group headers (items written "--- NAME ---") with a faint rule under
// them, thin separators and an accent capsule under the highlighted row. The box itself is a small
// rounded field with an open chevron. Colours are read from the palette when drawing; the combo
// box colours come from this look-and-feel's own colour table, which the dialog fills.
// Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

class PresetTypeDropdownLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** Header rows: texts that begin and end with "---". */
    static bool isHeaderText (const juce::String& text);

    /** A header's label: the text without its dashes, trimmed. */
    static juce::String headerLabel (const juce::String& text);

    /** The grey of header labels (0xFF8B8B8B brightened by 0.3). */
    static juce::Colour headerTextColour();

    /** The faint line of separators and under headers. */
    static juce::Colour ruleColour() { return juce::Colour (0x33FFFFFFu); }

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText, const juce::Drawable* icon, const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight, int& idealWidth, int& idealHeight) override;
    int getPopupMenuBorderSize() override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&) override;

    /** The chevron's colour: the arrow colour at alpha 0x99, opaque while the button is held. */
    juce::Colour arrowColour (bool isButtonDown) const;
};
