/*
 * Paints and drives a toggle pill whose label shares its area with small clickable parts. Painting
 * is the hub: paintButton measures the text, lays out the parts, decides whether the label must
 * scroll and starts or stops the timer before it draws anything. Mouse handling and tooltips then
 * look up the bounds left by that layout through partAt, so parts respond only after a paint or a
 * direct layoutParts call. A press on a part flips its toggle or calls onActionButton, while a
 * press elsewhere goes to juce::Button. Setters mostly store a value and ask for a repaint, which
 * brings geometry and colours up to date.
 */
#include "HorizontalButtonWDualToggle.h"

#include "DrawableTint.h"
#include "PillPainting.h"
#include "WidgetIcons.h"
#include "ui/theme/PaletteColours.h"

namespace
{
constexpr float dimmedTextAlpha = 0.55f;
constexpr float slotLetterActive = 19.0f;
constexpr float slotLetterIdle = 15.0f;
constexpr float filledSlotAlpha = 0.92f;
constexpr float emptySlotAlpha = 0.55f;
// Common size of the up, down and action parts; the menu disc has its own 20 by 20 size in
// layoutParts.
constexpr float partWidth = 16.0f;
constexpr float partHeight = 24.0f;
constexpr float groupGap = 3.0f;

juce::Colour palette (Palette::Id id) { return Palette::get (id); }

// The gradient runs diagonally, from a at the top left corner of r to b at the bottom right.
juce::ColourGradient across (Palette::Id a, Palette::Id b, juce::Rectangle<float> r)
{
    return juce::ColourGradient (palette (a), r.getX(), r.getY(), palette (b), r.getRight(), r.getBottom(), false);
}
} // namespace

HorizontalButtonWDualToggle::HorizontalButtonWDualToggle (const juce::String& name)
    : juce::Button (name)
    , textFont (boldFont (14.0f))
{
    // The array has no initialiser in the class, so it must be filled before the first layout
    // reads it.
    actionPresent.fill (true);
    setClickingTogglesState (true);
    // The painted result is cached, so a change of state shows only after repaint(); this is why
    // the setters call it.
    setBufferedToImage (true);
    setDefaultIcons();
}

HorizontalButtonWDualToggle::~HorizontalButtonWDualToggle()
{
    // The members the tick uses are destroyed before the Timer base is, so ticking ends here
    // first.
    stopTimer();
}

void HorizontalButtonWDualToggle::setDefaultIcons()
{
    upIconSvg = WidgetIcons::up();
    downIconSvg = WidgetIcons::down();
    menuIconSvg = WidgetIcons::chevron();
    // The order must follow ProductStateActionButton: copy, undo and redo sit at indices 4, 5 and
    // 6.
    actionIconSvgs = { juce::String(), juce::String(), juce::String(), juce::String(), WidgetIcons::copy(), WidgetIcons::undo(), WidgetIcons::redo() };
    refreshTheme();
}

// Rebuilds each drawable from its stored SVG text, so the icon strings must be set before this
// runs. setDefaultIcons relies on it to create the first set.
void HorizontalButtonWDualToggle::refreshTheme()
{
    const auto tint = palette (Palette::textPrimary);
    upIcon = createTintedSvgDrawable (upIconSvg, tint);
    downIcon = createTintedSvgDrawable (downIconSvg, tint);
    menuIcon = createTintedSvgDrawable (menuIconSvg, tint);
    for (int i = 0; i < actionCount; ++i)
        actionIcons[(size_t) i] = createTintedSvgDrawable (actionIconSvgs[(size_t) i], tint);
    repaint();
}

// Shared by the three toggle setters and, through them, by mouse presses. Setting the value
// already held does nothing, so a callback that sets the same value again cannot loop.
void HorizontalButtonWDualToggle::setPartState (bool& state, bool on, bool notify, const std::function<void (bool)>& callback)
{
    if (state == on)
        return;
    // Stored before the callback runs, so the is...On() getters already give the new value inside
    // it. The callback must not delete the button, because repaint() follows.
    state = on;
    if (notify && callback)
        callback (on);
    repaint();
}

void HorizontalButtonWDualToggle::setMenuToggleOn (bool on, bool notify) { setPartState (menuToggleOn, on, notify, onMenuToggle); }
void HorizontalButtonWDualToggle::setUpToggleOn (bool on, bool notify) { setPartState (upToggleOn, on, notify, onUpToggle); }
void HorizontalButtonWDualToggle::setDownToggleOn (bool on, bool notify) { setPartState (downToggleOn, on, notify, onDownToggle); }

void HorizontalButtonWDualToggle::setSlotHasContent (int slot, bool has)
{
    if (slot < 0 || slot >= slotCount)
        return;
    slotHasContent[(size_t) slot] = has;
    repaint();
}

void HorizontalButtonWDualToggle::setActionTooltip (int index, const juce::String& tip)
{
    if (index >= 0 && index < actionCount)
        actionTooltips[(size_t) index] = tip;
}

// Only the height is stored here; updateTextMetrics notices the difference at the next paint and
// rebuilds the font and the text width.
void HorizontalButtonWDualToggle::setFontHeight (float height)
{
    fontHeight = height;
    repaint();
}

// Re-evaluates scrolling at once for the given box. The box lasts until the next layoutParts,
// which paintButton calls and which computes it anew.
void HorizontalButtonWDualToggle::setTextBox (juce::Rectangle<int> box)
{
    textBox = box;
    updateMarqueeActivation();
    updateMarqueeTimer();
}

// A new visibility reaches the part bounds and the label's room at the next paint, when
// layoutParts runs.
void HorizontalButtonWDualToggle::setMenuToggleVisible (bool visible) { setAndRepaint (menuToggleVisible, visible); }
void HorizontalButtonWDualToggle::setUpToggleVisible (bool visible) { setAndRepaint (upToggleVisible, visible); }
void HorizontalButtonWDualToggle::setDownToggleVisible (bool visible) { setAndRepaint (downToggleVisible, visible); }
void HorizontalButtonWDualToggle::setActionRowVisible (bool visible) { setAndRepaint (actionRowVisible, visible); }
void HorizontalButtonWDualToggle::setCopyArmed (bool armed) { setAndRepaint (copyArmed, armed); }
// The index is not range-checked: a value outside 0 to 3, such as the initial -1, simply
// highlights no slot.
void HorizontalButtonWDualToggle::setActiveSlot (int slot) { setAndRepaint (activeSlot, slot); }
void HorizontalButtonWDualToggle::setTextDimmed (bool dimmed) { setAndRepaint (textDimmed, dimmed); }
void HorizontalButtonWDualToggle::setSelectedAsText (bool asText) { setAndRepaint (selectedAsText, asText); }

void HorizontalButtonWDualToggle::setActionPresent (int index, bool present)
{
    if (index >= 0 && index < actionCount)
        actionPresent[(size_t) index] = present;
    repaint();
}

// Measures the label only when its text or font height has changed, since this runs on every
// paint. lastFontHeight starts at 0, so the first call with the default height of 14 always gets
// past the check.
void HorizontalButtonWDualToggle::updateTextMetrics()
{
    const auto buttonText = getButtonText();
    if (buttonText == lastText && juce::exactlyEqual (fontHeight, lastFontHeight))
        return;

    if (!juce::exactlyEqual (fontHeight, lastFontHeight))
    {
        lastFontHeight = fontHeight;
        textFont = boldFont (fontHeight);
    }

    lastText = buttonText;
    displayText = buttonText.toUpperCase();
    // Rounded up so that a fraction of a pixel counts as needed room: a width of 120.2 becomes
    // 121, and a box of 120 then scrolls.
    marquee.textWidth = displayText.isEmpty() ? 0 : (int) std::ceil (textWidth (textFont, displayText));
    updateMarqueeActivation();
}

void HorizontalButtonWDualToggle::updateMarqueeActivation()
{
    // Text that fits exactly stays still: 120 px of text scrolls in a box of 100 but not in one of
    // 120. A zero or negative width, as in a button too narrow for its parts, turns scrolling off.
    marquee.setActive (textBox.getWidth() > 0 && textBox.getWidth() < marquee.textWidth);
}

// Keeps the timer running only while the label scrolls and the button is showing. It is called on
// every paint, so a running timer is left alone; starting it again would restart its countdown
// each time.
void HorizontalButtonWDualToggle::updateMarqueeTimer()
{
    if (marquee.active && isShowing())
    {
        // Guards the division below; at 30 frames per second the interval is 1000 / 30 = 33 ms.
        if (marquee.framesPerSecond < 1)
            stopTimer();
        else if (!isTimerRunning())
            startTimer (1000 / marquee.framesPerSecond);
    }
    else if (isTimerRunning())
    {
        stopTimer();
    }
}

void HorizontalButtonWDualToggle::timerCallback()
{
    if (!marquee.active || !isShowing())
    {
        stopTimer();
        return;
    }
    // Only the label's area is invalidated, and only when the offset reports a change.
    if (advanceMarqueeOffset (marquee))
        repaint (textBox);
}

void HorizontalButtonWDualToggle::visibilityChanged()
{
    juce::Button::visibilityChanged();
    updateMarqueeTimer();
}

// isShowing() also depends on the parents, so attaching or detaching the button can start or stop
// the marquee without its own visibility changing.
void HorizontalButtonWDualToggle::parentHierarchyChanged()
{
    juce::Button::parentHierarchyChanged();
    updateMarqueeTimer();
}

// Places parts inwards from both ends and gives the label what remains. With all parts shown at
// 400 by 30, the menu spans x 4 to 24, up 24 to 40 and down 40 to 56; the label starts at 61. The
// actions fill 274 to 395, so the text box is 213 px wide.
void HorizontalButtonWDualToggle::layoutParts()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto top = h / 2.0f - partHeight / 2.0f;

    auto left = 4.0f;
    // Cleared first so that a hidden part keeps no rectangle from an earlier layout.
    menuBounds = {};
    upBounds = {};
    downBounds = {};

    if (menuToggleVisible)
    {
        menuBounds = { 4.0f, h / 2.0f - 10.0f, 20.0f, 20.0f };
        left = 24.0f;
    }
    if (downToggleVisible)
    {
        if (upToggleVisible)
        {
            upBounds = { left, top, partWidth, partHeight };
            downBounds = { left + partWidth, top, partWidth, partHeight };
            // Two 16 px parts plus 5 px before the label; a single chevron advances 16 + 5 = 21
            // instead.
            left += 37.0f;
        }
        else
        {
            downBounds = { left, top, partWidth, partHeight };
            left += 21.0f;
        }
    }
    else if (upToggleVisible)
    {
        upBounds = { left, top, partWidth, partHeight };
        left += 21.0f;
    }

    auto right = w - 5.0f;
    actionBounds.fill ({});
    if (actionRowVisible)
    {
        // Runs from redo down to slot A because the row is anchored at the right edge. An absent
        // action takes no room, so those before it move right: without redo, undo takes the place
        // at the edge.
        for (int i = actionCount - 1; i >= 0; --i)
        {
            if (!actionPresent[(size_t) i])
                continue;
            actionBounds[(size_t) i] = { right - partWidth, top, partWidth, partHeight };
            right -= partWidth;
            // Redo, undo, copy and the slot group stand 3 px apart; the slots touch.
            if (i >= copy)
                right -= groupGap;
        }
    }

    textBox = juce::Rectangle<float> (left, 0.0f, right - left, h).toNearestInt();
}

// Rectangles include their left and top edges but not the right and bottom ones, so a point on the
// border between up and down belongs to down. Where parts overlap in a narrow button, the first
// one tested wins.
int HorizontalButtonWDualToggle::partAt (juce::Point<float> p) const noexcept
{
    if (menuToggleVisible && menuBounds.contains (p))
        return menuPart;
    if (upToggleVisible && upBounds.contains (p))
        return upPart;
    if (downToggleVisible && downBounds.contains (p))
        return downPart;
    if (actionRowVisible)
        for (int i = 0; i < actionCount; ++i)
            if (actionBounds[(size_t) i].contains (p))
                return firstActionPart + i;
    return noPart;
}

bool HorizontalButtonWDualToggle::overAnyPart (juce::Point<float> p) const noexcept
{
    return partAt (p) != noPart;
}

juce::String HorizontalButtonWDualToggle::getTooltip()
{
    const auto part = partAt (getMouseXYRelative().toFloat());
    const auto* partText = part == menuPart ? &menuTooltip : part == upPart        ? &upTooltip
                                                         : part == downPart        ? &downTooltip
                                                         : part >= firstActionPart ? &actionTooltips[(size_t) (part - firstActionPart)]
                                                                                   : nullptr;
    // A part without a tooltip of its own falls back to the button's, as does the body.
    if (partText != nullptr && partText->isNotEmpty())
        return *partText;
    return juce::Button::getTooltip();
}

void HorizontalButtonWDualToggle::mouseMove (const juce::MouseEvent& e)
{
    const auto part = partAt (e.position);
    // Painting reads the mouse position itself, so hoveredPart serves to limit repaints to moves
    // that cross a part's border.
    if (part != hoveredPart)
    {
        hoveredPart = part;
        repaint();
    }
}

void HorizontalButtonWDualToggle::mouseExit (const juce::MouseEvent& e)
{
    juce::Button::mouseExit (e);
    if (hoveredPart != noPart)
    {
        hoveredPart = noPart;
        repaint();
    }
}

// Parts act on the press, not on the release. Their presses are not passed to juce::Button, whose
// own click handling would flip the toggle state.
void HorizontalButtonWDualToggle::mouseDown (const juce::MouseEvent& e)
{
    switch (const auto part = partAt (e.position))
    {
        case menuPart:
            setMenuToggleOn (!menuToggleOn, true);
            break;
        case upPart:
            setUpToggleOn (!upToggleOn, true);
            break;
        case downPart:
            setDownToggleOn (!downToggleOn, true);
            break;
        case noPart:
            juce::Button::mouseDown (e);
            break;
        default:
            // The part number is turned back into the enum: 14 - 10 = 4 is copy. The slot
            // highlight and the armed state do not change here; they follow setActiveSlot and
            // setCopyArmed.
            if (onActionButton)
                onActionButton ((ProductStateActionButton) (part - firstActionPart));
            break;
    }
}

void HorizontalButtonWDualToggle::mouseUp (const juce::MouseEvent& e)
{
    if (partAt (e.position) == noPart)
    {
        juce::Button::mouseUp (e);
        return;
    }

    // A press that began on the body and ends over a part is no click, but the button must not
    // stay drawn as pressed either.
    if (isDown())
        setState (juce::Button::buttonOver);
}

bool HorizontalButtonWDualToggle::hitTest (int x, int y)
{
    // The whole rectangle takes the mouse, including the corners outside the rounded pill.
    return x >= 0 && y >= 0 && x < getWidth() && y < getHeight();
}

void HorizontalButtonWDualToggle::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    // The order matters: scrolling depends on both the text width and the text box, so it is
    // decided again after layoutParts has set the box, and the timer follows that decision.
    updateTextMetrics();
    layoutParts();
    updateMarqueeActivation();
    updateMarqueeTimer();

    const auto selected = getToggleState();
    const auto mouse = getMouseXYRelative().toFloat();
    const auto overPart = overAnyPart (mouse);
    // While the pointer is over a part only that part lights up, and the body is drawn as not
    // hovered and not pressed.
    const auto hovered = highlighted && isEnabled() && !overPart;
    const auto opacity = !isEnabled() ? 0.5f : (down && !overPart ? 0.8f : 1.0f);

    // The layer fades pill, label and parts as one picture. The condition must match the one at
    // the end, or the begin and end calls no longer pair up.
    if (opacity < 1.0f)
        g.beginTransparencyLayer (opacity);

    paintStandardPill (g, getLocalBounds().toFloat(), selected, hovered, selectedAsText);

    g.setColour (labelColour (hovered));
    g.setFont (textFont);
    drawMarqueeText (marquee, g, displayText, textBox, juce::Justification::centredLeft);

    for (int i = 0; i < actionCount; ++i)
    {
        const auto bounds = actionBounds[(size_t) i];
        if (!bounds.isEmpty())
            paintActionButton (g, i, bounds, actionIcons[(size_t) i].get(), highlighted && bounds.contains (mouse), hovered);
    }

    if (menuToggleVisible)
        paintToggleGlyph (g, menuBounds, menuToggleOn, menuIcon.get(), highlighted && menuBounds.contains (mouse), 4.0f, 3.0f, true, 0.0f, hovered);
    if (upToggleVisible)
        paintToggleGlyph (g, upBounds, upToggleOn, upIcon.get(), highlighted && upBounds.contains (mouse), 0.0f, 0.0f, false, -4.0f, hovered);
    if (downToggleVisible)
        paintToggleGlyph (g, downBounds, downToggleOn, downIcon.get(), highlighted && downBounds.contains (mouse), 0.0f, 0.0f, false, 4.0f, hovered);

    if (opacity < 1.0f)
        g.endTransparencyLayer();
}

// Takes the same toggle state, hover and selectedAsText values as paintStandardPill gets in
// paintButton, so that content colours are chosen for the body being drawn.
Readable::Fill HorizontalButtonWDualToggle::bodyFill (bool bodyHovered) const
{
    return KitColours::pillBody (standardPillState (getToggleState(), bodyHovered, selectedAsText));
}

juce::Colour HorizontalButtonWDualToggle::labelColour (bool bodyHovered) const
{
    const auto colour = standardPillContentColour (getToggleState(), bodyHovered, selectedAsText);
    return textDimmed ? Readable::dimmedColour (colour, dimmedTextAlpha, bodyFill (bodyHovered), Readable::textRatio) : colour;
}

juce::Colour HorizontalButtonWDualToggle::glyphColour (bool on, bool hovered, bool withCircle, bool bodyHovered) const
{
    // A glyph with a circle lies on its disc, so the on and hover states choose the disc and
    // bodyHovered plays no part.
    if (withCircle)
        return KitColours::graphic (Palette::iconTint, KitColours::toggleDisc (on, hovered));
    return KitColours::graphic (on || hovered ? Palette::buttonTextAccent : Palette::iconTint, bodyFill (bodyHovered));
}

juce::Colour HorizontalButtonWDualToggle::slotLetterColour (int slot, bool hovered, bool bodyHovered) const
{
    const auto active = slot == activeSlot;
    const auto body = bodyFill (bodyHovered);
    if (active || hovered)
        return KitColours::text (Palette::buttonTextAccent, body);

    // The clamp keeps the array access in range: a slot of 7 reads slot 3. Stored content matters
    // only for a letter that is neither active nor hovered.
    const auto alpha = slotHasContent[(size_t) juce::jlimit (0, slotCount - 1, slot)] ? filledSlotAlpha : emptySlotAlpha;
    return Readable::textColour (palette (Palette::textPrimary).withAlpha (alpha), body);
}

void HorizontalButtonWDualToggle::paintToggleGlyph (juce::Graphics& g, juce::Rectangle<float> t, bool on, const juce::Drawable* drawable, bool hovered, float idleInset, float activeInset, bool withCircle, float yOffset, bool bodyHovered)
{
    const juce::Graphics::ScopedSaveState state (g);

    if (withCircle)
    {
        // Inset by half the 1.4 px stroke, so the outline stays inside the bounds: a 20 px disc
        // has an 18.6 px ellipse, and its stroke reaches back out to 20.
        const juce::Rectangle<float> inner (t.getX() + 0.7f, t.getY() + 0.7f, juce::jmax (t.getWidth() - 1.4f, 0.0f), juce::jmax (t.getHeight() - 1.4f, 0.0f));
        g.setColour (palette (Palette::controlBaseFill));
        g.fillEllipse (inner);
        if (on || hovered)
        {
            g.setGradientFill (on ? across (Palette::activeFillStart, Palette::activeFillEnd, t) : across (Palette::softHoverFillStart, Palette::softHoverFillEnd, t));
            g.fillEllipse (inner);
        }
        g.setGradientFill (on ? across (Palette::activeOutlineStart, Palette::activeOutlineEnd, t) : across (Palette::idleOutlineStart, Palette::idleOutlineEnd, t));
        g.drawEllipse (inner, 1.4f);
    }

    // A smaller inset makes a larger glyph: the menu icon grows from 12 px (20 - 2 * 4) to 14 px
    // (20 - 2 * 3) when on or hovered. The vertical offset moves the up glyph 4 px higher and the
    // down glyph 4 px lower.
    const auto d = on || hovered ? activeInset : idleInset;
    const juce::Rectangle<float> box (t.getX() + d, t.getY() + d + yOffset, juce::jmax (t.getWidth() - 2.0f * d, 0.0f), juce::jmax (t.getHeight() - 2.0f * d, 0.0f));
    const auto colour = glyphColour (on, hovered, withCircle, bodyHovered);

    if (drawable != nullptr)
        drawTintedCopy (g, *drawable, colour, box);
}

void HorizontalButtonWDualToggle::paintActionButton (juce::Graphics& g, int index, juce::Rectangle<float> bounds, const juce::Drawable* drawable, bool hovered, bool bodyHovered)
{
    // Copy lights up while armed and a slot while it is the active one; undo and redo have no
    // active state and react to hover alone.
    const auto active = (index == copy && copyArmed) || (index <= slotD && index == activeSlot);
    paintToggleGlyph (g, bounds, active, drawable, hovered, 0.0f, 0.0f, false, 0.0f, bodyHovered);

    if (index > slotD)
        return;

    g.setColour (slotLetterColour (index, hovered, bodyHovered));
    g.setFont (boldFont (active ? slotLetterActive : slotLetterIdle));
    // The letter comes from the index, so slot 2 draws 'A' + 2 = 'C'; this needs the slots to stay
    // first in the enum.
    g.drawText (juce::String::charToString ((juce::juce_wchar) ('A' + index)), bounds.toNearestInt(), juce::Justification::centred, false);
}
