/*
 * Hosts the FFT view and lays a settings panel over its right side, opened by a gear button. Each
 * of the five drop-downs reports through settingChanged, which passes the choice on to the view,
 * while attachments tie the boxes to the plugin parameters. Captions, boxes, parameter ids and
 * attachments share one index, the setting number. The refresh timer is started through
 * updateTimer when the view announces a frame, and timerCallback stops it once nothing new
 * arrives. Opening, closing and resizing all end in resized, which places the panel and restores
 * its stacking order.
 */
#include "SharedFftContainer.h"

#include "FftSettingChoices.h"

#include "ui/locale/LocaleManager.h"
#include "ui/theme/DynamicBackgroundContainer.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"

#include <cmath>

namespace
{
// Captions of the overlay are white, taken once and not themed, as long as white reads on the
// cards; a theme whose cards are light gets a readable colour instead.
const juce::Colour fftOverlayCaptionWhite (0xFFFFFFFF);

// Works out the colour behind the captions layer by layer and asks Readable for a text colour that
// suits it, with white as the preferred one.
juce::Colour fftOverlayCaptionColour()
{
    // What lies under a caption: the three stacked card bodies over the top of the plot, which
    // lies on the editor's surface.
    const auto surface = KitColours::surface();
    auto fill = surface + Readable::Fill::over (surface, Palette::get (Palette::shadeFill).withAlpha (0.34f));
    // Each pass lays one more card body over the result, so the count has to follow the number of
    // overlayCards.
    for (int card = 0; card < 3; ++card)
        fill = Readable::Fill::gradientOver (fill, Palette::get (Palette::panelFillStart), Palette::get (Palette::panelFillEnd));
    return Readable::textColour (fftOverlayCaptionWhite, fill);
}

juce::String fftOverlayIcon (const char* body)
{
    // The bodies are drawn in a box of 24 x 24 units, so their path coordinates have to stay
    // within 0 to 24.
    return juce::String (R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)") + body + "</svg>";
}

// A gear of eight teeth around a hole, and a cross of two rounded bars: our own artwork.
const char* const fftGearBody = R"(<path fill="white" fill-rule="evenodd" d="M10.6 2h2.8l.5 2.6 1.6.7 2.2-1.5 2 2-1.5 2.2.7 1.6 2.6.5v2.8l-2.6.5-.7 1.6 1.5 2.2-2 2-2.2-1.5-1.6.7-.5 2.6h-2.8l-.5-2.6-1.6-.7-2.2 1.5-2-2 1.5-2.2-.7-1.6L2 13.4v-2.8l2.6-.5.7-1.6-1.5-2.2 2-2 2.2 1.5 1.6-.7zM12 8.6a3.4 3.4 0 1 0 0 6.8 3.4 3.4 0 1 0 0-6.8z"/>)";
const char* const fftCrossBody = R"(<path fill="none" stroke="white" stroke-width="2.6" stroke-linecap="round" d="M6 6l12 12M18 6L6 18"/>)";

// One row of the settings table. The selectedId is a combo box item id, counted from 1, and shows
// until a parameter attachment moves the box.
struct FftSettingDefinition
{
    const char* captionKey;
    const char* parameterId;
    juce::StringArray items;
    int selectedId;
};

// The rows must stand in the order of the setting numbers, since those index this table, the
// labels and the boxes alike. The size is read from its item text, which must therefore stay a
// plain number; the other settings go by position, so reordering their items changes what a choice
// means. The local static builds the strings once, on the first call.
const std::array<FftSettingDefinition, SharedFftContainer::numSettings>& fftSettingDefinitions()
{
    static const std::array<FftSettingDefinition, SharedFftContainer::numSettings> definitions{ {
        { "spectrogram_setting_fft_size", "fft_size", { "1024", "2048", "4096", "8192", "16384" }, 1 },
        { "spectrogram_setting_window", "window_type", { "Rectangular", "Triangular", "Hann", "Hamming", "Blackman", "Blackman-Harris", "Flat Top", "Kaiser" }, 3 },
        { "spectrogram_setting_average", "fft_averaging", { "0.02", "0.1", "0.2", "0.3", "0.5", "0.7", "0.9", "1.0" }, 1 },
        { "spectrogram_setting_attack", "fft_attack", { "1ms", "10ms", "20ms", "30ms", "40ms", "50ms", "75ms", "100ms" }, 1 },
        { "spectrogram_setting_release", "fft_release", { "10ms", "50ms", "100ms", "150ms", "200ms", "250ms", "300ms", "350ms", "400ms", "450ms", "500ms" }, 1 },
    } };
    return definitions;
}

// In the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int fftOverlayRound (double v) noexcept { return (int) std::nearbyint (v); }
} // namespace

SharedFftContainer::SharedFftContainer (juce::AudioProcessorValueTreeState& state, bool shouldHaveBackground)
    : withBackground (shouldHaveBackground)
    , parameters (state)
{
    if (withBackground)
    {
        background = std::make_unique<DynamicBackgroundContainer> (parameters, true);
        addAndMakeVisible (*background);
        background->toBack();
    }

    fftComponent.setActive (true);
    fftComponent.attachToParameters (parameters);
    // The callback is in place before the first updateTimer, so a frame announced from here on can
    // wake the timer.
    fftComponent.onFrameToShow = [this] { updateTimer(); };
    addAndMakeVisible (fftComponent);

    updateTimer();
    setupSettingsOverlay();
    refreshSettingsLabelColours();
    // The size comes last, so the layout it triggers finds the buttons, cards and boxes already
    // made.
    setSize (FFTComponent::defaultWidth, FFTComponent::defaultHeight);
}

SharedFftContainer::~SharedFftContainer()
{
    stopTimer();
    // The view is a member and outlives this body, so its callback, which captures a bare this, is
    // cleared first.
    fftComponent.onFrameToShow = nullptr;
    // The attachments go before the drop-downs they serve.
    for (auto& attachment : attachments)
        attachment.reset();
    for (auto& dropDown : settingDropDowns)
        dropDown.getComboBox().onChange = nullptr;
}

// Item ids 1 to 8 map to 0 to 7, the order of JUCE's window types: id 3 gives 2, which is Hann. An
// id outside that range, such as 0 for no selection, also gives Hann.
int SharedFftContainer::windowTypeForItemId (int itemId) noexcept
{
    return (itemId >= 1 && itemId <= 8) ? itemId - 1 : juce::dsp::WindowingFunction<float>::hann;
}

void SharedFftContainer::setupSettingsOverlay()
{
    auto& locale = LocaleManager::getInstance();
    const juce::WeakReference<SharedFftContainer> weak (this);

    settingsButton = std::make_unique<ToggleIconButtonComponent>();
    settingsButton->setIconSvg (fftOverlayIcon (fftGearBody));
    settingsButton->setIconPadding (4.0f);
    settingsButton->setClickingTogglesState (true);
    settingsButton->setTooltip (locale.translate ("fft_settings_tooltip"));
    // The handler takes the button's toggle state as the wanted state of the panel, whereas the
    // close button below always asks for closed.
    settingsButton->onClick = [weak]
    {
        if (auto* self = weak.get())
            self->setSettingsOpen (self->settingsButton->getToggleState());
    };
    addAndMakeVisible (*settingsButton);

    closeButton = std::make_unique<ToggleIconButtonComponent>();
    closeButton->setDisplayStyle (ToggleIconButtonComponent::outlineCircle);
    closeButton->setIconPadding (6.0f);
    closeButton->setIconSvg (fftOverlayIcon (fftCrossBody));
    closeButton->setClickingTogglesState (false);
    closeButton->setTooltip (locale.translate ("fft_close_settings_tooltip"));
    closeButton->onClick = [weak]
    {
        if (auto* self = weak.get())
            self->setSettingsOpen (false);
    };
    addAndMakeVisible (*closeButton);

    // The cards are added after the close button and would cover it; layoutSettingsOverlay raises
    // the controls again.
    for (auto& card : overlayCards)
    {
        card = std::make_unique<RoundedPanelBase> (15.0f);
        addAndMakeVisible (*card);
    }

    const auto& definitions = fftSettingDefinitions();
    for (int i = 0; i < numSettings; ++i)
    {
        const auto& d = definitions[(size_t) i];
        auto& label = settingLabels[(size_t) i];
        addAndMakeVisible (label);
        label.setText (locale.translate (d.captionKey), juce::dontSendNotification);
        label.setFont (InterfaceFonts::font (11.0f));
        label.setColour (juce::Label::textColourId, fftOverlayCaptionWhite);
        label.setJustificationType (juce::Justification::centred);

        auto& dropDown = settingDropDowns[(size_t) i];
        addAndMakeVisible (dropDown);
        dropDown.setItems (d.items);
        dropDown.setFontHeight (12.0f);
        // The default is set silently and before onChange exists, so it does not reach the view by
        // itself.
        dropDown.getComboBox().setSelectedId (d.selectedId, juce::dontSendNotification);
        dropDown.applyComboThemeColours();
        dropDown.scheduleAsyncComboThemeSync();
        dropDown.getComboBox().onChange = [weak, i]
        {
            if (auto* self = weak.get())
                self->settingChanged (i);
        };
    }

    // The attachments come after the items and onChange are in place: an attachment sets its box
    // to the parameter's value at once, and that change has to pass through settingChanged. A
    // setting whose parameter does not exist gets no attachment but still drives the view.
    for (int i = 0; i < numSettings; ++i)
        if (parameters.getParameter (definitions[(size_t) i].parameterId) != nullptr)
            attachments[(size_t) i] = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (parameters, definitions[(size_t) i].parameterId, settingDropDowns[(size_t) i].getComboBox());

    // The attachment moves a box only when the parameter differs from what it showed: apply the
    // size and window on show either way, so the view analyses at what the settings say.
    applyShownSize();
    setSettingsOpen (false);
}

// Turns the size text into a power-of-two order and sets it together with the window on show.
// "4096" gives order 12; a size between two powers would round down, 3000 to 11. With no selection
// or no positive number the view keeps its present order.
void SharedFftContainer::applyShownSize()
{
    const auto text = settingDropDowns[sizeSetting].getComboBox().getText();
    if (settingDropDowns[sizeSetting].getComboBox().getSelectedId() == 0 || text.isEmpty())
        return;
    const auto n = text.getIntValue();
    if (n <= 0)
        return;
    const auto order = (int) std::floor (std::log2 ((double) n));
    fftComponent.setFftOrder (order, windowTypeForItemId (settingDropDowns[windowSetting].getComboBox().getSelectedId()));
}

void SharedFftContainer::settingChanged (int setting)
{
    const auto id = settingDropDowns[(size_t) setting].getComboBox().getSelectedId();
    switch (setting)
    {
        case sizeSetting:
            applyShownSize();
            break;
        case windowSetting:
            fftComponent.setWindowType (windowTypeForItemId (id));
            break;
        // A box without a valid choice falls back to a usable time rather than leaving the last.
        case averagingSetting:
            fftComponent.setAveragingTime (FftSettingChoices::averagingTime (id - 1, 0.1f));
            break;
        case attackSetting:
            fftComponent.setAttackTime (FftSettingChoices::attackTime (id - 1, 0.01f));
            break;
        case releaseSetting:
            fftComponent.setReleaseTime (FftSettingChoices::releaseTime (id - 1, 0.05f));
            break;
        default:
            break;
    }
}

// Also runs during setup, hence the null tests. The gear's state is written back silently, so
// closing by the cross leaves the gear released without calling its click handler again.
void SharedFftContainer::setSettingsOpen (bool open)
{
    settingsOpen = open;
    if (settingsButton != nullptr)
        settingsButton->setToggleState (open, juce::dontSendNotification);
    for (auto& card : overlayCards)
        if (card != nullptr)
            card->setVisible (open);
    if (closeButton != nullptr)
        closeButton->setVisible (open);
    for (int i = 0; i < numSettings; ++i)
    {
        settingLabels[(size_t) i].setVisible (open);
        settingDropDowns[(size_t) i].setVisible (open);
    }
    // The layout runs again here because it also puts the cards and controls back in their
    // stacking order.
    resized();
    repaint();
}

void SharedFftContainer::refreshSettingsLabelColours()
{
    const auto colour = fftOverlayCaptionColour();
    // Setting only a colour that differs spares the labels a repaint when a theme change leaves
    // the captions as they were.
    for (auto& label : settingLabels)
        if (label.findColour (juce::Label::textColourId) != colour)
        {
            label.setColour (juce::Label::textColourId, colour);
            label.repaint();
        }
}

void SharedFftContainer::paint (juce::Graphics& g)
{
    if (withBackground)
        g.fillAll (juce::Colour (0x40000000));
}

void SharedFftContainer::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    if (background != nullptr)
        background->setBounds (0, 0, w, h);
    fftComponent.setBounds (0, 0, w, h);

    if (settingsButton != nullptr)
    {
        // On the view's button row, which keeps its controls clear of it.
        const auto gear = FFTComponent::computeLayoutMetrics (w, h).settingsButton (w);
        settingsButton->setBounds (gear);
        // The gear is hidden when its place on the button row would stick out to the left or below
        // the view.
        settingsButton->setVisible (gear.getX() >= 0 && gear.getBottom() <= h);
    }
    layoutSettingsOverlay ({ 8, 8, juce::jmax (0, w - 16), juce::jmax (0, h - 16) });
}

// Places the panel against the right edge of the area. Each width and height is taken out of what
// is left, so rows and columns shrink on a small view instead of running past the card.
void SharedFftContainer::layoutSettingsOverlay (juce::Rectangle<int> area)
{
    // The gear is created before the close button, so this one test also covers the use of
    // settingsButton at the end.
    if (closeButton == nullptr)
        return;
    const auto x = area.getX(), y = area.getY(), W = area.getWidth(), H = area.getHeight();
    // The panel takes 55 percent of the width, between 240 and 400, but no more than W - 16. A
    // width of 800 gives 400, 600 gives 330, 300 gives 240 and 200 gives 184. Lowering cmin to
    // cmax keeps the limits in order on a narrow view.
    const auto cmax = juce::jlimit (0, 400, W - 16);
    const auto cmin = juce::jmin (cmax, 240);
    const auto c = juce::jmin (W, juce::jlimit (cmin, cmax, fftOverlayRound (0.55 * W)));

    for (auto& card : overlayCards)
    {
        // All cards get the same bounds, 8 inside the panel, so their translucent bodies add up.
        card->setBounds (x + W - c + 8, y + 8, juce::jmax (0, c - 16), juce::jmax (0, H - 16));
        card->toFront (false);
    }

    // The contents lie 12 inside the card on each side: a panel of 400 has a card of 384 and a
    // content width of 360.
    const auto X = x + W - c + 20;
    const auto Y = y + 20;
    const auto CW = juce::jmax (0, juce::jmax (0, c - 16) - 24);
    const auto CH = juce::jmax (0, juce::jmax (0, H - 16) - 24);
    closeButton->setBounds (X + CW - 24, Y, 24, 24);

    // The top 32 hold the close button, then comes a row of 46. With a content height of 60 the
    // row gets 28 and the second row nothing.
    const auto h0 = juce::jmin (CH, 32);
    const auto h1 = juce::jmin (CH - h0, 46);
    // Three columns and two gaps of 10: a content width of 360 gives columns of 113, which fill
    // 359.
    const auto k = (CW - 20) / 3;
    auto placeColumn = [this] (int setting, int cx, int cy, int cw, int rowHeight)
    {
        // The caption has first claim on the row: 46 splits into 18 and 28, while a row of 28
        // leaves the box 10.
        const auto captionHeight = juce::jmin (rowHeight, 18);
        settingLabels[(size_t) setting].setBounds (cx, cy, cw, captionHeight);
        settingDropDowns[(size_t) setting].setBounds (cx, cy + captionHeight, cw, juce::jmin (rowHeight - captionHeight, 28));
    };

    auto cx = X;
    auto remaining = CW;
    for (int setting = sizeSetting; setting <= averagingSetting; ++setting)
    {
        const auto cw = juce::jmax (0, juce::jmin (remaining, k));
        placeColumn (setting, cx, Y + h0, cw, h1);
        remaining -= cw;
        const auto gap = juce::jmax (0, juce::jmin (remaining, 10));
        remaining -= gap;
        cx += cw + gap;
    }

    const auto g2 = juce::jmin (CH - h0 - h1, 10);
    const auto rowY = Y + h0 + h1 + g2;
    const auto h2 = juce::jmin (CH - h0 - h1 - g2, 46);
    const auto u = juce::jmin (CW, k);
    // The second row repeats the column width and gap of the first, so at full size attack and
    // release line up under the first two columns.
    placeColumn (attackSetting, X, rowY, u, h2);
    const auto gap = juce::jmin (CW - u, 10);
    placeColumn (releaseSetting, X + u + gap, rowY, juce::jmin (CW - u - gap, k), h2);

    // The cards were raised above, so the controls have to follow in this order: labels and boxes
    // over the cards, then both buttons on top. Passing false leaves the keyboard focus where it
    // is.
    for (int i = 0; i < numSettings; ++i)
    {
        settingLabels[(size_t) i].toFront (false);
        settingDropDowns[(size_t) i].toFront (false);
    }
    closeButton->toFront (false);
    settingsButton->toFront (false);
}

void SharedFftContainer::updateTimer()
{
    // A timer already running counts as wanted, so this call does not end it between two frames;
    // that is left to timerCallback. While the container is not showing, no timer is wanted even
    // with a frame waiting.
    ShowingWatcher::keepTimer (*this, showingWatcher.isShowing() && (fftComponent.hasFrameToShow() || isTimerRunning()), refreshIntervalMs);
}

void SharedFftContainer::timerCallback()
{
    if (!fftComponent.refreshIfNewFrame())
        stopTimer(); // asleep until the view has a frame to show
}

void SharedFftContainer::refreshTheme()
{
    // The caption colour depends on the card and surface colours, so it is worked out anew for the
    // new theme.
    refreshSettingsLabelColours();
    settingsButton->refreshTheme();
    closeButton->refreshTheme();
    for (auto& dropDown : settingDropDowns)
        dropDown.refreshTheme();
    repaint();
}
