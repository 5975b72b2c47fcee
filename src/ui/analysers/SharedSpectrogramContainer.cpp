/*
 * Joins a spectrogram view to its parameters, an overlay of settings drop-downs and a panel of
 * sliders that fades with the pointer. A choice in a drop-down goes to its parameter through an
 * attachment and, except for projection and placement, also through handleDropDownChange, which
 * turns the item id into a value for the view. The fade lives in viewControlsAlpha: fadeTarget
 * says where it should go, timerCallback moves it there and then stops the timer, and updateTimer
 * wakes it again. The view is attached before the overlay is built, and the overlay must be
 * complete before locale changes are listened for.
 */
#include "SharedSpectrogramContainer.h"

#include "StereoRingDrain.h"
#include "analysis/SampleRing.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/DynamicBackgroundContainer.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/ReadableColours.h"

#include <cmath>

namespace
{
// White gear with a round hole, 24 × 24.
const char* const spectrogramGearSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><g fill="#FFFFFF">)svg"
    R"svg(<path fill-rule="evenodd" d="M12 5a7 7 0 1 0 0 14a7 7 0 1 0 0-14zm0 4a3 3 0 1 1 0 6a3 3 0 1 1 0-6z"/>)svg"
    R"svg(<rect x="10.5" y="2" width="3" height="4.5" rx="0.8"/>)svg"
    R"svg(<rect x="10.5" y="2" width="3" height="4.5" rx="0.8" transform="rotate(45 12 12)"/>)svg"
    R"svg(<rect x="10.5" y="2" width="3" height="4.5" rx="0.8" transform="rotate(90 12 12)"/>)svg"
    R"svg(<rect x="10.5" y="2" width="3" height="4.5" rx="0.8" transform="rotate(135 12 12)"/>)svg"
    R"svg(<rect x="10.5" y="2" width="3" height="4.5" rx="0.8" transform="rotate(180 12 12)"/>)svg"
    R"svg(<rect x="10.5" y="2" width="3" height="4.5" rx="0.8" transform="rotate(225 12 12)"/>)svg"
    R"svg(<rect x="10.5" y="2" width="3" height="4.5" rx="0.8" transform="rotate(270 12 12)"/>)svg"
    R"svg(<rect x="10.5" y="2" width="3" height="4.5" rx="0.8" transform="rotate(315 12 12)"/>)svg"
    R"svg(</g></svg>)svg";

// White diagonal cross, 24 × 24.
const char* const spectrogramCloseSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">)svg"
    R"svg(<path d="M6 6L18 18M18 6L6 18" stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round" fill="none"/>)svg"
    R"svg(</svg>)svg";

// Caption and parameter of one drop-down. The rows are looked up with the setting's enum value, so
// they must stand in the order of that enum.
struct SpectrogramSettingSpec
{
    const char* captionKey;
    const char* parameterId;
};

// The same index also picks the label, the drop-down and the item list, so a row moved here alone
// would bind a drop-down to another setting's parameter.
const SpectrogramSettingSpec spectrogramSettingSpecs[SharedSpectrogramContainer::numSettings] = {
    { "spectrogram_setting_fft_size", "spectrogram_fft_size" },
    { "spectrogram_setting_window", "spectrogram_window_type" },
    { "spectrogram_setting_average", "spectrogram_averaging" },
    { "spectrogram_setting_release", "spectrogram_release" },
    { "spectrogram_setting_history", "spectrogram_history" },
    { "spectrogram_setting_slices", "spectrogram_slices" },
    { "spectrogram_setting_fade", "spectrogram_fade" },
    { "spectrogram_setting_intensity", "spectrogram_intensity" },
    { "spectrogram_setting_db_floor", "spectrogram_db_floor" },
    { "spectrogram_setting_projection", "spectrogram_projection" },
    { "spectrogram_setting_placement", "spectrogram_placement" },
};

// One slider of the view panel. With centred set, the row's fill starts at 0 instead of the low
// end, which suits ranges that run equally far to both sides, such as -180 to 180.
struct SpectrogramViewRow
{
    const char* captionKey;
    const char* parameterId;
    double minimum, maximum, step;
    int decimals;
    bool centred;
};

// Must keep the order of viewRows, of the initial values gathered in setupSettingsOverlay and of
// the rows in the computed layout: all are matched by index alone.
const SpectrogramViewRow spectrogramViewRowsTable[SharedSpectrogramContainer::numViewRows] = {
    { "spectrogram_setting_yaw", "spectrogram_yaw", -180.0, 180.0, 0.1, 1, true },
    { "spectrogram_setting_pitch", "spectrogram_pitch", -180.0, 180.0, 0.1, 1, true },
    { "spectrogram_setting_roll", "spectrogram_roll", 0.0, 360.0, 0.1, 1, false },
    { "spectrogram_setting_view_depth", "spectrogram_depth", 0.0, 540.0, 1.0, 0, false },
    { "spectrogram_setting_perspective", "spectrogram_perspective", 0.5, 2.5, 0.01, 2, false },
};

// The history list shows the parameter's own choices: an item list longer than the choice list
// would make the attachment store another value than the one shown.
const juce::StringArray& spectrogramSettingItems (int index)
{
    // Built once, on the first call. Item ids count from 1 in this order, and the ...ForItemId
    // tables below repeat the same values, so an entry added or moved here needs the same change
    // there. The size list has no table: its text is read as a number.
    static const std::array<juce::StringArray, SharedSpectrogramContainer::numSettings> items{ {
        { "1024", "2048" },
        {}, // window names: localised, made on demand
        { "0.02", "0.1", "0.2", "0.3", "0.5", "0.7", "0.9", "1.0" },
        { "10ms", "50ms", "100ms", "150ms", "200ms", "250ms", "300ms", "350ms", "400ms", "450ms", "500ms" },
        { "30", "45", "60", "75", "90", "120", "150", "180", "240", "300", "360", "420", "480", "540" },
        { "40", "60", "80", "100", "120", "160", "200", "240", "280", "320", "360" },
        { "5%", "10%", "15%", "20%", "25%", "30%", "35%", "38%", "40%", "45%", "50%", "60%", "70%", "80%", "90%", "100%" },
        { "40%", "50%", "60%", "70%", "80%", "90%", "100%" },
        { "-40", "-60", "-80", "-100", "-120" },
        { "Classic", "True 3D" },
        { "Envelope Grid", "Envelope Fit", "Front Grid", "Front Anchor" },
    } };
    // The index isn't checked and must lie within 0 to numSettings - 1.
    return items[(size_t) index];
}

// Looks up a value by combo box id, which starts at 1, while 0 means that nothing is selected. In
// the eight averaging values, id 3 reads table[2], 0.2; ids 0 and 9 lie outside and give the
// fallback.
template <typename T, size_t N>
T spectrogramValueForItemId (const T (&table)[N], int itemId, T fallback) noexcept
{
    return itemId >= 1 && itemId <= (int) N ? table[itemId - 1] : fallback;
}
} // namespace

//==============================================================================
int SharedSpectrogramContainer::windowTypeForItemId (int itemId) noexcept
{
    return itemId >= 1 && itemId <= 8 ? itemId - 1 : 2;
}

// The position in this list is the window type: windowTypeForItemId subtracts 1 from the id, so
// the third name, Hann, is type 2. Names may be retranslated but not reordered.
juce::StringArray SharedSpectrogramContainer::makeWindowTypeNames()
{
    auto& locale = LocaleManager::getInstance();
    juce::StringArray names;
    for (const auto* key : { "spectrogram_window_rectangular", "spectrogram_window_triangular", "spectrogram_window_hann", "spectrogram_window_hamming", "spectrogram_window_blackman", "spectrogram_window_blackman_harris", "spectrogram_window_flat_top", "spectrogram_window_kaiser" })
        names.add (locale.translate (key));
    return names;
}

float SharedSpectrogramContainer::averagingSecondsForItemId (int itemId) noexcept
{
    // Same order as the averaging items; the fallback equals the second one.
    static const float table[] = { 0.02f, 0.1f, 0.2f, 0.3f, 0.5f, 0.7f, 0.9f, 1.0f };
    return spectrogramValueForItemId (table, itemId, 0.1f);
}

float SharedSpectrogramContainer::releaseSecondsForItemId (int itemId) noexcept
{
    // The items' milliseconds as seconds: id 5, "200ms", gives 0.2, which is also the value
    // without a selection.
    static const float table[] = { 0.01f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.45f, 0.5f };
    return spectrogramValueForItemId (table, itemId, 0.2f);
}

int SharedSpectrogramContainer::historyRowsForItemId (int itemId) noexcept
{
    // Id 3 gives 60 rows, the same as the fallback.
    static const int table[] = { 30, 45, 60, 75, 90, 120, 150, 180, 240, 300, 360, 420, 480, 540 };
    return spectrogramValueForItemId (table, itemId, 60);
}

int SharedSpectrogramContainer::slicesForItemId (int itemId) noexcept
{
    // Id 3 gives 80 slices, the same as the fallback.
    static const int table[] = { 40, 60, 80, 100, 120, 160, 200, 240, 280, 320, 360 };
    return spectrogramValueForItemId (table, itemId, 80);
}

float SharedSpectrogramContainer::fadeForItemId (int itemId) noexcept
{
    // The items' percentages as fractions: id 8, "38%", gives 0.38, also the fallback.
    static const float table[] = { 0.05f, 0.10f, 0.15f, 0.20f, 0.25f, 0.30f, 0.35f, 0.38f, 0.40f, 0.45f, 0.50f, 0.60f, 0.70f, 0.80f, 0.90f, 1.00f };
    return juce::jmin (1.0f, spectrogramValueForItemId (table, itemId, 0.38f));
}

float SharedSpectrogramContainer::intensityForItemId (int itemId) noexcept
{
    // Computed rather than looked up, as the items rise in steps of 10%: id 1 gives 0.4 and id 7
    // gives 1.0. Without a selection, id 0 gives 0.3, which the limit raises to 0.4, so the lowest
    // item stands in.
    return juce::jlimit (0.4f, 1.0f, (float) itemId * 0.1f + 0.3f);
}

float SharedSpectrogramContainer::dbFloorForItemId (int itemId) noexcept
{
    // Id 4 gives -100, the same as the fallback.
    static const float table[] = { -40.0f, -60.0f, -80.0f, -100.0f, -120.0f };
    return spectrogramValueForItemId (table, itemId, -100.0f);
}

//==============================================================================
SharedSpectrogramContainer::SharedSpectrogramContainer (juce::AudioProcessorValueTreeState& tree, bool withBackgroundToUse)
    : parameters (tree)
    , withBackground (withBackgroundToUse)
    , viewRows{ { { "Yaw", sliderLookAndFeel }, { "Pitch", sliderLookAndFeel }, { "Roll", sliderLookAndFeel }, { "Depth", sliderLookAndFeel }, { "Perspective", sliderLookAndFeel } } }
{
    // The weak reference's shared pointer is made here, on the message thread, so a locale call
    // from another thread only copies it.
    [[maybe_unused]] const juce::WeakReference<SharedSpectrogramContainer> self (this);

    // Added first and sent to the back, so that the view and the controls added later lie above
    // it.
    if (withBackground)
    {
        background = std::make_unique<DynamicBackgroundContainer> (parameters, true);
        addAndMakeVisible (*background);
        background->toBack();
    }

    spectrogram.setActive (true);
    // Comes before setupSettingsOverlay, which reads the view's angles, depth and perspective as
    // the sliders' initial values.
    spectrogram.attachToParameters (parameters);
    addAndMakeVisible (spectrogram);

    setupSettingsOverlay();

    // Only now, because localeChanged dereferences the buttons and the view panel that
    // setupSettingsOverlay creates. The direct call that follows also replaces the captions' first
    // colour and runs the layout.
    LocaleManager::getInstance().addListener (this);
    localeChanged();

    // The pointer entering or leaving anything inside wakes the fade.
    addMouseListener (this, true);
    updateTimer();
}

SharedSpectrogramContainer::~SharedSpectrogramContainer()
{
    stopTimer();
    removeMouseListener (this);

    // Attachments listen to the combo boxes and sliders they refer to, so they must go while those
    // controls still exist.
    comboAttachments.clear();
    sliderAttachments.clear();

    // With the callbacks cleared, nothing that the controls do during the rest of the teardown
    // calls back into this object.
    settingsButton->onClick = nullptr;
    closeButton->onClick = nullptr;
    for (auto& dropDown : settingDropDowns)
        dropDown.getComboBox().onChange = nullptr;
    for (auto& row : viewRows)
        row.getSlider().onValueChange = nullptr;

    LocaleManager::getInstance().removeListener (this);
}

//==============================================================================
void SharedSpectrogramContainer::drainSampleRing (SampleRing& ring, int readerKind)
{
    // The lambda receives the pairs one at a time; maxPairsPerDrain is the limit handed over for
    // one call.
    drainStereoPairs (ring, readerKind, maxPairsPerDrain, [this] (float left, float right)
                      { spectrogram.pushSample (left, right); });
}

// The single place where the overlay opens and closes, reached from the gear, the close button and
// the setup. It keeps the flag, the gear's state and the visibility of the overlay's parts in
// step.
void SharedSpectrogramContainer::setSettingsOpen (bool shouldBeOpen)
{
    settingsOpen = shouldBeOpen;
    // Silent, because the gear's own click leads here as well. The call is needed when the close
    // button shuts the overlay, or the gear would stay switched on and its next click would close
    // instead of open.
    settingsButton->setToggleState (shouldBeOpen, juce::dontSendNotification);

    for (auto& card : overlayCards)
        card->setVisible (shouldBeOpen);
    closeButton->setVisible (shouldBeOpen);
    for (auto& label : settingLabels)
        label.setVisible (shouldBeOpen);
    for (auto& dropDown : settingDropDowns)
        dropDown.setVisible (shouldBeOpen);

    // Runs layoutSettingsOverlay again, which stacks the overlay's parts above the view panel.
    resized();
    repaint();
    updateTimer(); // the card fades out while the overlay is open
}

//==============================================================================
void SharedSpectrogramContainer::updateTimer()
{
    // The timer is wanted while the container is showing and the fade is off its target. One
    // already running is left alone, since timerCallback stops it once the fade has settled; while
    // the container is hidden the condition is false.
    const auto fading = std::abs (viewControlsAlpha - fadeTarget()) > 0.001f;
    ShowingWatcher::keepTimer (*this, showingWatcher.isShowing() && (fading || isTimerRunning()), timerIntervalMs);
}

float SharedSpectrogramContainer::fadeTarget() const
{
    // Just two targets exist: 1 when the panel fits, the overlay is closed and the pointer is
    // over, otherwise 0. The bounds are emptied by layoutViewControls when the panel doesn't fit.
    return (viewControlsFit && !settingsOpen && viewControlsBounds.getWidth() > 0 && viewControlsBounds.getHeight() > 0 && isPointerOver()) ? 1.0f : 0.0f;
}

void SharedSpectrogramContainer::mouseEnter (const juce::MouseEvent&)
{
    // The event itself isn't read: moving between two children gives an exit and an enter, and
    // fadeTarget asks where the pointer is now.
    updateTimer();
}

void SharedSpectrogramContainer::mouseExit (const juce::MouseEvent&)
{
    updateTimer();
}

void SharedSpectrogramContainer::paint (juce::Graphics& g)
{
    // Black at alpha 0x40, 64 of 255 or about a quarter. A component paints before its children,
    // so this tint lies beneath the background component and the view.
    if (withBackground)
        g.fillAll (juce::Colour (0x40000000));
}

void SharedSpectrogramContainer::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    if (background != nullptr)
        background->setBounds (0, 0, w, h);
    spectrogram.setBounds (0, 0, w, h);

    // Laid out before the settings overlay: both bring their parts to the front, and the later one
    // ends on top.
    layoutViewControls (getLocalBounds());
    const auto gear = SpectrogramContainerLayout::settingsButton (w, h);
    settingsButton->setBounds (gear);
    // A gear whose computed place starts left of the container or ends below it is hidden rather
    // than cut off.
    settingsButton->setVisible (gear.getX() >= 0 && gear.getBottom() <= h);
    // Leaves a margin of 8 on each side: a container of 400 by 300 gives an area of 384 by 284.
    // Below 16 the size becomes 0 instead of negative.
    layoutSettingsOverlay ({ 8, 8, juce::jmax (w - 16, 0), juce::jmax (h - 16, 0) });
    // A new size can change whether the panel fits, and with it the fade target.
    updateTimer();
}

// Places the slider panel or, when it doesn't fit, hides it and leaves viewControlsBounds empty,
// which sends fadeTarget to 0. The alpha isn't changed here; that is left to timerCallback.
void SharedSpectrogramContainer::layoutViewControls (juce::Rectangle<int> area)
{
    const auto layout = SpectrogramContainerLayout::viewControls (area, getWidth(), getHeight());
    viewControlsFit = layout.fits;
    // Uses the same 0.01 threshold as timerCallback, so a resize in the middle of a fade doesn't
    // make the panel blink.
    viewControlPanel->setVisible (viewControlsFit && viewControlsAlpha > 0.01f);
    viewControlsBounds = {};
    if (!viewControlsFit)
    {
        viewControlPanel->setBounds ({});
        return;
    }

    viewControlsBounds = layout.panel;
    viewControlPanel->setBounds (layout.panel);
    for (size_t i = 0; i < viewRows.size(); ++i)
    {
        viewRows[i].setBounds (layout.rows[i]);
        viewRows[i].setVisible (true);
    }

    // The panel goes up first and the gear after it, so the gear stays clickable where the two
    // overlap.
    viewControlPanel->toFront (false);
    settingsButton->toFront (false);
}

// One step of the fade. Alpha, visibility and mouse handling are each written to the panel only
// when they changed, so a tick doesn't cause needless repaints.
void SharedSpectrogramContainer::timerCallback()
{
    const auto target = fadeTarget();
    // The limits keep a step from overshooting: at alpha 0.95 with target 1, a fadeStep of 0.1
    // would end at 1.0, not 1.05. Differences up to 0.001 count as arrived.
    if (std::abs (viewControlsAlpha - target) > 0.001f)
        viewControlsAlpha = target > viewControlsAlpha ? juce::jmin (target, viewControlsAlpha + fadeStep)
                                                       : juce::jmax (target, viewControlsAlpha - fadeStep);

    // On the way in the panel shows from the first tick, whatever its alpha; on the way out it
    // stays until the alpha has dropped to 0.01.
    const auto visible = viewControlsFit && (target > 0.5f || viewControlsAlpha > 0.01f);
    const auto appearing = visible && !viewControlPanel->isVisible();
    if (visible != viewControlPanel->isVisible())
        viewControlPanel->setVisible (visible);

    if (std::abs (viewControlPanel->getAlpha() - viewControlsAlpha) > 0.001f)
        viewControlPanel->setAlpha (viewControlsAlpha);

    // Until the panel is opaque enough, it and its sliders let clicks through to what lies
    // beneath, so nobody drags a slider that can hardly be seen.
    const auto interactive = visible && viewControlsAlpha > clickableAlpha;
    if (interactive != viewControlsInteractive)
    {
        viewControlsInteractive = interactive;
        viewControlPanel->setInterceptsMouseClicks (interactive, interactive);
    }

    // Only on appearing: bringing a child to the front repaints it, even when it is there already.
    if (appearing)
    {
        viewControlPanel->toFront (false);
        settingsButton->toFront (false);
    }

    // Tested after the step, so the tick that reaches the target is also the last one.
    if (std::abs (viewControlsAlpha - target) <= 0.001f)
        stopTimer(); // settled: asleep until the pointer enters or leaves
}

//==============================================================================
void SharedSpectrogramContainer::applySettingsLabelColours()
{
    // White on the dark themes' cards; the three stacked cards turn light in a light theme, where
    // white would vanish, so the captions keep the text contrast against what the cards make of
    // the view's backdrop.
    auto cards = Readable::Fill (Palette::get (Palette::background));
    // One layer for each card, since layoutSettingsOverlay gives them all the same bounds and
    // their fills add up.
    for (size_t i = 0; i < overlayCards.size(); ++i)
        cards = Readable::Fill::gradientOver (cards, Palette::get (Palette::panelFillStart), Palette::get (Palette::panelFillEnd));
    const auto captionColour = Readable::textColour (juce::Colours::white, cards);

    for (auto& label : settingLabels)
    {
        // refreshTheme and localeChanged both come here, so labels that already have the colour
        // are spared a repaint.
        if (label.findColour (juce::Label::textColourId) != captionColour)
        {
            label.setColour (juce::Label::textColourId, captionColour);
            label.repaint();
        }
    }
}

void SharedSpectrogramContainer::refreshTheme()
{
    applySettingsLabelColours();
    settingsButton->refreshTheme();
    closeButton->refreshTheme();
    for (auto& row : viewRows)
        row.applyRowColours();
    repaint();
}

void SharedSpectrogramContainer::localeChanged()
{
    // Called from another thread, it posts itself to the message thread and returns before
    // touching a component. The weak reference turns the posted call into nothing if the container
    // is gone by then.
    if (!juce::MessageManager::existsAndIsCurrentThread())
    {
        juce::MessageManager::callAsync ([weak = juce::WeakReference<SharedSpectrogramContainer> (this)]
                                         {
                                             if (auto* container = weak.get())
                                                 container->localeChanged(); });
        return;
    }

    auto& locale = LocaleManager::getInstance();
    applySettingsLabelColours();

    settingsButton->setTooltip (locale.translate ("spectrogram_settings_tooltip"));
    closeButton->setTooltip (locale.translate ("spectrogram_close_settings_tooltip"));

    for (size_t i = 0; i < settingLabels.size(); ++i)
        settingLabels[i].setText (locale.translate (spectrogramSettingSpecs[i].captionKey), juce::dontSendNotification);

    for (size_t i = 0; i < viewRows.size(); ++i)
    {
        const auto caption = locale.translate (spectrogramViewRowsTable[i].captionKey);
        viewRows[i].getCaptionLabel().setText (caption, juce::dontSendNotification);
        viewRows[i].setTooltip (caption);
    }

    // The window names are the only items that are translated, so this list alone is rebuilt. The
    // index is read before the items are replaced and put back afterwards; without a selection it
    // is -1, which the limit turns into the first item.
    auto& windowDropDown = settingDropDowns[(size_t) window];
    const auto selected = windowDropDown.getComboBox().getSelectedItemIndex();
    windowDropDown.setItems (makeWindowTypeNames());
    windowDropDown.setSelectedItemIndex (juce::jlimit (0, windowDropDown.getComboBox().getNumItems() - 1, selected));
    windowDropDown.applyComboThemeColours();
    windowDropDown.scheduleAsyncComboThemeSync();

    resized();
    repaint();
}

//==============================================================================
void SharedSpectrogramContainer::configureSettingsLabel (juce::Label& label, const juce::String& text)
{
    addAndMakeVisible (label);
    label.setText (text, juce::dontSendNotification);
    label.setFont (juce::FontOptions (14.0f, juce::Font::plain));
    // Provisional: the constructor's localeChanged call sets the colour that suits the theme.
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setJustificationType (juce::Justification::centred);
}

void SharedSpectrogramContainer::configureSettingsDropDown (RoundedDropDownContainer& dropDown, const juce::StringArray& items)
{
    addAndMakeVisible (dropDown);
    dropDown.setItems (items);
    dropDown.setFontHeight (14.0f);
}

// Selects the item whose index is the parameter's plain value. For a choice of five, a normalised
// 0.5 converts to 2 and selects the third item. If the tree has no such parameter, the drop-down
// stays as it is.
void SharedSpectrogramContainer::syncDropDownFromParameter (RoundedDropDownContainer& dropDown, const juce::String& parameterId)
{
    if (auto* parameter = parameters.getParameter (parameterId))
    {
        const auto value = parameter->getNormalisableRange().snapToLegalValue (parameter->convertFrom0to1 (juce::jlimit (0.0f, 1.0f, parameter->getValue())));
        dropDown.setSelectedItemIndex ((int) value); // an index without item selects nothing
    }
}

// Range and decimals come before the value, because a slider limits what it is given to its
// current range: a yaw of -30 set while the range began at 0 would end up as 0. The value text is
// refreshed by hand after each change that it may depend on.
void SharedSpectrogramContainer::configureViewControlRow (ViewControlRow& row, const juce::String& caption, double minimum, double maximum, double step, double initialValue, int decimals)
{
    auto& slider = row.getSlider();
    row.getCaptionLabel().setText (caption, juce::dontSendNotification);
    slider.setRange (minimum, maximum, step);
    row.rowDefault = juce::jlimit (minimum, maximum, row.rowDefault);
    row.refreshValueText();
    row.decimals = decimals;
    slider.setNumDecimalPlacesToDisplay (juce::jmax (decimals, 0));
    row.refreshValueText();
    slider.setValue (initialValue, juce::dontSendNotification);
    row.refreshValueText();
    row.rowDefault = juce::jlimit (minimum, maximum, initialValue);
    // A SliderAttachment made later puts the parameter's own range and default on the slider, so
    // the range and return value set here count for a row without a parameter.
    slider.setDoubleClickReturnValue (true, row.rowDefault);
    row.setTooltip (caption);
    viewControlPanel->addAndMakeVisible (row);
}

// Sets the slider silently, so the parameter isn't written back; the value text then has to be
// refreshed explicitly.
void SharedSpectrogramContainer::syncRowFromParameter (ViewControlRow& row, const juce::String& parameterId)
{
    if (auto* parameter = parameters.getParameter (parameterId))
    {
        const auto value = parameter->getNormalisableRange().snapToLegalValue (parameter->convertFrom0to1 (juce::jlimit (0.0f, 1.0f, parameter->getValue())));
        row.getSlider().setValue (value, juce::dontSendNotification);
        row.refreshValueText();
    }
}

// The callback holds a weak reference and the index, not a reference to the drop-down. Changes
// that arrive while the container has no parent, as during its construction, are ignored.
void SharedSpectrogramContainer::installDropDownHandler (int index)
{
    settingDropDowns[(size_t) index].getComboBox().onChange = [weak = juce::WeakReference<SharedSpectrogramContainer> (this), index]
    {
        if (auto* container = weak.get())
            if (container->getParentComponent() != nullptr)
                container->handleDropDownChange (index);
    };
}

// Passes the chosen item on to the view; storing it in the parameter is the attachment's work.
// Each id goes through the matching ...ForItemId function, so id 0 still yields a usable value,
// except for the size, which is then left unchanged.
void SharedSpectrogramContainer::handleDropDownChange (int index)
{
    auto& dropDown = settingDropDowns[(size_t) index];
    const auto id = dropDown.getComboBox().getSelectedId();

    switch (index)
    {
        case fftSize:
        {
            if (id == 0)
                return;
            const auto size = dropDown.getComboBox().getText().getIntValue();
            if (size <= 0)
                return;
            // The view takes the size as a power of two: 1024 gives order 10 and 2048 gives 11.
            // The window goes along in the same call, read from its own drop-down.
            const auto order = (int) std::floor (std::log2 ((double) size));
            spectrogram.setFftOrder (order, windowTypeForItemId (settingDropDowns[(size_t) window].getComboBox().getSelectedId()));
            break;
        }
        case window:
            spectrogram.setWindowType (windowTypeForItemId (id));
            break;
        case average:
            spectrogram.setAveragingTime (averagingSecondsForItemId (id));
            break;
        case release:
            spectrogram.setReleaseTime (releaseSecondsForItemId (id));
            break;
        case history:
            spectrogram.setHistoryLength (historyRowsForItemId (id));
            break;
        case slices:
            spectrogram.setSlices (slicesForItemId (id));
            break;
        case fade:
            spectrogram.setFade (fadeForItemId (id));
            break;
        case intensity:
            spectrogram.setIntensity (intensityForItemId (id));
            break;
        case dbFloor:
            spectrogram.setDbRange (dbFloorForItemId (id), 0.0f);
            break;
        default:
            break; // projection and placement reach the view through its parameter listener
    }
}

// The order matters: controls get their items and values first, then the attachments, then the
// remaining handlers. Closing the overlay comes near the end because it touches the buttons,
// cards, labels and drop-downs and runs the layout.
void SharedSpectrogramContainer::setupSettingsOverlay()
{
    auto& locale = LocaleManager::getInstance();
    const juce::WeakReference<SharedSpectrogramContainer> weak (this);

    settingsButton = std::make_unique<ToggleIconButtonComponent>();
    settingsButton->setIconSvg (spectrogramGearSvg);
    settingsButton->setIconPadding (4.0f);
    // The gear flips its own state before onClick runs, so the callback reads the state that is
    // wanted.
    settingsButton->setClickingTogglesState (true);
    settingsButton->setTooltip (locale.translate ("spectrogram_settings_tooltip"));
    settingsButton->onClick = [weak]
    {
        if (auto* container = weak.get())
            if (container->getParentComponent() != nullptr)
                container->setSettingsOpen (container->settingsButton->getToggleState());
    };
    addAndMakeVisible (*settingsButton);

    viewControlPanel = std::make_unique<ViewControlPanel>();
    // Starts as timerCallback leaves a panel that has faded out: transparent and letting clicks
    // through. Buffering it to an image lets a fade blend a stored picture instead of painting
    // every row again.
    viewControlPanel->setAlpha (0.0f);
    viewControlPanel->setBufferedToImage (true);
    viewControlPanel->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (*viewControlPanel);

    closeButton = std::make_unique<ToggleIconButtonComponent>();
    closeButton->setDisplayStyle (ToggleIconButtonComponent::outlineCircle);
    closeButton->setIconPadding (6.0f);
    closeButton->setIconSvg (spectrogramCloseSvg);
    // The close button keeps no state of its own; a click only closes.
    closeButton->setClickingTogglesState (false);
    closeButton->setTooltip (locale.translate ("spectrogram_close_settings_tooltip"));
    closeButton->onClick = [weak]
    {
        if (auto* container = weak.get())
            if (container->getParentComponent() != nullptr)
                container->setSettingsOpen (false);
    };
    addAndMakeVisible (*closeButton);

    for (auto& card : overlayCards)
    {
        card = std::make_unique<RoundedPanelBase> (15.0f);
        addAndMakeVisible (*card);
    }

    const auto configureSetting = [this, &locale] (int i)
    {
        configureSettingsLabel (settingLabels[(size_t) i], locale.translate (spectrogramSettingSpecs[i].captionKey));
        configureSettingsDropDown (settingDropDowns[(size_t) i], i == window ? makeWindowTypeNames() : spectrogramSettingItems (i));
        syncDropDownFromParameter (settingDropDowns[(size_t) i], spectrogramSettingSpecs[i].parameterId);
    };

    // History, slices, fade and intensity get their handlers after the attachments exist, so the
    // selection an attachment makes when created doesn't run them. Projection and placement get
    // none.
    for (int i = fftSize; i <= dbFloor; ++i)
    {
        configureSetting (i);
        if (i == fftSize || i == window || i == average || i == release || i == dbFloor)
            installDropDownHandler (i);
    }
    configureSetting (projection);
    configureSetting (placement);

    // Same order as the row table. These values become the row defaults; the sliders then take the
    // parameters' values where the tree has them.
    const float rowInitial[] = { spectrogram.getView().yaw, spectrogram.getView().pitch, spectrogram.getView().roll, spectrogram.getView().depth, spectrogram.getView().perspective };
    for (size_t i = 0; i < viewRows.size(); ++i)
    {
        const auto& row = spectrogramViewRowsTable[i];
        configureViewControlRow (viewRows[i], locale.translate (row.captionKey), row.minimum, row.maximum, row.step, rowInitial[i], row.decimals);
        if (row.centred)
            viewRows[i].setCentredFill (0.0);
        syncRowFromParameter (viewRows[i], row.parameterId);
    }

    // A parameter that the tree lacks leaves its drop-down unbound but usable.
    const auto attachDropDown = [this] (int i)
    {
        if (parameters.getParameter (spectrogramSettingSpecs[i].parameterId) != nullptr)
            comboAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (parameters, spectrogramSettingSpecs[i].parameterId, settingDropDowns[(size_t) i].getComboBox()));
    };
    // The items must be in place by now: an attachment maps an index by the item count, so with
    // five items index 2 stands for 2 / 4, a normalised 0.5.
    for (const auto i : { fftSize, window, average, release, history, slices, fade, intensity, projection, placement })
        attachDropDown (i);
    for (size_t i = 0; i < viewRows.size(); ++i)
        if (parameters.getParameter (spectrogramViewRowsTable[i].parameterId) != nullptr)
            sliderAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (parameters, spectrogramViewRowsTable[i].parameterId, viewRows[i].getSlider()));
    attachDropDown (dbFloor);

    for (const auto i : { history, slices, fade, intensity })
        installDropDownHandler (i);

    // Reads the parameters again by value, where the attachments chose by share of the item count.
    // Both agree as long as a list is as long as its parameter's choice list.
    for (const auto i : { history, slices, fade, intensity, projection, placement })
        syncDropDownFromParameter (settingDropDowns[(size_t) i], spectrogramSettingSpecs[i].parameterId);
    for (size_t i = 0; i < viewRows.size(); ++i)
        syncRowFromParameter (viewRows[i], spectrogramViewRowsTable[i].parameterId);

    // The parts were made visible as they were added; this hides them and lays everything out for
    // the first time.
    setSettingsOpen (false);

    // A restored state selects its items silently (the attachment finds them already selected),
    // so no handler ran: the view is given what the drop-downs show. The order call ignores the
    // window when the order is unchanged, hence the separate window call.
    const auto windowType = windowTypeForItemId (settingDropDowns[(size_t) window].getComboBox().getSelectedId());
    // Without a selected size the text reads as 0, and the view keeps the order it has.
    const auto size = settingDropDowns[(size_t) fftSize].getComboBox().getText().getIntValue();
    if (size > 0)
        spectrogram.setFftOrder ((int) std::floor (std::log2 ((double) size)), windowType);
    spectrogram.setWindowType (windowType);
    spectrogram.setDbRange (dbFloorForItemId (settingDropDowns[(size_t) dbFloor].getComboBox().getSelectedId()), 0.0f);
}

// Gives the cards one common rectangle and rebuilds the stacking from the bottom up: cards, then
// captions and drop-downs, then the gear, and the close button last. Raising the cards after the
// captions would cover them.
void SharedSpectrogramContainer::layoutSettingsOverlay (juce::Rectangle<int> area)
{
    const auto layout = SpectrogramContainerLayout::settingsOverlay (area);
    for (auto& card : overlayCards)
    {
        card->setBounds (layout.card);
        card->toFront (false);
    }
    closeButton->setBounds (layout.closeButton);

    for (size_t i = 0; i < settingLabels.size(); ++i)
    {
        settingLabels[i].setBounds (layout.labels[i]);
        settingDropDowns[i].setBounds (layout.dropDowns[i]);
    }
    for (size_t i = 0; i < settingLabels.size(); ++i)
    {
        settingLabels[i].toFront (false);
        settingDropDowns[i].toFront (false);
    }
    settingsButton->toFront (false);
    closeButton->toFront (false);
}
