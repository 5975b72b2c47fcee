#include "FittedText.h"

#include <cmath>

namespace
{
const juce::String ellipsis = juce::String::charToString ((juce::juce_wchar) 0x2026);

// Half the height, as a share of the font height, that a caption's letters take around the
// pill's middle line: capitals and accents of the interface fonts stay within it.
constexpr float letterBandHalfHeight = 0.4f;

// What a caption keeps free between its letters and the outline's inner edge: the antialiased
// edges of the two stay apart.
constexpr float captionAir = 1.0f;

float widthOf (const juce::Font& font, const juce::String& text)
{
    return juce::GlyphArrangement::getStringWidth (font, text);
}

juce::Font narrowed (const juce::Font& font, float scale)
{
    return font.withHorizontalScale (font.getHorizontalScale() * scale);
}
} // namespace

FittedLine fitOneLine (const juce::Font& font, const juce::String& text, float maxWidth, float minimumScale)
{
    FittedLine line;
    if (text.isEmpty() || maxWidth <= 0.0f)
        return line;

    const auto natural = widthOf (font, text);
    line.text = text;
    if (natural <= maxWidth)
    {
        line.width = natural;
        return line;
    }

    minimumScale = juce::jlimit (0.01f, 1.0f, minimumScale);
    const auto scale = maxWidth / natural;
    if (scale >= minimumScale)
    {
        line.horizontalScale = scale;
        line.width = juce::jmin (maxWidth, widthOf (narrowed (font, scale), text));
        return line;
    }

    // Narrowed as far as allowed and still too wide: keep the longest start that fits with an
    // ellipsis after it.
    const auto narrow = narrowed (font, minimumScale);
    line.horizontalScale = minimumScale;
    line.truncated = true;
    line.text.clear();

    int fits = 0, tooLong = text.length();
    while (tooLong - fits > 1)
    {
        const auto middle = (fits + tooLong) / 2;
        if (widthOf (narrow, text.substring (0, middle).trimEnd() + ellipsis) <= maxWidth)
            fits = middle;
        else
            tooLong = middle;
    }

    const auto cut = text.substring (0, fits).trimEnd() + ellipsis;
    const auto cutWidth = widthOf (narrow, cut);
    if (cutWidth <= maxWidth)
    {
        line.text = cut;
        line.width = cutWidth;
    }
    return line;
}

void drawFittedLine (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, juce::Justification justification, float minimumScale)
{
    const auto font = g.getCurrentFont();
    const auto line = fitOneLine (font, text, area.getWidth(), minimumScale);
    if (line.text.isEmpty())
        return;

    // The fitted width is placed by the justification; the box drawn into is a little wider than
    // the text so that rounding never drops its last letter.
    auto x = area.getX();
    if (justification.testFlags (juce::Justification::horizontallyCentred))
        x = area.getCentreX() - line.width / 2.0f;
    else if (justification.testFlags (juce::Justification::right))
        x = area.getRight() - line.width;

    const auto vertical = justification.getOnlyVerticalFlags() != 0 ? justification.getOnlyVerticalFlags() : juce::Justification::verticallyCentred;
    const juce::Graphics::ScopedSaveState state (g);
    g.setFont (narrowed (font, line.horizontalScale));
    g.drawText (line.text, juce::Rectangle<float> (x, area.getY(), line.width + 2.0f, area.getHeight()), juce::Justification (juce::Justification::left | vertical), false);
}

juce::Rectangle<float> pillTextRoom (juce::Rectangle<float> pill, float fontHeight, PillOutline outline, int lines)
{
    // The outline's inner edge: half circles about the same centres as the pill's ends, the inset
    // and half the stroke inside them.
    const auto radius = pill.getHeight() / 2.0f;
    const auto innerRadius = juce::jmax (0.0f, radius - outline.inset - outline.width / 2.0f);
    const auto linesAbove = 0.5f * (float) (juce::jmax (1, lines) - 1);
    const auto band = juce::jmin (innerRadius, (linesAbove + letterBandHalfHeight) * fontHeight);
    const auto end = radius - std::sqrt (juce::jmax (0.0f, innerRadius * innerRadius - band * band));
    return pill.reduced (juce::jmin (end + captionAir, pill.getWidth() / 2.0f), 0.0f);
}

int pillWidthFor (const juce::Font& font, const juce::String& text, float pillHeight, float horizontalScale, PillOutline outline)
{
    // What the ends take does not depend on the width, so measure it on a pill wide enough to
    // hold them.
    const juce::Rectangle<float> wide (0.0f, 0.0f, 4.0f * pillHeight + 100.0f, pillHeight);
    const auto ends = wide.getWidth() - pillTextRoom (wide, font.getHeight(), outline).getWidth();
    return (int) std::ceil (widthOf (font, text) * horizontalScale + ends);
}
