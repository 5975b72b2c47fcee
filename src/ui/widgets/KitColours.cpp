#include "KitColours.h"

#include "ToggleIconButtonComponent.h"

#include "ui/theme/PaletteConstants.h"

namespace KitColours
{
namespace
{
    using Readable::Fill;

    juce::Colour palette (Palette::Id id) { return Palette::get (id); }

    Fill gradient (const Fill& beneath, Palette::Id from, Palette::Id to)
    {
        return Fill::gradientOver (beneath, palette (from), palette (to));
    }

    // A control's diagonal (or vertical) fill under its centred caption or icon: the ink lies
    // on the middle half of the gradient, the ends are the control's rounded ends.
    constexpr float inkFrom = 0.25f, inkTo = 0.75f;

    Fill underInk (const Fill& beneath, juce::Colour from, juce::Colour to)
    {
        return Fill::gradientOver (beneath, from, to, inkFrom, inkTo);
    }

    Fill underInk (const Fill& beneath, Palette::Id from, Palette::Id to)
    {
        return underInk (beneath, palette (from), palette (to));
    }

    Fill over (const Fill& beneath, juce::Colour layer) { return Fill::over (beneath, layer); }

    // Alpha of the drop-down popup's background, and of the stock popup's.
    constexpr float popupAlpha = 0.85f;
    constexpr juce::uint32 stockMenuHighlightColour = 0xFFA6DBFF;
    constexpr float stockTrackAlpha = 0.4f;
    constexpr float stockRotaryTrackAlpha = 0.3f;

    // Opacity of a light theme's veil over a frosted pane: enough that the primary text reads
    // even where the pane shows black.
    constexpr juce::uint8 lightGlassVeilAlpha = 0xA0;
} // namespace

Fill surface()
{
    // The editor paints its background in the theme's background colour; the window and the
    // animated backgrounds start from the deep background. Panels lay their translucent body
    // gradient on it, or, while the theme asks for panel backings, their backing (and nested
    // panels their stacked backing over the enclosing body).
    const Fill bare (palette (Palette::background));
    const auto body = gradient (bare, Palette::panelFillStart, Palette::panelFillEnd);
    auto result = bare + body;

    if (Palette::sunlightPanelBackingFlag())
        result = result + gradient (bare, Palette::backingFillStart, Palette::backingFillEnd)
                 + gradient (body, Palette::stackedBackingFillStart, Palette::stackedBackingFillEnd);
    return result;
}

juce::Colour glassTint()
{
    if (palette (Palette::textPrimary).getBrightness() >= 0.5f)
        return palette (Palette::cardTint);
    return palette (Palette::background).withAlpha (lightGlassVeilAlpha);
}

Fill frostedPane()
{
    auto beneath = surface();
    if (palette (Palette::textPrimary).getBrightness() < 0.5f)
        beneath = beneath + Fill (juce::Colours::black);
    return over (beneath, glassTint());
}

Fill pillBody (PillState state)
{
    const auto base = Fill (palette (Palette::controlBaseFill));
    switch (state)
    {
        case PillState::selected:
            return underInk (base, Palette::activeFillStart, Palette::activeFillEnd);
        case PillState::hovered:
            return underInk (base, Palette::hoverFillStart, Palette::hoverFillEnd);
        case PillState::idle:
            break;
    }
    return base;
}

Fill glassBody (PillState state)
{
    switch (state)
    {
        case PillState::selected:
            return underInk (surface(), Palette::glassSelectedFillTop, Palette::glassSelectedFillBottom);
        case PillState::hovered:
            return over (surface(), juce::Colour (Palette::Fixed::glassHoverFill));
        case PillState::idle:
            break;
    }
    return over (surface(), juce::Colour (Palette::Fixed::glassFill));
}

Fill toggleDisc (bool on, bool hovered)
{
    const Fill backing (palette (Palette::controlBaseFill));
    if (on)
        return underInk (backing, Palette::activeFillStart, Palette::activeFillEnd);
    if (hovered)
        return underInk (backing, Palette::softHoverFillStart, Palette::softHoverFillEnd);
    return backing;
}

Fill glassToggleDisc (bool on, bool hovered)
{
    const auto backing = over (surface(), juce::Colour (Palette::Fixed::glassFill));
    if (on)
        return underInk (backing, Palette::glassSelectedFillTop, Palette::glassSelectedFillBottom);
    return over (backing, juce::Colour (hovered ? Palette::Fixed::glassHoverFill : Palette::Fixed::glassFill));
}

Fill iconToggleBody (int displayStyle, bool on, bool hovered)
{
    const Fill base (palette (Palette::controlBaseFill));
    switch (displayStyle)
    {
        case ToggleIconButtonComponent::glassDisc:
        {
            const auto nearBlack = palette (Palette::baseNearBlack);
            // The glass gradient runs top to bottom through a violet middle stop at 0.4.
            auto glass = Fill::gradientOver (surface(), nearBlack.withAlpha ((juce::uint8) 0xF0), palette (Palette::baseViolet).withAlpha ((juce::uint8) 0x1F), 0.4f, 1.0f)
                         + Fill::gradientOver (surface(), palette (Palette::baseViolet).withAlpha ((juce::uint8) 0x1F), nearBlack.withAlpha ((juce::uint8) 0xBD), 0.0f, 0.6f);
            if (on)
                return underInk (glass, Palette::activeFillStart, Palette::activeFillEnd);
            if (hovered)
                return underInk (glass, palette (Palette::accentColour).withAlpha (0.16f), palette (Palette::baseAccentSecondary).withAlpha (0.12f));
            return glass;
        }
        case ToggleIconButtonComponent::outlineCircle:
        case ToggleIconButtonComponent::flat:
            return surface();
        case ToggleIconButtonComponent::accentDisc:
            return underInk (base, Palette::activeFillStart, Palette::activeFillEnd);
        case ToggleIconButtonComponent::ringedDisc:
            return base;
        case ToggleIconButtonComponent::disc:
        default:
            break;
    }
    if (on)
        return underInk (base, Palette::activeFillStart, Palette::activeFillEnd);
    if (hovered)
        return underInk (base, Palette::softHoverFillStart, Palette::softHoverFillEnd);
    return base;
}

Fill dropDownBox (bool compact)
{
    if (compact)
        return over (surface(), palette (Palette::dropDownFill));
    const auto box = gradient (surface(), Palette::panelFillStart, Palette::panelFillEnd);
    return over (box, palette (Palette::dropDownFill));
}

Fill menuItem (bool highlighted)
{
    const auto popup = over (surface(), palette (Palette::menuBackground).withAlpha (popupAlpha));
    return over (popup, palette (highlighted ? Palette::menuHighlight : Palette::menuItemFill));
}

Fill stockMenuHighlight()
{
    return Fill (juce::Colour (stockMenuHighlightColour));
}

Fill dialogPill()
{
    return over (surface(), palette (Palette::dialogPillFill));
}

Fill tooltipBody()
{
    // A tooltip is a window of its own: what shows through its translucent body is whatever
    // lies under it on the screen, so it must read over black and white alike.
    const auto body = juce::Colour (Palette::Fixed::tooltipFill);
    return over (surface() + Fill{ juce::Colours::black, juce::Colours::white }, body);
}

Fill sliderTrack()
{
    return over (Fill (palette (Palette::controlBaseFill)), palette (Palette::sliderTrackBackground));
}

Fill sliderValue (bool negative)
{
    // The readout is centred on the track, and the fill's gradient spans the whole track: the
    // readout (a few characters on a track of 100 px and more) lies on the middle fifth of it.
    constexpr float readoutFrom = 0.4f, readoutTo = 0.6f;
    const auto from = negative ? Palette::negativeFillStart : Palette::activeFillStart;
    const auto to = negative ? Palette::negativeFillEnd : Palette::activeFillEnd;
    return Fill::gradientOver (sliderTrack(), palette (from), palette (to), readoutFrom, readoutTo);
}

Fill stockSliderTrack (bool rotary)
{
    const auto track = rotary ? palette (Palette::neutralGrey).withAlpha (stockRotaryTrackAlpha)
                              : juce::Colour (Palette::Fixed::sliderTrackGrey).withAlpha (stockTrackAlpha);
    return over (surface(), track);
}

//==============================================================================
juce::Colour text (Palette::Id preferred, const Fill& fill)
{
    return Readable::textColour (palette (preferred), fill);
}

juce::Colour graphic (Palette::Id preferred, const Fill& fill)
{
    return Readable::graphicColour (palette (preferred), fill);
}

juce::Colour knobArc (bool negative)
{
    return graphic (negative ? Palette::knobNegativeArc : Palette::knobValueArc, surface());
}

Fill knobArcEnd (bool negative)
{
    return over (over (surface(), juce::Colour (Palette::Fixed::knobTrack)), knobArc (negative));
}

juce::Colour knobThumb (bool negative)
{
    return graphic (Palette::knobThumb, knobArcEnd (negative));
}
} // namespace KitColours
