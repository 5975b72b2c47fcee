// Every text and graphic the widget kit paints on a fill stays readable in every theme: the ten
// factory themes, the light gallery theme and a yellow accent on dark and light backgrounds. The
// inks come from the widgets' own colour choices and the fills from the colours they paint,
// translucent layers blended as painted; texts need 4.5:1, arcs, rings and icons 3:1. Where the
// palette's own colour already passes, it is what the widget paints.

#include "WidgetTestSupport.h"

#include "ui/theme/FactoryThemePresets.h"
#include "ui/widgets/ArrowButtonComponent.h"
#include "ui/widgets/DialogPillButtonLookAndFeel.h"
#include "ui/widgets/DozEzoLookAndFeel.h"
#include "ui/widgets/EventDrivenTooltip.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/HorizontalButtonWDualToggle.h"
#include "ui/widgets/HorizontalButtonWToggle.h"
#include "ui/widgets/HorizontalSliderContainer.h"
#include "ui/widgets/KitColours.h"
#include "ui/widgets/LockButtonComponent.h"
#include "ui/widgets/RotaryKnobContainer.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using KitColours::PillState;
using Readable::Fill;

// A theme to run the pairs under: the seeds are put in force and the name appears in failure
// messages.
struct NamedTheme
{
    juce::String name;
    ThemeSeeds seeds;
};

// Returns the factory presets followed by three hand-made themes. Seeds that a hand-made theme
// doesn't set keep the defaults of ThemeSeeds.
std::vector<NamedTheme> themesUnderTest()
{
    std::vector<NamedTheme> themes;
    // Names count from one while presets count from zero, so "factory 1" in a failure message is
    // factoryThemePreset (0), the preset the default-theme test below uses.
    for (int i = 0; i < factoryThemePresetCount; ++i)
        themes.push_back ({ "factory " + juce::String (i + 1), factoryThemePreset (i) });

    ThemeSeeds light; // the gallery's light seeds
    light.backgroundBase = juce::Colour (0xFFF2F0F5);
    light.sunlightPanelBacking = true;
    themes.push_back ({ "light gallery", light });

    ThemeSeeds yellowDark;
    yellowDark.accentPrimary = juce::Colour (0xFFFFEB3B);
    themes.push_back ({ "yellow accent, dark", yellowDark });

    // Starts from a copy of the light seeds, so the two light themes differ in their accent alone
    // and a failure in just one of them points at the accent.
    auto yellowLight = light;
    yellowLight.accentPrimary = juce::Colour (0xFFFFEB3B);
    themes.push_back ({ "yellow accent, light", yellowLight });
    return themes;
}

/** One ink on one fill: the colour the kit paints, the colour the palette gives (empty when the
    ink has no single palette colour) and the fill beneath. */
struct Pair
{
    // Shown when a check fails. The loops in kitPairs reuse one name for several states, so it
    // need not be unique.
    const char* name;
    // The lowest contrast the ink may have on the fill, either the text or the graphic threshold.
    float ratio;
    // A callable and not a colour, because the list is built before any theme is in force. Calling
    // it again under the next theme gives that theme's colour.
    std::function<juce::Colour()> ink;
    // Deferred like the ink. It has to describe the same widget state as the ink, or the contrast
    // is measured against a body that is not painted with it.
    std::function<Fill()> fill;
    // Left empty, it tests as false and the comparison with the palette is skipped, so just the
    // ratio is checked.
    std::function<juce::Colour()> palette = {};
};

constexpr auto text = Readable::textRatio;
constexpr auto graphic = Readable::graphicRatio;

// Reads the palette at the moment of the call, so inside the pairs it must stay within a lambda to
// follow the theme under test.
juce::Colour pal (Palette::Id id) { return Palette::get (id); }

// Builds a new pill for each call, so no state carries over from one pair or theme to the next.
// Hover is passed to the colour query and needs no mouse event.
juce::Colour textPill (bool selected, bool hovered, bool plain, bool solid)
{
    HorizontalButton button ("X");
    button.setSelected (selected, juce::dontSendNotification);
    if (plain)
        button.disableHighlightFill();
    button.setSolidFill (solid);
    return button.currentTextColour (hovered);
}

// The ink of the pill look. The matching pair passes the same highlighted flag to pillStyleFill,
// which keeps ink and fill in one state.
juce::Colour pillStyleText (bool highlighted)
{
    HorizontalButton button ("X");
    button.setPillStyle (true);
    button.setPillHighlighted (highlighted);
    return button.currentTextColour();
}

// The label's ink. Selection, glass style and the selected-as-text option are set before the
// colour is asked for, since the answer depends on their combination.
juce::Colour toggleButtonLabel (bool selected, bool hovered, bool glass, bool asText)
{
    HorizontalButtonWToggle button ("X");
    button.setToggleState (selected, juce::dontSendNotification);
    button.setGlassStyle (glass);
    button.setSelectedAsText (asText);
    return button.labelColour (hovered);
}

// The ink of the icon on the button's toggle. Its on state is set through setToggleOn and is
// separate from the button's selection, which this helper leaves untouched.
juce::Colour toggleButtonIcon (bool on, bool hovered, bool glass)
{
    HorizontalButtonWToggle button ("X");
    button.setGlassStyle (glass);
    button.setToggleOn (on, false);
    return button.toggleIconColour (hovered);
}

/** A preset selector with slot A active and slot B filled, asked for one of its colours. */
juce::Colour selector (bool selected, const std::function<juce::Colour (HorizontalButtonWDualToggle&)>& ask)
{
    // Three slot states come out of this one set-up: slot 0 is active, slot 1 has content and slot
    // 2 is left as constructed. The slot letter pairs ask for these indices, so changing the
    // set-up changes what they measure.
    HorizontalButtonWDualToggle button ("Preset");
    button.setToggleState (selected, juce::dontSendNotification);
    button.setActiveSlot (0);
    button.setSlotHasContent (1, true);
    // The button is handed over by non-const reference so that a caller can change it further
    // before reading a colour, as the dimmed label pair does.
    return ask (button);
}

// The ink of an icon toggle in one style and state. The style is the same integer that
// KitColours::iconToggleBody takes for the fill.
juce::Colour iconToggle (int style, bool on, bool hovered)
{
    ToggleIconButtonComponent button;
    button.setDisplayStyle (style);
    button.setToggleState (on, juce::dontSendNotification);
    return button.iconColour (hovered);
}

// Looks the colour up in the look-and-feel of the inner combo box. The popup menu colours are read
// the same way, so they are the drop-down's own and not those of the application look-and-feel.
juce::Colour dropDownColour (bool compact, int colourId)
{
    RoundedDropDownContainer box;
    if (compact)
        box.setCompactStyle();
    // The colour is returned by value, so it outlives the box that is destroyed here.
    return box.getComboBox().getLookAndFeel().findColour (colourId);
}

// Lists the inks with their fills and runs none of the callables. Each entry gives name, ratio,
// ink, fill and, where one palette colour is expected, that colour. State flags from the loops are
// captured by value, because the lambdas run long after the loops and this function have ended.
std::vector<Pair> kitPairs()
{
    std::vector<Pair> pairs;
    // Holds the list by reference, which is fine because it is called within this function and is
    // not stored in a pair.
    const auto add = [&pairs] (Pair p)
    { pairs.push_back (std::move (p)); };

    // Text pills (with their dark base).
    add ({ "text pill, idle", text, []
           { return textPill (false, false, false, false); },
           []
           { return KitColours::pillBody (PillState::idle); },
           []
           { return pal (Palette::buttonText); } });
    add ({ "text pill, hovered", text, []
           { return textPill (false, true, false, false); },
           []
           { return KitColours::pillBody (PillState::hovered); },
           []
           { return pal (Palette::buttonText); } });
    // The label is expected to keep the idle pill's palette colour on the selected body, so this
    // pair fails or adapts when a theme's selected fill comes too close to that text.
    add ({ "text pill, selected", text, []
           { return textPill (true, false, false, false); },
           []
           { return KitColours::pillBody (PillState::selected); },
           []
           { return pal (Palette::buttonText); } });
    // With the highlight fill disabled, a selected pill keeps the idle body and shows its
    // selection through the accent text. The fill is therefore the idle one although the button is
    // selected.
    add ({ "text pill, plain look selected", text, []
           { return textPill (true, false, true, false); },
           []
           { return KitColours::pillBody (PillState::idle); },
           []
           { return pal (Palette::buttonTextAccent); } });
    // The solid look works the other way round from the plain look: accent text marks the off
    // state and ordinary button text the on state. Both are measured on the idle body.
    add ({ "text pill, solid look off", text, []
           { return textPill (false, false, false, true); },
           []
           { return KitColours::pillBody (PillState::idle); },
           []
           { return pal (Palette::buttonTextAccent); } });
    add ({ "text pill, solid look on", text, []
           { return textPill (true, false, false, true); },
           []
           { return KitColours::pillBody (PillState::idle); },
           []
           { return pal (Palette::buttonText); } });
    // This fill is translucent, so it is blended over the surface before measuring; the contrast
    // of its raw colour would not be what is seen. No palette colour is given, so just the ratio
    // counts.
    for (const bool highlighted : { false, true })
        add ({ highlighted ? "text pill, pill look highlighted" : "text pill, pill look", text, [highlighted]
               { return pillStyleText (highlighted); },
               [highlighted]
               { return Fill::over (KitColours::surface(), pillStyleFill (highlighted)); } });
    // The underline is measured against the surface, not against a pill body.
    add ({ "tab underline", graphic, []
           { return HorizontalButton::underlineColour(); },
           []
           { return KitColours::surface(); },
           []
           { return pal (Palette::accentColour); } });

    // Buttons with toggles, standard and glass.
    add ({ "toggle button, idle", text, []
           { return toggleButtonLabel (false, false, false, false); },
           []
           { return KitColours::pillBody (PillState::idle); },
           []
           { return pal (Palette::buttonText); } });
    add ({ "toggle button, hovered", text, []
           { return toggleButtonLabel (false, true, false, false); },
           []
           { return KitColours::pillBody (PillState::hovered); },
           []
           { return pal (Palette::buttonText); } });
    add ({ "toggle button, selected", text, []
           { return toggleButtonLabel (true, false, false, false); },
           []
           { return KitColours::pillBody (PillState::selected); },
           []
           { return pal (Palette::buttonText); } });
    // Selected as text behaves like the plain look of the text pill: the body stays idle and the
    // label takes the accent text colour.
    add ({ "toggle button, selected as text", text, []
           { return toggleButtonLabel (true, false, false, true); },
           []
           { return KitColours::pillBody (PillState::idle); },
           []
           { return pal (Palette::buttonTextAccent); } });
    // The glass look has a palette text colour for each of its three states, where the standard
    // look above uses buttonText for idle, hovered and selected alike.
    add ({ "glass button, idle", text, []
           { return toggleButtonLabel (false, false, true, false); },
           []
           { return KitColours::glassBody (PillState::idle); },
           []
           { return pal (Palette::glassText); } });
    add ({ "glass button, hovered", text, []
           { return toggleButtonLabel (false, true, true, false); },
           []
           { return KitColours::glassBody (PillState::hovered); },
           []
           { return pal (Palette::glassHoverText); } });
    add ({ "glass button, selected", text, []
           { return toggleButtonLabel (true, false, true, false); },
           []
           { return KitColours::glassBody (PillState::selected); },
           []
           { return pal (Palette::glassSelectedText); } });
    // The icon sits on its own disc, so the disc is the fill here and not the body of the button.
    // The flags of toggleDisc are on and hovered, in that order, and must match those given to the
    // ink.
    add ({ "pill toggle icon, off", graphic, []
           { return toggleButtonIcon (false, false, false); },
           []
           { return KitColours::toggleDisc (false, false); },
           []
           { return pal (Palette::iconTint); } });
    add ({ "pill toggle icon, hovered", graphic, []
           { return toggleButtonIcon (false, true, false); },
           []
           { return KitColours::toggleDisc (false, true); },
           []
           { return pal (Palette::iconTint); } });
    add ({ "pill toggle icon, on", graphic, []
           { return toggleButtonIcon (true, false, false); },
           []
           { return KitColours::toggleDisc (true, false); },
           []
           { return pal (Palette::iconTint); } });
    // On glass the icon follows the glass text colours, glassText when off and glassSelectedText
    // when on, in place of the iconTint used on the standard disc.
    add ({ "glass toggle icon, off", graphic, []
           { return toggleButtonIcon (false, false, true); },
           []
           { return KitColours::glassToggleDisc (false, false); },
           []
           { return pal (Palette::glassText); } });
    add ({ "glass toggle icon, on", graphic, []
           { return toggleButtonIcon (true, false, true); },
           []
           { return KitColours::glassToggleDisc (true, false); },
           []
           { return pal (Palette::glassSelectedText); } });

    // The preset selector: label, slot letters and glyphs on its body in each state.
    for (const auto selected : { false, true })
        for (const auto bodyHovered : { false, true })
        {
            // The body below prefers selected over hovered, so this combination would repeat the
            // selected fill. Three of the four combinations remain: idle, hovered and selected.
            if (selected && bodyHovered)
                continue;
            // Shared by the pairs of this round, each of which keeps its own copy. For example,
            // selected false with bodyHovered true gives PillState::hovered.
            const auto body = [selected, bodyHovered]
            { return KitColours::pillBody (selected ? PillState::selected : (bodyHovered ? PillState::hovered : PillState::idle)); };
            add ({ "preset selector label", text, [=]
                   { return selector (selected, [=] (auto& b)
                                      { return b.labelColour (bodyHovered); }); },
                   body,
                   []
                   { return pal (Palette::buttonText); } });
            // Dimming gives no single palette colour to compare with, so this pair checks that the
            // dimmed label still reaches the full text ratio.
            add ({ "preset selector label, dimmed (preset modified)", text, [=]
                   { return selector (selected, [=] (auto& b)
                                      {
                                          // Changes a button that exists for this one call, so the
                                          // undimmed label pair is not affected.
                                          b.setTextDimmed (true);
                                          return b.labelColour (bodyHovered); }); },
                   body });
            // Slot 0 is the one the helper made active, and it is expected in the accent text
            // colour on the selected body as well.
            add ({ "preset selector, active slot letter", text, [=]
                   { return selector (selected, [=] (auto& b)
                                      { return b.slotLetterColour (0, false, bodyHovered); }); },
                   body,
                   []
                   { return pal (Palette::buttonTextAccent); } });
            // Slot 1 has content without being active. Its letter has to read at the text ratio
            // but is tied to no palette colour.
            add ({ "preset selector, filled slot letter", text, [=]
                   { return selector (selected, [=] (auto& b)
                                      { return b.slotLetterColour (1, false, bodyHovered); }); },
                   body });
            // Slot 2 was given no content, so this is the letter of an empty slot, which has to
            // stay as readable as the others.
            add ({ "preset selector, empty slot letter", text, [=]
                   { return selector (selected, [=] (auto& b)
                                      { return b.slotLetterColour (2, false, bodyHovered); }); },
                   body });
            // The third argument is false for the chevrons, which lie straight on the body, and
            // true for the menu toggle further down, which lies on a disc. The last one passes on
            // the hover of the body.
            add ({ "preset selector, chevron idle", graphic, [=]
                   { return selector (selected, [=] (auto& b)
                                      { return b.glyphColour (false, false, false, bodyHovered); }); },
                   body,
                   []
                   { return pal (Palette::iconTint); } });
            // An on chevron has no disc to show its state, so it changes from the icon tint to the
            // accent text colour.
            add ({ "preset selector, chevron on", graphic, [=]
                   { return selector (selected, [=] (auto& b)
                                      { return b.glyphColour (true, false, false, bodyHovered); }); },
                   body,
                   []
                   { return pal (Palette::buttonTextAccent); } });
        }
    // Stands outside the loop because its fill is the toggle disc, which does not vary with the
    // body's state. The disc shows the on state, so the glyph keeps the icon tint.
    add ({ "preset selector, menu toggle on", graphic, []
           { return selector (false, [=] (auto& b)
                              { return b.glyphColour (true, false, true, false); }); },
           []
           { return KitColours::toggleDisc (true, false); },
           []
           { return pal (Palette::iconTint); } });
    add ({ "preset selector, menu toggle hovered", graphic, []
           { return selector (false, [=] (auto& b)
                              { return b.glyphColour (false, true, true, false); }); },
           []
           { return KitColours::toggleDisc (false, true); },
           []
           { return pal (Palette::iconTint); } });

    // Icon toggles in every style.
    using T = ToggleIconButtonComponent;
    // Six styles, each off and on, hovered and not, make 24 pairs. Ink and fill receive the same
    // three values. A style added to ToggleIconButtonComponent is not covered until it is added to
    // this list.
    for (const auto style : { (int) T::disc, (int) T::glassDisc, (int) T::outlineCircle, (int) T::accentDisc, (int) T::ringedDisc, (int) T::flat })
        for (const auto on : { false, true })
            for (const auto hovered : { false, true })
                add ({ "icon toggle", graphic, [=]
                       { return iconToggle (style, on, hovered); },
                       [=]
                       { return KitColours::iconToggleBody (style, on, hovered); } });
    // The ring marks the on state, so it is measured on the accent disc with on set to true, as a
    // graphic separate from the icon.
    add ({ "accent disc, on ring", graphic, []
           { return ToggleIconButtonComponent::onRingColour(); },
           []
           { return KitColours::iconToggleBody (ToggleIconButtonComponent::accentDisc, true, false); },
           []
           { return pal (Palette::textPrimary); } });

    // Drop-down box and menu.
    for (const auto compact : { false, true })
    {
        // The compact style has its own box fill, so both forms are measured. The same flag goes
        // to the ink and the fill.
        add ({ "drop-down text", text, [=]
               { return dropDownColour (compact, juce::ComboBox::textColourId); },
               [=]
               { return KitColours::dropDownBox (compact); },
               []
               { return pal (Palette::menuText); } });
        add ({ "drop-down arrow", graphic, [=]
               { return dropDownColour (compact, juce::ComboBox::arrowColourId); },
               [=]
               { return KitColours::dropDownBox (compact); },
               []
               { return pal (Palette::menuArrow); } });
    }
    // The menu pairs use the standard box. menuItem (false) is the fill of an ordinary row and
    // menuItem (true) that of the highlighted one.
    add ({ "menu item", text, []
           { return dropDownColour (false, juce::PopupMenu::textColourId); },
           []
           { return KitColours::menuItem (false); },
           []
           { return pal (Palette::menuText); } });
    // Expects the same palette colour as an ordinary row, but on the highlight fill. When menuText
    // falls short there, the widget has to pick another ink, which the default-theme test below
    // shows happening.
    add ({ "highlighted menu item", text, []
           { return dropDownColour (false, juce::PopupMenu::highlightedTextColourId); },
           []
           { return KitColours::menuItem (true); },
           []
           { return pal (Palette::menuText); } });

    // Dialog pills and tooltips.
    add ({ "dialog pill", text, []
           { DialogPillButtonLookAndFeel lf; return lf.findColour (juce::TextButton::textColourOffId); },
           []
           { return KitColours::dialogPill(); },
           []
           { return contrastingTextColour (pal (Palette::dialogPillFill), 1.0f); } });
    add ({ "tooltip", text, []
           { return EventDrivenTooltip::pickTooltipTextColour(); },
           []
           { return KitColours::tooltipBody(); },
           []
           { return pal (Palette::textPrimary); } });

    // Knobs and sliders.
    add ({ "knob title", text, []
           { return RotaryKnobContainer::titleColour(); },
           []
           { return KitColours::surface(); },
           []
           { return pal (Palette::knobTitleText); } });
    add ({ "knob readout", text, []
           { return RotaryKnobContainer::readoutColour(); },
           []
           { return KitColours::surface(); },
           []
           { return pal (Palette::knobValueText); } });
    // The flag chooses the arc: false for the value arc, true for the negative one. Both are
    // measured on the surface.
    add ({ "knob value arc", graphic, []
           { return KitColours::knobArc (false); },
           []
           { return KitColours::surface(); },
           []
           { return pal (Palette::knobValueArc); } });
    add ({ "knob negative arc", graphic, []
           { return KitColours::knobArc (true); },
           []
           { return KitColours::surface(); },
           []
           { return pal (Palette::knobNegativeArc); } });
    // The thumb sits at the end of the arc, so it has to stand out from the arc's end colour and
    // not from the surface. The next pair does the same for the negative arc.
    add ({ "knob thumb", graphic, []
           { return KitColours::knobThumb (false); },
           []
           { return KitColours::knobArcEnd (false); },
           []
           { return pal (Palette::knobThumb); } });
    add ({ "knob thumb on the negative arc", graphic, []
           { return KitColours::knobThumb (true); },
           []
           { return KitColours::knobArcEnd (true); },
           []
           { return pal (Palette::knobThumb); } });
    // The first flag says whether the readout lies over the filled value, the second whether that
    // value is negative. One readout can lie on three different fills, so it is checked against
    // each of them.
    add ({ "slider readout over the value", text, []
           { return HorizontalSliderContainer::readoutColour (true, false); },
           []
           { return KitColours::sliderValue (false); },
           []
           { return pal (Palette::sliderReadoutText); } });
    add ({ "slider readout over the negative value", text, []
           { return HorizontalSliderContainer::readoutColour (true, true); },
           []
           { return KitColours::sliderValue (true); },
           []
           { return pal (Palette::sliderReadoutText); } });
    // Here the readout lies on the unfilled track, so the same palette colour may pass on this
    // fill and fail on the value fill.
    add ({ "slider readout over the track", text, []
           { return HorizontalSliderContainer::readoutColour (false, false); },
           []
           { return KitColours::sliderTrack(); },
           []
           { return pal (Palette::sliderReadoutText); } });
    // The title is read from the label of a slider built under the current theme. Unlike the
    // readout, it lies on the surface and not on the slider.
    add ({ "slider title", text, []
           { HorizontalSliderContainer s ("T"); return s.getTitleLabel().findColour (juce::Label::textColourId); },
           []
           { return KitColours::surface(); },
           []
           { return pal (Palette::sliderTitleText); } });

    // Small glyphs on the surface.
    for (const auto on : { false, true })
        for (const auto hovered : { false, true })
            add ({ "padlock", graphic, [=]
                   { return LockButtonComponent::LockButtonLookAndFeel::padlockColour (on, hovered); },
                   []
                   { return KitColours::surface(); } });
    // Both hover states share the surface as fill, and no palette colour is named, so the ratio
    // alone is checked.
    for (const auto hovered : { false, true })
        add ({ "arrow", graphic, [=]
               { return ArrowButtonComponent::ArrowButtonLookAndFeel::arrowColour (hovered); },
               []
               { return KitColours::surface(); } });

    // The application look-and-feel's stock controls.
    add ({ "stock menu highlight", text, []
           { DozEzoLookAndFeel lf; return lf.findColour (juce::PopupMenu::highlightedTextColourId); },
           []
           { return KitColours::stockMenuHighlight(); } });
    // The look-and-feel is built inside the lambda so that its colours are set under the theme in
    // force. One built outside and shared would keep the colours of the theme it was created in.
    add ({ "stock toggle text", text, []
           { DozEzoLookAndFeel lf; return lf.findColour (juce::ToggleButton::textColourId); },
           []
           { return KitColours::surface(); },
           []
           { return pal (Palette::textPrimary); } });
    add ({ "stock value line and arc", graphic, []
           { return DozEzoLookAndFeel::valueColour(); },
           []
           { return KitColours::surface(); },
           []
           { return pal (Palette::accentColour); } });
    add ({ "stock tick box", graphic, []
           { return DozEzoLookAndFeel::tickColour(); },
           []
           { return KitColours::surface(); },
           []
           { return pal (Palette::accentColour); } });
    return pairs;
}
} // namespace

// Runs each pair under each theme and makes two checks: the ink reaches its ratio, and a palette
// colour that would reach it is painted unchanged. The second check stops a widget from adjusting
// colours that need no adjusting.
TEST (KitContrast, EveryInkReadsOnItsFillInEveryTheme)
{
    // Built once, before any seeds are applied, which works because the pairs hold callables and
    // no colours.
    const auto pairs = kitPairs();

    for (const auto& theme : themesUnderTest())
    {
        // Has to be alive while the inner loop runs: fill, ink and palette colour are compared
        // with each other and must come from one theme.
        const WidgetTest::ScopedSeeds seeds (theme.seeds);
        for (const auto& pair : pairs)
        {
            const auto fill = pair.fill();
            const auto ink = pair.ink();
            // An empty fill has nothing to measure against. This assertion ends the whole test,
            // while the expectations below let the remaining pairs and themes run.
            ASSERT_FALSE (fill.isEmpty()) << pair.name;
            // The worst contrast decides, so the ink has to read on the least favourable part of
            // the fill. A worst contrast of 4.31 fails a text pair, which needs 4.5, but passes a
            // graphic one, which needs 3. If the palette colour itself gives 4.31 on a text pair,
            // the equality check below is skipped and the widget is free to paint another ink.
            EXPECT_GE (fill.worstContrast (ink), pair.ratio)
                << theme.name << ": " << pair.name << " " << ink.toDisplayString (true);

            // A palette colour that already reads is painted as it is.
            if (pair.palette && fill.worstContrast (pair.palette()) >= pair.ratio)
                EXPECT_EQ (ink, pair.palette()) << theme.name << ": " << pair.name;
        }
    }
}

// Pins a few inks directly to the palette, without measuring, so a changed colour choice shows up
// here even if the new ink would still read well.
TEST (KitContrast, DefaultThemeKeepsItsColoursButTheHighlightedMenuItem)
{
    // Of the pairs measured on the default dark theme, only the highlighted drop-down item
    // (white on the accent, 4.31:1) needed another text colour.
    const WidgetTest::ScopedSeeds seeds (factoryThemePreset (0));
    EXPECT_EQ (textPill (true, false, false, false), pal (Palette::buttonText));
    EXPECT_EQ (textPill (true, false, true, false), pal (Palette::buttonTextAccent));
    EXPECT_EQ (HorizontalSliderContainer::readoutColour (true, false), pal (Palette::sliderReadoutText));
    EXPECT_EQ (dropDownColour (false, juce::PopupMenu::textColourId), pal (Palette::menuText));
    // Together with the line above it shows that the two menu inks part: the ordinary row keeps
    // menuText and the highlighted one does not.
    EXPECT_NE (dropDownColour (false, juce::PopupMenu::highlightedTextColourId), pal (Palette::menuText));
}
