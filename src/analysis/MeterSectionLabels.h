#pragma once

// The title and gain-value labels of a meter section (column or row), with the measured text widths
// their layouts use. Texts are written only when they change and measured only then. Message
// thread only.

#include <juce_gui_basics/juce_gui_basics.h>

class MeterSectionLabels
{
public:
    static constexpr float titleFontHeight = 16.0f;
    static constexpr float valueFontHeight = 18.0f;
    /** A text wider than its label is drawn narrower down to this scale before it is cut. */
    static constexpr float minimumTextScale = 0.75f;

    MeterSectionLabels (const juce::String& title, juce::Justification valueJustification);

    /** Writes the title when the label shows another text; true when it did. */
    bool updateTitle (const juce::String& text);

    /** Gives the title the largest font, from its own height down to the smallest below, at
        which it fits its label (narrowed at most to the minimum scale): a long translation in a
        narrow header is drawn smaller rather than cut. Its measured width stays the one at its
        own height. */
    void fitTitle();
    static constexpr float smallestTitleFontHeight = 11.0f;

    /** Writes a gain with one decimal (-3.46 shows "-3.5") when it differs from what was written
        or from what the label shows; true when the text's measured width changed. */
    bool updateValue (double value);

    /** Title and value in the meters' text colour (made readable on the panels) on a transparent
        value background. */
    void applyColours();

    float getTitleTextWidth() const noexcept { return titleTextWidth; }
    int getValueTextWidth() const noexcept { return valueTextWidth; }

    juce::Label titleLabel;
    juce::Label valueLabel;

private:
    juce::String cachedValueText{ "0.0" };
    int valueTextWidth = -1;
    float titleTextWidth = 0.0f;
};
