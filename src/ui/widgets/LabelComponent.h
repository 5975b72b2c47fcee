#pragma once

// A themed text line: a juce::Label whose colour is tied to a palette colour (and follows theme
// changes), whose font is always underlined while the underline switch is on, and whose height
// for a given width can be measured, with **bold** runs. Message thread only.

#include "PreferredHeightComponent.h"
#include "ui/theme/ThemeRefreshable.h"

#include <juce_gui_basics/juce_gui_basics.h>

class LabelComponent : public juce::Component,
                       public PreferredHeightComponent,
                       public Theme::ThemeRefreshable
{
public:
    LabelComponent();

    void setText (const juce::String& text);
    juce::String getText() const { return label.getText(); }

    void setLabelFont (const juce::Font& font);
    const juce::Font& getLabelFont() const noexcept { return font; }

    /** Sets the colour; when its red, green and blue match one of the text palette colours the
        label follows that colour (with this alpha) through theme changes. */
    void setTextColour (juce::Colour colour);
    juce::Colour getTextColour() const noexcept { return textColour; }
    int getColourIndex() const noexcept { return colourIndex; }
    float getColourAlpha() const noexcept { return colourAlpha; }

    void setJustification (int flags);
    void setTooltip (const juce::String& text) { label.setTooltip (text); }

    juce::Label& getLabel() noexcept { return label; }

    int getPreferredHeight (int width) override;
    void refreshTheme() override;
    void resized() override;
    void paint (juce::Graphics&) override {}

    /** Splits text at "**" markers into alternating plain and bold runs (markers dropped, empty
        runs skipped); bold starts off. */
    static std::vector<std::pair<juce::String, bool>> parseBoldRuns (const juce::String& text);

    /** How many times the measuring layout has been built (for checking the cache). */
    int getLayoutBuildCount() const noexcept { return layoutBuilds; }

private:
    void applyFontToLabel();

    juce::Label label;
    juce::Colour textColour;
    int colourIndex = 1;
    float colourAlpha = 1.0f;
    int justification = juce::Justification::centred;
    juce::Font font;
    bool underline = true;
    float lineSpacing = 1.45f;
    juce::TextLayout layout;
    juce::String layoutText;
    int layoutWidth = -1;
    bool layoutDirty = true;
    int layoutBuilds = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LabelComponent)
};
