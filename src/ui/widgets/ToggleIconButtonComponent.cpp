/*
 * Paints an icon button in one of several looks and animates its pulse. The icon text is parsed
 * into a drawable when the text or the theme changes, then recoloured at paint time to suit style,
 * toggle state and hover. The timer only moves the pulse phase and asks for a repaint; paintButton
 * turns the phase into a disc. Painting goes through a cached image, so a setter that changes the
 * look must call repaint() for it to be seen.
 */
#include "ToggleIconButtonComponent.h"

#include "DrawableTint.h"
#include "KitColours.h"
#include "PaletteGradients.h"
#include "WidgetIcons.h"
#include "ui/theme/PaletteConstants.h"

namespace
{
constexpr float outlineWidth = 1.4f;
constexpr float onRingWidth = 2.5f;
constexpr float pulseStrength = 0.85f;
constexpr float pulseRisingShare = 0.25f;
constexpr float flatCorner = 15.0f;

juce::Colour palette (Palette::Id id) { return Palette::get (id); }

juce::Colour scaledAlpha (juce::uint32 colour, float factor)
{
    // Sets the alpha to a share of the colour's own, rounded: 128 at a factor of 0.45 gives 57.6,
    // so 58.
    const auto c = juce::Colour (colour);
    return c.withAlpha ((juce::uint8) juce::roundToInt ((float) c.getAlpha() * factor));
}
} // namespace

ToggleIconButtonComponent::ToggleIconButtonComponent()
    : juce::Button ("PowerToggle")
{
    setClickingTogglesState (true);
    setBufferedToImage (true);
    iconSvg = WidgetIcons::power();
    rebuildIcon();
    pulseTimer.setWanted (false);
}

ToggleIconButtonComponent::~ToggleIconButtonComponent()
{
    stopTimer();
}

void ToggleIconButtonComponent::setIconSvg (const juce::String& svgText)
{
    if (svgText == iconSvg)
        return;
    iconSvg = svgText;
    rebuildIcon();
}

void ToggleIconButtonComponent::rebuildIcon()
{
    // Empty text leaves the drawable from the last build in place and does not count as a build.
    if (iconSvg.isEmpty())
        return;

    iconDrawable = createTintedSvgDrawable (iconSvg, palette (Palette::iconTint));
    // The tinted copy belongs to the old drawable and must be dropped with it, or the old icon
    // could be painted again.
    tintedIcon.forget();
    ++iconBuilds;
    if (iconDrawable != nullptr)
        repaint();
}

void ToggleIconButtonComponent::setIconPadding (float padding)
{
    iconPadding = padding;
    repaint();
}

void ToggleIconButtonComponent::setDisplayStyle (int style)
{
    displayStyle = style;
    repaint();
}

void ToggleIconButtonComponent::setPulsing (bool shouldPulse)
{
    if (shouldPulse == pulsing)
        return;

    pulsing = shouldPulse;
    pulsePhase = 0.0f;

    // On, a hold left over from an earlier pulse still runs down first. The timer runs only while
    // the button shows: a pulse nobody sees costs nothing.
    pulseTimer.setWanted (pulsing);
    // Starting needs no repaint, because at phase 0 the disc has radius 0; stopping must wipe a
    // disc that may be half grown.
    if (!pulsing)
        repaint();
}

void ToggleIconButtonComponent::timerCallback()
{
    // The phase stays 0 through the hold, so the picture does not change and no repaint is needed.
    // 30 ticks of 16 ms make a pause of about 480 ms.
    if (holdTicks > 0)
    {
        --holdTicks;
        return;
    }

    // 60 steps of 0.0167 reach 1.002 and end the growth after about 960 ms; with the hold, a full
    // cycle is 90 ticks.
    pulsePhase += pulseStep;
    if (pulsePhase >= 1.0f)
    {
        pulsePhase = 0.0f;
        holdTicks = pulseHoldTicks;
    }
    repaint();
}

void ToggleIconButtonComponent::refreshTheme()
{
    rebuildIcon();
    // rebuildIcon skips its repaint when there is no drawable, yet the body colours still have to
    // be painted afresh.
    repaint();
}

juce::Colour ToggleIconButtonComponent::iconColour (bool hover) const
{
    // The glass disc dims its icon while off; every style keeps the palette's tint where it
    // stands out from the body and takes a readable one where it does not.
    const auto on = getToggleState();
    auto preferred = palette (Palette::iconTint);
    if (displayStyle == glassDisc && !on)
        preferred = preferred.withAlpha (hover ? 0.82f : 0.58f);
    return Readable::graphicColour (preferred, KitColours::iconToggleBody (displayStyle, on, hover));
}

juce::Colour ToggleIconButtonComponent::onRingColour()
{
    return KitColours::graphic (Palette::textPrimary, KitColours::iconToggleBody (accentDisc, true, false));
}

void ToggleIconButtonComponent::drawIcon (juce::Graphics& g, juce::Colour colour)
{
    if (iconDrawable == nullptr)
        return;

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // Padding comes off both sides: a width of 25 with a padding of 5 leaves 15. Padding above
    // half the size gives an empty area instead of a negative one.
    const juce::Rectangle<float> area (iconPadding, iconPadding, juce::jmax (0.0f, w - 2.0f * iconPadding), juce::jmax (0.0f, h - 2.0f * iconPadding));
    tintedIcon.draw (g, *iconDrawable, colour, area);
}

void ToggleIconButtonComponent::drawPulse (juce::Graphics& g)
{
    // Being on only hides the pulse; the phase goes on stepping, so the pulse can reappear in
    // mid-cycle when the button is turned off.
    if (!pulsing || getToggleState())
        return;

    const auto w = (float) getWidth();
    const auto t = pulsePhase;
    // The disc grows from the centre towards the outline: at width 25 and phase 0.5 the radius is
    // (12.5 - 1.4) * 0.5 = 5.55.
    const auto r = (0.5f * w - outlineWidth) * t;
    // Full strength for the first quarter, then a straight fade to 0 at the end: phase 0.5 gives
    // 0.85 * (1 - 0.25 / 0.75), about 0.57.
    const auto a = t < pulseRisingShare ? pulseStrength : pulseStrength * (1.0f - (t - pulseRisingShare) / (1.0f - pulseRisingShare));
    const auto cx = 0.5f * w;
    const auto cy = 0.5f * (float) getHeight();

    g.setGradientFill (juce::ColourGradient (palette (Palette::activeFillStart).withAlpha (a), cx - r, cy - r, palette (Palette::activeFillEnd).withAlpha (a), cx + r, cy + r, false));
    g.fillEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r);
}

void ToggleIconButtonComponent::paintButton (juce::Graphics& g, bool hover, bool down)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // The body is inset by 0.7, half of the 1.4 outline, because a stroke is centred on its path
    // and would otherwise be cut off at the component's edge.
    const auto m = juce::jmax (0.0f, w - 1.4f);
    const auto n = juce::jmax (0.0f, h - 1.4f);
    const juce::Rectangle<float> body (0.7f, 0.7f, m, n);
    const juce::Rectangle<float> full (0.0f, 0.0f, w, h);
    const auto on = getToggleState();

    const auto activeFill = makeDiagonalGradient (palette (Palette::activeFillStart), palette (Palette::activeFillEnd), { w, h });
    const auto activeOutline = makeDiagonalGradient (palette (Palette::activeOutlineStart), palette (Palette::activeOutlineEnd), { w, h });
    const auto idleOutline = makeDiagonalGradient (palette (Palette::idleOutlineStart), palette (Palette::idleOutlineEnd), { w, h });

    // Pressed wins over hovered, and with neither nothing is painted. The styles that use it call
    // it last, so the overlay covers the icon and the pulse too.
    const auto pressOrHover = [&] (float hoverScale)
    {
        if (down)
            g.setColour (juce::Colour (Palette::Fixed::pressedOverlay));
        else if (hover)
            g.setColour (scaledAlpha (Palette::Fixed::hoverOverlay, hoverScale));
        else
            return;
        g.fillEllipse (full);
    };

    switch (displayStyle)
    {
        case glassDisc:
        {
            const auto base = palette (Palette::baseNearBlack);
            // Both ends of the glass gradient share this x, so it runs straight down.
            const auto gx = 0.5f * m + 0.7f;
            juce::ColourGradient glass (base.withAlpha ((juce::uint8) 0xF0), gx, 0.7f, base.withAlpha ((juce::uint8) 0x94), gx, 0.7f + n, false);
            glass.addColour (0.4, palette (Palette::baseViolet).withAlpha ((juce::uint8) 0x1F));
            glass.addColour (1.0, base.withAlpha ((juce::uint8) 0xBD));
            g.setGradientFill (glass);
            g.fillEllipse (body);

            if (on)
            {
                g.setGradientFill (activeFill);
                g.fillEllipse (body);
                g.setGradientFill (activeOutline);
                g.drawEllipse (body, outlineWidth);
            }
            else
            {
                if (hover)
                {
                    g.setGradientFill (makeDiagonalGradient (palette (Palette::accentColour).withAlpha (0.16f), palette (Palette::baseAccentSecondary).withAlpha (0.12f), { w, h }));
                    g.fillEllipse (body);
                }
                g.setGradientFill (makeDiagonalGradient (palette (Palette::baseGrey).withAlpha (0.76f), palette (Palette::accentColour).withAlpha (hover ? 0.52f : 0.3f), { w, h }));
                g.drawEllipse (body, outlineWidth);
                g.setColour (palette (Palette::baseGrey).withAlpha (0.22f));
                // An inner ring 2 pixels inside the body on each side: at width 25, m is 23.6 and
                // the ring spans 2.7 to 22.3.
                g.drawEllipse ({ 2.7f, 2.7f, juce::jmax (0.0f, m - 4.0f), juce::jmax (0.0f, n - 4.0f) }, 0.7f);
            }

            drawIcon (g, iconColour (hover));
            drawPulse (g);
            pressOrHover (0.55f);
            break;
        }

        case outlineCircle:
        {
            const auto ring = palette (Palette::textPrimary);
            g.setColour (ring.withAlpha ((juce::uint8) 0x59));
            g.drawEllipse (body, outlineWidth);
            drawIcon (g, iconColour (hover));
            if (down || hover)
            {
                g.setColour (ring.withAlpha ((juce::uint8) (down ? 0x26 : 0x14)));
                g.fillEllipse (full);
            }
            break;
        }

        case accentDisc:
        {
            g.setColour (palette (Palette::controlBaseFill));
            g.fillEllipse (body);
            g.setGradientFill (activeFill);
            g.fillEllipse (body);
            // The fill is the same on and off, so the outline has to carry the state.
            if (on)
            {
                g.setColour (onRingColour());
                g.drawEllipse (body, onRingWidth);
            }
            else
            {
                g.setGradientFill (activeOutline);
                g.drawEllipse (body, outlineWidth);
            }
            drawIcon (g, iconColour (hover));
            pressOrHover (1.0f);
            break;
        }

        case ringedDisc:
        {
            g.setColour (palette (Palette::controlBaseFill));
            g.fillEllipse (body);
            g.setGradientFill (idleOutline);
            g.drawEllipse (body, outlineWidth);
            // The toggle state can reach this style only through the icon colour; body and ring
            // are painted alike on and off.
            drawIcon (g, iconColour (hover));
            pressOrHover (1.0f);
            break;
        }

        case flat:
        {
            // The overlay lies under the icon here.
            if (down)
                g.setColour (scaledAlpha (Palette::Fixed::pressedOverlay, 0.6f));
            else if (hover)
                g.setColour (scaledAlpha (Palette::Fixed::hoverOverlay, 0.45f));
            if (down || hover)
                g.fillRoundedRectangle (full, flatCorner);
            drawIcon (g, iconColour (hover));
            break;
        }

        case disc:
        // Takes in any number without a look of its own, such as 2, since setDisplayStyle stores
        // its argument unchecked.
        default:
        {
            g.setColour (palette (Palette::controlBaseFill));
            g.fillEllipse (body);
            if (on)
            {
                g.setGradientFill (activeFill);
                g.fillEllipse (body);
            }
            else if (hover)
            {
                g.setGradientFill (makeDiagonalGradient (palette (Palette::softHoverFillStart), palette (Palette::softHoverFillEnd), { w, h }));
                g.fillEllipse (body);
            }
            g.setGradientFill (on ? activeOutline : idleOutline);
            g.drawEllipse (body, outlineWidth);
            drawIcon (g, iconColour (hover));
            drawPulse (g);
            pressOrHover (1.0f);
            break;
        }
    }
}
