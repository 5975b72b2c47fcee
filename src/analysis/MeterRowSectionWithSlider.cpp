/*
 * Builds one meter section and keeps its header, bars and slider in step. A gain change reaches
 * updateValueTexts through the slider's callback, and the section is laid out again when the title
 * or a measured width changed. The geometry comes from computeLayout, which depends only on its
 * arguments; resized hands the result to the children. The bars take another path: refreshDisplay
 * lets the meter pull the getters given at construction. Slider, attachment and look-and-feel
 * depend on one another, so their set-up and tear-down follow a fixed order.
 */
#include "analysis/MeterRowSectionWithSlider.h"

namespace
{
constexpr int rowHeaderHeight = 20;
constexpr int rowDismissArrowRoom = 30;
constexpr int rowTitleX = 32;
// A title squeezed by the value text may also take the header's room left of its usual place,
// up to the row's lock toggle, which covers the header's first 21 px.
constexpr int rowSqueezedTitleX = 21;
// Matches the 5 px a JUCE label keeps free by default at its left and right, so a box of text
// width plus this shows the text unsqueezed.
constexpr int rowTextPadding = 10;
constexpr int rowValueGap = 5;
constexpr int rowDismissArrowInset = 27;
constexpr int rowArrowSize = 24;
constexpr int rowFirstGap = 5;
constexpr int rowSecondGap = 4;
constexpr int rowBarHeight = 20;
constexpr int rowReadoutWidth = 43;
constexpr int rowSliderIndent = 22;
// Measured up from the upper bar's lower edge. With a height of 24 the slider's middle lies 2 px
// below that edge, the centre of the 4-px gap; change the three values together.
constexpr int rowSliderRise = 10;
constexpr int rowSliderHeight = 24;
} // namespace

MeterRowSectionWithSlider::MeterRowSectionWithSlider (const juce::String& titleIn,
                                                      OVELLimiterAudioProcessor* processorIn,
                                                      ValueSource getter1,
                                                      ValueSource getter2,
                                                      ValueSource getter3,
                                                      ValueSource getter4,
                                                      ValueSource getter5,
                                                      ValueSource getter6,
                                                      juce::AudioProcessorValueTreeState* parameters,
                                                      const juce::String& sliderParameterId,
                                                      bool reductionReadoutsIn,
                                                      bool invertedBarsIn,
                                                      bool horizontalIn)
    : RoundedPanelBase (cornerRadius)
    , title (titleIn)
    , processor (processorIn)
    , hasSlider (parameters != nullptr && sliderParameterId.isNotEmpty())
    , labels (titleIn, juce::Justification::centredLeft)
    , meter ({ std::move (getter1), std::move (getter3), std::move (getter5) },
             { std::move (getter2), std::move (getter4), std::move (getter6) },
             true,
             invertedBarsIn,
             reductionReadoutsIn,
             invertedBarsIn ? Gui::CompositeMeter::reductionMinimumDb : Gui::CompositeMeter::levelMinimumDb,
             invertedBarsIn ? Gui::CompositeMeter::reductionMaximumDb : Gui::CompositeMeter::levelMaximumDb,
             horizontalIn)
    , reductionReadouts (reductionReadoutsIn)
    , invertedBars (invertedBarsIn)
    , horizontal (horizontalIn)
{
    juce::ignoreUnused (processor);
    setBorderThickness (outlineWidth);

    addAndMakeVisible (labels.titleLabel);
    addAndMakeVisible (labels.valueLabel);

    // The meter fills the whole section and lies in front of the labels. The slider is added
    // later, so it lies in front of the meter and gets the mouse.
    addAndMakeVisible (meter);

    // Never added: nothing in the system shows the dismiss arrow.
    dismissArrow.arrowToggle.onClick = [this]
    {
        if (rowDismissCallback)
            rowDismissCallback();
    };

    if (hasSlider)
    {
        // The slider and its onValueChange must exist before the attachment, which sets the
        // parameter's range and value on it; that change then reaches the value label.
        ensureSlider();
        sliderAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (*parameters, sliderParameterId, *slider);
    }
}

MeterRowSectionWithSlider::~MeterRowSectionWithSlider()
{
    // The attachment goes first, then the slider lets go of the look-and-feel it is about to lose.
    sliderAttachment.reset();
    // Members are destroyed in reverse order of declaration, so rowLookAndFeel goes before slider,
    // which would otherwise still refer to it.
    if (slider != nullptr)
        slider->setLookAndFeel (nullptr);
}

void MeterRowSectionWithSlider::ensureSlider()
{
    if (slider != nullptr)
        return;
    slider = std::make_unique<juce::Slider>();
    setupSlider();
    addAndMakeVisible (*slider);
}

void MeterRowSectionWithSlider::setupSlider()
{
    if (slider == nullptr)
        return;
    slider->setSliderStyle (juce::Slider::LinearHorizontal);
    slider->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider->getProperties().set (HorizontalLineSliderLookAndFeel::hideThumbProperty, false);
    slider->setInterceptsMouseClicks (true, true);
    slider->setEnabled (true);
    slider->setAlpha (1.0f);
    if (&slider->getLookAndFeel() != &rowLookAndFeel)
        slider->setLookAndFeel (&rowLookAndFeel);
    slider->setBufferedToImage (true);
    slider->onValueChange = [this]
    { updateValueTexts(); };
    updateValueTexts();
}

void MeterRowSectionWithSlider::setTitle (const juce::String& newTitle)
{
    title = newTitle;
    updateValueTexts();
}

void MeterRowSectionWithSlider::setSliderTooltip (const juce::String& text)
{
    if (slider != nullptr && hasSlider)
        slider->setTooltip (text);
}

void MeterRowSectionWithSlider::setRowDismissCallback (std::function<void()> callback)
{
    rowDismissCallback = std::move (callback);
}

void MeterRowSectionWithSlider::refreshDisplay()
{
    // While inactive the sources are not pulled, so the bars keep their last state.
    if (active)
        meter.update();
}

void MeterRowSectionWithSlider::updateValueTexts()
{
    // The title is kept current with or without a slider, so a section without one can be
    // retitled too.
    const auto titleChanged = labels.updateTitle (title);
    // Evaluated before the test below, so a changed title cannot short-circuit the value's update.
    // Without a slider the value label keeps its initial text.
    const auto widthChanged = slider != nullptr && hasSlider && labels.updateValue (slider->getValue());

    if (titleChanged || widthChanged)
        resized();
}

void MeterRowSectionWithSlider::refreshTheme()
{
    applyLabelColours();
    // The slider is buffered to an image, which a repaint of the section alone would not renew.
    if (slider != nullptr)
        slider->repaint();
    meter.repaint();
    dismissArrow.repaint();
    repaint();
}

MeterRowSectionWithSlider::Layout MeterRowSectionWithSlider::computeLayout (int width, int height, float titleWidth, int valueWidth, bool withSlider, bool withDismissArrow)
{
    Layout l;
    const auto w = juce::jmax (0, width);
    const auto h = juce::jmax (0, height);

    // Height is given out from the top, each part taking at most what is left, so a low section
    // loses its lower bar first. At 70 px: header 0 to 20, bars 25 to 45 and 49 to 69. At 40 px
    // the upper bar gets 15 px and the lower one none.
    const auto hh = juce::jmin (h, rowHeaderHeight);
    const auto r = h - hh;

    const auto aw = w - (withDismissArrow ? rowDismissArrowRoom : 0);
    const auto tw = (int) std::ceil (titleWidth) + rowTextPadding;
    if (withSlider)
    {
        const auto vw = juce::jmax (0, valueWidth) + rowTextPadding;
        // Title box width for a title starting at x: its full width, or what remains after the
        // value box and the gap, never below 0.
        const auto boxFrom = [&] (int x)
        { return juce::jmax (juce::jmin (tw, juce::jmax (aw - x, 0) - vw - rowValueGap), 0); };
        auto titleX = rowTitleX;
        auto titleBoxWidth = boxFrom (titleX);
        // Example with a title box of 56 and a value box of 37: at 200 px wide the title fits at x
        // 32. At 120 px only 46 px remain there, so it moves to 21, where 57 px remain, and gets
        // its full 56; the value box then spans 82 to 119.
        if (titleBoxWidth < tw)
        {
            titleX = rowSqueezedTitleX;
            titleBoxWidth = boxFrom (titleX);
        }
        l.title = { titleX, 0, titleBoxWidth, hh };
        const auto vx = titleX + titleBoxWidth + rowValueGap;
        // Reached when even a title box of 0 leaves too little room: at 50 px wide the value
        // starts at 26 and its 37 px are cut to 24.
        const auto shownValueWidth = vx + vw > aw ? juce::jmax (aw - vx, 0) : vw;
        l.value = { vx, 0, shownValueWidth, hh };
    }
    else
    {
        l.title = { rowTitleX, 0, tw, hh };
    }

    if (withDismissArrow)
        l.dismissArrow = { w - rowDismissArrowInset, (hh - rowArrowSize) / 2, rowArrowSize, rowArrowSize };

    const auto g1 = juce::jmin (r, rowFirstGap);
    const auto y1 = hh + g1;
    const auto b1 = juce::jmin (r - g1, rowBarHeight);
    auto remaining = r - g1 - b1;
    const auto g2 = juce::jmin (remaining, rowSecondGap);
    remaining -= g2;
    const auto y2 = y1 + b1 + g2;
    const auto b2 = juce::jmin (remaining, rowBarHeight);

    const auto lw = juce::jmin (w, rowReadoutWidth);
    l.bars = { juce::Rectangle<int>{ lw, y1, w - lw, b1 }, juce::Rectangle<int>{ lw, y2, w - lw, b2 } };
    l.readouts = { juce::Rectangle<int>{ 0, y1, lw, b1 }, juce::Rectangle<int>{ 0, y2, lw, b2 } };

    if (withSlider)
        l.slider = { lw + rowSliderIndent, y1 + b1 - rowSliderRise, juce::jmax (0, w - lw - rowSliderIndent), rowSliderHeight };

    l.meter = { 0, 0, w, h };
    return l;
}

void MeterRowSectionWithSlider::resized()
{
    const auto l = computeLayout (getWidth(), getHeight(), labels.getTitleTextWidth(), labels.getValueTextWidth(), hasSlider, showDismissArrow);

    labels.titleLabel.setBounds (l.title);
    // Has to follow setBounds, because the font is chosen for the label's new width.
    labels.fitTitle();
    if (hasSlider)
        labels.valueLabel.setBounds (l.value);
    if (showDismissArrow)
        dismissArrow.setBounds (l.dismissArrow);

    // The meter sits at the section's origin with its full size, so these section coordinates are
    // also the meter's own.
    meter.barArea = l.bars;
    meter.readoutArea = l.readouts;
    meter.setBounds (l.meter);
    meter.repaint();

    if (slider != nullptr)
        slider->setBounds (l.slider);
}
