#pragma once

// One-line texts that fit their boxes in every language. A text wider than its room is first
// drawn narrower (a horizontal scale down to a minimum, 0.75 unless a widget's own rule says
// otherwise) and only when even that is too wide cut with an ellipsis; its height and font never
// change. Panels draw button, pill, tab and drop-down captions with drawFittedLine, and lay out or
// test them with fitOneLine, which measures with the same fonts the drawing uses:
//
//     g.setFont (InterfaceFonts::font (14.0f, juce::Font::bold));
//     drawFittedLine (g, caption, pillTextRoom (bounds, 14.0f), juce::Justification::centred);
//
// Message thread (fonts are measured with the installed typefaces).

#include <juce_graphics/juce_graphics.h>

/** The narrowest a one-line caption is drawn before it is cut: three quarters of its width. */
inline constexpr float minimumCaptionScale = 0.75f;

/** How a one-line text is drawn into a width. */
struct FittedLine
{
    juce::String text;            // the text as drawn: whole, or cut and ending in an ellipsis
    float horizontalScale = 1.0f; // 1 when it fits as it is, down to the minimum scale
    float width = 0.0f;           // the drawn width in pixels, at that scale
    bool truncated = false;       // true when an ellipsis had to replace the end
};

/** Fits a text on one line into maxWidth: unchanged when it fits, else narrowed just enough (not
    below minimumScale), else narrowed to minimumScale and cut at a character with an ellipsis.
    An empty text, or a width of 0 or less, gives an empty line. */
FittedLine fitOneLine (const juce::Font& font, const juce::String& text, float maxWidth, float minimumScale = minimumCaptionScale);

/** Draws a text on one line into the area with the graphics context's current font and colour,
    fitted as fitOneLine does, placed by the justification. */
void drawFittedLine (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, juce::Justification justification, float minimumScale = minimumCaptionScale);

/** How a pill's outline is stroked: along the pill's bounds inset by `inset`, `width` wide, its
    ends half circles. The kit's pills draw theirs 0.7 px inside their bounds, 1.4 px wide. */
struct PillOutline
{
    float inset = 0.7f;
    float width = 1.4f;
};

inline constexpr PillOutline kitPillOutline{};

/** The room a centred caption has inside a pill (a rounded bar whose radius is half its height):
    the width inside the outline's inner edge at the height of the text's letters, less a pixel of
    air at each end, so that no letter touches the outline. A caption of several lines, one font
    height apart, reaches further up and down the round ends and has less room. */
juce::Rectangle<float> pillTextRoom (juce::Rectangle<float> pill, float fontHeight, PillOutline outline = kitPillOutline, int lines = 1);

/** The narrowest pill of a height whose text room holds the text drawn in the font at the given
    horizontal scale (1 for its natural width, minimumCaptionScale for the narrowest allowed):
    what a layout gives a pill that should show its caption whole. Whole pixels, rounded up. */
int pillWidthFor (const juce::Font& font, const juce::String& text, float pillHeight, float horizontalScale = 1.0f, PillOutline outline = kitPillOutline);
