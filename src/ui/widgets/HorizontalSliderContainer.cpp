#include "HorizontalSliderContainer.h"

#include "DrawableTint.h"
#include "PillPainting.h"
#include "ui/theme/PaletteConstants.h"

#include <cmath>

namespace
{
    constexpr float titleFontHeight = 14.0f;
    constexpr float minimumTitleHeight = 8.0f;
    constexpr int maxIconBox = 20;
    constexpr int iconBoxMargin = 5;
    constexpr float bipolarDeadZone = 0.005f;
    constexpr juce::uint8 iconRingAlpha = 0x38;
    constexpr float editorFontHeight = 16.0f;
    constexpr float textBoxFontHeight = 14.0f;

    // Properties kept on the enclosing viewport while a drag on a slider holds its scrolling.
    const juce::Identifier sliderGestureProperty { "sliderGesture" };
    const juce::Identifier normalScrollModeProperty { "normalScrollOnDragMode" };
    const juce::Identifier finishedProperty { "directEntryFinished" };

    juce::Colour palette (Palette::Id id) { return Palette::get (id); }

    juce::Viewport* enclosingViewport (juce::Component& c)
    {
        return c.findParentComponentOfClass<juce::Viewport>();
    }
} // namespace

//==============================================================================
HorizontalSliderContainer::HorizontalSliderLookAndFeel::HorizontalSliderLookAndFeel (HorizontalSliderContainer* ownerIn)
    : owner (ownerIn)
{
}

void HorizontalSliderContainer::HorizontalSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float, float, float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto w = (float) juce::jmax (width, 1);
    const auto h = (float) juce::jmax (height, 1);
    const auto r = h / 2.0f;
    const auto fx = (float) x;
    const auto fy = (float) y;

    g.setColour (palette (Palette::sliderTrackBackground));
    g.fillRoundedRectangle (fx, fy, w, h, r);

    const auto range = slider.getMaximum() - slider.getMinimum();
    auto p = range > 0.0 ? (slider.getValue() - slider.getMinimum()) / range : 0.0;
    if (! std::isfinite (p))
        p = 0.0;
    p = juce::jlimit (0.0, 1.0, p);

    const auto gradient = [&] (Palette::Id a, Palette::Id b) {
        return juce::ColourGradient (palette (a), fx, fy, palette (b), fx + (float) width, fy + (float) height, false);
    };

    if (owner == nullptr || ! owner->isBipolar())
    {
        const auto fill = (float) p * w;
        if (fill > 0.0f)
        {
            g.setGradientFill (gradient (Palette::activeFillStart, Palette::activeFillEnd));
            g.fillRoundedRectangle (fx, fy, fill, h, r);
        }
        return;
    }

    g.setColour (palette (Palette::sliderCentreLine));
    g.fillRect (fx + w / 2.0f - 1.0f, fy, 2.0f, h);

    const auto d = (float) p - 0.5f;
    if (std::abs (d) <= bipolarDeadZone)
        return;

    const auto extent = std::abs (d) * w;
    const auto corner = juce::jmin (r, extent / 2.0f);
    juce::Path fill;
    if (d > 0.0f)
    {
        fill.addRoundedRectangle (fx + w / 2.0f, fy, extent, h, corner, corner, false, true, false, true);
        g.setGradientFill (gradient (Palette::activeFillStart, Palette::activeFillEnd));
    }
    else
    {
        fill.addRoundedRectangle (fx + w / 2.0f - extent, fy, extent, h, corner, corner, true, false, true, false);
        g.setGradientFill (gradient (Palette::negativeFillStart, Palette::negativeFillEnd));
    }
    g.fillPath (fill);
}

juce::Slider::SliderLayout HorizontalSliderContainer::HorizontalSliderLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    juce::Slider::SliderLayout layout;
    layout.sliderBounds = slider.getLocalBounds();
    layout.textBoxBounds = slider.getLocalBounds();
    return layout;
}

juce::Label* HorizontalSliderContainer::HorizontalSliderLookAndFeel::createSliderTextBox (juce::Slider&)
{
    auto* label = new juce::Label();
    label->setJustificationType (juce::Justification::centred);
    label->setColour (juce::Label::textColourId, juce::Colours::yellow);
    label->setColour (juce::Label::backgroundColourId, juce::Colours::red);
    label->setColour (juce::Label::outlineColourId, juce::Colours::red);
    label->setFont (juce::FontOptions (textBoxFontHeight, juce::Font::bold));
    label->setOpaque (true);
    label->setEditable (true, true, false);

    auto* container = owner;
    label->onEditorShow = [label, container] {
        label->setVisible (true);
        label->toFront (false);
        label->setOpaque (true);
        label->repaint();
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
    label->onEditorHide = [label, container] {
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
    titleLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (titleLabel);

    setupSlider();
    addAndMakeVisible (slider);

    if (withReadout)
    {
        valueReadout = std::make_unique<juce::Label> ("SliderReadout");
        valueReadout->setJustificationType (juce::Justification::centred);
        valueReadout->setFont (juce::FontOptions (textBoxFontHeight, juce::Font::bold));
        valueReadout->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*valueReadout);
    }

    refreshTheme();
    updateValueReadout();
}

HorizontalSliderContainer::~HorizontalSliderContainer()
{
    attachment.reset();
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
    slider.setRange (0.0, 1.0, 0.0);
    slider.textFromValueFunction = [] (double value) { return juce::String (value, 2); };
    slider.valueFromTextFunction = [this] (const juce::String& text) {
        auto value = text.getDoubleValue();
        if (! std::isfinite (value))
            value = slider.getMinimum();
        return juce::jlimit (slider.getMinimum(), slider.getMaximum(), value);
    };
    slider.addListener (this);
    // Mouse events of the slider reach the container too: double-click entry and the scroll guard.
    slider.addMouseListener (this, false);
}

void HorizontalSliderContainer::attachToParameter (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId)
{
    attachment.reset();
    if (state.getParameter (parameterId) != nullptr)
        attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, parameterId, slider);
    updateValueReadout();
}

void HorizontalSliderContainer::setBipolar (bool shouldBeBipolar)
{
    bipolar = shouldBeBipolar;
    updateValueReadout();
    slider.repaint();
}

void HorizontalSliderContainer::setShowTitle (bool show)
{
    showTitle = show;
    resized();
}

void HorizontalSliderContainer::setShowBackground (bool show)
{
    showBackground = show;
    repaint();
}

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
    if (! bipolar)
        return juce::String (value, 2);

    const auto percent = (int) std::round ((value - 0.5) * 200.0); // halves away from zero
    return (percent > 0 ? "+" : "") + juce::String (percent) + "%";
}

void HorizontalSliderContainer::updateValueReadout()
{
    if (valueReadout == nullptr)
        return;
    const auto text = readoutText (slider.getValue());
    if (text != valueReadout->getText())
        valueReadout->setText (text, juce::dontSendNotification);
}

void HorizontalSliderContainer::sliderValueChanged (juce::Slider*)
{
    updateValueReadout();
    if (valueReadout != nullptr && ! valueReadout->isVisible())
        valueReadout->setVisible (true);
}

void HorizontalSliderContainer::setReadoutVisible (bool visible)
{
    if (valueReadout != nullptr && valueReadout->isVisible() != visible)
        valueReadout->setVisible (visible);
}

void HorizontalSliderContainer::setTooltip (const juce::String& text)
{
    SettableTooltipClient::setTooltip (text);
    slider.setTooltip (text);
    titleLabel.setTooltip (text);
}

void HorizontalSliderContainer::rebuildIcon()
{
    icon.reset();
    if (iconSvg.isNotEmpty() && iconPosition != noIcon)
        icon = createTintedSvgDrawable (iconSvg, palette (Palette::textPrimary));
}

void HorizontalSliderContainer::refreshTheme()
{
    titleColour = palette (Palette::sliderTitleText);
    titleLabel.setColour (juce::Label::textColourId, titleColour);
    slider.setColour (juce::Slider::textBoxTextColourId, titleColour);

    if (valueReadout != nullptr)
    {
        valueReadout->setColour (juce::Label::textColourId, palette (Palette::sliderReadoutText));
        valueReadout->setColour (juce::Label::backgroundColourId, palette (Palette::sliderReadoutFill));
        valueReadout->setColour (juce::Label::outlineColourId, palette (Palette::sliderReadoutFill));
    }

    if (directEditor != nullptr)
    {
        directEditor->setColour (juce::TextEditor::backgroundColourId, palette (Palette::sliderEditorFill));
        directEditor->setColour (juce::TextEditor::textColourId, palette (Palette::sliderEditorText));
        directEditor->setColour (juce::TextEditor::outlineColourId, palette (Palette::sliderEditorOutline));
        directEditor->setColour (juce::TextEditor::focusedOutlineColourId, palette (Palette::sliderEditorOutline));
    }

    rebuildIcon();
    slider.repaint();
    repaint();
}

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
        const auto s = juce::jmax (1, getHeight() - titleGap - titleHeight);
        layoutIconRow (s, x0, w0);
        slider.setBounds (x0, 0, w0, s);
        titleLabel.setBounds (0, s + titleGap, getWidth(), titleHeight);
        titleLabel.setVisible (true);
        fitTitle();
    }
    else
    {
        layoutIconRow (getHeight(), x0, w0);
        slider.setBounds (x0, 0, w0, getHeight());
        titleLabel.setVisible (false);
    }

    if (valueReadout != nullptr)
        valueReadout->setBounds (slider.getBounds());
}

void HorizontalSliderContainer::fitTitle()
{
    const auto available = titleLabel.getWidth();
    const auto measured = (int) std::ceil (textWidth (juce::Font (juce::FontOptions (titleFontHeight)), titleLabel.getText()));
    const auto height = measured <= available ? titleFontHeight : juce::jmax (minimumTitleHeight, titleFontHeight * (float) available / (float) measured);
    titleLabel.setFont (juce::FontOptions (height));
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
    g.drawEllipse (box.getX() + 0.5f, box.getY() + 0.5f, juce::jmax (0.0f, b - 1.0f), juce::jmax (0.0f, b - 1.0f), 1.0f);
    icon->drawWithin (g, { box.getX() + 5.0f, box.getY() + 5.0f, juce::jmax (0.0f, b - 10.0f), juce::jmax (0.0f, b - 10.0f) }, juce::RectanglePlacement::centred, 1.0f);
}

void HorizontalSliderContainer::setDragScrollSuspended (bool suspended)
{
    auto* viewport = enclosingViewport (*this);
    if (viewport == nullptr)
        return;

    auto& state = viewport->getProperties();
    const auto gestureActive = (bool) state[sliderGestureProperty];

    if (suspended && ! gestureActive)
    {
        state.set (sliderGestureProperty, true);
        state.set (normalScrollModeProperty, (int) viewport->getScrollOnDragMode());
        viewport->setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::never);
    }
    else if (! suspended && gestureActive)
    {
        state.set (sliderGestureProperty, false);
        viewport->setScrollOnDragMode ((juce::Viewport::ScrollOnDragMode) (int) state[normalScrollModeProperty]);
    }
}

void HorizontalSliderContainer::mouseDown (const juce::MouseEvent&) { setDragScrollSuspended (true); }
void HorizontalSliderContainer::mouseUp (const juce::MouseEvent&) { setDragScrollSuspended (false); }

void HorizontalSliderContainer::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (e.originalComponent == &slider || e.originalComponent == this)
        openDirectEditor();
}

void HorizontalSliderContainer::openDirectEditor()
{
    if (valueReadout != nullptr && valueReadout->isVisible())
        valueReadout->setVisible (false);

    auto editor = std::make_unique<juce::TextEditor> ("SliderDirectEditor");
    editor->setFont (juce::FontOptions (editorFontHeight, juce::Font::bold));
    editor->setColour (juce::TextEditor::backgroundColourId, palette (Palette::sliderEditorFill));
    editor->setColour (juce::TextEditor::textColourId, palette (Palette::sliderEditorText));
    editor->setColour (juce::TextEditor::outlineColourId, palette (Palette::sliderEditorOutline));
    editor->setColour (juce::TextEditor::focusedOutlineColourId, palette (Palette::sliderEditorOutline));
    editor->setJustification (juce::Justification::centred);
    editor->setMultiLine (false);
    editor->setReturnKeyStartsNewLine (false);
    editor->setText (juce::String (slider.getValue(), 2), false);
    editor->setSelectAllWhenFocused (true);
    editor->setOpaque (false);
    editor->setBounds (slider.getBounds());

    auto* raw = editor.get();
    const juce::Component::SafePointer<juce::TextEditor> safe (raw);
    raw->onReturnKey = [this, safe] { if (safe != nullptr) closeDirectEditor (*safe, true); };
    raw->onEscapeKey = [this, safe] { if (safe != nullptr) closeDirectEditor (*safe, false); };
    raw->onFocusLost = [this, safe] { if (safe != nullptr) closeDirectEditor (*safe, true); };

    addAndMakeVisible (*raw);
    raw->toFront (false);
    raw->grabKeyboardFocus();

    // The previous editor goes only now, after the new one has taken its place.
    directEditor = std::move (editor);
}

void HorizontalSliderContainer::closeDirectEditor (juce::TextEditor& editor, bool commit)
{
    // Return and Escape take the editor away, which also takes its focus: that focus loss must
    // neither commit the text Escape discarded nor commit a second time after Return.
    if ((bool) editor.getProperties()[finishedProperty])
        return;
    editor.getProperties().set (finishedProperty, true);

    if (commit)
    {
        const auto typed = editor.getText().getDoubleValue();
        const auto value = typed < slider.getMinimum() ? slider.getMinimum() : juce::jmin (slider.getMaximum(), typed);
        slider.setValue (value, juce::sendNotificationAsync);
    }

    removeChildComponent (&editor);
    if (valueReadout != nullptr && ! valueReadout->isVisible())
        valueReadout->setVisible (true);
    repaint();
}
