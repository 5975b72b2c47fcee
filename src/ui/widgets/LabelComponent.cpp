/*
 * Keeps a child juce::Label, which shows the text, in step with a cached text layout, which only
 * measures it. The setters return early when nothing changes; otherwise they pass the value to the
 * child and set layoutDirty, and getPreferredHeight rebuilds the layout on its next call. A colour
 * is kept as a palette index and an alpha beside the colour itself, so that refreshTheme can look
 * it up again in the new palette.
 */
#include "LabelComponent.h"

#include "InterfaceFonts.h"

#include "ui/theme/PaletteColours.h"

namespace
{
// The palette colours a label can follow, by colour index (0 means a custom colour).
constexpr Palette::Id followedColours[] = { Palette::textPrimary, Palette::baseLightGrey, Palette::baseWhiteMuted, Palette::basePaleGrey, Palette::accentColour };

constexpr float defaultLabelFontHeight = 12.0f;
constexpr float unlimitedHeight = 10000000.0f;

// The index counts from 1, so index 1 reads entry 0; callers must rule out 0 first, which would
// read before the array.
juce::Colour followedColour (int index) { return Palette::get (followedColours[index - 1]); }
} // namespace

LabelComponent::LabelComponent()
    : textColour (Palette::get (Palette::textPrimary))
    , font (InterfaceFonts::font (defaultLabelFontHeight, juce::Font::bold))
{
    setBufferedToImage (true);
    label.setBufferedToImage (true);
    addAndMakeVisible (label);
    font.setUnderline (underline);
    applyFontToLabel();
    label.setColour (juce::Label::textColourId, textColour);
    label.setJustificationType (juce::Justification (justification));
    label.setText ("Label", juce::dontSendNotification);
}

void LabelComponent::setText (const juce::String& text)
{
    if (text == label.getText())
        return;
    label.setText (text, juce::dontSendNotification);
    layoutDirty = true;
    repaint();
}

void LabelComponent::setLabelFont (const juce::Font& newFont)
{
    if (newFont == font && font.isUnderlined() == underline)
        return;
    font = newFont;
    font.setUnderline (underline);
    applyFontToLabel();
    layoutDirty = true;
    repaint();
}

void LabelComponent::applyFontToLabel()
{
    // Owners' fonts draw Japanese text in the Japanese face too.
    label.setFont (InterfaceFonts::withJapaneseFace (font));
}

void LabelComponent::setTextColour (juce::Colour colour)
{
    if (colour == textColour)
        return;

    colourAlpha = colour.getFloatAlpha();
    colourIndex = 0;
    // Only red, green and blue are compared, so white at alpha 0x80 still links to a white palette
    // entry and keeps its alpha in colourAlpha. The first match wins where two entries share a
    // colour.
    for (int i = 1; i <= (int) std::size (followedColours); ++i)
        if ((followedColour (i).getARGB() & 0x00FFFFFFu) == (colour.getARGB() & 0x00FFFFFFu))
        {
            colourIndex = i;
            break;
        }

    textColour = colour;
    label.setColour (juce::Label::textColourId, colour);
    layoutDirty = true;
    repaint();
}

void LabelComponent::setJustification (int newFlags)
{
    if (newFlags == justification)
        return;
    justification = newFlags;
    if (label.getJustificationType().getFlags() != newFlags)
    {
        label.setJustificationType (juce::Justification (newFlags));
        label.repaint();
    }
    layoutDirty = true;
    repaint();
}

void LabelComponent::resized()
{
    label.setBounds (getLocalBounds());
}

// Goes by the stored index, because the old colour need not match anything in the new palette; a
// custom colour (index 0) stays as it is.
void LabelComponent::refreshTheme()
{
    if (colourIndex == 0)
        return;

    const auto colour = followedColour (colourIndex).withAlpha (colourAlpha);
    if (colour == textColour)
        return;

    textColour = colour;
    label.setColour (juce::Label::textColourId, colour);
    // The layout's runs carry the colour, so the layout is stale although its height stays the
    // same.
    layoutDirty = true;
    repaint();
}

std::vector<std::pair<juce::String, bool>> LabelComponent::parseBoldRuns (const juce::String& text)
{
    std::vector<std::pair<juce::String, bool>> runs;
    juce::String current;
    auto bold = false;

    const auto flush = [&]
    {
        if (current.isNotEmpty())
            runs.emplace_back (current, bold);
        current.clear();
    };

    // "a**b**c" gives a plain, b bold, c plain. A single '*' is kept as text, also at the end,
    // where *p reads the terminator; an unclosed marker leaves the rest bold.
    for (auto p = text.getCharPointer(); !p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (c == '*' && *p == '*')
        {
            ++p;
            flush();
            bold = !bold;
        }
        else
        {
            current += juce::String::charToString (c);
        }
    }
    flush();
    return runs;
}

int LabelComponent::getPreferredHeight (int width)
{
    const auto text = label.getText();
    const auto w = juce::jmax (width, 1);

    // The text is compared too, since getLabel() lets an owner change it without setting
    // layoutDirty.
    if (layoutDirty || w != layoutWidth || text != layoutText)
    {
        juce::AttributedString attributed;
        attributed.setJustification (juce::Justification (justification));
        attributed.setWordWrap (juce::AttributedString::byWord);
        // Extra space between lines: a spacing of 1.45 at a font height of 12 gives 0.45 * 12 =
        // 5.4 px.
        attributed.setLineSpacing (juce::jmax (0.0f, (lineSpacing - 1.0f) * font.getHeight()));

        for (const auto& [run, bold] : parseBoldRuns (text))
            attributed.append (run, InterfaceFonts::withJapaneseFace (bold ? font.boldened() : font), textColour);

        layout.createLayout (attributed, (float) w, unlimitedHeight);
        layoutText = text;
        layoutWidth = w;
        layoutDirty = false;
        ++layoutBuilds;
    }

    return (int) std::ceil (layout.getHeight());
}
