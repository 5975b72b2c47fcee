/*
 * Combines a JUCE slider with a title, an optional round icon and an optional value readout, and
 * lets the user type a value after a double-click. The nested look and feel spreads the track over
 * the slider's whole area, and the readout label lies exactly on top of it, so both share one
 * coordinate system and one fill calculation. Value changes arrive in sliderValueChanged, which
 * refreshes the readout. Opening the direct editor hides the readout, and closing it commits or
 * drops the text and shows the readout again. A press on the slider also holds the drag scrolling
 * of an enclosing viewport until the release. The look and feel must be detached from the slider
 * and the readout before it is destroyed.
 */
#include "HorizontalSliderContainer.h"
#include "InterfaceFonts.h"

#include "DrawableTint.h"
#include "FittedText.h"
#include "KitColours.h"
#include "PillPainting.h"
#include "ViewportDragScroll.h"
#include "ui/theme/PaletteConstants.h"

#include <cmath>

namespace
{
constexpr float titleFontHeight = 14.0f;
constexpr float minimumTitleHeight = 8.0f;
constexpr int maxIconBox = 20;
constexpr int iconBoxMargin = 5;
// A share of the whole range to either side of the middle: on a 0..1 slider, values from about
// 0.495 to 0.505 draw no fill.
constexpr float bipolarDeadZone = 0.005f;
constexpr juce::uint8 iconRingAlpha = 0x38;
constexpr float editorFontHeight = 16.0f;
constexpr float textBoxFontHeight = 14.0f;

// Properties kept on the enclosing viewport while a drag on a slider holds its scrolling.
const juce::Identifier sliderGestureProperty{ "sliderGesture" };
// Set on the direct-entry editor itself, not on the viewport; it marks an editor whose closing has
// begun.
const juce::Identifier finishedProperty{ "directEntryFinished" };

juce::Colour palette (Palette::Id id) { return Palette::get (id); }

// The direct-entry editor is see-through and lies over both the value fill and the track: its
// text takes the colour that reads best on both.
juce::Colour directEditorTextColour()
{
    return KitColours::text (Palette::sliderEditorText, KitColours::sliderTrack() + KitColours::sliderValue (false) + KitColours::sliderValue (true));
}

/** The part of the track that the value fills: from the left end to the value, or for a
    bipolar slider from the middle outwards (nothing within the dead zone around it). */
juce::Rectangle<float> valueFill (const juce::Slider& slider, bool bipolar, juce::Rectangle<float> track)
{
    // An empty range counts as position 0, which avoids a division by zero. A bipolar slider then
    // fills its left half, and valueFillIsNegative follows the same rule.
    const auto range = slider.getMaximum() - slider.getMinimum();
    auto p = range > 0.0 ? (slider.getValue() - slider.getMinimum()) / range : 0.0;
    // Clamping does not reliably remove a NaN, so a value that is not finite is replaced first.
    if (!std::isfinite (p))
        p = 0.0;
    p = juce::jlimit (0.0, 1.0, p);

    if (!bipolar)
        return track.withWidth ((float) p * track.getWidth());

    const auto d = (float) p - 0.5f;
    if (std::abs (d) <= bipolarDeadZone)
        return {};
    // On a track 200 wide, 0.75 of the range gives 50 to the right of the middle (100 to 150), and
    // 0.25 gives 50 to the left (50 to 100).
    const auto extent = std::abs (d) * track.getWidth();
    const auto middle = track.getCentreX();
    return d > 0.0f ? track.withX (middle).withWidth (extent) : track.withX (middle - extent).withWidth (extent);
}
} // namespace

//==============================================================================
HorizontalSliderContainer::HorizontalSliderLookAndFeel::HorizontalSliderLookAndFeel (HorizontalSliderContainer* ownerIn)
    : owner (ownerIn)
{
}

// The slider positions JUCE passes in are ignored; the fill comes from the slider's value through
// valueFill, as it does for the readout's colours.
void HorizontalSliderContainer::HorizontalSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float, float, float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto w = (float) juce::jmax (width, 1);
    const auto h = (float) juce::jmax (height, 1);
    const auto r = h / 2.0f;
    const auto fx = (float) x;
    const auto fy = (float) y;

    // The translucent track and fills lie on the idle control fill, so the readout over them
    // reads the same on any panel.
    g.setColour (palette (Palette::controlBaseFill));
    g.fillRoundedRectangle (fx, fy, w, h, r);
    g.setColour (palette (Palette::sliderTrackBackground));
    g.fillRoundedRectangle (fx, fy, w, h, r);

    const auto gradient = [&] (Palette::Id a, Palette::Id b)
    {
        // Spans the whole track and not just the fill, so a given spot keeps its colour while the
        // value moves and a growing fill only uncovers more of it.
        return juce::ColourGradient (palette (a), fx, fy, palette (b), fx + (float) width, fy + (float) height, false);
    };

    // Without an owner the slider is drawn as unipolar.
    const auto bipolarFill = owner != nullptr && owner->isBipolar();
    const auto fill = valueFill (slider, bipolarFill, { fx, fy, w, h });

    if (!bipolarFill)
    {
        if (fill.getWidth() > 0.0f)
        {
            g.setGradientFill (gradient (Palette::activeFillStart, Palette::activeFillEnd));
            g.fillRoundedRectangle (fill, r);
        }
        return;
    }

    // The 2 wide centre line goes under the fill, which starts at its middle and so covers one
    // half of it.
    g.setColour (palette (Palette::sliderCentreLine));
    g.fillRect (fx + w / 2.0f - 1.0f, fy, 2.0f, h);

    if (fill.isEmpty())
        return;

    // Keeps a short fill from getting corners wider than itself: 6 wide on a track 20 high uses a
    // radius of 3, not 10.
    const auto corner = juce::jmin (r, fill.getWidth() / 2.0f);
    // A fill that starts at the middle lies on the positive side; a negative one ends there.
    const auto positive = fill.getX() >= fx + w / 2.0f;
    juce::Path path;
    // The flags are top left, top right, bottom left and bottom right: the end away from the
    // middle is rounded, and the end at the middle stays square.
    path.addRoundedRectangle (fill.getX(), fill.getY(), fill.getWidth(), fill.getHeight(), corner, corner, !positive, positive, !positive, positive);
    g.setGradientFill (positive ? gradient (Palette::activeFillStart, Palette::activeFillEnd) : gradient (Palette::negativeFillStart, Palette::negativeFillEnd));
    g.fillPath (path);
}

// Only the container's own readout gets the two-colour text; other labels that use this look and
// feel are drawn the standard way.
void HorizontalSliderContainer::HorizontalSliderLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    if (owner == nullptr || &label != owner->getValueReadout())
    {
        LookAndFeel_V4::drawLabel (g, label);
        return;
    }

    g.fillAll (label.findColour (juce::Label::backgroundColourId));
    // The editor shows the text during an edit, so the label adds only its background.
    if (label.isBeingEdited())
        return;

    const auto area = label.getBorderSize().subtractedFrom (label.getLocalBounds()).toFloat();
    // These are slider coordinates. They hold for the label too because resized gives both the
    // same bounds.
    const auto fill = owner->valueFillArea();
    const auto alpha = label.isEnabled() ? 1.0f : 0.5f;
    g.setFont (getLabelFont (label));

    // Over the value fill and over the bare track the text takes the colour that reads there; a
    // readout that straddles the fill's edge changes colour at the edge.
    {
        const juce::Graphics::ScopedSaveState state (g);
        // Both passes use the same whole-pixel rectangle, one as the clip and one as the hole, so
        // no pixel of text is drawn twice or left out. A fill ending at 50.3 is rounded out to 51.
        // An empty fill leaves all the text to the second pass.
        g.reduceClipRegion (fill.getSmallestIntegerContainer());
        g.setColour (readoutColour (true, owner->valueFillIsNegative()).withMultipliedAlpha (alpha));
        drawFittedLine (g, label.getText(), area, label.getJustificationType());
    }
    {
        const juce::Graphics::ScopedSaveState state (g);
        g.excludeClipRegion (fill.getSmallestIntegerContainer());
        g.setColour (readoutColour (false, false).withMultipliedAlpha (alpha));
        drawFittedLine (g, label.getText(), area, label.getJustificationType());
    }
}

// Track and text box both get the full area. valueFillArea counts on this, so a margin added here
// must be added there as well.
juce::Slider::SliderLayout HorizontalSliderContainer::HorizontalSliderLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    juce::Slider::SliderLayout layout;
    layout.sliderBounds = slider.getLocalBounds();
    layout.textBoxBounds = slider.getLocalBounds();
    return layout;
}

// The slider takes ownership of the returned label.
juce::Label* HorizontalSliderContainer::HorizontalSliderLookAndFeel::createSliderTextBox (juce::Slider&)
{
    auto* label = new juce::Label();
    label->setJustificationType (juce::Justification::centred);
    label->setColour (juce::Label::textColourId, juce::Colours::yellow);
    label->setColour (juce::Label::backgroundColourId, juce::Colours::red);
    label->setColour (juce::Label::outlineColourId, juce::Colours::red);
    label->setFont (InterfaceFonts::font (textBoxFontHeight, juce::Font::bold));
    label->setOpaque (true);
    // A single or a double click starts the edit, and losing focus keeps the typed text instead of
    // discarding it.
    label->setEditable (true, true, false);

    // Copied to a local so that the callbacks hold the container pointer itself and not the look
    // and feel.
    auto* container = owner;
    label->onEditorShow = [label, container]
    {
        label->setVisible (true);
        label->toFront (false);
        label->setOpaque (true);
        label->repaint();
        // The readout covers the same area as the text box, so it is hidden for as long as the
        // edit lasts.
        if (container != nullptr)
            container->setReadoutVisible (false);
        if (auto* editor = label->getCurrentTextEditor())
        {
            editor->setColour (juce::TextEditor::textColourId, juce::Colours::yellow);
            editor->setColour (juce::TextEditor::backgroundColourId, juce::Colours::red);
            editor->setColour (juce::TextEditor::outlineColourId, juce::Colours::red);
            editor->setOpaque (true);
            editor->setBounds (0, 0, label->getWidth(), label->getHeight());
            editor->selectAll();
            editor->grabKeyboardFocus();
            editor->repaint();
        }
    };
    label->onEditorHide = [label, container]
    {
        label->setVisible (false);
        if (container != nullptr)
            container->setReadoutVisible (true);
    };
    label->setVisible (true);
    return label;
}

//==============================================================================
HorizontalSliderContainer::HorizontalSliderContainer (const juce::String& title, bool withReadout)
    : lookAndFeel (std::make_unique<HorizontalSliderLookAndFeel> (this))
    , titleLabel ("SliderTitle", title)
    , slider ("HorizontalSlider")
{
    titleLabel.setJustificationType (juce::Justification::centred);
    // Clicks on the title go to the container, so a double-click there opens the direct editor as
    // well.
    titleLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (titleLabel);

    setupSlider();
    addAndMakeVisible (slider);

    if (withReadout)
    {
        valueReadout = std::make_unique<juce::Label> ("SliderReadout");
        valueReadout->setJustificationType (juce::Justification::centred);
        valueReadout->setFont (InterfaceFonts::font (textBoxFontHeight, juce::Font::bold));
        // The readout lies over the whole slider; without this it would swallow the drags meant
        // for the slider.
        valueReadout->setInterceptsMouseClicks (false, false);
        // Routes the readout through drawLabel above, which knows it by its address.
        valueReadout->setLookAndFeel (lookAndFeel.get());
        addAndMakeVisible (*valueReadout);
    }

    // Runs after all children exist, since it copies the palette colours into them.
    refreshTheme();
    updateValueReadout();
}

HorizontalSliderContainer::~HorizontalSliderContainer()
{
    // The attachment refers to the slider and listens to it, so it goes first. The look and feel
    // may be deleted only once the readout and the slider no longer point at it.
    attachment.reset();
    if (valueReadout != nullptr)
        valueReadout->setLookAndFeel (nullptr);
    slider.removeListener (this);
    slider.removeMouseListener (this);
    slider.setLookAndFeel (nullptr);
    lookAndFeel.reset();
    directEditor.reset();
}

void HorizontalSliderContainer::setupSlider()
{
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setLookAndFeel (lookAndFeel.get());
    // A starting range with no step size; attaching a parameter replaces it with the parameter's
    // own range.
    slider.setRange (0.0, 1.0, 0.0);
    slider.textFromValueFunction = [] (double value)
    { return juce::String (value, 2); };
    slider.valueFromTextFunction = [this] (const juce::String& text)
    {
        // Text without a number reads as 0. On the 0..1 range "5" becomes 1 and "-2" becomes 0; a
        // result that is not finite becomes the minimum.
        auto value = text.getDoubleValue();
        if (!std::isfinite (value))
            value = slider.getMinimum();
        return juce::jlimit (slider.getMinimum(), slider.getMaximum(), value);
    };
    slider.addListener (this);
    // Mouse events of the slider reach the container too: double-click entry and the scroll guard.
    slider.addMouseListener (this, false);
}

// The state must outlive the attachment made here, which keeps a reference to it. An unknown
// parameter id leaves the slider working but attached to nothing.
void HorizontalSliderContainer::attachToParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
{
    // The old attachment is dropped first, so that two of them do not drive the slider at the same
    // time.
    attachment.reset();
    if (state.getParameter (parameterId) != nullptr)
        attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, parameterId, slider);
    updateValueReadout();
}

// The mode changes both the readout's format and the shape of the fill, so both are refreshed.
void HorizontalSliderContainer::setBipolar (bool shouldBeBipolar)
{
    bipolar = shouldBeBipolar;
    updateValueReadout();
    slider.repaint();
}

void HorizontalSliderContainer::setShowTitle (bool show)
{
    showTitle = show;
    // The title takes its height from the slider's row, so the children have to be laid out again.
    resized();
}

void HorizontalSliderContainer::setShowBackground (bool show)
{
    showBackground = show;
    repaint();
}

// Any position other than noIcon and iconLeft puts the icon on the right. Both fields are set
// before rebuildIcon, which reads them, and the new layout may move the slider.
void HorizontalSliderContainer::setIcon (const juce::String& svg, int position)
{
    iconSvg = svg;
    iconPosition = position;
    rebuildIcon();
    resized();
    repaint();
}

juce::String HorizontalSliderContainer::readoutText (double value) const
{
    if (!bipolar)
        return juce::String (value, 2);

    // Takes a 0..1 value with its middle at 0.5: 0.75 reads "+50%", 0.2 reads "-60%", and 0.501
    // rounds to "0%" without a sign.
    const auto percent = (int) std::round ((value - 0.5) * 200.0); // halves away from zero
    return (percent > 0 ? "+" : "") + juce::String (percent) + "%";
}

// Uses the same calculation and the same minimum size of 1 as the painted track, so the readout
// changes colour where the fill really ends.
juce::Rectangle<float> HorizontalSliderContainer::valueFillArea() const
{
    // The track is the whole slider (getSliderLayout).
    return valueFill (slider, bipolar, { 0.0f, 0.0f, (float) juce::jmax (slider.getWidth(), 1), (float) juce::jmax (slider.getHeight(), 1) });
}

bool HorizontalSliderContainer::valueFillIsNegative() const
{
    const auto range = slider.getMaximum() - slider.getMinimum();
    // An empty range counts as negative because valueFill then fills the left half.
    return bipolar && (range <= 0.0 || slider.getValue() < slider.getMinimum() + range / 2.0);
}

// The sign matters only over the fill, which has a colour for each side; the bare track has one.
juce::Colour HorizontalSliderContainer::readoutColour (bool overValueFill, bool negative)
{
    return KitColours::text (Palette::sliderReadoutText, overValueFill ? KitColours::sliderValue (negative) : KitColours::sliderTrack());
}

void HorizontalSliderContainer::updateValueReadout()
{
    if (valueReadout == nullptr)
        return;
    const auto text = readoutText (slider.getValue());
    // Small moves often round to the same text, for example 0.501 and 0.502 in the unipolar
    // format, and then the label is left alone.
    if (text != valueReadout->getText())
        valueReadout->setText (text, juce::dontSendNotification);
}

void HorizontalSliderContainer::sliderValueChanged (juce::Slider*)
{
    updateValueReadout();
    // A new value also brings back a readout that was hidden for text entry.
    if (valueReadout != nullptr && !valueReadout->isVisible())
        valueReadout->setVisible (true);
}

void HorizontalSliderContainer::setReadoutVisible (bool visible)
{
    if (valueReadout != nullptr && valueReadout->isVisible() != visible)
        valueReadout->setVisible (visible);
}

// JUCE asks the component under the pointer for its tooltip, so the text has to be given to the
// children as well as the container.
void HorizontalSliderContainer::setTooltip (const juce::String& text)
{
    SettableTooltipClient::setTooltip (text);
    slider.setTooltip (text);
    titleLabel.setTooltip (text);
}

void HorizontalSliderContainer::rebuildIcon()
{
    icon.reset();
    // The tint is chosen to show against the track colour, because paint puts the icon on a disc
    // filled like the track.
    if (iconSvg.isNotEmpty() && iconPosition != noIcon)
        icon = createTintedSvgDrawable (iconSvg, KitColours::graphic (Palette::textPrimary, KitColours::sliderTrack()));
}

void HorizontalSliderContainer::refreshTheme()
{
    titleColour = KitColours::text (Palette::sliderTitleText, KitColours::surface());
    titleLabel.setColour (juce::Label::textColourId, titleColour);
    slider.setColour (juce::Slider::textBoxTextColourId, titleColour);

    if (valueReadout != nullptr)
    {
        valueReadout->setColour (juce::Label::textColourId, readoutColour (false, false));
        valueReadout->setColour (juce::Label::backgroundColourId, palette (Palette::sliderReadoutFill));
        valueReadout->setColour (juce::Label::outlineColourId, palette (Palette::sliderReadoutFill));
    }

    // An editor that is open during a theme change is recoloured in place, so the typed text is
    // not lost.
    if (directEditor != nullptr)
    {
        directEditor->setColour (juce::TextEditor::backgroundColourId, palette (Palette::sliderEditorFill));
        directEditor->setColour (juce::TextEditor::textColourId, directEditorTextColour());
        directEditor->setColour (juce::TextEditor::outlineColourId, palette (Palette::sliderEditorOutline));
        directEditor->setColour (juce::TextEditor::focusedOutlineColourId, palette (Palette::sliderEditorOutline));
    }

    rebuildIcon();
    slider.repaint();
    repaint();
}

// Splits a row between icon and slider. With a width of 200 and a row height of 30 the icon is 20
// square at y 5 and takes 25 of the width. On the left it sits at x 1 and the slider starts at 25;
// on the right it sits at x 179 and the slider starts at 0. The slider is 175 wide either way.
void HorizontalSliderContainer::layoutIconRow (int rowHeight, int& sliderX, int& sliderWidth)
{
    const auto w = getWidth();
    sliderX = 0;
    sliderWidth = w;
    iconBounds = {};

    if (iconPosition == noIcon)
        return;

    const auto b = juce::jlimit (1, maxIconBox, rowHeight - 2);
    const auto y = (rowHeight - b) / 2;
    // Limited to the full width, so that a very narrow container gives a slider of width 0 and not
    // a negative one.
    const auto c = juce::jmin (w, b + iconBoxMargin);

    if (iconPosition == iconLeft)
    {
        iconBounds = { 1, y, b, b };
        sliderX = c;
    }
    else
    {
        iconBounds = { w - b - 1, y, b, b };
    }
    sliderWidth = w - c;
}

void HorizontalSliderContainer::resized()
{
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);

    int x0 = 0, w0 = getWidth();
    if (showTitle)
    {
        // The slider gets what the title and its gap leave, and at least 1 in a container too low
        // for both.
        const auto s = juce::jmax (1, getHeight() - titleGap - titleHeight);
        layoutIconRow (s, x0, w0);
        slider.setBounds (x0, 0, w0, s);
        titleLabel.setBounds (0, s + titleGap, getWidth(), titleHeight);
        titleLabel.setVisible (true);
        // Has to follow setBounds, since it fits the text to the label's new width.
        fitTitle();
    }
    else
    {
        layoutIconRow (getHeight(), x0, w0);
        slider.setBounds (x0, 0, w0, getHeight());
        titleLabel.setVisible (false);
    }

    // drawLabel depends on these equal bounds when it places the fill's edge inside the text.
    if (valueReadout != nullptr)
        valueReadout->setBounds (slider.getBounds());
}

// Scales the height by the ratio of the widths: 100 measured in 80 available gives 14 * 0.8 =
// 11.2, and 140 in 70 would give 7 and stops at 8. An empty title measures 0 and takes the first
// branch, so nothing is divided by zero.
void HorizontalSliderContainer::fitTitle()
{
    const auto available = titleLabel.getWidth();
    const auto measured = (int) std::ceil (textWidth (InterfaceFonts::font (titleFontHeight), titleLabel.getText()));
    const auto height = measured <= available ? titleFontHeight : juce::jmax (minimumTitleHeight, titleFontHeight * (float) available / (float) measured);
    titleLabel.setFont (InterfaceFonts::font (height));
}

void HorizontalSliderContainer::paint (juce::Graphics& g)
{
    if (showBackground)
        g.fillAll (juce::Colour (Palette::Fixed::debugBackground));

    if (iconPosition == noIcon || iconBounds.getWidth() < 1 || iconBounds.getHeight() < 1 || icon == nullptr)
        return;

    const auto box = iconBounds.toFloat();
    const auto b = box.getWidth();
    g.setColour (palette (Palette::sliderTrackBackground));
    g.fillEllipse (box);
    g.setColour (palette (Palette::textPrimary).withAlpha (iconRingAlpha));
    // The half pixel inset keeps the 1 wide ring inside the icon box.
    g.drawEllipse (box.getX() + 0.5f, box.getY() + 0.5f, juce::jmax (0.0f, b - 1.0f), juce::jmax (0.0f, b - 1.0f), 1.0f);
    // A margin of 5 on each side leaves 10 for the drawing in a box of 20; a box of 10 or less
    // leaves nothing.
    icon->drawWithin (g, { box.getX() + 5.0f, box.getY() + 5.0f, juce::jmax (0.0f, b - 10.0f), juce::jmax (0.0f, b - 10.0f) }, juce::RectanglePlacement::centred, 1.0f);
}

// The flag lives on the viewport, so all sliders inside it share one hold. Each suspend is matched
// by one resume, even if a press or a release is reported twice.
void HorizontalSliderContainer::setDragScrollSuspended (bool suspended)
{
    auto* viewport = ViewportDragScroll::enclosingViewport (*this);
    if (viewport == nullptr)
        return;

    auto& state = viewport->getProperties();
    const auto gestureActive = (bool) state[sliderGestureProperty];

    if (suspended && !gestureActive)
    {
        state.set (sliderGestureProperty, true);
        ViewportDragScroll::suspend (*viewport);
    }
    else if (!suspended && gestureActive)
    {
        state.set (sliderGestureProperty, false);
        ViewportDragScroll::resume (*viewport);
    }
}

// Reached for presses on the container and, through the mouse listener, for those on the slider.
void HorizontalSliderContainer::mouseDown (const juce::MouseEvent&) { setDragScrollSuspended (true); }
void HorizontalSliderContainer::mouseUp (const juce::MouseEvent&) { setDragScrollSuspended (false); }

void HorizontalSliderContainer::mouseDoubleClick (const juce::MouseEvent& e)
{
    // Accepts only the slider and the container itself as the source of the double-click, not
    // other children.
    if (e.originalComponent == &slider || e.originalComponent == this)
        openDirectEditor();
}

// The new editor covers the slider and takes the keyboard focus. Return and a loss of focus commit
// the text, and Escape discards it.
void HorizontalSliderContainer::openDirectEditor()
{
    // The editor is see-through, so a visible readout would show behind the typed text.
    if (valueReadout != nullptr && valueReadout->isVisible())
        valueReadout->setVisible (false);

    auto editor = std::make_unique<juce::TextEditor> ("SliderDirectEditor");
    editor->setFont (InterfaceFonts::font (editorFontHeight, juce::Font::bold));
    editor->setColour (juce::TextEditor::backgroundColourId, palette (Palette::sliderEditorFill));
    editor->setColour (juce::TextEditor::textColourId, directEditorTextColour());
    editor->setColour (juce::TextEditor::outlineColourId, palette (Palette::sliderEditorOutline));
    editor->setColour (juce::TextEditor::focusedOutlineColourId, palette (Palette::sliderEditorOutline));
    editor->setJustification (juce::Justification::centred);
    editor->setMultiLine (false);
    editor->setReturnKeyStartsNewLine (false);
    // Shows the raw value even for a bipolar slider: at 0.75 the readout says "+50%" but the
    // editor starts with "0.75".
    editor->setText (juce::String (slider.getValue(), 2), false);
    editor->setSelectAllWhenFocused (true);
    editor->setOpaque (false);
    editor->setBounds (slider.getBounds());

    auto* raw = editor.get();
    // Turns null once the editor is deleted, so a callback that arrives later does nothing.
    const juce::Component::SafePointer<juce::TextEditor> safe (raw);
    raw->onReturnKey = [this, safe]
    { if (safe != nullptr) closeDirectEditor (*safe, true); };
    raw->onEscapeKey = [this, safe]
    { if (safe != nullptr) closeDirectEditor (*safe, false); };
    raw->onFocusLost = [this, safe]
    { if (safe != nullptr) closeDirectEditor (*safe, true); };

    addAndMakeVisible (*raw);
    raw->toFront (false);
    raw->grabKeyboardFocus();

    // The previous editor goes only now, after the new one has taken its place.
    directEditor = std::move (editor);
}

// Marks the editor as finished, applies the text if asked to, and then takes the editor off the
// screen, in that order.
void HorizontalSliderContainer::closeDirectEditor (juce::TextEditor& editor, bool commit)
{
    // Return and Escape take the editor away, which also takes its focus: that focus loss must
    // neither commit the text Escape discarded nor commit a second time after Return.
    if ((bool) editor.getProperties()[finishedProperty])
        return;
    editor.getProperties().set (finishedProperty, true);

    if (commit)
    {
        // Text without a number counts as 0 before the limits apply. On a 0..1 slider "1.7" gives
        // 1 and "abc" gives 0.
        const auto typed = editor.getText().getDoubleValue();
        const auto value = typed < slider.getMinimum() ? slider.getMinimum() : juce::jmin (slider.getMaximum(), typed);
        // Listeners are told later from the message loop, so sliderValueChanged refreshes the
        // readout after this method has returned.
        slider.setValue (value, juce::sendNotificationAsync);
    }

    // Removed from the container but not deleted, because this runs inside one of the editor's own
    // callbacks. directEditor keeps it until the next editor replaces it or the container is
    // destroyed.
    removeChildComponent (&editor);
    if (valueReadout != nullptr && !valueReadout->isVisible())
        valueReadout->setVisible (true);
    repaint();
}
