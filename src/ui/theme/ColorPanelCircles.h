#pragma once

// The round theme buttons of the colour panel (ten factory themes and four user slots) and the
// look of the user-slot menu. Message thread only.

#include "ui/theme/ColorPanel.h"

class ColorPanel::PresetCircleButton : public juce::TextButton
{
public:
    static constexpr juce::uint32 idleFill = 0x0AFFFFFF;
    static constexpr juce::uint32 onFill = 0x1AFFFFFF;
    static constexpr float fontHeight = 14.0f;

    PresetCircleButton();

    /** Button colours and text colours from the palette, readable on the given surface. */
    void applyColours (const Readable::Fill& surface);

    /** The fill as painted for a state (hover brightening, disabled dimming). */
    juce::Colour fillColour (bool hovered, bool down) const;
    juce::Colour textColour (bool down) const;

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
};

class ColorPanel::UserSlotMenuLookAndFeel : public juce::LookAndFeel_V4
{
public:
    UserSlotMenuLookAndFeel();

    void applyMenuColours();

    juce::Font getPopupMenuFont() override;
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText, const juce::Drawable* icon, const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area, const juce::String& sectionName) override;

    /** What a menu item's text lies on. */
    static Readable::Fill itemFill (bool highlighted);
};
