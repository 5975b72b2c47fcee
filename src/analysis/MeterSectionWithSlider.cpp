/*
 * Builds one meter column and keeps its labels, bars, slider and arrow laid out together. The
 * constructor settles for good whether there is a slider and whether a tail label replaces the
 * readouts; the arrow comes and goes with its callback. Changes of title or slider value pass
 * through refreshLabels, which calls resized when the layout is affected. resized takes the
 * geometry from computeLayout, a static function without state, and hands it to the child
 * components.
 */
#include "analysis/MeterSectionWithSlider.h"

#include "ui/theme/PaletteColours.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"

namespace
{
constexpr int sectionTitleRowHeight = 20;
// The slot is the arrow's 24 px plus the 2 px inset, so the arrow ends flush with the section's
// right edge.
constexpr int sectionArrowSlot = 26;
constexpr int sectionArrowSize = 24;
constexpr int sectionArrowInset = 2;
// The title label's borders across, one pixel each side: its box, and not only its text, keeps
// clear of the lock beside it.
constexpr int sectionTitleBorder = 1;
constexpr int sectionTitlePadding = 2 * sectionTitleBorder;
// The host's lock toggle sits in the top-left corner (3 px in, 18 px wide): titles keep their
// text clear of it, and of its mirror on the right or the layout arrow.
constexpr int sectionTitleTextInset = 22;
constexpr int sectionValueRowHeight = 18;
constexpr int sectionMeterGap = 2;
constexpr int sectionBottomRowHeight = 25;
constexpr int sectionBarWidth = 48;
constexpr int sectionBarGap = 5;
constexpr int sectionSliderWidth = 20;
constexpr int sectionSliderTopInset = 15;
constexpr int sectionSliderShortening = 40;
// As wide as both bars with their gap: 48 + 5 + 48 = 101.
constexpr int sectionTailWidth = 101;

Gui::CompositeMeter::BarSources barSources (Gui::CompositeMeter::ValueSource peak, Gui::CompositeMeter::ValueSource body, Gui::CompositeMeter::ValueSource readout)
{
    return { std::move (peak), std::move (body), std::move (readout) };
}

} // namespace

// The meter is built from the constructor's parameters and not from reductionReadouts,
// invertedBars and tailText: those members are declared after it, so they are not yet initialised
// at that point.
MeterSectionWithSlider::MeterSectionWithSlider (const juce::String& titleIn,
                                                OVELLimiterAudioProcessor& processorIn,
                                                ValueSource source1,
                                                ValueSource source2,
                                                ValueSource source3,
                                                ValueSource source4,
                                                ValueSource source5,
                                                ValueSource source6,
                                                juce::AudioProcessorValueTreeState* parameters,
                                                const juce::String& sliderParameterId,
                                                bool reductionReadoutsIn,
                                                bool invertedBarsIn,
                                                const juce::String& tailTextIn)
    : RoundedPanelBase (cornerRadius)
    , title (titleIn)
    , processor (processorIn)
    , hasSlider (parameters != nullptr && sliderParameterId.isNotEmpty())
    , labels (titleIn, juce::Justification::centred)
    , meter (barSources (std::move (source1), std::move (source3), std::move (source5)),
             barSources (std::move (source2), std::move (source4), std::move (source6)),
             tailTextIn.isEmpty(),
             invertedBarsIn,
             reductionReadoutsIn,
             invertedBarsIn ? Gui::CompositeMeter::reductionMinimumDb : Gui::CompositeMeter::levelMinimumDb,
             invertedBarsIn ? Gui::CompositeMeter::reductionMaximumDb : Gui::CompositeMeter::levelMaximumDb,
             false)
    , sliderLookAndFeel (std::make_unique<HorizontalLineSliderLookAndFeel>())
    , reductionReadouts (reductionReadoutsIn)
    , invertedBars (invertedBarsIn)
    , tailText (tailTextIn)
{
    juce::ignoreUnused (processor);
    setBorderThickness (outlineWidth);

    labels.titleLabel.setBorderSize ({ 1, sectionTitleBorder, 1, sectionTitleBorder });
    addAndMakeVisible (labels.titleLabel);
    // The value label is a child in either case but stays hidden without a slider.
    addChildComponent (labels.valueLabel);
    labels.valueLabel.setVisible (hasSlider);

    addAndMakeVisible (meter);

    // This is the one place where the tail label becomes visible, and the meter was told above to
    // leave out its readouts on the same condition. setTailText later changes only the words.
    if (tailText.isNotEmpty())
    {
        tailLabel.setText (tailText, juce::dontSendNotification);
        tailLabel.setFont (InterfaceFonts::font (tailFontHeight, juce::Font::bold));
        tailLabel.setJustificationType (juce::Justification::centred);
        tailLabel.setTooltip (tailTooltip);
        addAndMakeVisible (tailLabel);
    }

    if (hasSlider)
    {
        setupSlider();
        // The attachment gives the slider the parameter's range and current value, which can
        // already fire onValueChange, so setupSlider has to be finished first. hasSlider
        // guarantees that parameters is not null here.
        sliderAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (*parameters, sliderParameterId, *slider);
    }

    addChildComponent (arrowButton);
    applyColours();
    refreshLabels();
}

// The order is spelled out because sliderLookAndFeel is declared after slider: left to the
// members' own destruction, it would go first, while the slider still used it.
MeterSectionWithSlider::~MeterSectionWithSlider()
{
    // The attachment goes first, then the slider lets go of the look-and-feel it is about to lose.
    sliderAttachment.reset();
    if (slider != nullptr)
        slider->setLookAndFeel (nullptr);
    sliderLookAndFeel.reset();
}

// Runs once, from the constructor and before the attachment exists. The slider has no text box
// because labels.valueLabel shows its value.
void MeterSectionWithSlider::setupSlider()
{
    slider = std::make_unique<juce::Slider> (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    slider->setInterceptsMouseClicks (true, true);
    slider->getProperties().set (HorizontalLineSliderLookAndFeel::hideThumbProperty, false);
    slider->setLookAndFeel (sliderLookAndFeel.get());
    // The slider lies over the meter, so a cached image spares it a full redraw whenever the bars
    // beneath it move.
    slider->setBufferedToImage (true);
    setSliderColours();
    slider->onValueChange = [this]
    { refreshLabels(); };
    // Added after the meter, whose bounds cover the whole section, so the slider is drawn above it
    // and receives the mouse.
    addAndMakeVisible (*slider);
}

// The thumb has a fixed colour, but the track takes its grey from the palette, so refreshTheme has
// to call this again. It does so for sections without a slider too, hence the null check.
void MeterSectionWithSlider::setSliderColours()
{
    if (slider == nullptr)
        return;
    slider->setColour (juce::Slider::thumbColourId, juce::Colour (sliderThumbColour));
    slider->setColour (juce::Slider::trackColourId, Palette::get (Palette::baseGrey).withAlpha (sliderTrackAlpha));
}

// The title's box is sized from its text, so a new title needs a new layout as well as a new
// label.
void MeterSectionWithSlider::setTitle (const juce::String& newTitle)
{
    title = newTitle;
    refreshLabels();
    resized();
}

void MeterSectionWithSlider::setTailText (const juce::String& text)
{
    tailText = text;
    if (text.isNotEmpty())
        tailLabel.setText (text, juce::dontSendNotification);
    repaint();
}

// The arrow's visibility is an input of the layout, so resized comes last: with the arrow shown,
// the title may have less room.
void MeterSectionWithSlider::setRowToggleCallback (std::function<void()> callback)
{
    rowToggleCallback = std::move (callback);
    if (rowToggleCallback)
    {
        arrowButton.arrowToggle.onClick = [this]
        {
            if (rowToggleCallback)
                rowToggleCallback();
        };
        arrowButton.setTooltip (layoutToggleTooltip);
        arrowButton.setVisible (true);
    }
    else
    {
        arrowButton.arrowToggle.onClick = nullptr;
        arrowButton.setVisible (false);
    }
    resized();
}

void MeterSectionWithSlider::refreshDisplay()
{
    if (active)
        meter.update();
}

void MeterSectionWithSlider::refreshLabels()
{
    // The title is kept current with or without a slider, so a section without one can be
    // retitled too.
    const auto titleChanged = labels.updateTitle (title);

    // Both updates run before their results are combined. Folded into one condition with ||, a
    // changed title would skip the update of the value.
    const auto widthChanged = hasSlider && slider != nullptr && labels.updateValue (slider->getValue());

    if (titleChanged || widthChanged)
        resized();
}

void MeterSectionWithSlider::applyColours()
{
    labels.applyColours();
    tailLabel.setColour (juce::Label::textColourId, KitColours::text (Palette::meterText, KitColours::surface()));
}

// New colours are set before anything is repainted; the slider is named separately because it
// draws from a cached image.
void MeterSectionWithSlider::refreshTheme()
{
    applyColours();
    setSliderColours();
    if (slider != nullptr)
        slider->repaint();
    meter.repaint();
    arrowButton.repaint();
    repaint();
}

// Shares out the height from the top: title, value row, gap, bottom row, and the bars get what is
// left. Each step takes at most what remains, so a small section yields empty bars, not negative
// ones. For 101 x 300 with a slider and readouts, the title ends at 20 and the value row at 38,
// the bars run from 40 to 275, and the readouts fill the last 25 px.
MeterSectionWithSlider::Layout MeterSectionWithSlider::computeLayout (int width, int height, float titleWidth, bool withSlider, bool withArrow, bool withTail)
{
    Layout l;
    const auto w = juce::jmax (0, width);
    const auto hTotal = juce::jmax (0, height);

    const auto t = juce::jmin (hTotal, sectionTitleRowHeight);
    // The arrow is taller than the title row, so at full row height its y is (20 - 24) / 2 = -2.
    if (withArrow)
        l.arrow = { w - juce::jmin (w, sectionArrowSlot) + sectionArrowInset, (t - sectionArrowSize) / 2, sectionArrowSize, sectionArrowSize };

    const auto centre = w / 2;
    const auto rightLimit = withArrow ? l.arrow.getX() : w - sectionTitleTextInset;
    // The narrower side sets the room for both, which keeps the title centred. At width 101 the
    // centre is 50: without the arrow the sides offer 28 and 29, so the box is at most 58 wide;
    // with the arrow at x = 77 they offer 28 and 27, so at most 56.
    const auto halfRoom = juce::jmax (0, juce::jmin (centre - sectionTitleTextInset, rightLimit - centre)) + sectionTitlePadding / 2;
    const auto titleBoxWidth = juce::jmin ((int) std::ceil (titleWidth) + sectionTitlePadding, 2 * halfRoom);
    l.title = { centre - titleBoxWidth / 2, 0, titleBoxWidth, t };

    auto h = hTotal - t;
    auto y = t;
    if (withSlider)
    {
        const auto valueHeight = juce::jmin (h, sectionValueRowHeight);
        l.value = { 0, y, w, valueHeight };
        y += valueHeight;
        h -= valueHeight;
    }

    const auto gap = juce::jmin (h, sectionMeterGap);
    const auto m = y + gap;
    const auto b = juce::jmin (h - gap, sectionBottomRowHeight);
    const auto yb = hTotal - b;
    const auto mh = h - gap - b;

    const auto bw = juce::jmin (w, sectionBarWidth);
    const auto rightX = bw + juce::jmin (w - bw, sectionBarGap);
    const auto rightWidth = juce::jmin (w - rightX, sectionBarWidth);
    l.bars = { juce::Rectangle<int>{ 0, m, bw, mh }, juce::Rectangle<int>{ rightX, m, rightWidth, mh } };
    // The meter starts at 0, 0, so the bar and readout rectangles hold in its own coordinates
    // unchanged.
    l.meter = { 0, 0, w, hTotal };

    // Centred on the gap and overlapping both bars: at full width (53 + 48) / 2 - 10 = 40, so it
    // spans 40 to 60. It starts 15 px below the bars' top and ends 25 px above their bottom.
    if (withSlider)
        l.slider = { (rightX + bw) / 2 - sectionSliderWidth / 2, m + sectionSliderTopInset, sectionSliderWidth, juce::jmax (0, mh - sectionSliderShortening) };

    // Tail and readouts share the bottom row; the one not in use keeps empty rectangles.
    if (withTail)
        l.tail = { 0, yb, juce::jmin (w, sectionTailWidth), b };
    else
        l.readouts = { juce::Rectangle<int>{ 0, yb, bw, b }, juce::Rectangle<int>{ rightX, yb, rightWidth, b } };

    return l;
}

void MeterSectionWithSlider::resized()
{
    const auto l = computeLayout (getWidth(), getHeight(), labels.getTitleTextWidth(), hasSlider, arrowButton.isVisible(), tailLabel.isVisible());

    if (arrowButton.isVisible())
        arrowButton.setBounds (l.arrow);
    labels.titleLabel.setBounds (l.title);
    if (hasSlider)
        labels.valueLabel.setBounds (l.value);

    // The areas are set before the bounds, so whatever the meter does on a change of size already
    // finds the new ones.
    meter.barArea = l.bars;
    meter.readoutArea = l.readouts;
    meter.setBounds (l.meter);
    meter.repaint();

    if (slider != nullptr)
        slider->setBounds (l.slider);
    if (tailLabel.isVisible())
        tailLabel.setBounds (l.tail);
}
