/*
 * Shows the loudness and true peak of the processor's input and output, and the output-minus-input
 * difference, in five columns with an enable and a reset toggle. On each timer tick the published
 * values are made finite, smoothed and written into two display structs; the columns hold getters
 * that read those structs, so a refresh has to follow the write. A reset clears the sources first
 * and the display last. computeLayout decides which columns and toggles fit, and resized applies
 * the result. Everything touching the components runs on the message thread; localeChanged posts
 * itself there when called from another one.
 */
#include "analysis/LoudnessMeterContainer.h"

#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/DynamicBackgroundContainer.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/PlaceOrHide.h"

namespace
{
// The three floors equal the matching entries of LoudnessDisplayValues::startValues, so a value
// that is not finite looks the same as a freshly reset display. Change them together.
constexpr float panelLoudnessFloor = -60.0f;
constexpr float panelRangeFloor = 0.0f;
constexpr float panelTruePeakFloor = -100.0f;
constexpr int panelResetStep = 30;
constexpr int panelResetSpacing = 10;

/** What the display shows for a published value that is not a number: no signal. */
float displayableLoudnessValue (int field, float value) noexcept
{
    // A true peak of -inf, which silence produces, becomes -100 here; passed on as it is, it would
    // give the smoother an infinite target and no finite step towards it.
    if (std::isfinite (value))
        return value;
    // The field is the position 0 to 5 in LoudnessDisplayValues::fields(). That order must agree
    // with the LoudnessMeterValues constants below and with the offsets timerCallback adds to each
    // group's base.
    switch (field)
    {
        case LoudnessMeterValues::loudnessRange:
            return panelRangeFloor;
        case LoudnessMeterValues::truePeakLeft:
        case LoudnessMeterValues::truePeakRight:
            return panelTruePeakFloor;
        default:
            return panelLoudnessFloor;
    }
}
} // namespace

LoudnessMeterContainer::LoudnessMeterContainer (const juce::String& name,
                                                OVELLimiterAudioProcessor& processorIn,
                                                juce::AudioProcessorValueTreeState& parametersIn,
                                                juce::LookAndFeel*,
                                                Source sourceIn,
                                                bool drawPanelIn)
    : RoundedPanelBase (cornerRadius)
    , source (sourceIn)
    , panelName (name)
    , processor (processorIn)
    , parameters (parametersIn)
    , drawPanel (drawPanelIn)
    , enabledValue (parametersIn.getRawParameterValue (enabledParameterId))
{
    // The display structs already hold the start values; the smoothers must start there too, or
    // the first tick would jump to wherever they stood.
    resetSmoothers (inputSmoothers);
    resetSmoothers (outputSmoothers);

    // While the panel has no parent, localeChanged returns before touching any section, so a
    // notification cannot reach the columns before they are created below.
    LocaleManager::getInstance().addListener (this);

    setBorderThickness (drawPanel ? outlineWidth : 0.0f);
    setTransparentBody (!drawPanel);
    repaint();

    // Only a window-hosted panel gets this child, and paint tests the same pair of conditions. It
    // goes to the back so that it stays behind the columns and toggles.
    if (source == Source::window && drawPanel)
    {
        background = std::make_unique<DynamicBackgroundContainer> (parameters, false);
        addAndMakeVisible (*background);
        background->toBack();
    }

    inputSection = makeValueSection ("INPUT", inputDisplay);
    inputTruePeakSection = makeTruePeakSection ("INPUT", inputDisplay);
    outputSection = makeValueSection ("OUTPUT", outputDisplay);
    outputTruePeakSection = makeTruePeakSection ("OUTPUT", outputDisplay);
    // The getters subtract at the time of the refresh: integrated values of -20 at the input and
    // -14 at the output show 6. With both sides at their start values the result is 0, not a
    // floor. Both displays must therefore be up to date before this column refreshes.
    deltaSection = std::make_unique<LoudnessQuadValueSection> (
        "DELTA",
        [this]
        { return outputDisplay.momentary - inputDisplay.momentary; },
        [this]
        { return outputDisplay.shortTerm - inputDisplay.shortTerm; },
        [this]
        { return outputDisplay.integrated - inputDisplay.integrated; },
        [this]
        { return outputDisplay.range - inputDisplay.range; });
    for (auto* child : std::initializer_list<juce::Component*>{ inputSection.get(), inputTruePeakSection.get(), outputSection.get(), outputTruePeakSection.get(), deltaSection.get() })
        addAndMakeVisible (child);
    // The panel's timer refreshes every column; theirs would only repeat the work.
    for (auto* column : valueColumns())
        column->refreshFromOwner();

    enableButton = std::make_unique<ToggleButtonContainer> (juce::String());
    enableButton->setTooltip (enableTooltip);
    // Bound only when the tree has the parameter (an attachment to a missing one would crash).
    if (parameters.getParameter (enabledParameterId) != nullptr)
        enableAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (parameters, enabledParameterId, enableButton->toggle);
    addAndMakeVisible (*enableButton);

    resetButton = std::make_unique<ToggleButtonContainer> (juce::String());
    resetButton->toggle.setIconSvg (resetIconSvg());
    resetButton->setTooltip (resetTooltip);
    // Creating the weak reference here, on the message thread, also creates the panel's shared
    // liveness record, so localeChanged on another thread only ever reads it.
    resetButton->toggle.onClick = [weak = juce::WeakReference<juce::Component> (this)]
    {
        // The weak reference yields null once the panel is deleted, and the cast passes null
        // through, so a late click does nothing.
        if (auto* panel = dynamic_cast<LoudnessMeterContainer*> (weak.get()))
            panel->resetMeasurements();
    };
    addAndMakeVisible (*resetButton);
    // The refresh timer starts once the panel shows, with every column in place.
}

LoudnessMeterContainer::~LoudnessMeterContainer()
{
    // The timer and the locale listener go first, since both callbacks dereference the sections
    // released below. The attachment refers to the enable button's toggle and has to be gone
    // before that button.
    stopTimer();
    LocaleManager::getInstance().removeListener (this);
    enableAttachment.reset();
    enableButton.reset();
    resetButton.reset();
    deltaSection.reset();
    outputTruePeakSection.reset();
    outputSection.reset();
    inputTruePeakSection.reset();
    inputSection.reset();
    background.reset();
}

// The getters keep a pointer to the display and read it at each refresh, so it must outlive the
// section; the callers pass the panel's own members, never a temporary.
std::unique_ptr<LoudnessQuadValueSection> LoudnessMeterContainer::makeValueSection (const char* title, const LoudnessDisplayValues& display)
{
    const auto* d = &display;
    return std::make_unique<LoudnessQuadValueSection> (
        title,
        [d]
        { return d->momentary; },
        [d]
        { return d->shortTerm; },
        [d]
        { return d->integrated; },
        [d]
        { return d->range; });
}

std::unique_ptr<MeterSectionWithSlider> LoudnessMeterContainer::makeTruePeakSection (const char* title, const LoudnessDisplayValues& display)
{
    // Peak, body and readout of a bar all show the channel's true peak.
    const auto* d = &display;
    auto left = [d]
    { return d->truePeakLeft; };
    auto right = [d]
    { return d->truePeakRight; };
    return std::make_unique<MeterSectionWithSlider> (title, processor, left, right, left, right, left, right, nullptr, juce::String(), false, false, truePeakTail);
}

// Ends any ramp in progress and puts each smoother at its field's start value. The index is shared
// with startValues, so smoothers follow the same field order. The ramp length is set first, then
// the value, leaving current and target equal.
void LoudnessMeterContainer::resetSmoothers (Smoothers& smoothers)
{
    for (size_t i = 0; i < smoothers.size(); ++i)
    {
        smoothers[i].reset (smoothingSteps);
        smoothers[i].setCurrentAndTargetValue (LoudnessDisplayValues::startValues[i]);
    }
}

void LoudnessMeterContainer::timerCallback()
{
    // Without a parent the smoothers do not advance either, so a ramp resumes where it stopped
    // once the panel is attached again.
    if (getParentComponent() == nullptr)
        return;

    // Metering off freezes the values; a tree without the parameter counts as metering on. The
    // value columns still take them, since this timer is the only one that refreshes them: a new
    // panel leaves its "---" for the start values. A column writes a label only when its text
    // changes, so a frozen display costs no repaint.
    if (enabledValue != nullptr && enabledValue->load (std::memory_order_relaxed) <= 0.5f)
    {
        for (auto* column : valueColumns())
            column->refreshValues();
        return;
    }

    auto& published = processor.loudnessValues;
    const auto step = [&published] (LoudnessDisplayValues& display, Smoothers& smoothers, int group)
    {
        // These are pointers to the display's own members; writing through them changes what the
        // columns' getters return.
        const auto fields = display.fields();
        for (int f = 0; f < LoudnessDisplayValues::numFields; ++f)
        {
            auto& smoother = smoothers[(size_t) f];
            // The target is set on every tick, but an unchanged one does not restart the ramp, so
            // a steady value is reached after smoothingSteps ticks.
            smoother.setTargetValue (displayableLoudnessValue (f, published.get (group + f)));
            *fields[(size_t) f] = smoother.getNextValue();
        }
    };
    // Both sides advance before any column refreshes, so DELTA compares values of the same tick.
    step (inputDisplay, inputSmoothers, LoudnessMeterValues::inputGroup);
    step (outputDisplay, outputSmoothers, LoudnessMeterValues::outputGroup);

    if (getParentComponent() != nullptr)
    {
        inputSection->refreshValues();
        inputTruePeakSection->refreshDisplay();
        outputSection->refreshValues();
        outputTruePeakSection->refreshDisplay();
        deltaSection->refreshValues();
    }
}

// The true-peak sections are left out because they are refreshed through refreshDisplay instead of
// refreshValues. The sections must exist before this is called, as the callers use the pointers
// unchecked.
std::array<LoudnessQuadValueSection*, 3> LoudnessMeterContainer::valueColumns() const
{
    return { inputSection.get(), outputSection.get(), deltaSection.get() };
}

// Works from the sources towards the screen. With its worker running, an analyzer only notes the
// request here and the worker clears the measurement when it wakes; without one it restarts at
// once.
void LoudnessMeterContainer::resetMeasurements()
{
    processor.inputLoudnessAnalyzer.reset();
    processor.outputLoudnessAnalyzer.reset();
    // The audio thread may be inside these meters right now: it resets them itself at its next
    // block instead of this thread writing their filter and window state under it.
    processor.inputMomentaryMeter.requestReset();
    processor.outputMomentaryMeter.requestReset();
    // If the published values stayed, the next tick would take them as targets and ramp the
    // cleared display back towards them.
    processor.loudnessValues.reset();
    resetDisplay();
    // Returns the toggle to off so that it acts as a push button. A notification here could run
    // onClick, and with it this whole reset, a second time.
    resetButton->toggle.setToggleState (false, juce::dontSendNotification);
}

// Without a parent only the display part is skipped: resetMeasurements has already cleared the
// sources by then.
void LoudnessMeterContainer::resetDisplay()
{
    if (getParentComponent() == nullptr)
        return;

    // Assigning in place keeps the structs' addresses, which the getters hold. The smoothers are
    // reset with them, since a ramp still running would overwrite the start values on the next
    // tick.
    inputDisplay = {};
    outputDisplay = {};
    resetSmoothers (inputSmoothers);
    resetSmoothers (outputSmoothers);
    // Every column, DELTA included, shows the start values at once, past the texts' 100-ms limit.
    for (auto* column : valueColumns())
        column->refreshValuesNow();
    inputTruePeakSection->refreshDisplay();
    outputTruePeakSection->refreshDisplay();
    if (isVisible())
        repaint();
}

void LoudnessMeterContainer::localeChanged()
{
    if (!juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        // Component calls belong on the message thread, so the work is posted there. The panel may
        // be deleted or detached before the message runs, hence the weak reference and the parent
        // test in the callback.
        juce::MessageManager::callAsync ([weak = juce::WeakReference<juce::Component> (this)]
                                         {
                                             auto* panel = dynamic_cast<LoudnessMeterContainer*> (weak.get());
                                             if (panel != nullptr && panel->getParentComponent() != nullptr)
                                                 panel->localeChanged(); });
        return;
    }

    if (getParentComponent() == nullptr)
        return;

    auto& locale = LocaleManager::getInstance();
    const auto input = locale.translate ("loudnessmeter_input");
    const auto output = locale.translate ("loudnessmeter_output");
    const auto truePeak = locale.translate ("loudnessmeter_true_peak");
    // Each side's value column and true-peak section share one title; the tail text set below
    // tells the true-peak sections apart.
    inputSection->setTitle (input);
    inputTruePeakSection->setTitle (input);
    outputSection->setTitle (output);
    outputTruePeakSection->setTitle (output);
    deltaSection->setTitle (locale.translate ("loudnessmeter_delta"));
    inputTruePeakSection->setTailText (truePeak);
    outputTruePeakSection->setTailText (truePeak);
    repaint();
}

// Computes all positions from the arguments alone, in the panel's own coordinates. An empty
// rectangle means that the part does not fit and is to be hidden.
LoudnessMeterContainer::Layout LoudnessMeterContainer::computeLayout (juce::Rectangle<int> bounds, Source source, bool drawPanel)
{
    auto content = bounds.withZeroOrigin();
    if (source == Source::window && drawPanel)
    {
        content.removeFromLeft (juce::jmin (panelMargin, content.getWidth()));
        content.removeFromRight (juce::jmin (panelMargin, content.getWidth()));
        content.removeFromTop (juce::jmin (panelMargin, content.getHeight()));
        content.removeFromBottom (juce::jmin (panelMargin, content.getHeight()));
    }

    Layout l;
    const auto top = content.getY();
    const auto h = content.getHeight();
    auto row = content;
    // The columns take only the room the toggles leave.
    row.removeFromRight (juce::jmin (toggleGap + toggleWidth, row.getWidth()));
    auto columnsEnd = content.getX();
    for (size_t i = 0; i < l.columns.size(); ++i)
    {
        if (i > 0)
            row.removeFromLeft (juce::jmin (columnGap, row.getWidth()));
        l.columns[i] = row.removeFromLeft (juce::jmin (columnWidth, row.getWidth()));
        // A column appears at full width or not at all. A column that comes up short has used up
        // the rest of the row, so those after it are dropped too and DELTA is the first to go. A
        // content height below minimumColumnHeight drops all of them.
        if (l.columns[i].getWidth() < columnWidth || h < minimumColumnHeight)
            l.columns[i] = {};
        else
            columnsEnd = l.columns[i].getRight();
    }

    // The toggles follow the last column that is shown, not the right edge. With no column shown
    // they start at the content's left edge, without a gap.
    const auto x = columnsEnd + (columnsEnd > content.getX() ? toggleGap : 0);
    // The reset toggle sits 40 px below the enable toggle, less on a panel lower than that.
    const auto step = juce::jmin (h, panelResetStep);
    // A toggle that would be cut off at any side gets an empty rectangle instead.
    const auto fits = [&content] (juce::Rectangle<int> r)
    { return content.contains (r) ? r : juce::Rectangle<int>(); };
    l.enable = fits ({ x, top, toggleWidth, toggleHeight });
    // With a content height of 100 the offset is 30 + min(70, 10) = 40, so both toggles show only
    // from a height of 40 plus toggleHeight.
    l.reset = fits ({ x, top + step + juce::jmin (h - step, panelResetSpacing), toggleWidth, toggleHeight });
    return l;
}

void LoudnessMeterContainer::resized()
{
    if (background != nullptr)
        background->setBounds (getLocalBounds());

    const auto l = computeLayout (getLocalBounds(), source, drawPanel);
    // This order has to match the slots of Layout::columns, which are filled from left to right:
    // the first to lose its place is the last one listed.
    const std::array<juce::Component*, 5> columns{ inputSection.get(), inputTruePeakSection.get(), outputSection.get(), outputTruePeakSection.get(), deltaSection.get() };
    for (size_t i = 0; i < columns.size(); ++i)
        placeOrHide (*columns[i], l.columns[i]);
    placeOrHide (*enableButton, l.enable);
    placeOrHide (*resetButton, l.reset);
    enableButton->repaint();
    resetButton->repaint();
}

void LoudnessMeterContainer::paint (juce::Graphics& g)
{
    if (!drawPanel)
        return;
    // JUCE paints a component before its children, so this translucent fill lies beneath the
    // background child. The rounded body of the base class is drawn only when there is no such
    // child.
    if (source == Source::window && background != nullptr)
        g.fillAll (Palette::get (Palette::logBackground).withAlpha (panelFillAlpha));
    else
        RoundedPanelBase::paint (g);
}

juce::String LoudnessMeterContainer::resetIconSvg()
{
    // The first path has no fill and merely spans the 24 by 24 view box; the second draws the
    // arrow in white.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\">"
           "<path d=\"M0 0h24v24H0z\" fill=\"none\"/>"
           "<path fill=\"#FFFFFF\" d=\"M17.65 6.35C16.2 4.9 14.21 4 12 4c-4.42 0-7.99 3.58-7.99 8s3.57 8 7.99 8c3.73 0 6.84-2.55 7.73-6h-2.08c-.82 2.33-3.04 4-5.65 4-3.31 0-6-2.69-6-6s2.69-6 6-6c1.66 0 3.14.69 4.22 1.78L13 11h7V4l-2.35 2.35z\"/>"
           "</svg>";
}
