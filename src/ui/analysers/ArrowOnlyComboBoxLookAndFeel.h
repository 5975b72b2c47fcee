#pragma once

// The look of the analysers' compact dB-range drop-down: an outlined pill with a down arrow and no
// text (the box's own label draws the item text, which the owner makes transparent), and a plain
// popup menu: a black panel with a grey outline, grey behind the highlighted item, no ticks,
// arrows, shortcuts or icons. Stateless; colours are read from the palette at paint time.
// Message thread.

#include <juce_gui_basics/juce_gui_basics.h>

class ArrowOnlyComboBoxLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** The popup's text height. */
    static constexpr float menuFontHeight = 14.0f;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText, const juce::Drawable* icon, const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;

    /** The pill the box draws: its bounds less 1.2 all round and 2 more at top and bottom. */
    static juce::Rectangle<float> pillArea (juce::Rectangle<float> bounds) noexcept;

    /** The arrow and item text colours as drawn, readable on what they lie on. */
    static juce::Colour arrowColour();
    static juce::Colour itemTextColour (bool highlighted);
};
