/*
 * Gathers ring records into three level histories and paints them as scrolling traces with peak
 * markers. While running, each tick of the message-thread timer drains the ring through block into
 * the histories, updates the markers and compares the resulting picture with the last one; a
 * difference sets repaintWanted, which the high-resolution timer's thread turns into a posted
 * repaint. Pausing stops the reading and lets an offset move the window back over the histories.
 * The histories are accessed under historyMutex, while paint works on copied slices and a cached
 * image of card, grid and labels.
 */
#include "WaveformComponent.h"

#include "WaveformPlot.h"

#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/locale/UITargetIds.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"
#include "ui/widgets/PaletteGradients.h"
#include "ui/widgets/PlaceOrHide.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <algorithm>
#include <cmath>

namespace
{
// Button texts in language order: en, ru, jp, pt, de, es, fr.
const LanguageTextTable waveformInputTexts = { "IN", "ВХ", "入力", "ENT", "IN", "ENT", "ENT" };
const LanguageTextTable waveformOutputTexts = { "OUT", "ВЫХ", "出力", "SAÍ", "OUT", "SAL", "SOR" };
const LanguageTextTable waveformGainReductionTexts = { "GR", "GR", "GR", "GR", "GR", "GR", "GR" };

constexpr float waveformButtonTextHeight = 12.0f;
constexpr float waveformCardRadius = 15.0f;
constexpr float waveformBorderWidth = 1.4f;
constexpr float waveformEdgeFadeWidth = 18.0f;
constexpr float waveformMarkerFontHeight = 12.0f;
constexpr juce::uint32 waveformMarkerStroke = 0xFF650074; // fixed: does not follow the theme

juce::Colour waveformPalette (Palette::Id id) { return Palette::get (id); }

juce::Colour waveformAlpha (Palette::Id id, juce::uint8 alpha) { return Palette::get (id).withAlpha (alpha); }

// An alpha given as a fraction becomes the nearest byte (halves to even).
juce::uint8 waveformAlphaByte (float fraction)
{
    // 0.85 becomes 216.75 and so 217; 0.5 becomes 127.5 and so 128. The limit keeps a fraction
    // outside 0..1 from wrapping round in the cast to a byte.
    return (juce::uint8) juce::jlimit (0, 255, (int) std::nearbyint ((double) fraction * 255.0));
}

int waveformRound (float v) { return (int) std::nearbyint (v); }

// What the card's ink lies on: the card gradient over the surface behind the view.
Readable::Fill waveformCardFill()
{
    return Readable::Fill::gradientOver (KitColours::surface(), waveformPalette (Palette::cardFillStart), waveformPalette (Palette::cardFillEnd));
}

// The plot: the shade at 0x66 over the card.
Readable::Fill waveformPlotFill()
{
    // This must use the same shade and alpha as the plot fill in drawGridAndFrame, because the
    // markers' text colour is chosen against it.
    return Readable::Fill::over (waveformCardFill(), waveformAlpha (Palette::shadeFill, 0x66));
}

juce::Path waveformRoundedPlot (juce::Rectangle<int> plot)
{
    juce::Path p;
    const auto r = plot.toFloat();
    // The radius comes from the same function as the plot's own fill, so grid lines and traces end
    // exactly at its rounded corners.
    p.addRoundedRectangle (r, WaveformPlot::cornerRadius (r));
    return p;
}
} // namespace

//==============================================================================
WaveformComponent::WaveformComponent()
{
    LocaleManager::getInstance().addListener (this);
    setLookAndFeel (&lookAndFeel);

    for (auto* button : { &inputButton, &outputButton, &gainReductionButton })
    {
        button->setFontHeight (waveformButtonTextHeight);
        button->setClickingTogglesState (true);
        button->setToggleable (true);
        addAndMakeVisible (*button);
    }
    // These texts stand until localeChanged picks the ones for the current language.
    inputButton.setStateTexts ("IN", "IN");
    outputButton.setStateTexts ("OUT", "OUT");
    gainReductionButton.setStateTexts ("GR", "GR");

    // The view is on until its parameter says otherwise ("waveformON" defaults to on).
    graphToggle.setToggleState (true, juce::dontSendNotification);
    graphToggle.addListener (this);
    addAndMakeVisible (graphToggle);

    // Never shown: it only carries the range attachment and the wheel's changes.
    yRangeSlider.setSliderStyle (juce::Slider::LinearVertical);
    yRangeSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // The slider holds a scale index, not decibels; WaveformYAxis::indexToDb turns it into the
    // plot's floor.
    yRangeSlider.setRange (0.0, 9.0, 0.01);
    yRangeSlider.setValue (2.0, juce::dontSendNotification);
    yRangeSlider.setAlpha (0.0f);
    yRangeSlider.setInterceptsMouseClicks (false, false);
    yRangeSlider.addListener (this);
    addAndMakeVisible (yRangeSlider);

    // The callbacks hold a copy of this pointer and test it on each call, so one that arrives
    // after the view has gone does nothing.
    const auto safe = selfPointer;
    yAxisZone.onWheel = [safe] (const juce::MouseWheelDetails& wheel)
    {
        if (safe != nullptr)
            safe->handleYAxisWheel (wheel);
    };
    yAxisZone.onHoverChanged = [safe] (bool hovered)
    {
        if (safe != nullptr)
            safe->setYAxisHovered (hovered);
    };
    addAndMakeVisible (yAxisZone);

    transportToolbar.onPauseChanged = [safe] (bool p)
    {
        if (safe != nullptr)
            safe->setPaused (p);
    };
    transportToolbar.onStepBack = [safe]
    {
        if (safe != nullptr)
            safe->stepBack();
    };
    transportToolbar.onStepForward = [safe]
    {
        if (safe != nullptr)
            safe->stepForward();
    };
    transportToolbar.onZoomIn = [safe]
    {
        if (safe != nullptr)
            safe->zoomIn();
    };
    transportToolbar.onZoomOut = [safe]
    {
        if (safe != nullptr)
            safe->zoomOut();
    };
    transportToolbar.onReset = [safe]
    {
        if (safe != nullptr)
            safe->resetWaveformData();
    };
    addAndMakeVisible (transportToolbar);
    // The view starts running at the newest column, so there is nothing to step forward to.
    transportToolbar.setPausedDisplay (false);
    transportToolbar.setCanStepForward (false);

    updateTimers();
}

WaveformComponent::~WaveformComponent()
{
    // Leaves the listener list and stops both timers first, so neither can call into a view that
    // is already partly taken down.
    LocaleManager::getInstance().removeListener (this);
    stopTimers();
    yRangeSlider.removeListener (this);
    graphToggle.removeListener (this);
    transportToolbar.onPauseChanged = nullptr;
    transportToolbar.onStepBack = transportToolbar.onStepForward = transportToolbar.onZoomIn = transportToolbar.onZoomOut = transportToolbar.onReset = nullptr;
    yAxisZone.onWheel = nullptr;
    yAxisZone.onHoverChanged = nullptr;
    // The look-and-feel is a member, so the component lets go of it before the members are
    // destroyed.
    setLookAndFeel (nullptr);
}

void WaveformComponent::startTimers()
{
    // The first timer reads the ring and decides whether the picture changed; the second only
    // delivers the repaint. They start and stop together, which is why updateTimers needs to ask
    // just one of them whether it runs.
    juce::Timer::startTimer (timerIntervalMs);
    juce::HighResolutionTimer::startTimer (repaintIntervalMs);
}

void WaveformComponent::stopTimers()
{
    juce::Timer::stopTimer();
    // Waits for a callback in progress, so nothing of this view is touched after it returns.
    juce::HighResolutionTimer::stopTimer();
}

void WaveformComponent::updateTimers()
{
    // Called whenever the active state may have changed. Timers that already run are left alone,
    // so their intervals are not restarted.
    if (!active.load() || !showingWatcher.isShowing())
        stopTimers();
    else if (!juce::Timer::isTimerRunning())
        startTimers();
}

//==============================================================================
void WaveformComponent::attachToParameters (juce::AudioProcessorValueTreeState& tree)
{
    // Kept because localeChanged picks the language through it.
    parameters = &tree;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    const auto attachButton = [&tree] (const char* id, juce::Button& button) -> std::unique_ptr<ButtonAttachment>
    {
        // A tree without this parameter leaves the button unattached; it then works as a plain
        // local toggle.
        if (tree.getParameter (id) == nullptr)
            return nullptr;
        return std::make_unique<ButtonAttachment> (tree, id, button);
    };
    inputAttachment = attachButton ("waveformInputRaw", inputButton);
    outputAttachment = attachButton ("waveformOutput", outputButton);
    gainReductionAttachment = attachButton ("waveformGainReduction", gainReductionButton);
    graphAttachment = attachButton ("waveformON", graphToggle);
    if (tree.getParameter ("waveform_y_range") != nullptr)
        yRangeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (tree, "waveform_y_range", yRangeSlider);

    // The floor is taken from the parameter itself, so it is right at once and does not depend on
    // a slider callback. Without a float parameter the slider's own value serves.
    if (auto* range = dynamic_cast<juce::AudioParameterFloat*> (tree.getParameter ("waveform_y_range")))
        yRangeFloorDb = WaveformYAxis::indexToDb (range->get());
    else
        yRangeFloorDb = WaveformYAxis::indexToDb ((float) yRangeSlider.getValue());

    repaint();
    // Repeated here because the texts set before this point could not follow the language: there
    // were no parameters to read it from.
    localeChanged();
}

//==============================================================================
void WaveformComponent::setActive (bool shouldBeActive)
{
    // The exchange returns the former state. A repeated call must end here, or it would skip
    // unread records and drop the block in progress.
    if (active.exchange (shouldBeActive) == shouldBeActive)
        return;

    // Switching off keeps the histories, the pause and the scroll offset, so the old traces are
    // still there when the view comes back.
    if (!shouldBeActive)
    {
        stopTimers();
        return;
    }

    // Start from the present: what was written while hidden is skipped.
    if (waveformRing != nullptr)
        waveformRing->skipToLatest (getCursor());
    {
        const std::lock_guard<std::mutex> lock (historyMutex);
        // The partly filled block holds records from before the gap; without this they would share
        // a column with new ones.
        block.reset();
    }
    updateTimers();
}

//==============================================================================
double WaveformComponent::clampedWindow() const noexcept
{
    return juce::jlimit (minWindowSeconds, maxWindowSeconds, windowSeconds.load());
}

int WaveformComponent::offsetColumns (double columnsPerSecond) const noexcept
{
    // The offset in whole columns. At 48 kHz there are 48000 / 1024 = 46.875 columns per second,
    // so 2 s back is 93.75, rounded to 94. While running the view stays at the newest column.
    return paused.load() ? (int) std::nearbyint (scrollOffsetSeconds.load() * columnsPerSecond) : 0;
}

double WaveformComponent::scrollRoomSeconds()
{
    const auto c = sampleRate.load() / WaveformBlockAccumulator::recordsPerColumn;
    // Without a sample rate there are no columns per second to divide by.
    if (c <= 0.0)
        return 0.0;

    int pushes = 0;
    {
        const std::lock_guard<std::mutex> lock (historyMutex);
        pushes = inputHistory.getPushCount();
    }
    // The room is the recorded time that the window does not cover. At 46.875 columns per second,
    // 938 pushes are about 20 s, so a 5 s window leaves about 15 s, subject to the upper limit. A
    // history shorter than the window gives zero.
    return juce::jlimit (0.0, maxScrollRoomSeconds, (double) pushes / c - clampedWindow());
}

void WaveformComponent::timerCallback()
{
    // Without a parent or while inactive the tick does nothing, so the ring's records stay unread.
    if (getParentComponent() == nullptr || !active.load())
        return;

    if (++toolbarPollCounter >= toolbarPollTicks)
    {
        toolbarPollCounter = 0;
        // Passing true counts the child components as well, so the toolbar stays up while the
        // pointer is on its own buttons. The pointer is polled once every toolbarPollTicks ticks,
        // and the toolbar is told only about changes.
        const auto hovered = isMouseOver (true);
        if (hovered != toolbarHovered)
        {
            toolbarHovered = hovered;
            transportToolbar.setShown (hovered);
        }
    }

    // With the graph switched off the ring is not read and the markers do not move. The hover
    // check stands above this line so that the toolbar still responds.
    if (!graphToggle.getToggleState())
        return;

    if (paused.load())
    {
        const auto room = scrollRoomSeconds();
        // Zooming out while paused shrinks the room, so an offset that was valid before may now
        // reach past the recorded time and is pulled back.
        const auto offset = juce::jlimit (0.0, room, scrollOffsetSeconds.load());
        scrollOffsetSeconds.store (offset);
        maxScrollOffsetSeconds.store (room);
        transportToolbar.setCanStepForward (room > 0.0 && offset > 0.0);
        // readWaveformRing does this while running; paused, it has to be done here so that the
        // markers follow scrolling and zooming.
        updatePeakMarkers();
    }
    else
    {
        // Read first, so that the room computed next includes the columns just pushed.
        readWaveformRing();
        const auto room = scrollRoomSeconds();
        scrollOffsetSeconds.store (0.0);
        maxScrollOffsetSeconds.store (room);
        transportToolbar.setCanStepForward (false);
    }
    // The flag is only raised here. It stays up until hiResTimerCallback or repaintIfWanted takes
    // it, so several changes before that cost one repaint.
    if (pictureChanged())
        repaintWanted.store (true);
}

bool WaveformComponent::pictureChanged()
{
    PictureKey key;
    // Stands for the history's contents: noteColumn raises it for columns that alter the picture,
    // which saves comparing the histories themselves.
    key.columns = pictureColumns;
    key.offset = scrollOffsetSeconds.load();
    key.window = clampedWindow();
    key.paused = paused.load();
    key.graphOn = graphToggle.getToggleState();
    key.inputOn = traceButtonOn (inputButton);
    key.outputOn = traceButtonOn (outputButton);
    key.gainReductionOn = traceButtonOn (gainReductionButton);
    key.floorDb = yRangeFloorDb;
    // A marker on the floor lies under the plot's bottom edge, out of sight.
    const auto& slots = peakMarkers.slots();
    for (size_t i = 0; i < slots.size(); ++i)
    {
        // Hidden markers are written as fixed values, so a marker that moves or changes out of
        // sight does not make the keys differ.
        const auto shown = slots[i].active && slots[i].valueDb > yRangeFloorDb;
        key.markerColumns[i] = shown ? slots[i].column : -1;
        key.markerValues[i] = shown ? slots[i].valueDb : 0.0f;
    }
    if (key == shownPicture)
        return false;
    // The call has an effect: it stores the new key, so a second call without a change returns
    // false. One caller per tick should act on the result.
    shownPicture = key;
    return true;
}

void WaveformComponent::noteColumn (float input, float output, float gainReduction)
{
    const std::array<float, 3> column{ input, output, gainReduction };
    // The comparison is exact, since even a small difference may move a trace. After a reset
    // columnRepeats is 0, so the next column counts as new whatever its values.
    const auto same = columnRepeats > 0 && std::equal (column.begin(), column.end(), newestColumn.begin(), [] (float a, float b)
                                                       { return juce::exactlyEqual (a, b); });
    // The cap keeps the counter from growing without end during long silence.
    columnRepeats = same ? juce::jmin (columnRepeats + 1, WaveformHistory::capacity) : 1;
    newestColumn = column;

    // Columns equal to all those shown only move a flat picture along, unless a marker above the
    // floor travels with them.
    const auto shownColumns = (int) std::nearbyint (clampedWindow() * sampleRate.load() / WaveformBlockAccumulator::recordsPerColumn);
    const auto markerShown = std::any_of (peakMarkers.slots().begin(), peakMarkers.slots().end(), [this] (const PeakMarker& m)
                                          { return m.active && m.valueDb > yRangeFloorDb; });
    // With 94 columns shown, up to 95 equal columns still raise the count, until the last
    // different one has left the window. From the 96th on the picture is flat and silence causes
    // no more repaints.
    if (columnRepeats <= shownColumns + 1 || markerShown)
        ++pictureColumns;
}

bool WaveformComponent::repaintIfWanted()
{
    // Takes the same flag as hiResTimerCallback. The exchange lets just one of the two win, so a
    // request is not served twice.
    if (!repaintWanted.exchange (false))
        return false;
    repaint();
    return true;
}

void WaveformComponent::hiResTimerCallback()
{
    // Runs on the high-resolution timer's own thread. Clearing the flag before posting means a
    // change that arrives in the meantime raises it again and gets its own repaint.
    if (!repaintWanted.exchange (false))
        return;

    // This thread only posts; the repaint happens on the message thread if the view still exists.
    juce::MessageManager::callAsync ([safe = selfPointer]
                                     {
        if (safe != nullptr)
            safe->repaint(); });
}

WaveformRingReader::PassResult WaveformComponent::readWaveformRing()
{
    if (paused.load() || waveformRing == nullptr || getParentComponent() == nullptr)
        return {};

    // One floor serves the whole pass. Levels are limited to it before they are stored, so
    // lowering the floor later does not bring back detail in older columns.
    const auto floorDb = yRangeFloorDb;
    const auto result = WaveformRingReader::readPass (*waveformRing, getCursor(), [this, floorDb] (const WaveformRecord& record)
                                                      {
        if (!block.add (record, floorDb))
            return;
        {
            // The three pushes share one lock, so another thread does not see one history a column
            // ahead of the others.
            const std::lock_guard<std::mutex> lock (historyMutex);
            inputHistory.push (block.maxInputDb);
            outputHistory.push (block.maxOutputDb);
            gainReductionHistory.push (block.minGainReductionDb);
        }
        noteColumn (block.maxInputDb, block.maxOutputDb, block.minGainReductionDb);
        // This clears the extremes, so it has to come after both the pushes and noteColumn have
        // read them.
        block.finishColumn(); });

    // Runs after the pass, so the markers see the columns just added, and runs even when no column
    // was completed.
    updatePeakMarkers();
    return result;
}

void WaveformComponent::updatePeakMarkers()
{
    WaveformPeakMarkers::Frame frame;
    // The same records-per-column rate is used for the window, the offset and the traces, which
    // keeps markers and traces aligned.
    frame.columnsPerSecond = sampleRate.load() / WaveformBlockAccumulator::recordsPerColumn;
    frame.windowSeconds = clampedWindow();
    frame.offsetColumns = offsetColumns (frame.columnsPerSecond);
    {
        const std::lock_guard<std::mutex> lock (historyMutex);
        frame.pushCount = outputHistory.getPushCount();
    }
    // age and place receive the same frame, so both work from one push count, window and offset.
    peakMarkers.age (frame);

    const auto visible = (int) std::nearbyint (frame.windowSeconds * frame.columnsPerSecond);
    {
        const std::lock_guard<std::mutex> lock (historyMutex);
        // Markers are placed from the output history alone, cut to the same window that drawTraces
        // shows. The copy lets place run without holding the lock.
        outputHistory.copySlice (visible, frame.offsetColumns, markerSlice);
    }
    peakMarkers.place (frame, markerSlice);
}

//==============================================================================
void WaveformComponent::resetWaveformData()
{
    // Posted, so performReset runs on the message thread whichever thread asks, and only after the
    // callback that asked has returned. By then the view may be gone or without a parent, hence
    // both tests.
    juce::MessageManager::callAsync ([safe = selfPointer]
                                     {
        if (safe != nullptr && safe->getParentComponent() != nullptr)
            safe->performReset(); });
}

void WaveformComponent::performReset()
{
    {
        const std::lock_guard<std::mutex> lock (historyMutex);
        for (auto* history : { &inputHistory, &outputHistory, &gainReductionHistory })
            history->fill (yRangeFloorDb);
        block.reset();
    }
    // Makes the next column count as new, and the raised pictureColumns makes the next key differ
    // from the one last shown.
    columnRepeats = 0;
    ++pictureColumns;
    peakMarkers.reset();
    // A reset also ends a pause: with the history cleared there is nothing left to scroll through,
    // and new columns should appear at once.
    paused.store (false);
    scrollOffsetSeconds.store (0.0);
    maxScrollOffsetSeconds.store (0.0);
    transportToolbar.setPausedDisplay (false);
    transportToolbar.setCanStepForward (false);
    repaint();
}

//==============================================================================
void WaveformComponent::setPaused (bool shouldBePaused)
{
    // Pausing keeps the current offset, which is zero while running, so the picture freezes at the
    // present. Resuming drops the offset and returns to the newest column.
    paused.store (shouldBePaused);
    if (!shouldBePaused)
        scrollOffsetSeconds.store (0.0);
    updateToolbarState();
}

void WaveformComponent::moveAlong (double direction)
{
    // The room is the one stored by the last tick. When all the recorded time already fits in the
    // window, a step does nothing and does not pause the view either.
    const auto room = maxScrollOffsetSeconds.load();
    if (room <= 0.0)
        return;
    // The offset counts only while paused, so a step on a running view has to pause it first.
    if (!paused.load())
        paused.store (true);
    // One step is 6 % of the window: 0.3 s for a 5 s window. Windows shorter than a third of a
    // second use the minimum of 0.02 s.
    const auto stepSeconds = juce::jmax (0.06 * windowSeconds.load(), 0.02);
    scrollOffsetSeconds.store (juce::jlimit (0.0, room, scrollOffsetSeconds.load() + direction * stepSeconds));
    updateToolbarState();
}

// A positive direction raises the offset and so shows older columns.
void WaveformComponent::stepBack() { moveAlong (1.0); }

void WaveformComponent::stepForward() { moveAlong (-1.0); }

void WaveformComponent::zoomIn()
{
    // A smaller window shows less time over the same width. The scroll room still belongs to the
    // old window until the next tick computes it again.
    windowSeconds.store (juce::jlimit (minWindowSeconds, maxWindowSeconds, windowSeconds.load() * zoomInFactor));
    updateToolbarState();
}

void WaveformComponent::zoomOut()
{
    windowSeconds.store (juce::jlimit (minWindowSeconds, maxWindowSeconds, windowSeconds.load() * zoomOutFactor));
    updateToolbarState();
}

void WaveformComponent::updateToolbarState()
{
    const auto p = paused.load();
    transportToolbar.setPausedDisplay (p);
    // Stepping forward makes sense only while the view is paused behind the present; at offset
    // zero the newest column is already shown.
    transportToolbar.setCanStepForward (p && scrollOffsetSeconds.load() > 0.0 && maxScrollOffsetSeconds.load() > 0.0);
}

//==============================================================================
void WaveformComponent::handleYAxisWheel (const juce::MouseWheelDetails& wheel)
{
    // Starts from the slider's value, the one the attachment keeps in step with the parameter. The
    // slider itself holds the result within 0..9 in steps of 0.01.
    const auto current = (float) yRangeSlider.getValue();
    // The attachment writes the parameter; sliderValueChanged takes the new bottom.
    yRangeSlider.setValue (WaveformYAxis::indexAfterWheel (current, wheel.deltaY), juce::sendNotificationAsync);
}

void WaveformComponent::setYAxisHovered (bool hovered)
{
    if (hovered == yAxisHovered)
        return;
    // The highlight is part of the static image, whose key includes this flag, so the repaint
    // draws that image anew.
    yAxisHovered = hovered;
    repaint();
}

void WaveformComponent::sliderValueChanged (juce::Slider* slider)
{
    if (slider != &yRangeSlider)
        return;
    yRangeFloorDb = WaveformYAxis::indexToDb ((float) yRangeSlider.getValue());
    // The repaint is asked for directly, so a new scale shows even when the timers are not running
    // or the graph is off.
    repaint();
}

void WaveformComponent::buttonClicked (juce::Button*) {}

void WaveformComponent::parameterChanged (const juce::String&, float) {}

//==============================================================================
void WaveformComponent::registerDemoTargets (TargetRegistry& registry)
{
    const auto safe = selfPointer;
    // Builds one click callback per button from a member pointer. The button is looked up through
    // the view at the time of the call, so the callback may outlive the view.
    const auto clicker = [safe] (HorizontalButton WaveformComponent::*member)
    {
        return [safe, member]
        {
            // triggerClick acts like a user's click, so the toggle state and an attached parameter
            // follow it.
            if (auto* view = safe.getComponent())
                (view->*member).triggerClick();
        };
    };
    registry.registerButton (UITargetIds::buttonWaveformInputRaw, &inputButton, clicker (&WaveformComponent::inputButton), "Shows or hides the input level trace.");
    registry.registerButton (UITargetIds::buttonWaveformOutput, &outputButton, clicker (&WaveformComponent::outputButton), "Shows or hides the output level trace.");
    registry.registerButton (UITargetIds::buttonWaveformGainReduction, &gainReductionButton, clicker (&WaveformComponent::gainReductionButton), "Shows or hides the gain-reduction trace.");
    // The reset button belongs to the toolbar and not to this class, so the member-pointer helper
    // cannot reach it.
    registry.registerButton (
        UITargetIds::buttonWaveformReset, &transportToolbar.getResetButton(), [safe]
        {
        if (auto* view = safe.getComponent())
            view->transportToolbar.getResetButton().triggerClick(); },
        "Clears the waveform history.");
}

//==============================================================================
int WaveformComponent::getPushCount (int trace)
{
    const std::lock_guard<std::mutex> lock (historyMutex);
    // Trace 0 is the input and 1 the output; any other number selects the gain reduction.
    return (trace == 0 ? inputHistory : trace == 1 ? outputHistory
                                                   : gainReductionHistory)
        .getPushCount();
}

int WaveformComponent::getHistoryWriteIndex (int trace)
{
    const std::lock_guard<std::mutex> lock (historyMutex);
    return (trace == 0 ? inputHistory : trace == 1 ? outputHistory
                                                   : gainReductionHistory)
        .getWriteIndex();
}

float WaveformComponent::getHistoryValue (int trace, int slot)
{
    const std::lock_guard<std::mutex> lock (historyMutex);
    const auto& values = (trace == 0 ? inputHistory : trace == 1 ? outputHistory
                                                                 : gainReductionHistory)
                             .getValues();
    // The slot is a position in the stored array, not an age. Out-of-range slots are limited to
    // the first or last one.
    return values[(size_t) juce::jlimit (0, WaveformHistory::capacity - 1, slot)];
}

WaveformBlockAccumulator WaveformComponent::getBlockAccumulator()
{
    const std::lock_guard<std::mutex> lock (historyMutex);
    // Returned as a copy, so the caller can read it without the lock.
    return block;
}

//==============================================================================
WaveformComponent::ControlsLayout WaveformComponent::computeControlsLayout (int w, int h) noexcept
{
    constexpr int rowY = 5;
    constexpr int rowHeight = 30;
    constexpr int toggleSize = 30;
    constexpr int toggleMargin = 10;
    constexpr int toolbarMargin = 10;

    ControlsLayout layout;
    layout.yAxisZone = { 0, 0, juce::jmax (0, juce::jmin (WaveformPlot::left, w)), juce::jmax (0, h) };

    if (h >= rowY + rowHeight)
    {
        const auto toggleX = w - toggleMargin - toggleSize;
        // At a width of 275 the toggle starts at 275 - 10 - 30 = 235.
        if (toggleX >= WaveformPlot::left) // clear of the y-axis zone
            layout.graphToggle = { toggleX, rowY, toggleSize, toggleSize };
        // Without the toggle the buttons may use the row up to the right margin.
        const auto limit = layout.graphToggle.isEmpty() ? w - toggleMargin : toggleX;

        // Half of the width beyond 275 moves the row to the right: at 475 it starts at 173. At 275
        // the last button ends at 73 + 112 + 50 = 235, exactly where the toggle begins.
        const auto x0 = juce::jmax (73, 73 + (w - 275) / 2);
        const std::pair<juce::Rectangle<int>*, juce::Rectangle<int>> row[] = {
            { &layout.inputButton, { x0, rowY, 46, rowHeight } },
            { &layout.outputButton, { x0 + 52, rowY, 54, rowHeight } },
            { &layout.gainReductionButton, { x0 + 112, rowY, 50, rowHeight } },
        };
        for (const auto& [button, bounds] : row)
        {
            if (bounds.getRight() > limit)
                break;
            *button = bounds;
        }
    }

    const auto toolbarTop = WaveformPlot::top;
    const auto toolbarWidth = WaveformTransportToolbar::widthFor (w - WaveformPlot::left - toolbarMargin);
    // Aligned to the right margin but kept out of the y-axis zone. A width of zero or a height too
    // small for the toolbar leaves its bounds empty.
    if (toolbarWidth > 0 && h >= toolbarTop + WaveformTransportToolbar::preferredHeight)
        layout.toolbar = { juce::jmax (w - toolbarMargin - toolbarWidth, WaveformPlot::left), toolbarTop, toolbarWidth, WaveformTransportToolbar::preferredHeight };
    return layout;
}

void WaveformComponent::resized()
{
    const auto layout = computeControlsLayout (getWidth(), getHeight());
    placeOrHide (yAxisZone, layout.yAxisZone);
    // The zone goes to the front to receive the wheel, and the toolbar is raised after it so that
    // it ends on top. Passing false leaves the keyboard focus where it is.
    yAxisZone.toFront (false);
    placeOrHide (inputButton, layout.inputButton);
    placeOrHide (outputButton, layout.outputButton);
    placeOrHide (gainReductionButton, layout.gainReductionButton);
    placeOrHide (graphToggle, layout.graphToggle);
    placeOrHide (transportToolbar, layout.toolbar);
    transportToolbar.toFront (false);
}

void WaveformComponent::localeChanged()
{
    // The texts belong to components, which must be changed on the message thread, so a call from
    // elsewhere is posted there.
    if (!juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        juce::MessageManager::callAsync ([safe = selfPointer]
                                         {
            if (safe != nullptr)
                safe->localeChanged(); });
        return;
    }

    const auto pick = [this] (const LanguageTextTable& table)
    {
        // Before attachToParameters there is no language to read, so the first entry, English, is
        // used.
        return parameters != nullptr ? pickLocalisedText (table, *parameters) : juce::String (table[0]);
    };
    const auto in = pick (waveformInputTexts);
    const auto out = pick (waveformOutputTexts);
    const auto gr = pick (waveformGainReductionTexts);
    inputButton.setStateTexts (in, in);
    outputButton.setStateTexts (out, out);
    gainReductionButton.setStateTexts (gr, gr);
    repaint();
}

// The edge fades need no reset here, because drawEdgeFades compares its colour each time it draws.
void WaveformComponent::refreshTheme()
{
    staticLayer = {}; // drawn again in the new colours
    inputButton.refreshTheme();
    outputButton.refreshTheme();
    gainReductionButton.refreshTheme();
    graphToggle.refreshTheme();
    transportToolbar.refreshTheme();
    repaint();
}

//==============================================================================
void WaveformComponent::paint (juce::Graphics& g)
{
    // lastPaint records what a paint drew. It is emptied before the size check, so a paint that
    // returns early does not leave the former record behind.
    lastPaint.gridDrawn = false;
    lastPaint.labelCount = 0;
    lastPaint.gainReductionPoints.clear();
    lastPaint.outputPoints.clear();
    lastPaint.inputPoints.clear();
    lastPaint.zeroDbLineDrawn = false;
    lastPaint.edgeFadesDrawn = false;
    lastPaint.markersDrawn = 0;
    lastPaint.markerOpacity.fill (0.0f);

    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    // The card, grid and labels come from their image, drawn again only when they change.
    StaticLayerKey key;
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    key.scale = scale > 0.0f ? scale : 1.0f;
    // The image is measured in physical pixels, so it stays sharp on scaled displays, and is at
    // least one pixel each way.
    key.width = juce::jmax (1, waveformRound ((float) getWidth() * key.scale));
    key.height = juce::jmax (1, waveformRound ((float) getHeight() * key.scale));
    key.floorDb = yRangeFloorDb;
    key.hovered = yAxisHovered;
    // Made only to read its colours for the key; the coordinates do not matter.
    const auto edge = makeEdgeGradient (0.0f, 0.0f, 1.0f, 1.0f);
    key.colours = { waveformPalette (Palette::cardFillStart).getARGB(), waveformPalette (Palette::cardFillEnd).getARGB(), waveformPalette (Palette::shadeFill).getARGB(), waveformPalette (Palette::gridGrey).getARGB(), waveformPalette (Palette::textPrimary).getARGB(), Readable::textColour (waveformAlpha (Palette::textPrimary, 0xCC), waveformCardFill()).getARGB() };
    // The first six entries are the colours above, so the gradient's go into the next six. Unused
    // entries keep their default.
    for (int i = 0; i < juce::jmin (edge.getNumColours(), 6); ++i)
        key.colours[(size_t) (6 + i)] = edge.getColour (i).getARGB();
    // Whatever drawStaticLayer depends on must be in the key; an input left out would let an
    // outdated image stay on screen.
    if (!staticLayer.isValid() || !(key == staticLayerKey))
    {
        staticLayerKey = key;
        ++staticLayerRenders;
        staticLayer = juce::Image (juce::Image::ARGB, key.width, key.height, true);
        juce::Graphics layer (staticLayer);
        // Lets the drawing code work in component units while the image holds physical pixels.
        layer.addTransform (juce::AffineTransform::scale (key.scale));
        drawStaticLayer (layer);
        // drawStaticLayer writes these into lastPaint. They are kept so that a paint from the
        // cached image can report them as well.
        staticGridDrawn = lastPaint.gridDrawn;
        staticLabelCount = lastPaint.labelCount;
        staticLabelColour = lastPaint.labelColour;
    }
    // The render count goes along with the image and changes each time the image is drawn anew.
    backdrop.paint (g, (std::uint64_t) staticLayerRenders, [this] (juce::Graphics& still)
                    { still.drawImage (staticLayer, getLocalBounds().toFloat()); });
    lastPaint.gridDrawn = staticGridDrawn;
    lastPaint.labelCount = staticLabelCount;
    lastPaint.labelColour = staticLabelColour;

    drawTraces (g);
    drawPeakMarkers (g);
}

void WaveformComponent::drawStaticLayer (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // The corner radius is limited to half the shorter side, so a tiny card still has a valid
    // shape.
    const auto r = juce::jmin (juce::jmin (w, h) * 0.5f, waveformCardRadius);
    g.setGradientFill (juce::ColourGradient (waveformPalette (Palette::cardFillStart), 0.0f, 0.0f, waveformPalette (Palette::cardFillEnd), w, h, false));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, r);
    g.setGradientFill (makeEdgeGradient (0.0f, 0.0f, w, h));
    // Inset by half a unit, because a stroke is centred on its path and would otherwise lose more
    // of its width at the component's edge.
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), r, waveformBorderWidth);

    drawGridAndFrame (g);
}

void WaveformComponent::drawGridAndFrame (juce::Graphics& g)
{
    const auto plot = WaveformPlot::plotBounds (getWidth(), getHeight());
    // With no room for a plot the card stays bare, and gridDrawn stays false to say so.
    if (plot.getWidth() <= 0 || getHeight() < WaveformPlot::minHeight)
        return;

    const auto plotF = plot.toFloat();
    const auto r2 = WaveformPlot::cornerRadius (plotF);
    g.setColour (waveformAlpha (Palette::shadeFill, 0x66));
    g.fillRoundedRectangle (plotF, r2);

    const auto levels = WaveformPlot::labelLevels (yRangeFloorDb);
    lastPaint.labelColour = Readable::textColour (waveformAlpha (Palette::textPrimary, 0xCC), waveformCardFill());
    g.setColour (lastPaint.labelColour);

    // Fine scales put a line every 2 dB, closer than the labels' height: those labels take turns
    // (the ends and 0 dB first), thinned only when the height or the scale changes.
    const AxisLabelThinning::Key key{ { (float) getHeight(), yRangeFloorDb, g.getCurrentFont().getHeight() } };
    if (levelLabelsFor != key)
    {
        levelLabels.clear();
        for (size_t i = 0; i < levels.size(); ++i)
        {
            // The label's box is 20 high and starts 10 above the line, so its text is centred on
            // the level.
            const auto y = (int) WaveformPlot::dbToY ((float) levels[i], getHeight(), yRangeFloorDb);
            levelLabels.push_back ({ WaveformPlot::labelText (levels[i]), juce::Rectangle<int> (10, y - 10, 50, 20).toFloat(), juce::Justification::centredRight,
                                     AxisLabelThinning::levelPriority ((float) levels[i], i == 0, i + 1 == levels.size()) });
        }
        AxisLabelThinning::thin (levelLabels, g.getCurrentFont());
        levelLabelsFor = key;
    }
    AxisLabelThinning::draw (g, levelLabels);
    // Counted after thinning, so it can be lower than the number of grid lines; lines are drawn
    // for all levels.
    lastPaint.labelCount = (int) levelLabels.size();

    {
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (waveformRoundedPlot (plot));
        g.setColour (waveformAlpha (Palette::gridGrey, 0x80));
        for (const auto v : levels)
            g.fillRect (plot.getX(), (int) WaveformPlot::dbToY ((float) v, getHeight(), yRangeFloorDb), plot.getWidth(), 1);
    }

    // Drawn after the clip has been restored, or the clip would cut off the outer half of the
    // border.
    g.setGradientFill (makeEdgeGradient ((float) plot.getX(), (float) plot.getY(), (float) plot.getRight(), (float) plot.getBottom()));
    g.drawRoundedRectangle ((float) plot.getX() + 0.5f, (float) plot.getY() + 0.5f, juce::jmax (plotF.getWidth() - 1.0f, 0.0f), juce::jmax (plotF.getHeight() - 1.0f, 0.0f), r2, waveformBorderWidth);

    if (yAxisHovered)
    {
        g.setColour (waveformAlpha (Palette::textPrimary, 0x08));
        g.fillRect (0, 0, WaveformPlot::left, getHeight());
        g.setColour (waveformAlpha (Palette::textPrimary, 0x26));
        g.drawLine ((float) WaveformPlot::left, 0.0f, (float) WaveformPlot::left, (float) getHeight(), 0.5f);
    }
    lastPaint.gridDrawn = true;
}

void WaveformComponent::drawTraces (juce::Graphics& g)
{
    if (!graphToggle.getToggleState())
        return;

    int pushIn = 0, pushOut = 0, pushGain = 0;
    {
        const std::lock_guard<std::mutex> lock (historyMutex);
        pushIn = inputHistory.getPushCount();
        pushOut = outputHistory.getPushCount();
        pushGain = gainReductionHistory.getPushCount();
    }
    // A trace needs at least two columns to form a line.
    if (pushIn <= 1 && pushOut <= 1 && pushGain <= 1)
        return;

    const auto c = sampleRate.load() / WaveformBlockAccumulator::recordsPerColumn;
    const auto visible = (int) std::nearbyint (clampedWindow() * c);
    const auto offset = offsetColumns (c);
    {
        // All three slices are copied under one lock, so the traces show the same moment, and the
        // slower drawing then runs without holding it.
        const std::lock_guard<std::mutex> lock (historyMutex);
        inputHistory.copySlice (visible, offset, inputSlice);
        outputHistory.copySlice (visible, offset, outputSlice);
        gainReductionHistory.copySlice (visible, offset, gainReductionSlice);
    }

    const auto w = getWidth();
    const auto h = getHeight();
    const auto plot = WaveformPlot::plotBounds (w, h);
    const auto pw = plot.getWidth();
    const auto bottomY = (float) (h - WaveformPlot::bottom);

    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (waveformRoundedPlot (plot));
    if (g.isClipEmpty())
        return; // too small for a plot: only the card shows

    // Draws one trace as a filled area down to or up from its baseline, with an outline on top.
    // The outline is a separate open path, so the sides and the baseline that close the area are
    // not stroked.
    const auto drawLayer = [&] (std::vector<juce::Point<float>>& points, float baseline, juce::ColourGradient fill, juce::Colour outline, float width)
    {
        if (points.empty())
            return;
        juce::Path line, area;
        line.startNewSubPath (points.front());
        area.startNewSubPath (points.front().x, baseline);
        for (size_t j = 0; j < points.size(); ++j)
        {
            if (j > 0)
                line.lineTo (points[j]);
            area.lineTo (points[j]);
        }
        area.lineTo (points.back().x, baseline);
        area.closeSubPath();
        if (!g.isClipEmpty() && !area.isEmpty())
        {
            g.setGradientFill (fill);
            g.fillPath (area);
        }
        g.setColour (outline);
        g.strokePath (line, juce::PathStrokeType (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    };

    const auto topY = (float) WaveformPlot::top;
    // The drawing order sets what covers what: gain reduction lies at the back, then the output,
    // with the input in front.
    if (pushGain > 1 && traceButtonOn (gainReductionButton))
    {
        // The gain reduction hangs from the 0 dB line, so its area closes there and not at the
        // bottom.
        const auto y0 = WaveformPlot::dbToY (0.0f, h, yRangeFloorDb);
        // Each pixel column keeps its lowest value, since the deepest reduction is the peak here;
        // the level traces keep the highest. The buffer is shared by the three traces, so its
        // points must be taken before the next one fills it.
        WaveformPlot::decimateMin (gainReductionSlice, pw, reduced);
        WaveformPlot::tracePoints (reduced, w, h, yRangeFloorDb, lastPaint.gainReductionPoints);
        const auto fill = waveformPalette (Palette::waveformGainFill);
        drawLayer (lastPaint.gainReductionPoints, y0, juce::ColourGradient (fill.withAlpha ((juce::uint8) 0x66), 0.0f, y0, fill.withAlpha ((juce::uint8) 0x03), 0.0f, bottomY, false), waveformPalette (Palette::waveformGainOutline).withAlpha (waveformAlphaByte (0.8f)), 1.0f);
        if (pw > 0)
        {
            g.setColour (waveformAlpha (Palette::waveformGainOutline, 0x99));
            g.fillRect (plot.getX(), (int) y0, pw, 1);
            lastPaint.zeroDbLineDrawn = true;
        }
    }
    if (pushOut > 1 && traceButtonOn (outputButton))
    {
        WaveformPlot::decimateMax (outputSlice, pw, reduced);
        WaveformPlot::tracePoints (reduced, w, h, yRangeFloorDb, lastPaint.outputPoints);
        const auto fill = waveformPalette (Palette::waveformOutputFill);
        drawLayer (lastPaint.outputPoints, bottomY, juce::ColourGradient (fill.withAlpha ((juce::uint8) 0xB2), 0.0f, topY, fill.withAlpha ((juce::uint8) 0x03), 0.0f, bottomY, false), waveformAlpha (Palette::waveformOutputOutline, 0xE6), 0.7f);
    }
    if (pushIn > 1 && traceButtonOn (inputButton))
    {
        WaveformPlot::decimateMax (inputSlice, pw, reduced);
        WaveformPlot::tracePoints (reduced, w, h, yRangeFloorDb, lastPaint.inputPoints);
        drawLayer (lastPaint.inputPoints, bottomY, juce::ColourGradient (waveformAlpha (Palette::waveformInputFill, 0xB2), 0.0f, topY, waveformAlpha (Palette::waveformInputFillBottom, 0x03), 0.0f, bottomY, false), waveformAlpha (Palette::waveformInputOutline, 0xE6), 0.35f);
    }

    // Still inside the rounded clip and after the traces, so the fades cover their ends.
    drawEdgeFades (g);
}

void WaveformComponent::drawEdgeFades (juce::Graphics& g)
{
    const auto plot = WaveformPlot::plotBounds (getWidth(), getHeight());
    const auto pw = (float) plot.getWidth();
    if (pw <= 4.0f || plot.getHeight() <= 1)
        return;

    // At most half the plot's width, so the two fades meet without overlapping: a plot 20 wide
    // gets two fades of 10.
    const auto e = juce::jmin (pw * 0.5f, waveformEdgeFadeWidth);
    const auto shade = waveformPalette (Palette::shadeFill);
    // The gradients run horizontally, so a change of height does not affect them; only the width
    // and the colour are compared.
    if (!fadeCacheValid || fadeCacheWidth != getWidth() || fadeCacheColour != shade.getARGB())
    {
        const auto x0 = (float) plot.getX();
        leftFadeGradient = juce::ColourGradient (shade.withAlpha ((juce::uint8) 0xE6), x0, 0.0f, shade.withAlpha ((juce::uint8) 0), x0 + e, 0.0f, false);
        rightFadeGradient = juce::ColourGradient (shade.withAlpha ((juce::uint8) 0xE6), x0 + pw, 0.0f, shade.withAlpha ((juce::uint8) 0), x0 + pw - e, 0.0f, false);
        fadeCacheWidth = getWidth();
        fadeCacheColour = shade.getARGB();
        fadeCacheValid = true;
    }
    g.setGradientFill (leftFadeGradient);
    g.fillRect ((float) plot.getX(), (float) plot.getY(), e, (float) plot.getHeight());
    g.setGradientFill (rightFadeGradient);
    g.fillRect ((float) plot.getX() + pw - e, (float) plot.getY(), e, (float) plot.getHeight());
    lastPaint.edgeFadesDrawn = true;
}

void WaveformComponent::drawPeakMarkers (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();
    if (w < WaveformPlot::minWidth || h < WaveformPlot::minHeight)
        return;

    const auto plot = WaveformPlot::plotBounds (w, h);
    const auto pw = (float) plot.getWidth();
    const auto e = clampedWindow();
    // A plot 400 wide with a 5 s window gives 80 pixels per second, so a peak 2 s old stands 160
    // pixels left of the plot's right edge.
    const auto pixelsPerSecond = pw / (float) e;

    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (plot);

    const auto font = InterfaceFonts::font (waveformMarkerFontHeight);
    g.setFont (font);
    const auto boxFill = waveformPalette (Palette::markerBoxFill);
    // The 0.85 here must match the box's fill below, or the text colour would be chosen against a
    // different background.
    const auto textOnBox = Readable::textColour (waveformPalette (Palette::textPrimary), Readable::Fill::over (waveformPlotFill(), boxFill.withMultipliedAlpha (0.85f)));
    const auto tickColour = waveformPalette (Palette::waveformInputOutline);

    // The highest peaks are labelled first; a label that would lie on one already drawn is left
    // out rather than drawn over it.
    const auto& slots = peakMarkers.slots();
    // Sorting indices leaves the slots in place, so markerLabels and markerOpacity can still be
    // addressed by slot. The stable sort keeps equal peaks in slot order, so they do not swap
    // priority between frames.
    std::array<size_t, WaveformPeakMarkers::slotCount> order{};
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort (order.begin(), order.end(), [&slots] (size_t a, size_t b)
                      { return slots[a].valueDb > slots[b].valueDb; });
    // Each slot adds at most one box, so the array cannot overflow.
    std::array<juce::Rectangle<float>, WaveformPeakMarkers::slotCount> drawnBoxes{};
    size_t drawnCount = 0;

    for (const auto i : order)
    {
        const auto& m = slots[i];
        if (!m.active || m.valueDb < WaveformPeakMarkers::neverDrawnBelowDb)
            continue;

        const auto x = (float) (w - WaveformPlot::right) - (float) m.ageSeconds * pixelsPerSecond;
        const auto y = WaveformPlot::dbToY (m.valueDb, h, yRangeFloorDb);
        // The opacity depends on the place within the plot; at zero the marker takes up no space
        // and cannot block another label.
        const auto a = WaveformPeakMarkers::visibility (x, (float) plot.getX(), pw);
        if (a <= 0.0f)
            continue;

        auto& label = markerLabels[i];
        // Text and width are made again only when the slot's value or the font changes, since
        // measuring text on every frame would be wasteful.
        if (label.text.isEmpty() || !juce::exactlyEqual (label.valueDb, m.valueDb) || label.font != font)
        {
            label.valueDb = m.valueDb;
            label.font = font;
            label.text = juce::String (m.valueDb, 1) + " dB";
            // The extra 8 is the padding of 4 on either side that drawText takes off again below.
            label.width = (int) std::ceil (juce::GlyphArrangement::getStringWidth (font, label.text)) + 8;
            ++markerLabelMeasures;
        }
        const auto& text = label.text;
        const auto bw = label.width;
        const auto bh = (int) std::ceil (font.getHeight()) + 4;
        // Below its peak, kept inside the plot: above the peak where there is no room below,
        // and not at all where the plot is too small for it.
        if (bw > plot.getWidth() || bh + 10 > plot.getHeight())
            continue;
        // Centred on the peak but moved inwards at the plot's edges. The check above guarantees
        // that the box fits, so the lower limit cannot exceed the upper one.
        const auto boxLeft = juce::jlimit (plot.getX(), plot.getRight() - bw, waveformRound (x) - bw / 2);
        auto boxTop = waveformRound (y) + 10;
        auto tickEnd = (float) (boxTop - 1);
        // With the peak at y = 100 and a box 16 high, the box starts at 110 and the tick ends at
        // 109. If the plot ends at 120, the box moves up to 74 and the tick ends at 91, just under
        // it.
        if (boxTop + bh > plot.getBottom())
        {
            boxTop = juce::jmax (plot.getY(), waveformRound (y) - 10 - bh);
            tickEnd = (float) (boxTop + bh + 1);
        }
        const juce::Rectangle<float> box ((float) boxLeft, (float) boxTop, (float) bw, (float) bh);
        if (std::any_of (drawnBoxes.begin(), drawnBoxes.begin() + (std::ptrdiff_t) drawnCount, [&box] (const juce::Rectangle<float>& other)
                         { return other.intersects (box); }))
            continue;
        // Recorded only once the marker is sure to be drawn, so a skipped label does not keep a
        // lower peak from showing.
        drawnBoxes[drawnCount++] = box;
        const auto alpha = waveformAlphaByte (a);

        g.setColour (tickColour.withAlpha (alpha));
        g.drawLine (x, y, x, tickEnd, 1.0f);

        const auto radius = juce::jmin (juce::jmin ((float) bh, (float) bw) * 0.5f, 15.0f);
        g.setColour (boxFill.withAlpha (waveformAlphaByte (a * 0.85f)));
        g.fillRoundedRectangle (box, radius);
        g.setColour (juce::Colour (waveformMarkerStroke).withAlpha (alpha));
        g.drawRoundedRectangle (box, radius, 1.4f);

        g.setColour (textOnBox.withAlpha (alpha));
        g.drawText (text, juce::Rectangle<int> (boxLeft + 4, boxTop + 2, juce::jmax (bw - 8, 0), juce::jmax (bh - 4, 0)), juce::Justification::centred, true);

        // Stored under the slot's index, not in drawing order.
        lastPaint.markerOpacity[i] = a;
        ++lastPaint.markersDrawn;
    }
}
