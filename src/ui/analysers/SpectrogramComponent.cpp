/*
 * Draws stereo audio as a receding stack of spectrum slices. Samples pass through the analysis,
 * each completed frame stores the selected channel's levels as a history row, and a timer that
 * sleeps while nothing changes turns the newest rows into an image. Paint then combines two cached
 * images, a static one with grid, box and axes and a coverage mask of the slices filled with one
 * gradient; each is drawn again only when its key changes or, for the slices, when rows arrive.
 * The analysis, the chosen channel and the new-frame flag are shared under sampleLock. Settings
 * come from a parameter tree through applyParameter, and a change on another thread is only
 * flagged there and applied later on the message thread.
 */
#include "SpectrogramComponent.h"

#include "AnalyserChannelCaptions.h"
#include "AnalyserHeaderRow.h"
#include "SpectrogramContainerLayout.h"

#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"
#include "ui/widgets/PlaceOrHide.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

namespace
{
// The settings the component follows, in the order it listens to them, each with the value it
// takes when a bound tree lacks it (NaN: keep the current one).
struct SpectrogramParameter
{
    const char* id;
    float fallback;
};
// NaN never compares equal, not even to itself, so readAllParameters has to recognise this marker
// with std::isnan.
constexpr float spectrogramKeepCurrent = std::numeric_limits<float>::quiet_NaN();
// The fallbacks of the choice settings are indexes into the tables below, not values: slices 5
// means 160, fade 15 means 1.0, averaging 3 means 0.3 s and release 1 means 0.05 s. The position
// in this table is also the position in pendingParameterChanges.
constexpr SpectrogramParameter spectrogramParameters[] = {
    { "spectrogram_history", 10.0f },
    { "spectrogram_slices", 5.0f },
    { "spectrogram_fade", 15.0f },
    { "spectrogram_intensity", 6.0f },
    { "spectrogram_projection", 1.0f },
    { "spectrogram_placement", 0.0f },
    { "spectrogram_yaw", spectrogramKeepCurrent },
    { "spectrogram_pitch", spectrogramKeepCurrent },
    { "spectrogram_roll", spectrogramKeepCurrent },
    { "spectrogram_depth", spectrogramKeepCurrent },
    { "spectrogram_perspective", spectrogramKeepCurrent },
    { "spectrogram_averaging", 3.0f },
    { "spectrogram_release", 1.0f },
};
// parameterChanged and handleAsyncUpdate index pendingParameterChanges by position in the table,
// so a row added above needs the component's constant raised with it.
static_assert (std::size (spectrogramParameters) == SpectrogramComponent::numFollowedParameters);
// Kept out of the table because a slider attachment follows it; listening here as well would apply
// each change twice.
const juce::String spectrogramTiltParameterId{ "gridWarp" };

// Choice index to value, in the order of each parameter's choices.
constexpr int spectrogramHistoryRowsByIndex[] = { 30, 45, 60, 75, 90, 120, 150, 180, 240, 300, 360, 420, 480, 540 };
constexpr int spectrogramSlicesByIndex[] = { 40, 60, 80, 100, 120, 160, 200, 240, 280, 320, 360 };
constexpr float spectrogramFadeByIndex[] = { 0.05f, 0.10f, 0.15f, 0.20f, 0.25f, 0.30f, 0.35f, 0.38f, 0.40f, 0.45f, 0.50f, 0.60f, 0.70f, 0.80f, 0.90f, 1.00f };
constexpr float spectrogramIntensityByIndex[] = { 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f };
constexpr float spectrogramAveragingByIndex[] = { 0.02f, 0.1f, 0.2f, 0.3f, 0.5f, 0.7f, 0.9f, 1.0f };
constexpr float spectrogramReleaseByIndex[] = { 0.01f, 0.05f, 0.10f, 0.15f, 0.20f, 0.25f, 0.30f, 0.35f, 0.40f, 0.45f, 0.50f };

template <typename T, size_t n>
T spectrogramByIndexClamped (const T (&table)[n], int index)
{
    return table[(size_t) juce::jlimit (0, (int) n - 1, index)];
}

// For settings where an unknown index must leave the current value alone instead of being moved to
// an end of the table.
template <typename T, size_t n>
bool spectrogramInTable (const T (&)[n], int index)
{
    return index >= 0 && index < (int) n;
}

// Rounds halves to the even neighbour (the default floating-point rounding mode).
int spectrogramNearest (double v) { return (int) std::nearbyint (v); }

// Choice values arrive as floats converted from 0..1, so they may lie a hair off a whole number;
// 2.9999998 must select entry 3, which plain truncation would turn into 2.
int spectrogramIndexOf (float value) { return spectrogramNearest ((double) value); }

// The table's row counts are held between the shortest length the component accepts and what the
// history can store, so a long choice never asks for more rows than exist in the buffer.
int spectrogramHistoryLengthFor (int index)
{
    const auto rows = spectrogramByIndexClamped (spectrogramHistoryRowsByIndex, index);
    return rows < SpectrogramComponent::minHistoryLength ? SpectrogramComponent::minHistoryLength : juce::jmin (SpectrogramHistory::capacity, rows);
}

// Clamping before use relies on envelopeGrid and frontAnchor being the lowest and highest
// placements; a placement added outside them would be unreachable.
int spectrogramPlacementFor (int index)
{
    return juce::jlimit ((int) SpectrogramView::envelopeGrid, (int) SpectrogramView::frontAnchor, index);
}

juce::Colour spectrogramPalette (Palette::Id id) { return Palette::get (id); }

// An alpha given as a fraction becomes the nearest byte (halves to even).
juce::Colour spectrogramWithAlphaFraction (juce::Colour c, float fraction)
{
    // A fraction of 0.22 gives 56.1 and so alpha 56. The cast selects the withAlpha overload that
    // takes a byte; the float overload would read the number as a fraction again.
    return c.withAlpha ((juce::uint8) juce::jlimit (0, 255, spectrogramNearest ((double) fraction * 255.0)));
}

// Item ids run from 1 to this count and double as multipliers of the step: id 1 is -20 dB, id 3 is
// -60 dB, id 5 is -100 dB. Ids start at 1 because a ComboBox uses 0 for no selection.
constexpr int spectrogramDbRangeIds = 5;
constexpr float spectrogramDbRangeStep = -20.0f;
constexpr float spectrogramTiltPerWheelStep = 0.25f;
constexpr juce::uint8 spectrogramTiltHighlightAlpha = 0x05;
// The header row starts at y 3 and is at most 30 high, so it ends by 33 and stays clear of the
// plot.
constexpr int spectrogramPlotTop = 35;
constexpr int spectrogramPlotInset = 4;
constexpr int spectrogramBoxWidthMargin = 140;
constexpr int spectrogramBoxHeightMargin = 173;
constexpr int spectrogramFloorBands = 24;
constexpr int spectrogramDepthPlanes = 5;
constexpr int spectrogramTitleGap = 12;
constexpr float spectrogramMinimumCaptionHeight = 8.0f;
constexpr float spectrogramCaptionHeightStep = 0.5f;
} // namespace

//==============================================================================
SpectrogramComponent::SpectrogramComponent()
    : history (analysis.getDisplayBins(), SpectrogramAnalysis::silenceDb)
    , clock ([]
             { return juce::Time::getMillisecondCounterHiRes(); })
{
    title.setFont (InterfaceFonts::font (12.0f, juce::Font::bold));
    title.setJustificationType (juce::Justification::centred);
    // Mouse events over the title go to the component behind it instead of stopping at the label.
    title.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (title);

    for (int c = 0; c < numChannels; ++c)
    {
        channelButtons[(size_t) c] = std::make_unique<HorizontalButton> (AnalyserChannelCaptions::table (c)[0]);
        setupChannelButton (*channelButtons[(size_t) c], AnalyserChannelCaptions::captionInInterfaceLanguage (c));
    }

    // The range starts at -100..0 already; selecting its item quietly keeps a floor that the
    // container restores right after construction.
    addAndMakeVisible (dbRangeBox);
    for (int id = 1; id <= spectrogramDbRangeIds; ++id)
        dbRangeBox.addItem (juce::String ((int) spectrogramDbRangeStep * id) + " dB", id);
    dbRangeBox.setSelectedId (spectrogramDbRangeIds, juce::dontSendNotification);
    dbRangeBox.setJustificationType (juce::Justification::centred);
    arrowLookAndFeel = std::make_unique<ArrowOnlyComboBoxLookAndFeel>();
    dbRangeBox.setLookAndFeel (arrowLookAndFeel.get());
    dbRangeBox.onChange = [safe = juce::Component::SafePointer<SpectrogramComponent> (this)]
    {
        if (safe != nullptr)
            safe->dbRangeChanged();
    };

    tiltSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // Steps of 0.005, so a half wheel notch (a quarter of 0.5) lands exactly instead of being
    // rounded to a hundredth.
    tiltSlider.setRange (-1.0, 1.0, 0.005);
    tiltSlider.setValue (0.0, juce::dontSendNotification);
    // The slider is never seen or clicked. It holds the tilt value, so that the wheel handler and
    // the parameter attachment share one control with one range and step.
    tiltSlider.setAlpha (0.0f);
    tiltSlider.setInterceptsMouseClicks (false, false);
    tiltSlider.onValueChange = [safe = juce::Component::SafePointer<SpectrogramComponent> (this)]
    {
        if (safe != nullptr)
            safe->setFrequencyTilt ((float) safe->tiltSlider.getValue());
    };
    addAndMakeVisible (tiltSlider);

    updateTimer();
    title.setText (LocaleManager::getInstance().translate ("spectrogram_title"), juce::dontSendNotification);

    clearHistory();
    LocaleManager::getInstance().addListener (this);

    channelButtons[0]->setSelected (true, juce::dontSendNotification);
    for (int c = 1; c < numChannels; ++c)
        channelButtons[(size_t) c]->setSelected (false, juce::dontSendNotification);
    selectedChannel = 0;
    applyThemeColours();

    // setSize calls resized, which dereferences the five channel buttons and measures the title
    // text, so it has to come after both are set up.
    setSize (defaultWidth, defaultHeight);
}

// Parameter listeners are removed before the pending update is cancelled; the other way round, a
// change arriving in between could queue an update for a component that is going away. The
// callbacks are cleared before the members they reach are destroyed.
SpectrogramComponent::~SpectrogramComponent()
{
    stopTimer();
    detachFromParameters();
    cancelPendingUpdate();
    LocaleManager::getInstance().removeListener (this);
    dbRangeBox.onChange = nullptr;
    tiltSlider.onValueChange = nullptr;
    tiltAttachment.reset();
    for (auto& button : channelButtons)
        button->removeListener (this);
    // The box must let go of the look-and-feel before arrowLookAndFeel is destroyed, since the box
    // holds only a pointer to it.
    dbRangeBox.setLookAndFeel (nullptr);
}

// A click flips the button's own toggle state; buttonClicked then sets the selection of all five,
// so clicking the chosen channel again leaves it selected.
void SpectrogramComponent::setupChannelButton (HorizontalButton& button, const juce::String& text)
{
    addAndMakeVisible (button);
    button.setStateTexts (text, text);
    button.setClickingTogglesState (true);
    button.setToggleable (true);
    button.setFontHeight (12.0f);
    button.addListener (this);
}

//==============================================================================
void SpectrogramComponent::setActive (bool shouldBeActive)
{
    // A repeated call with the same state must not reach the resets below, or it would wipe the
    // rows on display.
    if (shouldBeActive == active)
        return;

    {
        // Switching on and switching off both start from silence. The levels go back to -100 dB
        // and the flag is dropped along with the rows it announced, so the next row comes from
        // samples pushed after the switch.
        const juce::ScopedLock sl (sampleLock);
        active = shouldBeActive;
        analysis.reset();
        frameSinceRefresh = false;
    }
    clearHistory();
    repaint();
    updateTimer();
}

// Asks for a running timer only while the component is active and showing and either a new frame
// waits or the timer already runs. The last condition keeps this call from stopping a running
// timer just because no frame waits; going to sleep is left to timerCallback.
void SpectrogramComponent::updateTimer()
{
    bool pending;
    {
        // pushSample calls this while it already holds the lock. juce::CriticalSection is
        // re-entrant, so the same thread may take it again; a non-recursive lock would deadlock
        // here.
        const juce::ScopedLock sl (sampleLock);
        pending = frameSinceRefresh;
    }
    ShowingWatcher::keepTimer (*this, active && showingWatcher.isShowing() && (pending || isTimerRunning()), refreshIntervalMs);
}

void SpectrogramComponent::setSampleRate (double rate)
{
    const juce::ScopedLock sl (sampleLock);
    analysis.setSampleRate (rate);
}

void SpectrogramComponent::pushSample (float left, float right)
{
    if (!active)
        return;

    const juce::ScopedLock sl (sampleLock);
    // True once per hop, not per sample. At N 1024 the hop is 768 samples, so 44.1 kHz gives about
    // 57 rows a second; at N 2048 the hop is 1536 and the rate halves to about 29.
    if (analysis.pushSample (left, right))
    {
        appendHistoryRow (selectedChannel);
        // Only a row that differs from those shown changes the picture.
        if (!frameSinceRefresh && history.getRepeatCount() <= historyLength)
        {
            // With 300 rows shown, a steady spectrum still shifts older, different rows until the
            // newest has repeated more than 300 times. From then on the picture cannot change and
            // the timer may stay asleep.
            frameSinceRefresh = true;
            updateTimer(); // wakes a sleeping timer
        }
    }
}

// Stores only the channel selected at this moment, so after a channel switch the older rows keep
// showing the previous channel until new ones push them out. Runs under the lock its caller
// pushSample holds, because the levels are read in place.
void SpectrogramComponent::appendHistoryRow (int channel)
{
    const auto& levels = analysis.getLevels (juce::jlimit (0, numChannels - 1, channel));
    history.append (levels.data(), (int) levels.size(), analysis.getDisplayBins(), view.dbFloor, view.dbTop);
}

// Empties the rows and gives them the analysis's present bin count. The slice layer's key does not
// cover row contents, so the flag is what makes updateSliceLayer draw again after a clear.
void SpectrogramComponent::clearHistory()
{
    history.clear (analysis.getDisplayBins(), view.dbFloor);
    sliceRowsChanged = true;
}

void SpectrogramComponent::setFftOrder (int order, int windowType)
{
    {
        const juce::ScopedLock sl (sampleLock);
        if (!analysis.setFftOrder (order, windowType))
            return;
        // A row has N / 2 bins, 512 at order 10 and 1024 at order 11, so rows of the old length
        // cannot stay. Clearing under the same lock as the size change keeps a new frame from
        // being appended in between.
        clearHistory();
    }
    // Shown at once: the refresh tick only repaints once a new frame has arrived.
    repaint();
    updateTimer();
}

// Only the analysis changes here. The rows on display stay as they are and nothing is repainted,
// because the effect shows with the frames that follow; the two setters below work the same way.
void SpectrogramComponent::setWindowType (int windowType)
{
    const juce::ScopedLock sl (sampleLock);
    analysis.setWindowType (windowType);
}

// For 0.3 s the coefficient is 1 - exp(-1 / 18), about 0.054 per frame. It assumes 60 frames a
// second, so at N 2048 and 44.1 kHz, with about 29 frames a second, the levels take roughly twice
// as long to settle.
void SpectrogramComponent::setAveragingTime (float seconds)
{
    const juce::ScopedLock sl (sampleLock);
    analysis.setAveragingTime (seconds);
}

// For 0.05 s the coefficient is 1 - exp(-1 / 3), so a falling level covers about 28 % of the
// remaining distance with each frame.
void SpectrogramComponent::setReleaseTime (float seconds)
{
    const juce::ScopedLock sl (sampleLock);
    analysis.setReleaseTime (seconds);
}

void SpectrogramComponent::timerCallback()
{
    if (!refreshIfNewFrame())
        stopTimer(); // asleep until a frame changes the rows shown
}

// An empty clock is ignored, since refreshIfNewFrame and updateSliceLayer call it without a check.
// The default counts milliseconds, and a replacement should use the same unit because sliceBudget
// receives its readings.
void SpectrogramComponent::setClock (Clock newClock)
{
    if (newClock)
        clock = std::move (newClock);
}

// One refresh tick: returns false only when no new frame waits, which lets timerCallback stop the
// timer. Otherwise it draws the slices ahead of the paint and repaints the area they touch.
bool SpectrogramComponent::refreshIfNewFrame()
{
    bool newFrame;
    {
        const juce::ScopedLock sl (sampleLock);
        newFrame = frameSinceRefresh;
    }
    if (!newFrame)
        return false;
    // The flag is still set at this point, so a tick refused by the budget loses nothing: the next
    // one finds the same frame waiting, together with any rows added since.
    if (!sliceBudget.mayDraw (clock()))
        return true; // the rows wait for a later tick, and the timer stays awake for them
    {
        const juce::ScopedLock sl (sampleLock);
        // Cleared before drawing, not after. A frame that completes later sets the flag again and
        // gets its own tick; clearing at the end could erase that notice.
        frameSinceRefresh = false;
    }

    // The slices are drawn here rather than in the paint, so the repaint covers only where the
    // slices were and now are: the header, the labels and the rest of the plot stay.
    const auto before = sliceBounds;
    sliceRowsChanged = true;
    // Uses the pixel scale of the last paint so that the key matches in the paint that follows,
    // which then reuses this layer instead of drawing it a second time. With the rows marked as
    // changed, false comes back only when the component has no size.
    if (updateSliceLayer (currentGeometry(), lastPixelScale))
    {
        // The old bounds are included because slices that shrank or vanished must be erased on
        // screen as well as the new ones shown.
        const auto changed = before.getUnion (sliceBounds);
        if (!changed.isEmpty())
            repaint (changed);
    }
    else
        repaint();
    return true;
}

bool SpectrogramComponent::restsOnFloor() const
{
    const juce::ScopedLock sl (sampleLock);
    if (frameSinceRefresh)
        return false;
    // Rows are appended from the levels as they stand, so once the levels rest on the floor and
    // more rows repeat the newest than are shown, every row shown is the floor.
    return history.getCount() == 0 || (analysis.levelsRestOnFloor() && history.getRepeatCount() > historyLength);
}

//==============================================================================
void SpectrogramComponent::attachToParameters (juce::AudioProcessorValueTreeState& tree)
{
    // Leaves the previous tree first, so that attaching twice neither registers this listener
    // twice nor leaves an earlier tree holding a pointer to it.
    detachFromParameters();
    parameters = &tree;
    tiltAttachment.reset();

    for (const auto& p : spectrogramParameters)
        if (tree.getParameter (p.id) != nullptr)
            tree.addParameterListener (p.id, this);

    // Read after the listeners are in place: a change made while attaching is then either seen
    // here or reported, whereas the reverse order could miss it. Settings the tree lacks take
    // their table fallback.
    readAllParameters();

    // A tree that carries a grid-warp setting drives the tilt; without one the tilt is the view's
    // own and only the wheel changes it.
    if (auto* warp = dynamic_cast<juce::AudioParameterFloat*> (tree.getParameter (spectrogramTiltParameterId)))
    {
        // The slider is set without notification and the view is set directly, so attaching shows
        // the stored tilt without writing it back to the parameter.
        tiltSlider.setValue (warp->get(), juce::dontSendNotification);
        setFrequencyTilt (warp->get());
        tiltAttachment = std::make_unique<juce::SliderParameterAttachment> (*warp, tiltSlider, tree.undoManager);
    }

    // The captions are chosen with the help of the tree when there is one, so they have to be
    // fetched again now that it is known.
    localeChanged();
}

// The tree is not owned, so it has to outlive the attachment or be detached before it is deleted.
// Changes flagged but not yet applied are dropped, because handleAsyncUpdate finds no tree.
void SpectrogramComponent::detachFromParameters()
{
    if (parameters == nullptr)
        return;
    for (const auto& p : spectrogramParameters)
        parameters->removeParameterListener (p.id, this);
    tiltAttachment.reset();
    parameters = nullptr;
}

// Converts the host's 0..1 value to the parameter's own range, so callers get a choice index or an
// angle rather than a fraction.
float SpectrogramComponent::parameterValue (const juce::String& id, float fallback) const
{
    if (parameters != nullptr)
        if (auto* p = parameters->getParameter (id))
            return p->convertFrom0to1 (p->getValue());
    return fallback;
}

// Where the tree lacks a setting whose fallback is NaN, such as the yaw, nothing is applied and
// the view keeps its present value.
void SpectrogramComponent::readAllParameters()
{
    for (const auto& p : spectrogramParameters)
    {
        const auto value = parameterValue (p.id, p.fallback);
        if (!std::isnan (value))
            applyParameter (p.id, value);
    }
}

void SpectrogramComponent::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        applyParameter (parameterID, newValue);
        return;
    }

    // A host may restore its state on a thread of its own; the view only changes on the
    // message thread, where it analyses and paints. Only which setting changed is noted, and
    // its value is read when the update runs, so a later change, from whichever thread, is
    // never overwritten by an older one still queued.
    for (size_t i = 0; i < std::size (spectrogramParameters); ++i)
        if (parameterID == spectrogramParameters[i].id)
        {
            // The flag is set before the update is triggered, so the update cannot run first and
            // miss it. Several changes of one setting before the update runs collapse into one
            // flag, and only the latest value is applied.
            pendingParameterChanges[i].store (true);
            triggerAsyncUpdate();
            return;
        }
}

// Each flag is taken down before its value is read, so a change that lands during the read raises
// it again and leads to another update. The exchange also comes before the test for a tree, which
// clears flags left behind by a detach.
void SpectrogramComponent::handleAsyncUpdate()
{
    for (size_t i = 0; i < std::size (spectrogramParameters); ++i)
        if (pendingParameterChanges[i].exchange (false) && parameters != nullptr)
            if (auto* p = parameters->getParameter (spectrogramParameters[i].id))
                applyParameter (spectrogramParameters[i].id, p->convertFrom0to1 (p->getValue()));
}

// The single way in for every followed setting, on the message thread. Choice settings use the
// rounded index, while the angles, the depth and the perspective use the value itself. Ids that
// match nothing are ignored.
void SpectrogramComponent::applyParameter (const juce::String& id, float value)
{
    const auto index = spectrogramIndexOf (value);
    if (id == "spectrogram_history")
    {
        historyLength = spectrogramHistoryLengthFor (index);
        repaint();
    }
    else if (id == "spectrogram_slices")
        setSlices (index < 0 ? spectrogramSlicesByIndex[0] : spectrogramByIndexClamped (spectrogramSlicesByIndex, index));
    else if (id == "spectrogram_fade")
        setFade (spectrogramByIndexClamped (spectrogramFadeByIndex, index));
    else if (id == "spectrogram_intensity")
        setIntensity (spectrogramByIndexClamped (spectrogramIntensityByIndex, index));
    else if (id == "spectrogram_averaging")
    {
        // An index outside the table changes nothing here, unlike history, slices, fade and
        // intensity, which move to the nearest entry.
        if (spectrogramInTable (spectrogramAveragingByIndex, index))
            setAveragingTime (spectrogramAveragingByIndex[index]);
    }
    else if (id == "spectrogram_release")
    {
        if (spectrogramInTable (spectrogramReleaseByIndex, index))
            setReleaseTime (spectrogramReleaseByIndex[index]);
    }
    else if (id == "spectrogram_projection")
    {
        view.trueProjection = value >= 0.5f;
        repaint();
    }
    else if (id == "spectrogram_placement")
    {
        view.placement = spectrogramPlacementFor (index);
        repaint();
    }
    else if (id == "spectrogram_yaw")
        setViewAngles (value, view.pitch, view.roll, view.depth);
    else if (id == "spectrogram_pitch")
        setViewAngles (view.yaw, value, view.roll, view.depth);
    else if (id == "spectrogram_roll")
        setViewAngles (view.yaw, view.pitch, value, view.depth);
    else if (id == "spectrogram_depth")
        setViewAngles (view.yaw, view.pitch, view.roll, value);
    else if (id == "spectrogram_perspective")
        setPerspective (value);
}

//==============================================================================
void SpectrogramComponent::setDbRange (float floorDb, float topDb)
{
    if (!std::isfinite (floorDb) || !std::isfinite (topDb))
        return;
    view.dbTop = topDb;
    // The floor is kept at least 1 dB below the top, so the range never becomes empty or inverted:
    // a floor of -5 with a top of -10 becomes -11.
    view.dbFloor = juce::jmin (floorDb, topDb - 1.0f);
    repaint();
}

void SpectrogramComponent::setViewAngles (float yaw, float pitch, float roll, float depth)
{
    // A non-finite angle keeps the current one.
    const auto keep = [] (float v, float current)
    { return std::isfinite (v) ? v : current; };
    // Finiteness is tested before the clamp because NaN fails both comparisons inside jlimit and
    // would pass through it into the projection. Yaw and pitch run from -180 to 180, roll from 0
    // to 360.
    view.yaw = juce::jlimit (-180.0f, 180.0f, keep (yaw, view.yaw));
    view.pitch = juce::jlimit (-180.0f, 180.0f, keep (pitch, view.pitch));
    view.roll = juce::jlimit (0.0f, 360.0f, keep (roll, view.roll));
    view.depth = juce::jlimit (0.0f, 540.0f, keep (depth, view.depth));
    repaint();
}

void SpectrogramComponent::setPerspective (float perspective)
{
    if (std::isfinite (perspective))
        view.perspective = juce::jlimit (0.5f, 2.5f, perspective);
    repaint();
}

// Like the neighbouring setters it only stores the value and repaints. The paint compares the
// layer keys with the stored values and draws a layer again only where its key differs, so no
// layer needs to be invalidated here.
void SpectrogramComponent::setSlices (int count)
{
    slices = juce::jlimit (40, 360, count);
    repaint();
}

void SpectrogramComponent::setFade (float value)
{
    if (std::isfinite (value))
        fade = juce::jlimit (0.05f, 1.0f, value);
    repaint();
}

void SpectrogramComponent::setIntensity (float value)
{
    if (std::isfinite (value))
        intensity = juce::jlimit (0.0f, 1.0f, value);
    repaint();
}

void SpectrogramComponent::setFrequencyTilt (float tilt)
{
    if (!std::isfinite (tilt))
        return;
    tilt = juce::jlimit (-1.0f, 1.0f, tilt);
    // The same value may come back through the slider after it was set directly; stopping here
    // spares a repaint and a redraw of both layers.
    if (juce::exactlyEqual (tilt, view.frequencyTilt))
        return;
    view.frequencyTilt = tilt;
    repaint();
}

//==============================================================================
SpectrogramComponent::HeaderLayout SpectrogramComponent::computeHeaderLayout (int width, int height)
{
    HeaderLayout layout;
    // At scale 1 the row height is 22 and the gap 5, which puts the range box at x 30..52 and the
    // left three buttons at 52..96, 101..123 and 128..150.
    const auto a = (double) SpectrogramView::uiScale (width, height);
    const auto rh = juce::jlimit (18, 30, spectrogramNearest (22.0 * a));
    // The widths follow the clamped row height instead of the raw scale, so pills keep their
    // proportions: at scale 2 the height stops at 30 rather than 44, and the wide button becomes
    // 60 instead of 88.
    const auto d = (float) rh / 22.0f;
    const auto bw = spectrogramNearest (44.0 * d);
    const auto nw = spectrogramNearest (22.0 * d);
    const auto gap = juce::jmax (spectrogramNearest (5.0 * d), 4);
    constexpr int rowY = 3;

    layout.rowHeight = rh;
    layout.textHeight = juce::jlimit (10.0f, 14.0f, 12.0f * d);
    layout.rangeBox = { spectrogramNearest (65.0 * a) - spectrogramNearest (35.0 * a), rowY, bw / 2, rh };

    const auto x0 = spectrogramNearest (65.0 * a) - spectrogramNearest (15.0 * a) + 2;
    layout.channelButtons[0] = { x0, rowY, bw, rh };
    layout.channelButtons[1] = { x0 + bw + gap, rowY, nw, rh };
    layout.channelButtons[2] = { x0 + bw + 2 * gap + nw, rowY, nw, rh };

    // The right group leaves room at the edge for the container's settings button.
    const auto edge = width - spectrogramNearest (10.0 * a) - juce::jlimit (4, 8, spectrogramNearest (5.0 * a)) - juce::jlimit (24, 30, spectrogramNearest (30.0 * a)) - gap;
    // Laid out from the right edge inwards. At scale 1 and width 600 the edge is 600 - 10 - 5 - 30
    // - 5 = 550, so the last button spans 506..550 and its neighbour 457..501.
    layout.channelButtons[4] = { edge - bw, rowY, bw, rh };
    layout.channelButtons[3] = { edge - 2 * bw - gap, rowY, bw, rh };

    // Controls that would meet, or reach the container's settings button, are left out.
    AnalyserHeaderRow::Row row{ layout.rangeBox, layout.channelButtons };
    row = AnalyserHeaderRow::dropWhatDoesNotFit (row, SpectrogramContainerLayout::settingsButton (width, height).getX(), height);
    layout.rangeBox = row.rangeBox;
    layout.channelButtons = row.channels;

    layout.titleX = layout.channelButtons[2].getRight() + spectrogramTitleGap;
    // Stays zero when either neighbour of the title was dropped, which hides the title. With the
    // scale 1, width 600 numbers, the title starts at 162 and has 457 - 162 - 12 = 283 pixels.
    layout.titleAvailable = 0;
    if (!layout.channelButtons[2].isEmpty() && !layout.channelButtons[3].isEmpty())
        layout.titleAvailable = juce::jmax (layout.channelButtons[3].getX() - layout.titleX - spectrogramTitleGap, 0);
    // Fixed in pixels at the bottom left and not scaled. The wheel and hover handlers and the
    // highlight in the static layer take the zone from here, so they agree on where it is.
    layout.tiltZone = { 93, height - 25, 100, 20 };
    return layout;
}

void SpectrogramComponent::resized()
{
    const auto layout = computeHeaderLayout (getWidth(), getHeight());
    placeOrHide (dbRangeBox, layout.rangeBox);
    for (int c = 0; c < numChannels; ++c)
        placeOrHide (*channelButtons[(size_t) c], layout.channelButtons[(size_t) c]);

    // The title shows only where it fits whole between the L/R and MID buttons.
    const auto font = InterfaceFonts::font (layout.textHeight, juce::Font::bold);
    const auto needed = (int) std::ceil (juce::GlyphArrangement::getStringWidth (font, title.getText())) + spectrogramTitleGap;
    if (layout.titleAvailable >= needed)
    {
        title.setFont (font);
        title.setVisible (true);
        title.setBounds (layout.titleX, 3, layout.titleAvailable, layout.rowHeight);
        // The argument false brings the label forward without taking the keyboard focus.
        title.toFront (false);
    }
    else
    {
        title.setVisible (false);
        title.setBounds ({});
    }

    tiltSlider.setBounds (layout.tiltZone);
    for (auto& button : channelButtons)
    {
        // A caption too long for its pill in some language is set a little smaller rather than
        // cut short.
        auto height = layout.textHeight;
        button->setFontHeight (height);
        // The height falls by half a point per try, so from 12 there are at most eight tries. The
        // lower limit ends the loop even for a caption that never fits.
        while (button->fitText().truncated && height > spectrogramMinimumCaptionHeight)
        {
            height -= spectrogramCaptionHeightStep;
            button->setFontHeight (height);
        }
        button->repaint();
    }
}

//==============================================================================
void SpectrogramComponent::mouseMove (const juce::MouseEvent& e)
{
    // The slider lets the mouse through, so the component tests the zone itself. It repaints only
    // when the pointer crosses the zone's border, because each change of hover draws the static
    // layer again.
    const auto inZone = computeHeaderLayout (getWidth(), getHeight()).tiltZone.toFloat().contains (e.position);
    setMouseCursor (inZone ? juce::MouseCursor::LeftRightResizeCursor : juce::MouseCursor::NormalCursor);
    if (inZone != tiltHover)
    {
        tiltHover = inZone;
        repaint();
    }
}

void SpectrogramComponent::mouseExit (const juce::MouseEvent&)
{
    if (!tiltHover)
        return;
    tiltHover = false;
    setMouseCursor (juce::MouseCursor::NormalCursor);
    repaint();
}

void SpectrogramComponent::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Outside the zone the base class passes the wheel on to the parent, so scrolling a
    // surrounding view keeps working.
    if (!computeHeaderLayout (getWidth(), getHeight()).tiltZone.toFloat().contains (e.position))
    {
        juce::Component::mouseWheelMove (e, wheel);
        return;
    }
    // Turning the wheel up lowers the tilt: a deltaY of 0.5 takes off 0.125, which is 25 slider
    // steps.
    const auto tilt = juce::jlimit (-1.0, 1.0, tiltSlider.getValue() - (double) spectrogramTiltPerWheelStep * (double) wheel.deltaY);
    // Goes through the slider and not straight to the view, so one notification reaches both
    // setFrequencyTilt and the attached parameter.
    tiltSlider.setValue (tilt, juce::sendNotificationAsync);
}

void SpectrogramComponent::buttonClicked (juce::Button* button)
{
    for (int c = 0; c < numChannels; ++c)
    {
        if (channelButtons[(size_t) c].get() != button)
            continue;

        {
            // pushSample reads the channel under this lock when it appends a row, so it is written
            // under it too.
            const juce::ScopedLock sl (sampleLock);
            selectedChannel = c;
        }
        for (int other = 0; other < numChannels; ++other)
            channelButtons[(size_t) other]->setSelected (other == c, juce::dontSendNotification);
        break;
    }
    repaint();
}

void SpectrogramComponent::dbRangeChanged()
{
    // The id is 0 when nothing is selected, and that leaves the range as it was. Id 3 sets -60..0
    // dB.
    const auto id = dbRangeBox.getSelectedId();
    if (id >= 1 && id <= spectrogramDbRangeIds)
        setDbRange (spectrogramDbRangeStep * (float) id, 0.0f);
    repaint();
}

//==============================================================================
void SpectrogramComponent::refreshTheme()
{
    applyThemeColours();
    // The slice layer can stay: it holds only coverage, and paint applies the gradient's colours
    // each time.
    staticLayer = {}; // drawn again in the new colours
    repaint();
}

void SpectrogramComponent::applyThemeColours()
{
    for (auto& button : channelButtons)
        button->refreshTheme();

    // The title lies on the panel behind the view.
    title.setColour (juce::Label::textColourId, Readable::textColour (spectrogramPalette (Palette::analyserText), KitColours::surface()));

    // The box shows only its arrow: the selected item's text stays invisible.
    dbRangeBox.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
    dbRangeBox.setColour (juce::ComboBox::textColourId, juce::Colours::transparentBlack);
    dbRangeBox.setColour (juce::ComboBox::arrowColourId, ArrowOnlyComboBoxLookAndFeel::arrowColour());
}

void SpectrogramComponent::localeChanged()
{
    // A call from another thread is posted to the message thread, since the code below changes
    // components. The weak pointer covers a component deleted before the message arrives.
    if (!juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<SpectrogramComponent> (this)]
                                         {
                                             if (safe != nullptr)
                                                 safe->localeChanged(); });
        return;
    }

    for (int c = 0; c < numChannels; ++c)
    {
        const auto text = parameters != nullptr ? AnalyserChannelCaptions::caption (c, *parameters)
                                                : AnalyserChannelCaptions::captionInInterfaceLanguage (c);
        channelButtons[(size_t) c]->setStateTexts (text, text);
    }
    title.setText (LocaleManager::getInstance().translate ("spectrogram_title"), juce::dontSendNotification);

    // A title in another language may fit where the last one did not, or no longer fit.
    resized();
    repaint();
}

//==============================================================================
SpectrogramView::Geometry SpectrogramComponent::currentGeometry() const
{
    const auto w = getWidth();
    const auto h = getHeight();
    // The margins leave room around the box for labels and depth: a 640 x 400 view gives 500 x 227
    // before the plot scales. The inner and outer limits keep both sides at 1 or more, however
    // small the view.
    const auto boxWidth = juce::jmax (spectrogramNearest ((double) juce::jmax (w - spectrogramBoxWidthMargin, 1) * (double) plotWidthScale), 1);
    const auto boxHeight = juce::jmax (spectrogramNearest ((double) juce::jmax (h - spectrogramBoxHeightMargin, 1) * (double) plotHeightScale), 1);
    // The depth extent grows with the gaps between rows, not the rows, so a single row has no
    // depth.
    const auto e0 = (historyLength > 1 ? (float) (historyLength - 1) / SpectrogramView::rowsPerDepthUnit : 0.0f) * view.depthStep;
    // Reaches from y 35 to 30 above the bottom, with 4 pixels free at each side: 632 x 335 in a
    // 640 x 400 view. The lower limits of 5 and 36 keep it at least one pixel wide and high.
    const juce::Rectangle<float> plotArea ((float) spectrogramPlotInset, (float) spectrogramPlotTop, (float) (juce::jmax (w - spectrogramPlotInset, 5) - spectrogramPlotInset), (float) (juce::jmax (h - 30, 36) - spectrogramPlotTop));
    const auto scale = SpectrogramView::uiScale (w, h);
    return view.computeGeometry (plotArea, boxWidth, boxHeight, e0, scale, SpectrogramView::axisFontSize (scale));
}

void SpectrogramComponent::paint (juce::Graphics& g)
{
    const auto gm = currentGeometry();
    const auto physicalScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // Remembered for refreshIfNewFrame, which draws the slices outside a paint and has no graphics
    // context to ask for the scale.
    lastPixelScale = physicalScale > 0.0f ? physicalScale : 1.0f;

    updateStaticLayer (gm, lastPixelScale);
    // The render count serves as a version number: it rises each time the static layer is drawn
    // again, which tells the backdrop that its content is new.
    backdrop.paint (g, (std::uint64_t) staticLayerRenders, [this] (juce::Graphics& still)
                    {
                        if (staticLayer.isValid())
                            still.drawImage (staticLayer, getLocalBounds().toFloat()); });

    updateSliceLayer (gm, lastPixelScale);
    if (slicesDrawn > 0 && sliceLayer.isValid())
    {
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (sliceBounds);
        // The slice layer has a single channel, and the final argument of drawImageTransformed
        // makes it a mask for this fill. Opacity 1 is right because the slices' own opacities are
        // already in the mask.
        g.setGradientFill (sliceGradient (gm, 1.0f));
        // Undoes the transform the layer was drawn with: at scale 2 and an area starting at x 4,
        // image pixel 200 lands at 200 / 2 + 4 = 104.
        const auto toComponent = juce::AffineTransform::scale (1.0f / sliceLayerKey.view.scale).translated ((float) sliceLayerArea.getX(), (float) sliceLayerArea.getY());
        g.drawImageTransformed (sliceLayer, toComponent, true);
    }
}

// Collects the view settings both layers depend on. A new setting that affects the projection has
// to be added here, or the layers would go on showing the picture drawn before it changed.
SpectrogramComponent::ViewKey SpectrogramComponent::viewKey (float pixelScale) const
{
    ViewKey key;
    key.scale = pixelScale > 0.0f ? pixelScale : 1.0f;
    key.width = juce::jmax (1, juce::roundToInt ((float) getWidth() * key.scale));
    key.height = juce::jmax (1, juce::roundToInt ((float) getHeight() * key.scale));
    key.dbFloor = view.dbFloor;
    key.dbTop = view.dbTop;
    key.yaw = view.yaw;
    key.pitch = view.pitch;
    key.roll = view.roll;
    key.depth = view.depth;
    key.perspective = view.perspective;
    key.tilt = view.frequencyTilt;
    key.depthStep = view.depthStep;
    key.trueProjection = view.trueProjection;
    key.placement = view.placement;
    key.historyLength = historyLength;
    key.plotWidthScale = plotWidthScale;
    key.plotHeightScale = plotHeightScale;
    return key;
}

juce::Rectangle<int> SpectrogramComponent::slicesClip (const SpectrogramView::Geometry& gm) const
{
    return gm.plotArea.getSmallestIntegerContainer().getIntersection (getLocalBounds());
}

// Draws the slice mask if rows or settings changed since the last time, and returns whether it
// did. True also covers a layer that ended up empty, since the old slices then have to be erased
// from the screen.
bool SpectrogramComponent::updateSliceLayer (const SpectrogramView::Geometry& gm, float pixelScale)
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return false;

    SliceLayerKey key;
    key.view = viewKey (pixelScale);
    key.slices = slices;
    key.fade = fade;
    key.intensity = intensity;
    key.strokeWidth = sliceStrokeWidth;
    if (!sliceRowsChanged && sliceLayer.isValid() && key == sliceLayerKey)
        return false;

    sliceLayerKey = key;
    sliceRowsChanged = false;
    ++sliceLayerRenders;

    const auto area = slicesClip (gm);
    const auto scale = key.view.scale;
    const auto w = juce::jmax (1, juce::roundToInt ((float) area.getWidth() * scale));
    const auto h = juce::jmax (1, juce::roundToInt ((float) area.getHeight() * scale));
    // The image is allocated again only when its pixel size changes; otherwise clearing the part
    // used last time is enough, which is cheaper than clearing or replacing the whole.
    if (!sliceLayer.isValid() || sliceLayer.getWidth() != w || sliceLayer.getHeight() != h)
        sliceLayer = juce::Image (juce::Image::SingleChannel, w, h, true, juce::SoftwareImageType());
    else if (!sliceBounds.isEmpty())
    {
        // Only what the last slices covered holds anything.
        const auto covered = (sliceBounds - sliceLayerArea.getPosition()).toFloat() * scale;
        // The old bounds are in component coordinates, so they are moved by the old area's
        // position and scaled to image pixels. The extra pixel covers rounding and soft edges.
        sliceLayer.clear (covered.getSmallestIntegerContainer().expanded (1).getIntersection (sliceLayer.getBounds()));
    }
    // Replaced only after the clearing above, which still needs the area the previous slices were
    // drawn in.
    sliceLayerArea = area;
    sliceBounds = {};
    slicesDrawn = 0;

    const auto rowCount = history.copyNewest (historyLength, paintRows);
    // Leaves a blank layer with empty bounds and no slices counted, so paint skips it.
    if (rowCount <= 0 || area.isEmpty())
        return true;

    const auto start = clock();
    {
        juce::Graphics g (sliceLayer);
        // Lets drawSlices work in component coordinates: the area's corner moves to the image's
        // origin, then everything is scaled. With an area at x 4 and scale 2, x 104 falls on pixel
        // 200.
        g.addTransform (juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()).scaled (scale));
        g.reduceClipRegion (area);
        slicesDrawn = drawSlices (g, gm, rowCount);
    }
    // Reports how long the drawing took, which refreshIfNewFrame's budget check can weigh before
    // it draws again.
    sliceBudget.drew (start, clock());
    return true;
}

void SpectrogramComponent::updateStaticLayer (const SpectrogramView::Geometry& gm, float pixelScale)
{
    const auto w = getWidth();
    const auto h = getHeight();
    if (w <= 0 || h <= 0)
        return;

    StaticLayerKey key;
    key.view = viewKey (pixelScale);
    key.tiltHover = tiltHover;
    // The colours are part of the key, so a changed palette leads to a new layer even without a
    // call to refreshTheme.
    key.colours = { spectrogramPalette (Palette::shadeFill).getARGB(), spectrogramPalette (Palette::gridGrey).getARGB(), spectrogramPalette (Palette::analyserAccentDeep).getARGB(), spectrogramPalette (Palette::analyserText).getARGB(), Readable::textColour (spectrogramPalette (Palette::analyserText).withAlpha ((juce::uint8) 0x9E), KitColours::surface()).getARGB() };
    if (staticLayer.isValid() && key == staticLayerKey)
        return;

    staticLayerKey = key;
    ++staticLayerRenders;
    staticLayer = juce::Image (juce::Image::ARGB, key.view.width, key.view.height, true);
    juce::Graphics g (staticLayer);
    g.addTransform (juce::AffineTransform::scale (key.view.scale));

    const auto plotClip = gm.plotArea.getSmallestIntegerContainer().getIntersection (getLocalBounds());
    // Grid and box belong to two of the placements only; the axes further down are drawn in all of
    // them.
    if (view.placement == SpectrogramView::envelopeGrid || view.placement == SpectrogramView::frontGrid)
    {
        const juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (plotClip);
        drawGrid (g, gm);
        drawBox (g, gm);
    }

    if (tiltHover)
    {
        g.setColour (spectrogramPalette (Palette::analyserText).withAlpha (spectrogramTiltHighlightAlpha));
        g.fillRoundedRectangle (computeHeaderLayout (w, h).tiltZone.toFloat(), 2.0f);
    }

    // Set after the grid's clip has been restored, because the axis labels stand outside the plot
    // area and would be cut by it.
    g.reduceClipRegion (axesClip (gm));
    drawAxes (g, gm);
}

// Draws the slices in the order of the records and returns how many were drawn. It also gathers
// their bounds, which paint clips to and the next update clears. The caller guarantees a row count
// above zero, needed for the division below.
int SpectrogramComponent::drawSlices (juce::Graphics& g, const SpectrogramView::Geometry& gm, int rowCount)
{
    // The copied rows lie end to end with equal lengths, so the length follows from the total. A
    // row with fewer than two values cannot form a line.
    const auto rowLength = (int) (paintRows.size() / (size_t) rowCount);
    if (rowLength < 2)
        return 0;

    view.sliceRecords (gm, rowCount, slices, paintRecords);
    view.columns (gm, rowLength, columnStarts, columnPositions);

    int drawn = 0;
    juce::Point<float> lastCentre;
    const auto lastRecord = paintRecords.size() - 1;
    for (size_t i = 0; i < paintRecords.size(); ++i)
    {
        const auto& record = paintRecords[i];
        const auto centreFinite = std::isfinite (record.centre.x) && std::isfinite (record.centre.y);
        // Slices closer than a pixel to the last one drawn would only darken it; the nearest is
        // always drawn.
        if (drawn > 0 && i != lastRecord && centreFinite && record.centre.getDistanceFrom (lastCentre) < 1.0f)
            continue;

        const auto* row = paintRows.data() + (size_t) record.row * (size_t) rowLength;
        slicePath.clear();
        bool started = false;
        auto peak = view.dbFloor;
        for (size_t column = 0; column < columnStarts.size(); ++column)
        {
            const auto v = SpectrogramView::columnPeak (row, rowLength, columnStarts, column);
            const auto p = view.projectToScreen (gm, columnPositions[column], v, record.depth);
            if (!std::isfinite (p.x) || !std::isfinite (p.y))
                continue;
            if (started)
                slicePath.lineTo (p);
            else
                slicePath.startNewSubPath (p);
            started = true;
            // The slice's opacity depends on its highest level, held within the range shown so
            // that a level above the top does not count extra. A non-finite level counts as the
            // floor.
            peak = juce::jmax (peak, std::isfinite (v) ? juce::jlimit (view.dbFloor, view.dbTop, v) : view.dbFloor);
        }
        if (!started)
            continue;

        // Every slice takes the same gradient, so the layer keeps only how much of each pixel the
        // slices cover at their opacities; the paint fills that with the gradient once. Both paths
        // are kept, so stroking into the outline reuses its storage.
        juce::PathStrokeType (sliceStrokeWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (sliceOutline, slicePath);
        if (!sliceOutline.isEmpty())
        {
            g.setColour (juce::Colours::white.withAlpha (view.sliceOpacity (peak, record.age, fade, intensity)));
            g.fillPath (sliceOutline);
            // The extra pixel takes in the softened edge of the stroke; without it the next clear
            // or repaint could leave a faint rim.
            sliceBounds = sliceBounds.getUnion (sliceOutline.getBounds().getSmallestIntegerContainer().expanded (1));
        }
        // Moves on only when a slice was drawn, so distances add up over skipped ones: centres at
        // 0, 0.4, 0.8 and 1.2 draw the first and the fourth. Measuring from the skipped neighbour
        // would drop them all up to the last.
        lastCentre = record.centre;
        ++drawn;
    }
    sliceBounds = sliceBounds.getIntersection (sliceLayerArea);
    return drawn;
}

// Runs diagonally from the top left to the bottom right of the projected box. The corners get the
// geometry's scale and offset, so the colours stay with the box when the view turns or changes
// size.
juce::ColourGradient SpectrogramComponent::sliceGradient (const SpectrogramView::Geometry& gm, float opacity) const
{
    const auto& b = gm.boxBounds;
    juce::ColourGradient gradient (spectrogramPalette (Palette::spectrum0).withAlpha (opacity),
                                   gm.scale * b.getX() + gm.offsetX,
                                   gm.scale * b.getY() + gm.offsetY,
                                   spectrogramPalette (Palette::spectrum7).withAlpha (opacity),
                                   gm.scale * b.getRight() + gm.offsetX,
                                   gm.scale * b.getBottom() + gm.offsetY,
                                   false);
    // The eighth stop has no spectrum colour of its own: it is the light primary accent.
    const std::pair<double, Palette::Id> stops[] = { { 0.16, Palette::spectrum1 }, { 0.33, Palette::spectrum2 }, { 0.5, Palette::spectrum3 }, { 0.67, Palette::spectrum4 }, { 0.8, Palette::spectrum5 }, { 0.9, Palette::accentPrimaryLight } };
    for (const auto& [position, id] : stops)
        gradient.addColour (position, spectrogramPalette (id).withAlpha (opacity));
    return gradient;
}

void SpectrogramComponent::drawBox (juce::Graphics& g, const SpectrogramView::Geometry& gm) const
{
    const auto point = [&] (float x, float db, float d)
    { return view.projectToScreen (gm, x, db, d); };
    const auto quad = [&] (float d)
    {
        juce::Path p;
        p.startNewSubPath (point (0.0f, gm.floorDb, d));
        p.lineTo (point (1.0f, gm.floorDb, d));
        p.lineTo (point (1.0f, view.dbTop, d));
        p.lineTo (point (0.0f, view.dbTop, d));
        p.closeSubPath();
        return p;
    };

    const auto e = gm.depthExtent;
    const auto front = quad (0.0f);
    const auto back = quad (e);
    juce::Path edges;
    // Two sides times two levels give the four edges that join the front and back rectangles.
    for (const auto x : { 0.0f, 1.0f })
        for (const auto db : { gm.floorDb, view.dbTop })
        {
            edges.startNewSubPath (point (x, db, 0.0f));
            edges.lineTo (point (x, db, e));
        }

    const auto rounded = [] (float width)
    { return juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded); };
    const auto grid = spectrogramPalette (Palette::gridGrey);
    const juce::Graphics::ScopedSaveState state (g);
    g.setColour (spectrogramPalette (Palette::shadeFill).withAlpha ((juce::uint8) 0x6B));
    // The front edge is stroked twice: first dark, wide and 0.9 lower as a shadow, then in the
    // grid colour at the very end, so that it lies over the back and the joining edges.
    g.strokePath (front, rounded (2.6f), juce::AffineTransform::translation (0.0f, 0.9f));
    g.setColour (grid.withAlpha ((juce::uint8) 0x4C));
    g.strokePath (back, rounded (0.9f));
    g.setColour (grid.withAlpha ((juce::uint8) 0x66));
    g.strokePath (edges, rounded (0.95f));
    g.setColour (grid.withAlpha ((juce::uint8) 0x99));
    g.strokePath (front, rounded (1.2f));
}

void SpectrogramComponent::drawGrid (juce::Graphics& g, const SpectrogramView::Geometry& gm) const
{
    const auto point = [&] (float x, float db, float d)
    { return view.projectToScreen (gm, x, db, d); };
    const auto levels = view.gridLevels();
    const auto& frequencies = SpectrogramView::gridFrequencies();
    const auto e = gm.depthExtent;
    const auto shade = spectrogramPalette (Palette::shadeFill);
    const auto grid = spectrogramPalette (Palette::gridGrey);
    const juce::PathStrokeType plain (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);

    const juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (gm.plotArea.getSmallestIntegerContainer());

    if (gm.trueProjection)
    {
        // The floor darkens towards the front, tinted in the middle.
        juce::ColourGradient tint (spectrogramWithAlphaFraction (shade, 0.30f), 0.0f, 0.0f, spectrogramWithAlphaFraction (shade, 0.08f), 0.0f, 1.0f, false);
        tint.addColour (0.4, spectrogramWithAlphaFraction (spectrogramPalette (Palette::analyserAccentDeep), 0.07f));
        juce::ColourGradient depthShade (shade.withAlpha ((juce::uint8) 0), 0.0f, 0.0f, spectrogramWithAlphaFraction (shade, 0.22f), 0.0f, 1.0f, false);
        depthShade.addColour (0.41, shade.withAlpha ((juce::uint8) 0));

        for (int i = 0; i < spectrogramFloorBands; ++i)
        {
            const auto d0 = (float) i * e / (float) spectrogramFloorBands;
            const auto d1 = (float) (i + 1) * e / (float) spectrogramFloorBands;
            juce::Path band;
            band.startNewSubPath (point (0.0f, gm.floorDb, d0));
            band.lineTo (point (1.0f, gm.floorDb, d0));
            band.lineTo (point (1.0f, gm.floorDb, d1));
            band.lineTo (point (0.0f, gm.floorDb, d1));
            band.closeSubPath();
            // The band's middle, measured from the back: 0.979 for the front band and 0.021 for
            // the last. The depth shade is clear up to 0.41, so the ten bands from index 14 on get
            // none of it.
            const auto q = 1.0 - (2.0 * i + 1.0) / (2.0 * spectrogramFloorBands);
            g.setColour (tint.getColourAtPosition (q));
            g.fillPath (band);
            g.setColour (depthShade.getColourAtPosition (q));
            g.fillPath (band);
        }

        juce::Path outline;
        outline.startNewSubPath (point (0.0f, gm.floorDb, 0.0f));
        outline.lineTo (point (1.0f, gm.floorDb, 0.0f));
        outline.lineTo (point (1.0f, gm.floorDb, e));
        outline.lineTo (point (0.0f, gm.floorDb, e));
        outline.closeSubPath();
        g.setColour (grid.withAlpha ((juce::uint8) 0x42));
        g.strokePath (outline, plain);
    }

    // Five planes across the depth, fainter towards the back.
    const juce::PathStrokeType planeStroke (0.8f);
    for (int m = 0; m < spectrogramDepthPlanes; ++m)
    {
        // Divides by one less than the count so that the first plane lies at the front and the
        // last exactly at the back, with the rest at quarters of the depth.
        const auto d = (float) m * e / (float) (spectrogramDepthPlanes - 1);
        juce::Path plane;
        for (const auto level : levels)
        {
            plane.startNewSubPath (point (0.0f, level, d));
            plane.lineTo (point (1.0f, level, d));
        }
        for (const auto f : frequencies)
        {
            const auto x = view.frequencyToX (f);
            plane.startNewSubPath (point (x, view.dbFloor, d));
            plane.lineTo (point (x, view.dbTop, d));
        }
        // The opacity goes 0.42, 0.35, 0.28, 0.21, 0.14 from front to back. More than six planes
        // would need a smaller step, as the seventh would reach zero.
        g.setColour (spectrogramWithAlphaFraction (grid, 0.42f - 0.07f * (float) m));
        g.strokePath (plane, planeStroke);
    }

    juce::Path lengthwise;
    for (const auto f : frequencies)
    {
        const auto x = view.frequencyToX (f);
        for (const auto level : levels)
        {
            lengthwise.startNewSubPath (point (x, level, 0.0f));
            lengthwise.lineTo (point (x, level, e));
        }
    }
    g.setColour (grid.withAlpha ((juce::uint8) 0x52));
    g.strokePath (lengthwise, juce::PathStrokeType (0.65f));
}

void SpectrogramComponent::drawAxes (juce::Graphics& g, const SpectrogramView::Geometry& gm)
{
    const auto point = [&] (float x, float db, float d)
    { return view.projectToScreen (gm, x, db, d); };
    // With a positive yaw the level axis stands at the back edge instead of the front.
    // axisLabelsFor makes the same test, and the two must agree or the labels would stand away
    // from their axis.
    const auto backLevels = view.yaw > 0.0f;
    const auto e = gm.depthExtent;
    const auto floorDb = gm.floorDb;

    juce::Path axes;
    const auto segment = [&] (juce::Point<float> a, juce::Point<float> b)
    {
        axes.startNewSubPath (a);
        axes.lineTo (b);
    };
    segment (point (0.0f, floorDb, 0.0f), point (1.0f, floorDb, 0.0f));
    if (backLevels)
        segment (point (0.0f, floorDb, e), point (0.0f, view.dbTop, e));
    else
        segment (point (0.0f, floorDb, 0.0f), point (0.0f, view.dbTop, 0.0f));
    segment (point (0.0f, floorDb, 0.0f), point (0.0f, floorDb, e));
    segment (point (1.0f, floorDb, 0.0f), point (1.0f, floorDb, e));

    const auto rounded = [] (float width)
    { return juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded); };
    g.setColour (spectrogramPalette (Palette::shadeFill).withAlpha ((juce::uint8) 0x6B));
    g.strokePath (axes, rounded (2.35f), juce::AffineTransform::translation (0.0f, 0.8f));
    g.setColour (spectrogramPalette (Palette::analyserText).withAlpha ((juce::uint8) 0x75));
    g.strokePath (axes, rounded (1.25f));

    // The labels lie on the panel behind the view; where they fall depends only on the size and
    // the view settings, so they are placed and thinned again only when those change.
    const auto fontSize = SpectrogramView::axisFontSize (SpectrogramView::uiScale (getWidth(), getHeight()));
    g.setColour (Readable::textColour (spectrogramPalette (Palette::analyserText).withAlpha ((juce::uint8) 0x9E), KitColours::surface()));
    g.setFont (InterfaceFonts::font (fontSize));
    AxisLabelThinning::draw (g, axisLabelsFor (gm, fontSize));
}

// Places the labels in order of preference, moves them inside the view and thins those that
// collide. The result is kept in a member and returned by reference, so it holds until a later
// call with another key replaces it.
const std::vector<AxisLabelThinning::Label>& SpectrogramComponent::axisLabelsFor (const SpectrogramView::Geometry& gm, float fontSize)
{
    const AxisLabelThinning::Key key{ { (float) getWidth(), (float) getHeight(), gm.plotArea.getX(), gm.plotArea.getY(), gm.plotArea.getWidth(),
                                        gm.plotArea.getHeight(), gm.scale, gm.offsetX, gm.offsetY, gm.floorDb, gm.depthExtent, fontSize, view.yaw,
                                        view.pitch, view.roll, view.depth, view.perspective, view.frequencyTilt, view.dbTop,
                                        view.trueProjection ? 1.0f : 0.0f, (float) view.placement } };
    if (axisLabelsPlacedFor == key)
        return axisLabels;

    using namespace AxisLabelThinning;
    const auto point = [&] (float x, float db, float d)
    { return view.projectToScreen (gm, x, db, d); };
    const auto levels = view.axisLevels (gm.floorDb);
    const auto backLevels = view.yaw > 0.0f;
    const auto e = gm.depthExtent;
    const auto floorDb = gm.floorDb;
    // Sizes are given for a 12-point font and scaled from there. At that size a level label is 40
    // x 16 and starts 48 left of its point, which leaves 8 pixels between its right edge and the
    // axis.
    const auto s = (double) fontSize / 12.0;
    const auto lw = spectrogramNearest (40.0 * s);
    const auto lh = spectrogramNearest (16.0 * s);
    const auto lo = spectrogramNearest (48.0 * s);
    const auto hh = lh / 2;
    const auto gap = spectrogramNearest (6.0 * s);
    const auto drop = spectrogramNearest (4.0 * s);
    const auto pixel = [&] (float x, float db, float d)
    { const auto p = point (x, db, d); return juce::Point<int> ((int) p.x, (int) p.y); };

    axisLabels.clear();
    std::vector<float> shownLevels;
    for (const auto v : levels)
        if (v >= floorDb && v <= view.dbTop)
            shownLevels.push_back (v);
    for (size_t i = 0; i < shownLevels.size(); ++i)
    {
        const auto p = pixel (0.0f, shownLevels[i], backLevels ? e : 0.0f);
        axisLabels.push_back ({ juce::String ((int) shownLevels[i]), juce::Rectangle<int> (p.x - lo, p.y - hh, lw, lh).toFloat(),
                                juce::Justification::centredRight, levelPriority (shownLevels[i], i == 0, i + 1 == shownLevels.size()) });
    }

    // The depth marks stand left of their points, or right of them where they would meet a
    // level label.
    const auto dy = backLevels ? drop + lh : 0;
    // Half the depth extent stands for half the history shown, and the full extent for its oldest
    // end.
    const auto p50 = pixel (0.0f, floorDb, e / 2.0f);
    const auto p100 = pixel (0.0f, floorDb, e);
    const juce::Rectangle<int> r50 (p50.x - lo, p50.y - hh + dy, lw, lh);
    const juce::Rectangle<int> r100 (p100.x - lo, p100.y - hh + dy, lw, lh);
    bool collide = false;
    for (const auto& label : axisLabels)
    {
        // Grown by 2 pixels at the sides and 1 above and below, so that labels which nearly touch
        // also count as meeting.
        const auto widened = label.box.toNearestInt().expanded (2, 1);
        collide = collide || r50.intersects (widened) || r100.intersects (widened);
    }
    if (!collide)
    {
        axisLabels.push_back ({ "50%", r50.toFloat(), juce::Justification::centredRight, minor });
        // With the level axis at the back, this mark shares its point with the foot of that axis.
        // The drop of 20 pixels at 12 points puts it below the lowest level label, and there it
        // can be centred.
        if (backLevels)
            axisLabels.push_back ({ "100%", juce::Rectangle<int> (p100.x - lw / 2, r100.getY(), lw, lh).toFloat(), juce::Justification::centred, axisEnd });
        else
            axisLabels.push_back ({ "100%", r100.toFloat(), juce::Justification::centredRight, axisEnd });
    }
    else
    {
        axisLabels.push_back ({ "50%", juce::Rectangle<int> (p50.x + gap, r50.getY(), lw, lh).toFloat(), juce::Justification::centredLeft, minor });
        axisLabels.push_back ({ "100%", juce::Rectangle<int> (p100.x + gap, r100.getY(), lw, lh).toFloat(), juce::Justification::centredLeft, axisEnd });
    }

    // The frequencies go first: where an end of the frequency axis and an end of the level axis
    // meet in a corner, the frequency range ("20" ... "20k") is what a small view must keep.
    std::vector<AxisLabelThinning::Label> frequencyLabels;
    const auto& frequencies = SpectrogramView::gridFrequencies();
    for (size_t i = 0; i < frequencies.size(); ++i)
    {
        const auto f = frequencies[i];
        // A tilt can put the lowest frequencies left of the box; their labels are held at its left
        // edge.
        const auto p = pixel (juce::jmax (view.frequencyToX (f), 0.0f), floorDb, 0.0f);
        const auto text = f < 1000.0f ? juce::String ((int) f) : juce::String ((int) (f / 1000.0f)) + "k";
        frequencyLabels.push_back ({ text, juce::Rectangle<int> (p.x - lw / 2, p.y + drop, lw, lh).toFloat(), juce::Justification::centred,
                                     frequencyPriority (f, i == 0, i + 1 == frequencies.size()) });
    }
    // On a plot too narrow for both ends centred on their ticks, "20" ends at its tick and "20k"
    // starts at its own, so the range still reads from end to end.
    if (frequencyLabels.size() > 1)
    {
        auto& first = frequencyLabels.front();
        auto& last = frequencyLabels.back();
        const auto font = InterfaceFonts::font (fontSize);
        // Compares the text itself and not the label boxes, which are wider than a short text such
        // as "20" and would report a clash too early.
        const auto firstInk = inkIn (first.box, juce::GlyphArrangement::getStringWidth (font, first.text), font.getHeight(), first.justification);
        const auto lastInk = inkIn (last.box, juce::GlyphArrangement::getStringWidth (font, last.text), font.getHeight(), last.justification);
        if (lastInk.getX() - firstInk.getRight() < defaultGap)
        {
            // Moves the box so that its right edge sits on the old centre: centred on 100 with
            // width 40 it goes from 80..120 to 60..100. The last label mirrors this and starts at
            // its own centre.
            first.box.setX (first.box.getCentreX() - first.box.getWidth());
            first.justification = juce::Justification::centredRight;
            last.box.setX (last.box.getCentreX());
            last.justification = juce::Justification::centredLeft;
        }
    }
    axisLabels.insert (axisLabels.begin(), frequencyLabels.begin(), frequencyLabels.end());

    // A label the view's edge would cut moves inside it (the last frequency, "20k", at the right
    // or bottom edge of a small view); one that cannot be shown whole is left out.
    const auto visible = axesClip (gm).toFloat();
    std::vector<AxisLabelThinning::Label> inside;
    for (auto& label : axisLabels)
    {
        auto box = label.box;
        // The inner jmax keeps the upper limit from falling below the lower one when the label is
        // wider than the visible area; the containment test below then drops that label. With the
        // right edge at 600, a 40-wide box at 580 moves to 560.
        box.setX (juce::jlimit (visible.getX(), juce::jmax (visible.getX(), visible.getRight() - box.getWidth()), box.getX()));
        box.setY (juce::jlimit (visible.getY(), juce::jmax (visible.getY(), visible.getBottom() - box.getHeight()), box.getY()));
        if (!visible.contains (box))
            continue;
        label.box = box;
        inside.push_back (std::move (label));
    }
    axisLabels = std::move (inside);

    thin (axisLabels, InterfaceFonts::font (fontSize), {}, defaultGap, &axisLabelBounds);
    axisLabelsPlacedFor = key;
    return axisLabels;
}

// Extends the plot by 72 pixels to each side and 56 below for the labels, then cuts that to the
// component, so labels are placed only where they can be seen.
juce::Rectangle<int> SpectrogramComponent::axesClip (const SpectrogramView::Geometry& gm) const
{
    const auto& p = gm.plotArea;
    const juce::Rectangle<float> axesArea (p.getX() - 72.0f, p.getY(), juce::jmax (p.getWidth() + 144.0f, 0.0f), juce::jmax (p.getHeight(), 0.0f) + 56.0f);
    return axesArea.getSmallestIntegerContainer().getIntersection (getLocalBounds());
}

// Changes only how many of the newest rows are copied for drawing, not what is stored, so no rows
// are cleared and a longer setting can bring older ones back into view.
void SpectrogramComponent::setHistoryLength (int rows)
{
    historyLength = juce::jlimit (minHistoryLength, SpectrogramHistory::capacity, rows);
    repaint();
}
