/*
 * Draws a rotary knob with a title beneath it and an editable number in its middle. The slider
 * holds the value: turning it calls sliderValueChanged, which rewrites the number, while a typed
 * number goes through readoutEdited back to the slider. Mouse events on the number are passed to
 * the slider, so the whole ring can be dragged. The title is fitted to the width in each resized
 * call, from titleText and not from the label, whose text may be split over two lines. Label
 * colours are worked out from the palette again at each paint.
 */
#include "RotaryKnobContainer.h"
#include "InterfaceFonts.h"

#include "KitColours.h"
#include "PillPainting.h"
#include "ui/theme/PaletteConstants.h"

#include <cmath>

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
// A 288° sweep symmetric about twelve o'clock, with the 72° gap at the bottom.
constexpr float startAngle = 1.2f * pi;
// JUCE measures these angles clockwise from twelve o'clock. 2.8 pi less 1.2 pi is 1.6 pi, or 288°,
// and the middle of the sweep is 2 pi, which is twelve o'clock again.
constexpr float endAngle = 2.8f * pi;
constexpr double defaultValue = 0.5;
// Pixels of dragging that take the slider through its whole range.
constexpr int dragSensitivity = 200;
constexpr float titleFontHeight = 14.0f;
constexpr float readoutFontHeight = 18.0f;
constexpr int readoutWidth = 50;
constexpr int readoutHeight = 20;
constexpr int titleGapBelowKnob = 5;
constexpr int maxLineCharacters = 9;
// Compared with the level scaled to -1..1, so it means 1% of half the range, whatever the units.
constexpr float bipolarDeadZone = 0.01f;
// Compared with the value itself, in the slider's own units.
constexpr float plusSignThreshold = 0.001f;

// Rounded up, so that a part of a pixel too much counts as not fitting.
int roundUpWidth (float height, const juce::String& text) { return (int) std::ceil (textWidth (boldFont (height), text)); }

// cos and sin start at three o'clock while knob angles start at twelve, hence the quarter turn
// taken off. Angle 0 gives a point straight above the centre, at y less the radius.
juce::Point<float> pointAt (juce::Point<float> centre, float radius, float angle)
{
    return { centre.x + radius * std::cos (angle - pi / 2.0f), centre.y + radius * std::sin (angle - pi / 2.0f) };
}

// addCentredArc uses the same clockwise angles from twelve o'clock as pointAt, so an arc's end and
// a thumb at the same angle meet. The rounded caps reach half the thickness beyond both ends.
void strokeArc (juce::Graphics& g, juce::Point<float> c, float r, float from, float to, float thickness)
{
    juce::Path arc;
    arc.addCentredArc (c.x, c.y, r, r, 0.0f, from, to, true);
    g.strokePath (arc, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace

//==============================================================================
RotaryKnobContainer::RotaryKnobLookAndFeel::RotaryKnobLookAndFeel (RotaryKnobContainer& ownerIn)
    : owner (ownerIn)
{
}

void RotaryKnobContainer::RotaryKnobLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float p, float start, float end, juce::Slider& slider)
{
    const auto s = owner.scale;
    const auto track = 11.2f * std::pow (s, 0.6f);
    // The stroke is centred on the radius, so half of it lies outside; the margin keeps that half
    // within the bounds with a pixel to spare. At scale 1 it is 5.6 + 1 = 6.6, and a 70 pixel
    // square gets a radius of 28.4.
    const auto margin = track / 2.0f + 1.0f;
    const juce::Rectangle<float> area ((float) x + margin, (float) y + margin, juce::jmax (0.0f, (float) width - 2.0f * margin), juce::jmax (0.0f, (float) height - 2.0f * margin));
    const auto centre = area.getCentre();
    const auto r = juce::jmin (area.getWidth(), area.getHeight()) / 2.0f;
    const auto angle = start + p * (end - start);
    const auto thumb = 5.6f * std::pow (s, 0.8f);

    g.setColour (juce::Colour (Palette::Fixed::knobTrack));
    strokeArc (g, centre, r, start, end, track);

    // A disabled knob shows the bare track, without value or thumb.
    if (!slider.isEnabled())
        return;

    // Arc and thumb keep the palette's colours where they stand out from the track and the
    // surface, else readable ones (KitColours::knobArc and knobThumb).
    const auto dot = [&g, thumb, centre, r] (float a, juce::Colour colour)
    {
        g.setColour (colour);
        g.fillEllipse (juce::Rectangle<float> (thumb, thumb).withCentre (pointAt (centre, r, a)));
    };

    if (!owner.bipolar)
    {
        // Two pixels thinner than the track, which leaves a one pixel rim of track on either side.
        g.setColour (KitColours::knobArc (false));
        strokeArc (g, centre, r, start, angle, track - 2.0f);
        dot (angle, KitColours::knobThumb (false));
        return;
    }

    const auto minimum = slider.getMinimum();
    const auto maximum = slider.getMaximum();
    // Distance from the middle of the range in halves of the range, -1 to 1. For a range of -12 to
    // 12, the value 6 gives 0.5 and -12 gives -1.
    const auto level = (float) ((slider.getValue() - (minimum + maximum) / 2.0) / ((maximum - minimum) / 2.0));
    const auto middle = start + (end - start) / 2.0f;

    // Near the middle the arc would be too short to read, so a single dot at the top stands for
    // it. For -12 to 12 this covers values less than 0.12 from 0.
    if (std::abs (level) < bipolarDeadZone)
    {
        dot (middle, KitColours::knobArc (false));
        return;
    }

    const auto negative = level < 0.0f;
    g.setColour (KitColours::knobArc (negative));
    // The arc runs from the smaller angle to the larger, so the ends change places with the sign:
    // middle to thumb above the centre, thumb to middle below it.
    strokeArc (g, centre, r, level > 0.0f ? middle : angle, level > 0.0f ? angle : middle, track - 2.0f);
    dot (angle, KitColours::knobThumb (negative));
}

std::unique_ptr<RotaryKnobContainer::RotaryKnobLookAndFeel> RotaryKnobContainer::createRotaryKnobLookAndFeel (RotaryKnobContainer& owner)
{
    return std::make_unique<RotaryKnobLookAndFeel> (owner);
}

//==============================================================================
RotaryKnobContainer::Readout::Readout (const juce::String& name, juce::Slider& knobToWork)
    : juce::Label (name)
    , knob (knobToWork)
{
    setViewportIgnoreDragFlag (true); // a drag here turns the knob, never scrolls the page
}

// The slider works with positions in its own coordinates, so each event is converted before it is
// passed on. The label's own mouseDown is not called.
void RotaryKnobContainer::Readout::mouseDown (const juce::MouseEvent& e)
{
    knob.mouseDown (e.getEventRelativeTo (&knob));
}

void RotaryKnobContainer::Readout::mouseDrag (const juce::MouseEvent& e)
{
    knob.mouseDrag (e.getEventRelativeTo (&knob));
}

void RotaryKnobContainer::Readout::mouseUp (const juce::MouseEvent& e)
{
    // The knob ends its drag first, before the label may open its editor.
    knob.mouseUp (e.getEventRelativeTo (&knob));
    juce::Label::mouseUp (e); // text entry after a click that did not drag
}

void RotaryKnobContainer::Readout::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    knob.mouseWheelMove (e.getEventRelativeTo (&knob), wheel);
}

//==============================================================================
RotaryKnobContainer::RotaryKnobContainer (const juce::String& title)
    : titleLabel ("KnobLabel", title)
    , titleText (title)
    , slider ("RotarySlider")
    , valueLabel ("ValueLabel", slider)
{
    // Must exist before setupSlider, which hands it to the slider.
    lookAndFeel = createRotaryKnobLookAndFeel (*this);
    setupSlider();
    setupKnobLabel();
    setupValueLabel();
    addAndMakeVisible (slider);
    addAndMakeVisible (titleLabel);
    addAndMakeVisible (valueLabel);
    updateValueLabel();
}

RotaryKnobContainer::~RotaryKnobContainer()
{
    slider.removeListener (this);
    // The slider keeps only a plain pointer to the look and feel, so it is detached before the
    // object is destroyed.
    slider.setLookAndFeel (nullptr);
    lookAndFeel.reset();
}

void RotaryKnobContainer::setupSlider()
{
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setRotaryParameters (startAngle, endAngle, true);
    if (&slider.getLookAndFeel() != lookAndFeel.get())
        slider.setLookAndFeel (lookAndFeel.get());
    // The drawing is cached, so a change to anything drawRotarySlider reads besides the slider's
    // own state needs slider.repaint(), as in enableBipolar and refreshTheme.
    slider.setBufferedToImage (true);
    slider.setRange (0.0, 1.0, 0.01);
    // The message is posted, not sent at once, so the listener added a few lines below still
    // receives it.
    slider.setValue (defaultValue, juce::sendNotificationAsync);
    slider.setNumDecimalPlacesToDisplay (numDecimalPlaces);
    slider.setMouseDragSensitivity (dragSensitivity);
    slider.setDoubleClickReturnValue (true, defaultValue, juce::ModifierKeys::altModifier);
    slider.addListener (this);
    slider.setMouseCompanion (&valueLabel);
}

void RotaryKnobContainer::setupKnobLabel()
{
    titleLabel.setBufferedToImage (true);
    titleLabel.setFont (InterfaceFonts::font (titleFontHeight * scale, juce::Font::bold));
    titleLabel.setJustificationType (juce::Justification::centred);
    titleLabel.setEditable (false, false, false);
    applyLabelColours();
    syncTitleColour();
}

void RotaryKnobContainer::setupValueLabel()
{
    valueLabel.setJustificationType (juce::Justification::centred);
    valueLabel.setFont (InterfaceFonts::font (readoutFontHeight * std::pow (scale, 0.8f), juce::Font::bold));
    applyLabelColours();
    syncValueLabelColours();
    // A single or a double click opens the editor; the last false means that losing the focus
    // keeps the typed text.
    valueLabel.setEditable (true, true, false);
    // Called for typed text only: the class writes the label with dontSendNotification, so
    // updateValueLabel does not come back here.
    valueLabel.onTextChange = [this]
    { readoutEdited(); };
    updateValueLabel();
}

void RotaryKnobContainer::readoutEdited()
{
    const auto typed = valueLabel.getText().getDoubleValue();
    // Both ends of the range are accepted. A number outside it is not clamped: the slider stays as
    // it is and the label goes back to the current value.
    if (typed >= slider.getMinimum() && typed <= slider.getMaximum())
        slider.setValue (typed, juce::sendNotificationSync);
    else
        updateValueLabel();
}

void RotaryKnobContainer::setRange (double minimum, double maximum, double interval)
{
    slider.setRange (minimum, maximum, interval);
}

void RotaryKnobContainer::setNumDecimalPlaces (int decimals)
{
    numDecimalPlaces = decimals;
    slider.setNumDecimalPlacesToDisplay (decimals);
}

void RotaryKnobContainer::setValueSuffix (const juce::String& suffix)
{
    // formatValue does not add the suffix, so the readout stays a bare number and only the
    // slider's own text carries it.
    valueSuffix = suffix;
    if (slider.getTextValueSuffix() != suffix)
        slider.setTextValueSuffix (suffix);
}

void RotaryKnobContainer::enableBipolar()
{
    if (bipolar && showPlusSign)
        return;
    bipolar = true;
    showPlusSign = true;
    updateValueLabel();
    slider.repaint();
}

void RotaryKnobContainer::setTitleText (const juce::String& title)
{
    if (title == titleText)
        return;
    titleText = title;
    titleLabel.setText (title, juce::dontSendNotification);
    // The new text may need another font size or split, and resized restores the one-line box
    // before fitting it.
    resized();
}

juce::String RotaryKnobContainer::formatValue (double value) const
{
    // The minus sign comes with the number, so only the plus is added. With one decimal place 3.5
    // becomes "+3.5", while 0 gets no sign.
    if (showPlusSign)
        return (value > plusSignThreshold ? "+" : "") + juce::String (value, numDecimalPlaces);
    // With 0 places juce::String prints as many digits as the value needs, so whole numbers are
    // rounded here: 2.6 becomes "3".
    if (numDecimalPlaces == 0)
        return juce::String ((juce::int64) std::round (value)); // halves away from zero
    return juce::String (value, numDecimalPlaces);
}

void RotaryKnobContainer::updateValueLabel()
{
    const auto text = formatValue (slider.getValue());
    // Label::setText closes an open editor, so equal text is not written again. With two decimal
    // places, a move from 0.501 to 0.504 changes nothing here.
    if (text != valueLabel.getText())
        valueLabel.setText (text, juce::dontSendNotification);
}

// The width argument is ignored: the knob is square and its size follows from the height, which is
// at least 100. The 30 pixels taken off are the gap of 5 and the title's 25, so a height of 100
// gives a knob of 70 and bounds 70 wide.
void RotaryKnobContainer::setKnobBounds (int x, int y, int, int height)
{
    const auto h = juce::jmax (height, 100);
    titleHeight = 25;
    knobSize = h - 30;
    // Comes last because setBounds can call resized, which reads knobSize and titleHeight.
    setBounds (x, y, h - 30, h);
}

void RotaryKnobContainer::setTooltip (const juce::String& text)
{
    SettableTooltipClient::setTooltip (text);
    // The children cover the container and receive the hover themselves, so each needs the text
    // too.
    slider.setTooltip (text);
    valueLabel.setTooltip (text);
    titleLabel.setTooltip (text);
}

void RotaryKnobContainer::sliderValueChanged (juce::Slider* changed)
{
    if (changed == &slider)
        updateValueLabel();
}

juce::Colour RotaryKnobContainer::titleColour()
{
    return KitColours::text (Palette::knobTitleText, KitColours::surface());
}

juce::Colour RotaryKnobContainer::readoutColour()
{
    // The readout lies inside the ring, on the surface beneath the knob.
    return KitColours::text (Palette::knobValueText, KitColours::surface());
}

void RotaryKnobContainer::applyLabelColours()
{
    const auto clear = juce::Colours::transparentBlack;
    titleLabel.setColour (juce::Label::textColourId, titleColour());
    titleLabel.setColour (juce::Label::backgroundColourId, clear);
    valueLabel.setColour (juce::Label::textColourId, readoutColour());
    valueLabel.setColour (juce::Label::textWhenEditingColourId, readoutColour());
    for (const auto id : { juce::Label::backgroundColourId, juce::Label::backgroundWhenEditingColourId, juce::Label::outlineColourId, juce::Label::outlineWhenEditingColourId })
        valueLabel.setColour (id, clear);
}

// Runs at each paint, so the colour is written only when it differs; a changed label colour asks
// for another repaint.
void RotaryKnobContainer::syncTitleColour()
{
    const auto colour = titleColour();
    if (titleLabel.findColour (juce::Label::textColourId) != colour)
        titleLabel.setColour (juce::Label::textColourId, colour);
}

void RotaryKnobContainer::syncValueLabelColours()
{
    const auto colour = readoutColour();
    for (const auto id : { juce::Label::textColourId, juce::Label::textWhenEditingColourId })
        if (valueLabel.findColour (id) != colour)
            valueLabel.setColour (id, colour);
}

void RotaryKnobContainer::refreshTheme()
{
    applyLabelColours();
    syncTitleColour();
    syncValueLabelColours();

    // An open editor has colours of its own, taken when it was created, so changing the label's
    // does not reach it.
    if (auto* editor = valueLabel.getCurrentTextEditor())
    {
        editor->setColour (juce::TextEditor::textColourId, readoutColour());
        for (const auto id : { juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId, juce::TextEditor::focusedOutlineColourId })
            editor->setColour (id, juce::Colours::transparentBlack);
        editor->setColour (juce::CaretComponent::caretColourId, readoutColour());
        editor->repaint();
    }

    titleLabel.repaint();
    valueLabel.repaint();
    slider.repaint();
    repaint();
}

void RotaryKnobContainer::paint (juce::Graphics&)
{
    // Nothing is drawn here. JUCE paints a parent before its children, so this brings the label
    // colours up to date before the labels are drawn.
    syncTitleColour();
    syncValueLabelColours();
}

void RotaryKnobContainer::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // For 70 by 100 with a knobSize of 70, the slider gets the top 70 by 70, the readout sits at
    // (10, 25) and the title starts at y 75 with a height of 25.
    const auto k = juce::jmin (h, knobSize);
    slider.setBounds (0, 0, w, k);
    valueLabel.setBounds (w / 2 - readoutWidth / 2, k / 2 - readoutHeight / 2, readoutWidth, readoutHeight);
    // When the height runs short, the gap shrinks first to what is left and the title then gets
    // the rest, down to 0; the sizes do not turn negative.
    const auto gap = juce::jmin (h - k, titleGapBelowKnob);
    titleLabel.setBounds (0, k + gap, w, juce::jmin (h - k - gap, titleHeight));
    if (titleLabel.getJustificationType() != juce::Justification::centred)
    {
        titleLabel.setJustificationType (juce::Justification::centred);
        titleLabel.repaint();
    }
    fitTitleLabel();
}

void RotaryKnobContainer::fitTitleLabel()
{
    // Fitted from the title as given: the label's text may already carry an earlier split.
    if (titleLabel.getWidth() <= 0 || titleLabel.getHeight() <= 0 || titleText.isEmpty())
        return;

    // Twice the label's height is offered because a title on two lines may make the label taller
    // below.
    const auto fit = computeTitleFit (titleText, (float) titleLabel.getWidth(), 2.0f * (float) titleLabel.getHeight());
    // The measured height is brought to one of four sizes, so that neighbouring knobs differ less:
    // 12.5 becomes 12 and 8.75 becomes 8.
    const auto f = fit.fontHeight >= 13.0f ? 14.0f : fit.fontHeight >= 11.0f ? 12.0f
                                                 : fit.fontHeight >= 9.0f    ? 10.0f
                                                                             : 8.0f;
    titleLabel.setFont (InterfaceFonts::font (f, juce::Font::bold));
    titleLabel.setJustificationType (juce::Justification::centred);

    if (!fit.twoLines)
    {
        titleLabel.setText (fit.firstLine, juce::dontSendNotification);
        const auto y = juce::jmin (getHeight(), knobSize + titleGapBelowKnob);
        titleLabel.setBounds (0, y, getWidth(), juce::jmin (getHeight() - y, titleHeight));
        return;
    }

    titleLabel.setText (fit.firstLine + "\n" + fit.secondLine, juce::dontSendNotification);
    // Two lines need about 2.2 times the font height. At 12 that is 26 pixels, so a label of 25
    // grows by one; at 10 it is 22 and the label keeps its 25.
    titleLabel.setSize (titleLabel.getWidth(), juce::jmax (titleLabel.getHeight(), (int) (f * 2.2f)));
}

// Tries one line first, from 14 down to 11 in steps of 0.5, and takes the first size that fits.
// Only then does it split the title and try 11 down to 8 in steps of 0.25. All sizes are
// multiplied by scale.
RotaryKnobContainer::TitleFit RotaryKnobContainer::computeTitleFit (const juce::String& title, float maxWidth, float maxHeight) const
{
    const auto s = scale;
    TitleFit fit;
    fit.fontHeight = 14.0f * s;
    fit.firstLine = title;

    for (auto h = 14.0f * s; h >= 11.0f * s; h -= 0.5f * s)
        if ((float) roundUpWidth (h, title) <= maxWidth && h <= maxHeight)
        {
            fit.fontHeight = h;
            return fit;
        }

    fit.twoLines = true;
    fit.fontHeight = 11.0f * s;

    const auto length = title.length();
    juce::String first, second;

    // A short title that is still too wide is cut in half without regard to words: "Feedback"
    // becomes "Feed" and "back".
    if (length <= maxLineCharacters)
    {
        first = title.substring (0, length / 2);
        second = title.substring (length / 2);
    }
    else
    {
        juce::StringArray words;
        words.addTokens (title, " ", "");
        words.removeEmptyStrings();

        auto secondStarted = false;
        // Words fill the first line up to nine characters, then the second; the first word that no
        // longer fits the second line ends the loop. "Low Cut Frequency" becomes "Low Cut" and
        // "Frequency".
        for (const auto& word : words)
        {
            if (!secondStarted)
            {
                const auto candidate = first.isEmpty() ? word : first + " " + word;
                if (candidate.length() <= maxLineCharacters)
                {
                    first = candidate;
                    continue;
                }
                secondStarted = true;
                second = word;
                continue;
            }

            const auto candidate = second + " " + word;
            if (candidate.length() > maxLineCharacters)
                break;
            second = candidate;
        }

        // The first word alone is longer than a line, so the title is cut after nine characters:
        // "Oversampling" becomes "Oversampl" and "ing".
        if (first.isEmpty())
        {
            first = title.substring (0, maxLineCharacters);
            second = title.substring (maxLineCharacters);
        }
        else if (second.isEmpty())
        {
            second = title.substring (maxLineCharacters);
        }
    }

    fit.firstLine = first;
    fit.secondLine = second;

    // One size serves both lines, so the wider of them decides, and both together must fit the
    // height.
    for (auto h = 11.0f * s; h >= 8.0f * s; h -= 0.25f * s)
        if ((float) roundUpWidth (h, first) <= maxWidth && (float) roundUpWidth (h, second) <= maxWidth && 2.0f * h <= maxHeight)
        {
            fit.fontHeight = h;
            return fit;
        }

    // The smallest size is used even when the text is still too wide.
    fit.fontHeight = 8.0f * s;
    return fit;
}
