#pragma once

// The look of the preset browser's category filter menu: a dark rounded card with a two-accent
// gradient rim, rounded item pills (accent when highlighted), a drawn check mark for ticked items
// and upper-cased item texts. Its colours are copied from the palette when the shared instance is
// made; the texts are always drawn readable on what lies under them. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

class FilterMenuLookAndFeel : public juce::LookAndFeel_V4
{
public:
    FilterMenuLookAndFeel();

    /** The instance every browser shares, made on first use. */
    static FilterMenuLookAndFeel& getShared();

    juce::Font getPopupMenuFont() override;
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText, const juce::Drawable* icon, const juce::Colour* textColour) override;

    /** The text colour of an item as painted, highlighted or not. */
    juce::Colour itemTextColour (bool highlighted) const;

    juce::Colour background, text, highlight, highlightText, secondAccent, separatorLight, separatorShadow;

private:
    juce::ColourGradient rimGradient (float width, float height) const;
    juce::Colour itemFill (bool highlighted) const;
};
