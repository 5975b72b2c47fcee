/*
 * Draws a toggling text button in several looks chosen by flags: a fine pill, or a body that may
 * be solid, plain or shortened above a tab underline. paintButton picks the look, and
 * currentTextColour repeats the same choices to learn which fill the text will lie on. Fitting,
 * measuring and painting share textFont, outline and textRoom, so a measured text matches the
 * drawn one. The button is buffered as an image, so each setter that changes a flag asks for a
 * repaint.
 */
#include "HorizontalButton.h"

#include "InterfaceFonts.h"
#include "KitColours.h"

#include "ui/theme/PaletteColours.h"

namespace
{
// The pill look draws a finer outline than the body.
constexpr PillOutline fineOutline{ 0.5f, 1.0f };
// Height taken from the body for the underline: a 36 high button has a 30 high body, then 4 px of
// space and the 2 px line.
constexpr float tabBodyCut = 6.0f;

juce::Colour palette (Palette::Id id) { return Palette::get (id); }

// The gradient runs diagonally, from the top left corner to the bottom right.
juce::ColourGradient across (juce::Colour a, juce::Colour b, juce::Rectangle<float> area)
{
    return juce::ColourGradient (a, area.getX(), area.getY(), b, area.getRight(), area.getBottom(), false);
}
} // namespace

juce::Colour pillStyleFill (bool highlighted)
{
    // Alpha 0x2E is 46 of 255, about 18 percent; the highlighted outline below uses 0x9E, about 62
    // percent.
    return highlighted ? palette (Palette::accentColour).withAlpha ((juce::uint8) 0x2E) : palette (Palette::cardHoverTint);
}

juce::Colour pillStyleOutline (bool highlighted)
{
    return highlighted ? palette (Palette::accentColour).withAlpha ((juce::uint8) 0x9E) : palette (Palette::outlineMuted);
}

float pillOpacity (bool enabled, bool pressed) noexcept
{
    // Disabled is tested first, so a disabled button keeps 0.5 even if it is reported as pressed.
    if (!enabled)
        return 0.5f;
    return pressed ? 0.8f : 1.0f;
}

HorizontalButton::HorizontalButton (const juce::String& name)
    : juce::Button (name)
    , offText (name)
    , onText (name)
{
    setClickingTogglesState (true);
    setBufferedToImage (true);
}

void HorizontalButton::setStateTexts (const juce::String& off, const juce::String& on)
{
    offText = off;
    onText = on;
    setButtonText (getToggleState() ? onText : offText);
}

void HorizontalButton::setSelected (bool selected, juce::NotificationType notification)
{
    // With a synchronous notification, listeners run inside this call and still read the old
    // caption. The text is set afterwards even when the toggle state did not change.
    setToggleState (selected, notification);
    setButtonText (selected ? onText : offText);
    repaint();
}

void HorizontalButton::setFontHeight (float height)
{
    fontHeight = height;
    repaint();
}

void HorizontalButton::showTabIndicator()
{
    if (tabIndicator)
        return;
    tabIndicator = true;
    repaint();
}

void HorizontalButton::setPlainStyle (bool plain)
{
    plainStyle = plain;
    repaint();
}

void HorizontalButton::setSolidFill (bool solid)
{
    solidFill = solid;
    repaint();
}

void HorizontalButton::setPillStyle (bool pill)
{
    pillStyle = pill;
    repaint();
}

void HorizontalButton::setPillHighlighted (bool highlighted)
{
    pillHighlighted = highlighted;
    repaint();
}

juce::Colour HorizontalButton::currentTextColour (bool hovered) const
{
    if (pillStyle)
    {
        // Despite its name this is the palette's primary text colour, with its alpha cut to 86 or
        // 68 percent, matched against the pill's translucent fill laid over the surface.
        const auto white = palette (Palette::textPrimary).withMultipliedAlpha (pillHighlighted ? 0.86f : 0.68f);
        return Readable::textColour (white, Readable::Fill::over (KitColours::surface(), pillStyleFill (pillHighlighted)));
    }

    using KitColours::PillState;
    const auto on = getToggleState();
    // A disabled button shows no hover, here as in paintBody; the two must agree or the text would
    // be matched to a fill that is not drawn.
    const auto hot = hovered && isEnabled();

    // The fill the text lies on, as paintBody lays it: the idle fill under the solid and plain
    // looks, else the active or hover gradient over it.
    auto state = PillState::idle;
    if (!solidFill && !plainStyle)
        state = on ? PillState::selected : (hot ? PillState::hovered : PillState::idle);

    // The solid look is tested first, so it decides when plain is set too. Solid uses the accent
    // text while off, plain uses it while on.
    auto preferred = Palette::buttonText;
    if (solidFill)
        preferred = on ? Palette::buttonText : Palette::buttonTextAccent;
    else if (on && plainStyle)
        preferred = Palette::buttonTextAccent;

    return KitColours::text (preferred, KitColours::pillBody (state));
}

juce::Colour HorizontalButton::underlineColour()
{
    // The underline lies below the body, so its colour is chosen against the surface and not
    // against a button fill.
    return KitColours::graphic (Palette::accentColour, KitColours::surface());
}

juce::Rectangle<float> HorizontalButton::bodyArea() const noexcept
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    if (!tabIndicator)
        return { 0.0f, 0.0f, w, h };

    auto bodyHeight = juce::jmax (0.0f, h - tabBodyCut);
    // A button of 7 px or less would keep almost no body after the cut, so it uses its full height
    // and the underline overlaps it.
    if (bodyHeight <= 1.0f)
        bodyHeight = h;
    return { 0.0f, 0.0f, w, bodyHeight };
}

juce::Font HorizontalButton::textFont() const
{
    return InterfaceFonts::font (fontHeight, juce::Font::bold);
}

PillOutline HorizontalButton::outline() const noexcept
{
    // The inner edge of the outline lies 1.0 px inside the pill for the fine look and 1.4 px for
    // the kit's, which changes the room left for text.
    return pillStyle ? fineOutline : kitPillOutline;
}

juce::Rectangle<float> HorizontalButton::textRoom() const
{
    const auto area = pillStyle ? getLocalBounds().toFloat() : bodyArea();
    // A 100 by 30 body with a font height of 14 loses about 3.6 px at each end, 2.6 to the round
    // outline and 1 to air, which leaves about 92.8 px for the text.
    return pillTextRoom (area.toNearestInt().toFloat(), fontHeight, outline());
}

FittedLine HorizontalButton::fitText() const
{
    return fitOneLine (textFont(), getButtonText(), textRoom().getWidth());
}

int HorizontalButton::widthForText (int height, float horizontalScale) const
{
    // The height counts as that of the pill itself; the cut for the tab underline is not
    // subtracted here.
    return pillWidthFor (textFont(), getButtonText(), (float) height, horizontalScale, outline());
}

void HorizontalButton::paintBody (juce::Graphics& g, juce::Rectangle<float> area, bool hover, bool down)
{
    const auto r = 0.5f * area.getHeight();
    const auto on = getToggleState();
    const auto hot = hover && isEnabled();

    // The inset is half the stroke's width, 0.7 of 1.4, so the outer edge of the stroke falls on
    // the area's bounds and is not clipped.
    const auto inset = kitPillOutline.inset;
    const juce::Rectangle<float> inner (area.getX() + inset, area.getY() + inset, juce::jmax (0.0f, area.getWidth() - 2.0f * inset), juce::jmax (0.0f, area.getHeight() - 2.0f * inset));

    // A transparency layer dims fills, outline and text together.
    const auto opacity = pillOpacity (isEnabled(), down);
    if (opacity < 1.0f)
        g.beginTransparencyLayer (opacity);

    // The base goes down first so that a translucent state gradient blends with it rather than
    // with whatever is behind the button.
    g.setColour (palette (Palette::controlBaseFill));
    g.fillRoundedRectangle (inner, r);

    if (solidFill)
        g.setGradientFill (across (palette (Palette::controlBaseFill), palette (Palette::controlBaseFill), area));
    else if (on && !plainStyle)
        g.setGradientFill (across (palette (Palette::activeFillStart), palette (Palette::activeFillEnd), area));
    else if (hot && !plainStyle)
        g.setGradientFill (across (palette (Palette::hoverFillStart), palette (Palette::hoverFillEnd), area));
    // True exactly when a branch above set a gradient; an idle or plain button keeps the single
    // base fill.
    if (solidFill || (!plainStyle && (on || hot)))
        g.fillRoundedRectangle (inner, r);

    g.setGradientFill (on ? across (palette (Palette::activeOutlineStart), palette (Palette::activeOutlineEnd), area)
                          : across (palette (Palette::idleOutlineStart), palette (Palette::idleOutlineEnd), area));
    g.drawRoundedRectangle (inner, r, kitPillOutline.width);

    // Too long a text is narrowed, then cut, within what the outline leaves of the pill.
    g.setColour (currentTextColour (hover));
    // drawFittedLine reads its font from the graphics context, so the font has to be set before
    // the call.
    g.setFont (textFont());
    drawFittedLine (g, getButtonText(), textRoom(), juce::Justification::centred);

    // Must mirror the test that began the layer, since each begin needs its end; opacity is
    // constant, so both tests agree.
    if (opacity < 1.0f)
        g.endTransparencyLayer();
}

void HorizontalButton::paintPill (juce::Graphics& g, juce::Rectangle<float> area, bool down)
{
    const auto opacity = pillOpacity (isEnabled(), down);
    if (opacity < 1.0f)
        g.beginTransparencyLayer (opacity);

    // Half of the 1 px stroke again, which keeps the whole outline inside the area.
    const auto inner = area.reduced (fineOutline.inset);
    const auto r = 0.5f * inner.getHeight();
    g.setColour (pillStyleFill (pillHighlighted));
    g.fillRoundedRectangle (inner, r);
    g.setColour (pillStyleOutline (pillHighlighted));
    g.drawRoundedRectangle (inner, r, fineOutline.width);

    g.setColour (currentTextColour());
    g.setFont (textFont());
    drawFittedLine (g, getButtonText(), textRoom(), juce::Justification::centred);

    if (opacity < 1.0f)
        g.endTransparencyLayer();
}

void HorizontalButton::paintButton (juce::Graphics& g, bool hover, bool down)
{
    // The pill look wins over the tab indicator: it fills the full height, draws no underline and
    // ignores hover.
    if (pillStyle)
    {
        paintPill (g, { 0.0f, 0.0f, (float) getWidth(), (float) getHeight() }, down);
        return;
    }

    if (!tabIndicator)
    {
        paintBody (g, bodyArea(), hover, down);
        return;
    }

    {
        const juce::Graphics::ScopedSaveState state (g);
        paintBody (g, bodyArea(), hover, down);
    }

    // The underline is drawn at full opacity, even on a dimmed button.
    if (getToggleState())
    {
        const auto w = (float) getWidth();
        const auto h = (float) getHeight();
        // The line is inset by 15 percent of the width but at least 6 px: a 100 wide button gets a
        // 70 px line, a 30 wide one 18 px.
        const auto inset = juce::jmax (6.0f, 0.15f * w);
        const auto thickness = juce::jmin (h, 2.0f);
        g.setColour (underlineColour());
        g.fillRoundedRectangle (inset, h - thickness, juce::jmax (0.0f, w - 2.0f * inset), juce::jmax (0.0f, thickness), 1.0f);
    }
}
