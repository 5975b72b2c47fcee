#pragma once

// The fills the widget kit paints, as an ink on them sees them (translucent layers blended over
// what lies beneath), read from the current palette. The kit's look-and-feels choose every text,
// arc and icon colour with these and Readable::textColour / graphicColour, and the contrast tests
// check the same pairs, so a theme that would make a label unreadable gets a readable one instead.
// Panels that draw on the same surfaces use them too:
//
//     g.setColour (Readable::textColour (Palette::get (Palette::buttonText),
//                                        KitColours::pillBody (KitColours::PillState::selected)));
//
// Message thread (reads the palette).

#include "ReadableColours.h"

#include "ui/theme/PaletteColours.h"

namespace KitColours
{
/** What lies behind the kit's controls: the editor background and the panel bodies and
    backings (when the theme switches them on) drawn on it. */
Readable::Fill surface();

/** The contrast that dim and coloured texts on frosted glass (the drawers) aim for: above the
    rule, because the blurred editor behind varies more than a ground's samples can say. */
inline constexpr float glassTextRatio = 5.0f;

/** The tint of a frosted pane laid over the editor (the library drawer): the palette's glass
    tint on dark themes; on light ones a veil of the theme's background, so that the blurred
    editor never turns the pane a mid grey on which neither dark nor light text reads. */
juce::Colour glassTint();

/** What a frosted pane with that tint shows beneath an ink: the blurred editor (its surfaces;
    on a light theme anything down to black too, such as its dark plots) under the tint. */
Readable::Fill frostedPane();

/** The state that picks a pill's body fill. */
enum class PillState
{
    idle,
    hovered,
    selected
};

/** The standard pill body (text pill, buttons with toggles, preset selector): the idle fill,
    or the hover or active gradient laid over it. */
Readable::Fill pillBody (PillState state);

/** The glass pill body over the surface. */
Readable::Fill glassBody (PillState state);

/** A round toggle of a pill (or the preset selector's menu toggle) on its dark backing disc:
    the active gradient when on, the soft hover gradient when hovered, else the idle fill. */
Readable::Fill toggleDisc (bool on, bool hovered);

/** The glass pill's round toggle on its glass backing disc. */
Readable::Fill glassToggleDisc (bool on, bool hovered);

/** The body of an icon toggle in one of its display styles (ToggleIconButtonComponent). */
Readable::Fill iconToggleBody (int displayStyle, bool on, bool hovered);

/** The drop-down box (standard or compact) over the surface. */
Readable::Fill dropDownBox (bool compact);

/** A drop-down menu item on the popup background: highlighted or plain. */
Readable::Fill menuItem (bool highlighted);

/** A highlighted item of the stock popup menus drawn by the application look-and-feel. */
Readable::Fill stockMenuHighlight();

/** The dialog pill body. */
Readable::Fill dialogPill();

/** The tooltip body, over whatever its window lies on (dark or light). */
Readable::Fill tooltipBody();

/** The slider container's track, laid on the idle control fill. */
Readable::Fill sliderTrack();

/** The slider container's value fill (the negative fill of a bipolar slider below its middle)
    over its track. */
Readable::Fill sliderValue (bool negative);

/** What a stock slider's value line or arc (application look-and-feel) lies on: its grey
    track over the surface. */
Readable::Fill stockSliderTrack (bool rotary);

//==============================================================================
/** The text colour a palette text colour becomes on a fill (4.5:1). */
juce::Colour text (Palette::Id preferred, const Readable::Fill& fill);

/** The colour a palette arc, ring or icon colour becomes on a fill (3:1). */
juce::Colour graphic (Palette::Id preferred, const Readable::Fill& fill);

/** The knob's value arc (positive or negative part), readable against the surface around the
    knob. (Value arcs and lines are told from the background they stand on; their grey track is
    a quieter guide that they cover.) */
juce::Colour knobArc (bool negative);

/** What the knob's thumb dot lies on: the end of its value arc, over the track. */
Readable::Fill knobArcEnd (bool negative);

/** The knob's thumb dot on its value arc. */
juce::Colour knobThumb (bool negative);
} // namespace KitColours
