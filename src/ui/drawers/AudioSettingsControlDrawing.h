#pragma once

// The audio device selector is drawn in two places, the compact drawer and the desktop dialog.
// Both give its combo boxes the same pill with a chevron and its menus the same rows; only the
// colours and the chevron's place differ, so each look-and-feel passes those in.

#include <juce_gui_basics/juce_gui_basics.h>

namespace AudioSettingsControlDrawing
{
/** Where the combo box's chevron sits: its right end's distance from the right edge, and half its
    width. */
struct ChevronPlacement
{
    float rightInset = 7.0f;
    float halfWidth = 6.0f;
};

/** A pill filled with the box's background colour, outlined with a diagonal gradient, with a
    chevron in the box's arrow colour. */
void drawPillComboBox (juce::Graphics& g, int width, int height, juce::ComboBox& box,
                       juce::Colour outlineFrom, juce::Colour outlineTo, float outlineWidth, ChevronPlacement chevron);

/** The inks of a menu row that the look-and-feel's colour ids don't hold. */
struct MenuRowInks
{
    juce::Colour separator;
    juce::Colour inactive;
};

/** One menu row: a thin separator line, or the text fitted 10 px in from both sides, on the
    highlight fill when highlighted. Active texts use the look-and-feel's menu colours; a text
    too long for its row shrinks down to minimumScale, then ends in an ellipsis. */
void drawMenuRow (juce::Graphics& g, const juce::LookAndFeel& lookAndFeel, const juce::Rectangle<int>& area,
                  bool isSeparator, bool isActive, bool isHighlighted, const juce::String& text,
                  const MenuRowInks& inks, const juce::Font& font, float minimumScale);
} // namespace AudioSettingsControlDrawing
