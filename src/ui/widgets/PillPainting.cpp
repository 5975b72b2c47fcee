/*
 * Paints a pill's body and picks a label colour that reads on it. paintStandardPill and
 * standardPillState follow one rule: selected wins over hovered, and selectedAsText sets both
 * aside for the fill. The content colour is checked against the body of the state
 * standardPillState reports, so a change to the painting's branches needs the same change there.
 */
#include "PillPainting.h"

#include "FittedText.h"
#include "InterfaceFonts.h"

#include "ui/theme/PaletteColours.h"

namespace
{
juce::Colour palette (Palette::Id id) { return Palette::get (id); }
} // namespace

void paintStandardPill (juce::Graphics& g, juce::Rectangle<float> frame, bool selected, bool hovered, bool selectedAsText)
{
    const auto inset = kitPillOutline.inset;
    // The size is held at zero or more: a frame 1 px wide less an inset of 0.7 on both sides would
    // come to -0.4.
    const auto inner = juce::Rectangle<float> (frame.getX() + inset, frame.getY() + inset, juce::jmax (frame.getWidth() - 2.0f * inset, 0.0f), juce::jmax (frame.getHeight() - 2.0f * inset, 0.0f));
    // Taken from the frame, not the inset body: a 20 px frame gives 10, a little over half the
    // 18.6 px body, so the ends are fully round.
    const auto radius = frame.getHeight() / 2.0f;
    // Both points are the frame's corners, so the fills and the outline run along the same
    // diagonal.
    const auto gradient = [&frame] (Palette::Id a, Palette::Id b)
    {
        return juce::ColourGradient (palette (a), frame.getX(), frame.getY(), palette (b), frame.getRight(), frame.getBottom(), false);
    };

    // The accent fills are translucent: laid over the idle fill (as the text pill lays them), the
    // label's background does not depend on whatever panel the button sits on.
    g.setColour (palette (Palette::controlBaseFill));
    g.fillRoundedRectangle (inner, radius);
    if (selected && !selectedAsText)
    {
        g.setGradientFill (gradient (Palette::activeFillStart, Palette::activeFillEnd));
        g.fillRoundedRectangle (inner, radius);
    }
    else if (hovered && !selectedAsText)
    {
        g.setGradientFill (gradient (Palette::hoverFillStart, Palette::hoverFillEnd));
        g.fillRoundedRectangle (inner, radius);
    }

    // The outline looks at selected alone, so a selectedAsText pill still shows its selection here
    // although its fill stays idle.
    g.setGradientFill (selected ? gradient (Palette::activeOutlineStart, Palette::activeOutlineEnd) : gradient (Palette::idleOutlineStart, Palette::idleOutlineEnd));
    g.drawRoundedRectangle (inner, radius, kitPillOutline.width);
}

KitColours::PillState standardPillState (bool selected, bool hovered, bool selectedAsText) noexcept
{
    using KitColours::PillState;
    if (selectedAsText)
        return PillState::idle;
    return selected ? PillState::selected : (hovered ? PillState::hovered : PillState::idle);
}

juce::Colour standardPillContentColour (bool selected, bool hovered, bool selectedAsText)
{
    // The accent text is for the case where the text carries the selection; on the active fill the
    // ordinary text colour is the starting point.
    const auto preferred = selected && selectedAsText ? Palette::buttonTextAccent : Palette::buttonText;
    return KitColours::text (preferred, KitColours::pillBody (standardPillState (selected, hovered, selectedAsText)));
}

juce::Font boldFont (float height)
{
    return InterfaceFonts::font (height, juce::Font::bold);
}

float textWidth (const juce::Font& font, const juce::String& text)
{
    return juce::GlyphArrangement::getStringWidth (font, text);
}
