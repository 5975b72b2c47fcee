/*
 * Paints the round theme buttons and the user-slot popup menu in colours taken from the current
 * palette. Text colours are worked out against the translucent layers the text will lie on, so a
 * change to a fill has to be matched where its text colour is computed. applyColours and
 * applyMenuColours store their results, while the menu's fills are read from the palette at each
 * paint. After a palette change both methods must therefore run again, or the text no longer suits
 * its fill. For a button, paintButton asks fillColour and textColour, which pick among the stored
 * colours by state.
 */
#include "ui/theme/ColorPanelCircles.h"

#include "ui/theme/PaletteColours.h"
#include "ui/theme/PaletteConstants.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"

namespace
{
constexpr float presetCircleHoverLift = 1.08f;
constexpr float presetCircleDisabledAlpha = 0.45f;
constexpr juce::uint8 presetCircleOutlineAlpha = 0x42;
constexpr juce::uint8 slotMenuBackgroundAlpha = 0x80;
constexpr juce::uint8 slotMenuBodyAlpha = 0xF2;
constexpr juce::uint8 slotMenuItemAlpha = 0x8C;
constexpr float slotMenuCornerRadius = 8.0f;
constexpr float slotMenuItemRadius = 5.0f;
constexpr float slotMenuFontHeight = 14.0f;
constexpr int slotMenuTextInset = 10;

juce::Colour colourSlotPalette (Palette::Id id) { return Palette::get (id); }

// Divides the channel's distance from 255 by the lift: 0 becomes 19, 100 becomes 111 and 255 stays
// 255. The result cannot pass 255, so the cast to a byte stays in range.
juce::uint8 presetCircleLiftChannel (juce::uint8 c) { return (juce::uint8) juce::roundToInt (255.0f - (255.0f - (float) c) / presetCircleHoverLift); }
} // namespace

//==============================================================================
ColorPanel::PresetCircleButton::PresetCircleButton()
{
    // A click must not flip the toggle state by itself, because fillColour and textColour read it
    // to choose the lit colours.
    setClickingTogglesState (false);
    // Starts from the kit's surface; a button lying on anything else needs applyColours again with
    // that surface.
    applyColours (KitColours::surface());
}

void ColorPanel::PresetCircleButton::applyColours (const Readable::Fill& surface)
{
    setColour (juce::TextButton::buttonColourId, juce::Colour (idleFill));
    setColour (juce::TextButton::buttonOnColourId, juce::Colour (onFill));
    const auto ink = colourSlotPalette (Palette::textPrimary);
    // Both fills are nearly transparent white (alpha 10 and 26 of 255), so the ink is judged
    // against the fill laid over the surface, not against the fill alone.
    setColour (juce::TextButton::textColourOffId, Readable::textColour (ink, Readable::Fill::over (surface, juce::Colour (idleFill))));
    setColour (juce::TextButton::textColourOnId, Readable::textColour (ink, Readable::Fill::over (surface, juce::Colour (onFill))));
    repaint();
}

juce::Colour ColorPanel::PresetCircleButton::fillColour (bool hovered, bool down) const
{
    auto fill = findColour (down || getToggleState() ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId);
    // Only the colour channels are lifted; the alpha is kept, so hovering never makes the circle
    // more opaque.
    if (hovered)
        fill = juce::Colour (presetCircleLiftChannel (fill.getRed()), presetCircleLiftChannel (fill.getGreen()), presetCircleLiftChannel (fill.getBlue()), fill.getAlpha());
    // Dimming scales the alpha already there: the lit fill's 26 becomes 12.
    if (!isEnabled())
        fill = fill.withMultipliedAlpha (presetCircleDisabledAlpha);
    return fill;
}

juce::Colour ColorPanel::PresetCircleButton::textColour (bool down) const
{
    // The same pressed-or-toggled test as in fillColour, so the ink is the one computed for the
    // fill beneath it.
    auto ink = findColour (down || getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    if (!isEnabled())
        ink = ink.withMultipliedAlpha (presetCircleDisabledAlpha);
    return ink;
}

void ColorPanel::PresetCircleButton::paintButton (juce::Graphics& g, bool hovered, bool down)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    // The one-pixel inset keeps the whole outline inside the bounds, since half its width falls
    // outside the circle. A 40 by 40 button gets a 38-pixel circle; below 2 pixels the size stops
    // at 0.
    const juce::Rectangle<float> circle (1.0f, 1.0f, juce::jmax (0.0f, w - 2.0f), juce::jmax (0.0f, h - 2.0f));

    g.setColour (fillColour (hovered, down));
    g.fillEllipse (circle);

    const auto ink = textColour (down);
    // withAlpha replaces the alpha instead of scaling it, so the outline is equally strong on a
    // disabled button.
    g.setColour (ink.withAlpha (presetCircleOutlineAlpha));
    g.drawEllipse (circle, 1.0f);

    g.setColour (ink);
    g.setFont (InterfaceFonts::font (fontHeight, juce::Font::bold));
    g.drawFittedText (getButtonText(), getLocalBounds(), juce::Justification::centred, 1);
}

//==============================================================================
ColorPanel::UserSlotMenuLookAndFeel::UserSlotMenuLookAndFeel() { applyMenuColours(); }

Readable::Fill ColorPanel::UserSlotMenuLookAndFeel::itemFill (bool highlighted)
{
    // Repeats the layers that drawPopupMenuBackground and drawPopupMenuItem paint: the violet body
    // over the surface, then the item's own fill. Any change to those fills or alphas belongs here
    // too, because the menu's text colours are chosen from this result.
    const auto body = Readable::Fill::over (KitColours::surface(), colourSlotPalette (Palette::baseDarkViolet).withAlpha (slotMenuBodyAlpha));
    if (highlighted)
        return Readable::Fill::over (body, colourSlotPalette (Palette::accentColour));
    return Readable::Fill::over (body, colourSlotPalette (Palette::baseDarkBackground).withAlpha (slotMenuItemAlpha));
}

void ColorPanel::UserSlotMenuLookAndFeel::applyMenuColours()
{
    const auto text = colourSlotPalette (Palette::textPrimary);
    // The drawing methods below do not read the two background colours set here; they take their
    // fills straight from the palette. The two text colours are the ones drawPopupMenuItem looks
    // up.
    setColour (juce::PopupMenu::backgroundColourId, colourSlotPalette (Palette::baseDarkBackground).withAlpha (slotMenuBackgroundAlpha));
    setColour (juce::PopupMenu::textColourId, Readable::textColour (text, itemFill (false)));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, colourSlotPalette (Palette::accentColour));
    setColour (juce::PopupMenu::highlightedTextColourId, Readable::textColour (text, itemFill (true)));
}

juce::Font ColorPanel::UserSlotMenuLookAndFeel::getPopupMenuFont() { return InterfaceFonts::font (slotMenuFontHeight, juce::Font::bold); }

void ColorPanel::UserSlotMenuLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const auto area = juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height);
    g.setColour (colourSlotPalette (Palette::baseDarkViolet).withAlpha (slotMenuBodyAlpha));
    g.fillRoundedRectangle (area, slotMenuCornerRadius);
    g.setGradientFill (juce::ColourGradient (colourSlotPalette (Palette::baseAccentSecondary), 0.0f, 0.0f, colourSlotPalette (Palette::accentColour), (float) width, (float) height, false));
    // The stroke is centred on the menu's edge, so only the inner 0.7 pixel of its width shows
    // along the sides.
    g.drawRoundedRectangle (area, slotMenuCornerRadius, 1.4f);
}

void ColorPanel::UserSlotMenuLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText, const juce::Drawable*, const juce::Colour*)
{
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    if (isSeparator)
    {
        // Two one-pixel lines meet at the middle of the item: with a height of 10 the dark one is
        // at y + 4 and the light one at y + 5. Widths of 10 or less give an empty line.
        const auto m = h / 2 - 1;
        const auto lineWidth = w > 10 ? w - 10 : 0;
        g.setColour (juce::Colour (Palette::Fixed::separatorDark));
        g.fillRect (x + 5, y + m, lineWidth, 1);
        g.setColour (juce::Colour (Palette::Fixed::separatorLight));
        g.fillRect (x + 5, y + m + 1, lineWidth, 1);
        return;
    }

    // An inactive item never lights up, even under the mouse.
    const auto highlighted = isHighlighted && isActive;
    const auto itemArea = juce::Rectangle<float> ((float) x + 1.0f, (float) y, (float) juce::jmax (0, w - 2), (float) h);
    g.setColour (highlighted ? colourSlotPalette (Palette::accentColour) : colourSlotPalette (Palette::baseDarkBackground).withAlpha (slotMenuItemAlpha));
    g.fillRoundedRectangle (itemArea, slotMenuItemRadius);
    if (highlighted)
    {
        g.setGradientFill (juce::ColourGradient (colourSlotPalette (Palette::baseAccentSecondary), itemArea.getTopLeft(), colourSlotPalette (Palette::accentColour), itemArea.getBottomRight(), false));
        g.drawRoundedRectangle (itemArea, slotMenuItemRadius, 1.0f);
    }

    const auto textColour = isActive ? findColour (highlighted ? juce::PopupMenu::highlightedTextColourId : juce::PopupMenu::textColourId)
                                     : juce::Colour (Palette::Fixed::menuDisabledText);
    // Set after the outline, because it replaces the gradient and then serves the tick, the arrow,
    // the text and the shortcut.
    g.setColour (textColour);

    auto textArea = area.reduced (slotMenuTextInset, 0);
    if (isTicked)
    {
        // The wider inset makes room for the tick, which is sized from the item's height. At a
        // height of 24 the text starts 29 pixels in, and the tick is drawn within a 16-pixel
        // square placed 4 pixels from the left and top. Heights below 9 shrink it to nothing.
        textArea = area.reduced (h + 5, 0);
        const auto d = h < 9 ? 0.0f : (float) (h - 8);
        const auto ox = (float) x + 4.0f, oy = (float) y + 4.0f;
        juce::Path tick;
        tick.startNewSubPath (ox + 0.2f * d, oy + d / 2.0f);
        tick.lineTo (ox + d / 2.0f, oy + 0.8f * d);
        tick.lineTo (ox + 0.8f * d, oy + 0.2f * d);
        g.strokePath (tick, juce::PathStrokeType (2.0f));
    }

    const auto font = getPopupMenuFont();
    if (hasSubMenu)
    {
        // The arrow scales with the font: at height 14 it is 8.4 pixels tall and about 5 wide, its
        // tip 3 pixels inside the text area. Cutting 13 pixels from the right then keeps the text
        // clear of it.
        const auto a = 0.6f * font.getHeight();
        const auto tipX = (float) textArea.getRight() - 3.0f;
        const auto midY = (float) textArea.getCentreY();
        juce::Path arrow;
        arrow.addTriangle (tipX - 0.6f * a, midY - a / 2.0f, tipX - 0.6f * a, midY + a / 2.0f, tipX, midY);
        g.fillPath (arrow);
        textArea.removeFromRight (juce::jmin (textArea.getWidth(), (int) (a + 5.0f)));
    }

    g.setFont (font);
    g.drawFittedText (text, textArea, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        g.setFont (font.withHeight (juce::jlimit (0.1f, 10000.0f, font.getHeight() * 0.75f)));
        // Taking w - w / 2 as the width gives an odd pixel to this half, so the rectangle ends
        // exactly at the item's right edge.
        g.drawText (shortcutKeyText, juce::Rectangle<int> (x + w / 2, y, w - w / 2, h), juce::Justification::centredRight, true);
    }
}

void ColorPanel::UserSlotMenuLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& sectionName)
{
    g.setFont (getPopupMenuFont().boldened());
    // Worked out at paint time, so unlike the stored item colours it follows a palette change at
    // the next repaint.
    g.setColour (Readable::textColour (colourSlotPalette (Palette::baseWhiteMuted), itemFill (false)));
    g.drawFittedText (sectionName, area.getX() + 10, area.getY() + 2, juce::jmax (0, area.getWidth() - 20), juce::jmax (0, area.getHeight() - 4), juce::Justification::centredLeft, 1);
}
