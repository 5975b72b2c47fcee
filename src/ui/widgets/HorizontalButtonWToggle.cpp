/*
 * Draws a pill button and handles its mouse input, with a second on/off state living in a small
 * disc at its right end. The button's own toggle state colours the body, while toggleOn belongs to
 * the disc, and the two change independently. paintButton works out where the disc lies and stores
 * it in toggleBounds; the mouse handlers read that rectangle through isOnToggle, so hits follow
 * the last painted layout. A turned button is painted through a rotation about its centre, and
 * mouse positions are turned back before they are compared with the layout. The visual setters
 * store their value and repaint, and refreshTheme rebuilds the icons from the kept SVG texts.
 */
#include "HorizontalButtonWToggle.h"

#include "DrawableTint.h"
#include "FittedText.h"
#include "HorizontalButton.h"
#include "PillPainting.h"
#include "RoundedPanelBase.h"
#include "WidgetIcons.h"
#include "ui/theme/PaletteConstants.h"

namespace
{
// Floor for the label's automatic shrinking; a text that is too wide even at this height is left
// to the line fitting in paintLabel.
constexpr float minimumFontHeight = 9.0f;
constexpr float fontStep = 0.5f;
constexpr float toggleSize = 24.0f;
constexpr float toggleBackingRim = 1.0f; // the dark disc behind the toggle reaches this far beyond it
constexpr float toggleRightGap = 4.0f;
constexpr float labelGap = 4.0f;

// A toggle, with the disc behind it, keeps this much air inside the pill outline's inner edge: a
// low pill draws a smaller toggle rather than one that covers its outline.
constexpr float toggleAir = 0.5f;

// Subtracts the outline, the backing rim and the air on both sides, then clamps to 0..24. With an
// outline reach of r, the full 24 needs a pill at least 24 + 2r + 3 high; at 2r + 3 or less the
// toggle has no size.
float toggleSizeFor (float pillHeight)
{
    // The outline is stroked centred on its inset path, so half of its width reaches further
    // inwards.
    const auto reach = kitPillOutline.inset + kitPillOutline.width / 2.0f;
    return juce::jlimit (0.0f, toggleSize, pillHeight - 2.0f * (reach + toggleBackingRim + toggleAir));
}

juce::Colour palette (Palette::Id id) { return Palette::get (id); }

juce::ColourGradient across (Palette::Id a, Palette::Id b, juce::Rectangle<float> r)
{
    return juce::ColourGradient (palette (a), r.getX(), r.getY(), palette (b), r.getRight(), r.getBottom(), false);
}

// Both gradient points share one x, so the colour changes from top to bottom only.
juce::ColourGradient downwards (Palette::Id top, Palette::Id bottom, juce::Rectangle<float> r)
{
    return juce::ColourGradient (palette (top), r.getCentreX(), r.getY(), palette (bottom), r.getCentreX(), r.getBottom(), false);
}

// The size stops at zero: a 10 wide rectangle inset by 6 gets width 0, not -2.
juce::Rectangle<float> insetBy (juce::Rectangle<float> r, float d)
{
    return { r.getX() + d, r.getY() + d, juce::jmax (r.getWidth() - 2.0f * d, 0.0f), juce::jmax (r.getHeight() - 2.0f * d, 0.0f) };
}
} // namespace

// The result can be larger than startHeight: a start of 7 still gives 9.
float fitFontHeightToWidth (const juce::String& text, float maxWidth, float startHeight)
{
    if (startHeight <= minimumFontHeight)
        return minimumFontHeight;

    // From 16 this measures 16, 15.5 and so on down to 9.5. The floor itself is returned
    // unmeasured, so callers must still cope with a text that is too wide.
    for (auto h = startHeight; h > minimumFontHeight; h -= fontStep)
        if (textWidth (boldFont (h), text) <= maxWidth)
            return h;

    return minimumFontHeight;
}

HorizontalButtonWToggle::HorizontalButtonWToggle (const juce::String& name)
    : juce::Button (name)
    , onText (name)
    , offText (name)
{
    // A click on the body flips the button's own toggle state, not toggleOn.
    setClickingTogglesState (true);
    // The painted image is cached, so a change of look shows up only after a repaint; that is why
    // the setters below call it.
    setBufferedToImage (true);
    powerIconSvg = WidgetIcons::power();
    chevronIconSvg = WidgetIcons::chevron();
    // Has to come after the SVG texts are set, since it builds the drawables from them.
    refreshTheme();
}

HorizontalButtonWToggle::~HorizontalButtonWToggle() = default;

void HorizontalButtonWToggle::setStateTexts (const juce::String& off, const juce::String& on)
{
    offText = off;
    onText = on;
    updateTextFromToggleState();
}

// In this class only setStateTexts calls this, so code that changes the toggle state calls it
// again when the caption should follow.
void HorizontalButtonWToggle::updateTextFromToggleState()
{
    setButtonText (getToggleState() ? onText : offText);
}

// The text is kept next to the drawable so that refreshTheme can build the icon again in a new
// tint.
void HorizontalButtonWToggle::setIconSvg (const juce::String& svg)
{
    iconSvg = svg;
    icon = createTintedSvgDrawable (iconSvg, palette (Palette::textPrimary));
    repaint();
}

void HorizontalButtonWToggle::setDefaultIcons()
{
    powerIconSvg = WidgetIcons::power();
    chevronIconSvg = WidgetIcons::chevron();
    refreshTheme();
}

// The tint is fixed when a drawable is created, so a palette change needs new drawables and not
// just a repaint.
void HorizontalButtonWToggle::refreshTheme()
{
    const auto tint = palette (Palette::textPrimary);
    powerIcon = createTintedSvgDrawable (powerIconSvg, tint);
    chevronIcon = createTintedSvgDrawable (chevronIconSvg, tint);
    icon = createTintedSvgDrawable (iconSvg, tint);
    repaint();
}

// Setting the present value does nothing, neither callback nor repaint, so a callback may set the
// same value back without starting a loop.
void HorizontalButtonWToggle::setToggleOn (bool on, bool notify)
{
    if (on == toggleOn)
        return;
    // Stored before the callback runs, so a listener that asks isToggleOn sees the new value.
    toggleOn = on;
    if (notify && onToggle)
        onToggle (toggleOn);
    repaint();
}

// Works on the same toggleOn flag as setToggleOn and differs only in the callback it calls.
// toggleKind is not consulted here, unlike in flipToggle.
void HorizontalButtonWToggle::setChevronToggleOn (bool on, bool notify)
{
    if (on == toggleOn)
        return;
    toggleOn = on;
    if (notify && onChevronToggle)
        onChevronToggle (toggleOn);
    repaint();
}

void HorizontalButtonWToggle::setFontHeight (float height)
{
    fontHeight = height;
    repaint();
}

void HorizontalButtonWToggle::setToggleVisible (bool visible)
{
    toggleVisible = visible;
    repaint();
}

// Any value other than chevronToggle is handled as the power kind, both for the callback and for
// the icon.
void HorizontalButtonWToggle::setToggleKind (int kind)
{
    toggleKind = kind;
    repaint();
}

void HorizontalButtonWToggle::setGlassStyle (bool glass)
{
    glassStyle = glass;
    repaint();
}

void HorizontalButtonWToggle::setSelectedAsText (bool asText)
{
    selectedAsText = asText;
    repaint();
}

// The angle is 0 or a quarter turn either way: drawingFrame swaps width and height for every angle
// that is not exactly zero.
void HorizontalButtonWToggle::setRotation (float radians)
{
    rotation = radians;
    repaint();
}

// Takes a point from component space to the space the pill is drawn in, by the inverse of
// paintButton's transform. In a 30 x 100 button turned by +90 degrees, (15, 95) near the bottom
// becomes (60, 50), near the frame's right end.
juce::Point<float> HorizontalButtonWToggle::unrotated (juce::Point<float> position) const noexcept
{
    if (juce::exactlyEqual (rotation, 0.0f))
        return position;
    return position.transformedBy (juce::AffineTransform::rotation (-rotation, (float) getWidth() / 2.0f, (float) getHeight() / 2.0f));
}

// The turned frame keeps the component's centre. A 30 x 100 component gives x -35, y 35, width
// 100, height 30; the rotation in paintButton brings that back inside the bounds.
juce::Rectangle<float> HorizontalButtonWToggle::drawingFrame() const noexcept
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    if (juce::exactlyEqual (rotation, 0.0f))
        return { 0.0f, 0.0f, w, h };
    // Drawn along the long side: the frame is the component's size turned a quarter.
    return { w / 2.0f - h / 2.0f, h / 2.0f - w / 2.0f, h, w };
}

// Tests the square around the disc, not the circle. Before the first paint with a visible toggle
// the square is empty and nothing hits it.
bool HorizontalButtonWToggle::isOnToggle (juce::Point<float> position) const noexcept
{
    return toggleVisible && toggleBounds.contains (unrotated (position));
}

// The user's way of changing toggleOn; the kind decides which of the two callbacks hears about it.
void HorizontalButtonWToggle::flipToggle()
{
    toggleOn = !toggleOn;
    auto& callback = toggleKind == chevronToggle ? onChevronToggle : onToggle;
    if (callback)
        callback (toggleOn);
    repaint();
}

// Repaints only when the pointer crosses the toggle's edge, not on each move.
void HorizontalButtonWToggle::mouseMove (const juce::MouseEvent& e)
{
    const auto over = isOnToggle (e.position);
    if (over != toggleHovered)
    {
        toggleHovered = over;
        repaint();
    }
}

// A pointer that leaves straight from the toggle sends no further move, so the hover flag has to
// be cleared here.
void HorizontalButtonWToggle::mouseExit (const juce::MouseEvent& e)
{
    juce::Button::mouseExit (e);
    if (toggleHovered)
    {
        toggleHovered = false;
        repaint();
    }
}

// The toggle reacts on the press, and that press is kept from the base class so that it does not
// start a button click.
void HorizontalButtonWToggle::mouseDown (const juce::MouseEvent& e)
{
    if (isOnToggle (e.position))
        flipToggle();
    else
        juce::Button::mouseDown (e);
}

void HorizontalButtonWToggle::mouseUp (const juce::MouseEvent& e)
{
    if (!isOnToggle (e.position))
    {
        juce::Button::mouseUp (e);
        return;
    }

    // A press that began on the body and ends over the toggle is no click, but the button must
    // not stay drawn as pressed either.
    if (isDown())
        setState (juce::Button::buttonOver);
}

// The whole rectangle takes the mouse, including the corners outside the round ends.
bool HorizontalButtonWToggle::hitTest (int x, int y)
{
    return x >= 0 && y >= 0 && x < getWidth() && y < getHeight();
}

// Layout comes first because the opacity, the label and the toggle all depend on toggleBounds.
// Body, label and toggle are then painted in that order, each over the one before.
void HorizontalButtonWToggle::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const juce::Graphics::ScopedSaveState state (g);

    if (!juce::exactlyEqual (rotation, 0.0f))
        g.addTransform (juce::AffineTransform::rotation (rotation, (float) getWidth() / 2.0f, (float) getHeight() / 2.0f));

    const auto frame = drawingFrame();
    auto labelX = frame.getX();
    auto labelWidth = frame.getWidth();
    if (toggleVisible)
    {
        const auto size = toggleSizeFor (frame.getHeight());
        // With a 120 x 40 frame at the origin and a 24 toggle this gives x 92 and y 8; the label
        // then starts at 4 and is 88 wide.
        toggleBounds = { frame.getRight() - toggleRightGap - size, frame.getCentreY() - size / 2.0f, size, size };
        labelX = frame.getX() + 4.0f;
        labelWidth = toggleBounds.getX() - labelX;
    }

    const auto mouse = unrotated (getMouseXYRelative().toFloat());
    // Disabled wins over pressed. A press dims the pill only while the pointer is off the toggle.
    const auto opacity = !isEnabled() ? 0.5f : (down && !(toggleVisible && toggleBounds.contains (mouse)) ? 0.8f : 1.0f);
    // The layer fades all parts as one picture, so overlapping fills do not show through each
    // other. It must be closed under the same condition at the end.
    if (opacity < 1.0f)
        g.beginTransparencyLayer (opacity);

    const auto selected = getToggleState();
    const auto hovered = highlighted && isEnabled();
    const auto inner = insetBy (frame, kitPillOutline.inset);
    const auto radius = frame.getHeight() / 2.0f;
    const auto content = labelColour (highlighted);

    if (!glassStyle)
    {
        paintStandardPill (g, frame, selected, hovered, selectedAsText);
    }
    else
    {
        if (selected)
            g.setGradientFill (downwards (Palette::glassSelectedFillTop, Palette::glassSelectedFillBottom, inner));
        else
            g.setColour (juce::Colour (hovered ? Palette::Fixed::glassHoverFill : Palette::Fixed::glassFill));
        g.fillRoundedRectangle (inner, radius);

        if (!selected)
        {
            g.setGradientFill (makeEdgeGradient (inner.getX(), inner.getY(), inner.getRight(), inner.getBottom()));
            g.drawRoundedRectangle (inner, radius, kitPillOutline.width);
        }
    }

    paintLabel (g, frame, labelX, labelWidth, content);

    if (toggleVisible)
        paintToggle (g, highlighted);

    if (opacity < 1.0f)
        g.endTransparencyLayer();
}

// Selected takes precedence over hovered, and a disabled button does not count as hovered.
// paintButton derives its body state by the same rule, and the two must agree for the text to suit
// the fill behind it.
juce::Colour HorizontalButtonWToggle::labelColour (bool highlighted) const
{
    using KitColours::PillState;
    const auto selected = getToggleState();
    const auto hovered = highlighted && isEnabled();

    if (!glassStyle)
        return standardPillContentColour (selected, hovered, selectedAsText);

    const auto state = selected ? PillState::selected : (hovered ? PillState::hovered : PillState::idle);
    const auto preferred = selected ? Palette::glassSelectedText : (hovered ? Palette::glassHoverText : Palette::glassText);
    return KitColours::text (preferred, KitColours::glassBody (state));
}

// Depends on toggleOn and not on the button's toggle state, since the icon sits on the disc and
// not on the body.
juce::Colour HorizontalButtonWToggle::toggleIconColour (bool over) const
{
    if (!glassStyle)
        return KitColours::graphic (Palette::iconTint, KitColours::toggleDisc (toggleOn, over));

    const auto preferred = toggleOn ? Palette::glassSelectedText : (over ? Palette::glassHoverText : Palette::glassText);
    return KitColours::graphic (preferred, KitColours::glassToggleDisc (toggleOn, over));
}

void HorizontalButtonWToggle::paintLabel (juce::Graphics& g, juce::Rectangle<float> frame, float labelX, float labelWidth, juce::Colour colour)
{
    const auto label = getButtonText();
    g.setColour (colour);

    // The font shrinks to its floor first; a text still too wide is then narrowed and only then
    // cut, within what the pill's round ends leave of the label's box.
    if (icon == nullptr)
    {
        // The 4 held back here are the 2 taken off each side of the box below.
        const auto f = fitFontHeightToWidth (label, labelWidth - 4.0f, fontHeight);
        const auto box = juce::Rectangle<float> (labelX, frame.getY(), labelWidth, frame.getHeight()).toNearestInt().toFloat();
        g.setFont (boldFont (f));
        drawFittedLine (g, label, box.reduced (2.0f, 0.0f).getIntersection (pillTextRoom (frame, f)), juce::Justification::centred);
        return;
    }

    // Icon and gap take f + 6, but f is not known yet. The starting height stands in for it, which
    // reserves enough because f is no larger for any start of 9 or more.
    const auto f = fitFontHeightToWidth (label, labelWidth - fontHeight - 6.0f, fontHeight);
    const auto font = boldFont (f);
    const auto s = f + 2.0f;
    // For a label width of 100 that the round end does not limit and f = 16, s is 18 and the text
    // gets 100 - 18 - 4 - 4 = 74.
    const auto room = juce::jmax (0.0f, juce::jmin (labelWidth, pillTextRoom (frame, f).getRight() - labelX) - s - labelGap - 4.0f);
    const auto line = fitOneLine (font, label, room);
    const auto t = line.width;
    // Centres icon, gap and text as one group. With labelX 4, width 100, s 18 and a text width of
    // 50 the group is 72 wide, so the icon starts at 18 and the text at 40.
    const auto iconX = labelX + labelWidth / 2.0f - (s + labelGap + t) / 2.0f;
    const auto iconY = frame.getCentreY() - s / 2.0f;

    drawTintedCopy (g, *icon, colour, { iconX, iconY, s, s });
    g.setColour (colour);
    g.setFont (font);
    // The extra 4 keep the rounding to whole pixels from cutting the text; room has already set
    // them aside.
    drawFittedLine (g, label, juce::Rectangle<float> (iconX + s + labelGap, frame.getY(), t + 4.0f, frame.getHeight()).toNearestInt().toFloat(), juce::Justification::centredLeft);
}

void HorizontalButtonWToggle::paintToggle (juce::Graphics& g, bool highlighted)
{
    const juce::Graphics::ScopedSaveState state (g);
    const auto t = toggleBounds;
    const auto over = highlighted && t.contains (unrotated (getMouseXYRelative().toFloat()));
    const auto backing = t.expanded (toggleBackingRim);
    // Half of the 1.4 stroke, so the outline's outer edge falls on the toggle's bounds.
    const auto inner = insetBy (t, 0.7f);
    const auto iconColour = toggleIconColour (over);

    if (!glassStyle)
    {
        g.setColour (palette (Palette::controlBaseFill));
        g.fillEllipse (backing);

        if (toggleOn)
            g.setGradientFill (across (Palette::activeFillStart, Palette::activeFillEnd, t));
        else if (over)
            g.setGradientFill (across (Palette::softHoverFillStart, Palette::softHoverFillEnd, t));
        else
            g.setColour (palette (Palette::controlBaseFill));
        g.fillEllipse (inner);

        g.setGradientFill (toggleOn ? across (Palette::activeOutlineStart, Palette::activeOutlineEnd, t)
                                    : (over ? across (Palette::softHoverOutlineStart, Palette::softHoverOutlineEnd, t)
                                            : across (Palette::idleOutlineStart, Palette::idleOutlineEnd, t)));
        g.drawEllipse (inner, 1.4f);
    }
    else
    {
        g.setColour (juce::Colour (Palette::Fixed::glassFill));
        g.fillEllipse (backing);

        if (toggleOn)
            g.setGradientFill (downwards (Palette::glassSelectedFillTop, Palette::glassSelectedFillBottom, inner));
        else
            g.setColour (juce::Colour (over ? Palette::Fixed::glassHoverFill : Palette::Fixed::glassFill));
        g.fillEllipse (inner);

        if (!toggleOn)
        {
            g.setGradientFill (makeEdgeGradient (inner.getX(), inner.getY(), inner.getRight(), inner.getBottom()));
            g.drawEllipse (inner, 1.4f);
        }
    }

    // The glyph takes the middle half of the disc: 24 wide less 6 on each side leaves 12. Without
    // a drawable the disc stays plain.
    if (auto* glyph = (toggleKind == chevronToggle ? chevronIcon : powerIcon).get())
        drawTintedCopy (g, *glyph, iconColour, t.reduced (t.getWidth() / 4.0f));
}
