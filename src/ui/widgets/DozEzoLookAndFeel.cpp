/*
 * Styles stock controls in two ways. The constructor fills the colour ids from which the base
 * class paints menus, combo boxes and tooltips, while the overrides paint sliders, toggles, tick
 * boxes and scroll-bar thumbs themselves. Because the ids are set only in the constructor, an
 * existing object keeps its old menu and tooltip colours after a theme change, whereas its sliders
 * follow at the next paint. Colours that must stand out go through KitColours or Readable together
 * with the fill they lie on, so a changed fill has to be changed in both places.
 */
#include "DozEzoLookAndFeel.h"
#include "InterfaceFonts.h"

#include "InterfaceFonts.h"
#include "KitColours.h"

#include "ui/theme/PaletteColours.h"

namespace
{
constexpr float translucentBlackAlpha = 0.3f;
constexpr float tooltipBackgroundAlpha = 0.81f;
constexpr float trackAlpha = 0.4f;
constexpr float tickAlpha = 0.6f;
constexpr float rotaryTrackAlpha = 0.3f;
constexpr int maxVisibleThumbLength = 150;

juce::Colour palette (Palette::Id id) { return Palette::get (id); }

bool isHorizontal (juce::Slider::SliderStyle style)
{
    using S = juce::Slider::SliderStyle;
    // Any style not listed here is laid out as a vertical slider.
    return style == S::LinearHorizontal || style == S::LinearBar || style == S::TwoValueHorizontal || style == S::ThreeValueHorizontal;
}

const juce::PathStrokeType roundedStroke (float thickness, juce::PathStrokeType::JointStyle joint)
{
    // The end caps are round whatever the joint, so a stroked line reaches half its thickness past
    // each end: an 8 px track sticks out 4 px on both sides.
    return juce::PathStrokeType (thickness, joint, juce::PathStrokeType::rounded);
}
} // namespace

DozEzoLookAndFeel::DozEzoLookAndFeel()
    : textButtonFont (InterfaceFonts::font (textButtonFontHeight, juce::Font::plain))
    , meterFont (InterfaceFonts::font (meterFontHeight, juce::Font::plain))
{
    const auto black = palette (Palette::baseBlack);
    const auto text = palette (Palette::textPrimary);
    const auto accent = palette (Palette::accentColour);

    // Texts keep the palette's colour wherever it reads on its fill; where the theme would make it
    // vanish (light text on the pale menu highlight, dark theme text on the dark tooltip) they
    // take a readable one.
    const auto translucentBlack = Readable::Fill::over (KitColours::surface(), black.withAlpha (translucentBlackAlpha));
    // A tooltip can lie over anything, not just the kit's surface, so black and white join the
    // possible backdrops before the 0.81 black goes on top. The text colour is then chosen against
    // that wider range.
    const auto tooltip = Readable::Fill::over (KitColours::surface() + Readable::Fill{ juce::Colours::black, juce::Colours::white }, black.withAlpha (tooltipBackgroundAlpha));

    setColour (juce::PopupMenu::backgroundColourId, black.withAlpha (translucentBlackAlpha));
    setColour (juce::PopupMenu::textColourId, Readable::textColour (text, translucentBlack));
    // The highlight is a fixed colour that does not follow the theme, so it is the text on it that
    // has to adapt.
    setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (menuHighlight));
    setColour (juce::PopupMenu::highlightedTextColourId, Readable::textColour (text, KitColours::stockMenuHighlight()));
    setColour (juce::PopupMenu::headerTextColourId, Readable::textColour (accent, translucentBlack));
    setColour (juce::ComboBox::backgroundColourId, black.withAlpha (translucentBlackAlpha));
    setColour (juce::ComboBox::textColourId, Readable::textColour (text, translucentBlack));
    setColour (juce::ComboBox::outlineColourId, palette (Palette::neutralGrey));
    setColour (juce::ComboBox::buttonColourId, accent);
    setColour (juce::ComboBox::arrowColourId, Readable::graphicColour (text, translucentBlack));
    setColour (juce::ComboBox::focusedOutlineColourId, accent);
    setColour (juce::ScrollBar::thumbColourId, text.withAlpha (translucentBlackAlpha));
    setColour (juce::ScrollBar::trackColourId, juce::Colours::transparentBlack);
    setColour (juce::TooltipWindow::textColourId, Readable::textColour (text, tooltip));
    setColour (juce::TooltipWindow::backgroundColourId, black.withAlpha (tooltipBackgroundAlpha));
    setColour (juce::TooltipWindow::outlineColourId, accent);
    // The stock scheme's white would vanish on light themes' surfaces.
    setColour (juce::ToggleButton::textColourId, KitColours::text (Palette::textPrimary, KitColours::surface()));
}

juce::Font DozEzoLookAndFeel::getLabelFont (juce::Label& label)
{
    // The base class picks size and style first; only the face is then adjusted. The combo box and
    // menu fonts below work the same way.
    return InterfaceFonts::withJapaneseFace (LookAndFeel_V4::getLabelFont (label));
}

juce::Font DozEzoLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    return InterfaceFonts::withJapaneseFace (LookAndFeel_V4::getComboBoxFont (box));
}

juce::Font DozEzoLookAndFeel::getPopupMenuFont()
{
    return InterfaceFonts::withJapaneseFace (LookAndFeel_V4::getPopupMenuFont());
}

juce::Colour DozEzoLookAndFeel::valueColour()
{
    return KitColours::graphic (Palette::accentColour, KitColours::surface());
}

juce::Colour DozEzoLookAndFeel::tickColour()
{
    return KitColours::graphic (Palette::accentColour, KitColours::surface());
}

bool DozEzoLookAndFeel::isLargeSlider (const juce::Slider& slider)
{
    // The walk starts at the parent, so the slider's own name does not count. A name with "Pass"
    // only disqualifies that one ancestor: a slider in "LowPassControl" inside "ControlPanel" is
    // still large because of the outer panel. The match is case-sensitive.
    for (auto* parent = slider.getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
    {
        const auto name = parent->getName();
        if (name.contains ("Control") && !name.contains ("Pass"))
            return true;
    }
    return false;
}

void DozEzoLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar&, int x, int y, int width, int height, bool vertical, int thumbStart, int thumbSize, bool, bool)
{
    // thumbStart and thumbSize run along the bar, so they are y and height for a vertical bar but
    // x and width for a horizontal one.
    const auto thumb = vertical ? juce::Rectangle<int> (x, thumbStart, width, thumbSize)
                                : juce::Rectangle<int> (thumbStart, y, thumbSize, height);
    // A thumb longer than 150 px is painted transparent: one of 150 px shows, one of 151 px does
    // not. The bar itself still works, as only the colour changes.
    g.setColour (thumbSize <= maxVisibleThumbLength ? KitColours::graphic (Palette::accentColour, KitColours::surface()) : juce::Colours::transparentBlack);
    g.fillRoundedRectangle (thumb.toFloat(), (float) (vertical ? width : height) / 2.0f);
}

juce::Font DozEzoLookAndFeel::getTextButtonFont (juce::TextButton&, int)
{
    // The button height is ignored, so captions stay at 18 however tall the button is.
    return textButtonFont;
}

void DozEzoLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    // Box and caption share this size: a 16 px high button gives 12, with the box 2 px from the
    // top, and from 20 px upwards it stays at 15.
    const auto fontSize = juce::jmin (0.75f * (float) button.getHeight(), 15.0f);
    drawTickBox (g, button, 4.0f, ((float) button.getHeight() - fontSize) * 0.5f, fontSize, fontSize, button.getToggleState(), button.isEnabled(), highlighted, down);

    g.setColour (button.findColour (juce::ToggleButton::textColourId));
    g.setFont (InterfaceFonts::font (fontSize));
    // setOpacity alters the current colour, so it has to come after setColour, which would
    // otherwise replace the faded colour with the full one.
    if (!button.isEnabled())
        g.setOpacity (0.5f);

    // At size 15 the box spans x = 4 to 19 and the text starts at 25, which leaves a 6 px gap.
    g.drawFittedText (button.getButtonText(), button.getLocalBounds().withTrimmedLeft (juce::roundToInt (fontSize) + 10).withTrimmedRight (2), juce::Justification::centredLeft, 10);
}

void DozEzoLookAndFeel::drawTickBox (juce::Graphics& g, juce::Component&, float x, float y, float w, float h, bool ticked, bool, bool, bool)
{
    const juce::Rectangle<float> box (x, y, w, h);
    const auto accent = tickColour();

    g.setColour (ticked ? accent : juce::Colour (sliderTrackGrey));
    g.drawRoundedRectangle (box, 3.0f, ticked ? 1.5f : 1.0f);

    if (ticked)
    {
        const auto tick = getTickShape (0.75f);
        g.setColour (accent);
        // The tick is stretched to the box less 2 px at the sides and 3 px above and below,
        // without keeping its proportions: a 15 px box gives it 11 by 9. The lower limit of 0
        // keeps tiny boxes from producing a negative size.
        g.fillPath (tick, tick.getTransformToScaleToFit ({ x + 2.0f, y + 3.0f, juce::jmax (w - 4.0f, 0.0f), juce::jmax (h - 6.0f, 0.0f) }, false));
    }
}

void DozEzoLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float, float, juce::Slider::SliderStyle style, juce::Slider& slider)
{
    const auto horizontal = isHorizontal (style);
    const auto large = isLargeSlider (slider);

    const auto cross = (float) (horizontal ? height : width);
    // The track scales with the space across the slider up to a cap. With 10 px across, a large
    // slider gets 6 and a small one 3; with 20 px they reach their caps of 8 and 4.
    const auto track = large ? juce::jmin (0.6f * cross, 8.0f) : juce::jmin (0.3f * cross, 4.0f);
    const auto thumbDiameter = large ? 12.0f : 8.0f;

    const auto cy = (float) y + (float) height / 2.0f;
    const auto cx = (float) x + (float) width / 2.0f;
    // A vertical slider starts at the bottom because its value grows upwards; the value line and
    // the ticks below both measure from this point.
    const auto start = horizontal ? juce::Point<float> ((float) x, cy) : juce::Point<float> (cx, (float) (y + height));
    const auto end = horizontal ? juce::Point<float> ((float) (x + width), cy) : juce::Point<float> (cx, (float) y);

    juce::Path trackPath;
    trackPath.startNewSubPath (start);
    trackPath.lineTo (end);
    g.setColour (juce::Colour (sliderTrackGrey).withAlpha (trackAlpha));
    g.strokePath (trackPath, roundedStroke (track, juce::PathStrokeType::mitered));

    // A disabled slider loses its value line but keeps track, ticks and thumb, so its position can
    // still be read.
    if (slider.isEnabled())
    {
        juce::Path value;
        value.startNewSubPath (start);
        // sliderPos is already a pixel coordinate along the track, not a proportion, so it is used
        // as it comes.
        value.lineTo (horizontal ? juce::Point<float> (sliderPos, cy) : juce::Point<float> (cx, sliderPos));
        g.setColour (valueColour());
        g.strokePath (value, roundedStroke (0.8f * track, juce::PathStrokeType::mitered));
    }

    // Scale ticks at 0, 1/4, 1/2, 3/4 and the full length, beside the track.
    g.setColour (palette (Palette::neutralGrey).withAlpha (tickAlpha));
    const auto length = horizontal ? (float) width : (float) height;
    for (int i = 0; i <= 4; ++i)
    {
        // For a length of 200 the offsets are 0, 50, 100, 150 and 200. They are added to the start
        // of a horizontal track and subtracted from that of a vertical one, whose start is its
        // largest y.
        const auto along = length * (float) i / 4.0f;
        const auto tick = horizontal ? juce::Rectangle<float> (start.x + along, cy + 8.0f, 1.2f, 6.0f)
                                     : juce::Rectangle<float> (cx + 8.0f, start.y - along, 6.0f, 1.2f);
        g.fillRoundedRectangle (tick, 0.5f);
    }

    // The thumb is centred 10 px beside the track's middle line, over the row of ticks, so it does
    // not cover the value line's end.
    const auto centre = horizontal ? juce::Point<float> (sliderPos, cy + 10.0f) : juce::Point<float> (cx + 10.0f, sliderPos);
    const auto thumb = juce::Rectangle<float> (thumbDiameter, thumbDiameter).withCentre (centre);
    g.setColour (juce::Colour (thumbFace));
    g.fillEllipse (thumb);
    g.setColour (juce::Colour (thumbRim));
    g.drawEllipse (thumb, 1.2f);
    // The accent dot is inset 3 px all round: 6 px wide in the large thumb, 2 px in the small one.
    const auto dot = juce::jmax (thumbDiameter - 6.0f, 0.0f);
    g.setColour (KitColours::graphic (Palette::accentColour, juce::Colour (thumbFace)));
    g.fillEllipse (thumb.getX() + 3.0f, thumb.getY() + 3.0f, dot, dot);
}

void DozEzoLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float pos, float startAngle, float endAngle, juce::Slider& slider)
{
    const auto area = juce::Rectangle<float> ((float) x + 10.0f, (float) y + 10.0f, (float) juce::jmax (width - 20, 0), (float) juce::jmax (height - 20, 0));
    const auto centre = area.getCentre();
    // Dividing by 2.6 rather than 2 leaves room for the stroke. An 80 px square slider has a 60 px
    // area and a radius of about 23; with half of the 7.8 px stroke the ring ends near 27, inside
    // the area's 30.
    const auto radius = juce::jmin (area.getWidth(), area.getHeight()) / 2.6f;
    const auto angle = startAngle + pos * (endAngle - startAngle);

    juce::Path background;
    background.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, startAngle, endAngle, true);
    g.setColour (palette (Palette::neutralGrey).withAlpha (rotaryTrackAlpha));
    g.strokePath (background, roundedStroke (7.8f, juce::PathStrokeType::curved));

    // A disabled knob shows only the background ring, without arc or dot.
    if (!slider.isEnabled())
        return;

    juce::Path value;
    value.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, startAngle, angle, true);
    const auto arc = valueColour();
    g.setColour (arc);
    g.strokePath (value, roundedStroke (6.8f, juce::PathStrokeType::curved));

    // The position dot lies on the arc's end.
    const auto dotCentre = centre.getPointOnCircumference (radius, angle);
    // The dot sits in the arc's round cap, so its colour must read on the arc and not on the
    // surface. At 3.5 px it fits well within the 6.8 px stroke.
    g.setColour (KitColours::graphic (Palette::baseDarkBackground, Readable::Fill::over (KitColours::stockSliderTrack (true), arc)));
    g.fillEllipse (juce::Rectangle<float> (3.5f, 3.5f).withCentre (dotCentre));
}
