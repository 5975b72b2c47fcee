/*
 * Shows a two-column list of toggle buttons that open and close the processor's analyser windows.
 * One table, graphPopupRows, ties each row to its parameter, its open and close calls, its texts
 * and its demo target, and the row index is the shared key throughout. A click flips the button;
 * its attachment carries the state to the parameter, and buttonClicked makes the window follow.
 * The loudness row also carries a power toggle for a separate parameter: onToggle writes it, and
 * parameterChanged posts changes back to the message thread. Captions start from the table and are
 * replaced when the locale changes.
 */
#include "ui/editor/GraphButtonPopup.h"

#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/editor/ComponentTargetRegistration.h"
#include "ui/locale/AnalyserButtonTexts.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/locale/UITargetIds.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/HorizontalButtonWToggle.h"

namespace
{
// Switches the loudness analysis itself. Whether the loudness window is open is another parameter,
// loudnessWindowButton, in the last table row.
const juce::String graphPopupLoudnessPowerId{ "loudnessMeterEnabled" };

// The longest captions ("P.ÉCHANTILLON", "ОСЦИЛЛОГРАММА") fit the 88 px rows at this height.
constexpr float graphPopupCaptionHeight = 11.0f;

// Captions after the first language change (en, ru, jp, pt, de, es, fr) of the rows that only this
// list has; the analyser rows share theirs with the EQ panel's analyser tabs. The spectrogram row
// takes its caption and tooltip from the locale table instead.
LanguageTextTable graphPopupLabel6 = { "WAVEFORM", "ОСЦИЛЛОГРАММА", "波形", "FORMA DE ONDA", "WELLENFORM", "FORMA DE ONDA", "FORME D'ONDE" };
// Serves the row with index 6 in graphPopupRows, as graphPopupLabel6 serves index 5: the numbers
// in these names run one ahead of the index.
LanguageTextTable graphPopupLabel7 = { "METERING", "ИЗМЕРЕНИЯ", "メータリング", "MEDIÇÃO", "MESSUNG", "MEDICIÓN", "MESURE" };

// Tooltips, set by the first language change. U+2011 keeps the hyphenated words on one line.
LanguageTextTable graphPopupTooltip6 = {
    "Open Waveform window. Time\u2011domain display with zoom/pan and multi\u2011channel view for transient and timing inspection.",
    "Открыть окно формы волны. Отображение во временной области с масштабированием/прокруткой и многоканальным видом для анализа транзиентов и тайминга.",
    "波形ウィンドウを開きます。時間領域表示（ズーム／パン、マルチチャンネル表示）でトランジェントやタイミングを検査します。",
    "Abrir a janela de forma de onda. Exibição no domínio do tempo com zoom/pan e visualização multicanal para inspeção de transientes e timing.",
    "Wellenform\u2011Fenster öffnen. Zeitbereichsanzeige mit Zoom/Scroll und Mehrkanalansicht zur Transienten\u2011 und Timing\u2011Analyse.",
    "Abrir ventana de forma de onda. Visualización en el dominio del tiempo con zoom/desplazamiento y vista multicanal para inspección de transitorios y sincronía.",
    "Ouvrir la fenêtre de forme d’onde. Affichage en domaine temporel avec zoom/défilement et vue multicanal pour l’inspection des transitoires et du timing.",
};
// The entries follow the same language order as the captions, because one language index picks
// from both kinds of table.
LanguageTextTable graphPopupTooltip7 = {
    "Open Metering window. Provides level and loudness measurement in a dedicated view.",
    "Открыть окно измерений. Предоставляет измерения уровня и громкости в отдельной панели.",
    "メータリングウィンドウを開きます。レベルとラウドネスの計測を専用ビューで提供します。",
    "Abrir a janela de medição. Fornece medição de nível e sonoridade em uma vista dedicada.",
    "Metering\u2011Fenster öffnen. Stellt Pegel\u2011 und Lautheitsmessung in einer eigenen Ansicht bereit.",
    "Abrir ventana de medición. Proporciona medición de nivel y sonoridad en una vista dedicada.",
    "Ouvrir la fenêtre de mesure. Fournit la mesure de niveau et de sonie dans une vue dédiée.",
};

/** One window row: its component name, its text until the first language change, its parameter,
    the processor's opener and closer, its caption and tooltip tables (null: from the locale). */
struct GraphPopupRow
{
    // Null, like initialText, in the spectrogram row, for which the constructor asks the locale
    // manager instead.
    const char* name;
    const char* initialText;
    // The parameter that holds whether the window is open. A row whose parameter is not in the
    // tree gets no attachment, but its button still opens and closes the window.
    const char* parameterId;
    // Plain function pointers, so the lambdas in the table cannot capture anything; the processor
    // arrives as the argument.
    void (*open) (OVELLimiterAudioProcessor&);
    void (*close) (OVELLimiterAudioProcessor&);
    // Points at the table and copies nothing, so the table has to live as long as the program.
    const char* const* label;
    const char* const* tooltip;
    // Holds the address of the id rather than its text, which is read only on registration. The
    // table therefore does not depend on the id string having been constructed first.
    const juce::String* targetId;
};

// The order of the entries fixes the place in the layout as well as the index. Moving one means
// checking spectrogramRow, loudnessRow and the column split in resized.
const std::array<GraphPopupRow, GraphButtonPopup::windowButtonCount>& graphPopupRows()
{
    // Built on the first call and shared by all popups from then on.
    static const std::array<GraphPopupRow, GraphButtonPopup::windowButtonCount> rows{ {
        { "Vectorscope", "VECTORSCOPE", "lissajousButton", [] (OVELLimiterAudioProcessor& p)
          { p.openVectorscopeWindow(); },
          [] (OVELLimiterAudioProcessor& p)
          { p.closeVectorscopeWindow(); },
          AnalyserButtonTexts::vectorscopeCaption, AnalyserButtonTexts::vectorscopeTooltip, &UITargetIds::buttonWindowButtonVectorscope },
        { "PolarSample", "POLAR SAMPLE", "polarSampleButton", [] (OVELLimiterAudioProcessor& p)
          { p.openPolarSampleWindow(); },
          [] (OVELLimiterAudioProcessor& p)
          { p.closePolarSampleWindow(); },
          AnalyserButtonTexts::polarSampleCaption, AnalyserButtonTexts::polarSampleTooltip, &UITargetIds::buttonWindowButtonPolarSample },
        { "PolarLevel", "POLAR LEVEL", "polarLevelButton", [] (OVELLimiterAudioProcessor& p)
          { p.openPolarLevelWindow(); },
          [] (OVELLimiterAudioProcessor& p)
          { p.closePolarLevelWindow(); },
          AnalyserButtonTexts::polarLevelCaption, AnalyserButtonTexts::polarLevelTooltip, &UITargetIds::buttonWindowButtonPolarLevel },
        { "FFT", "SPECTRUM", "spectrumButton", [] (OVELLimiterAudioProcessor& p)
          { p.openFFTWindow(); },
          [] (OVELLimiterAudioProcessor& p)
          { p.closeFFTWindow(); },
          AnalyserButtonTexts::fftCaption, AnalyserButtonTexts::fftTooltip, &UITargetIds::buttonWindowButtonFft },
        { nullptr, nullptr, "spectrogramButton", [] (OVELLimiterAudioProcessor& p)
          { p.openSpectrogramWindow(); },
          [] (OVELLimiterAudioProcessor& p)
          { p.closeSpectrogramWindow(); },
          nullptr, nullptr, &UITargetIds::buttonWindowButtonSpectrogram },
        { "Waveform", "WAVEFORM", "waveformGraphButton", [] (OVELLimiterAudioProcessor& p)
          { p.openWaveformWindow(); },
          [] (OVELLimiterAudioProcessor& p)
          { p.closeWaveformWindow(); },
          graphPopupLabel6, graphPopupTooltip6, &UITargetIds::buttonWindowButtonWaveform },
        { "Metering", "METERING", "meteringWindowButton", [] (OVELLimiterAudioProcessor& p)
          { p.openMeteringWindow(); },
          [] (OVELLimiterAudioProcessor& p)
          { p.closeMeteringWindow(); },
          graphPopupLabel7, graphPopupTooltip7, &UITargetIds::buttonWindowButtonMetering },
        { "Loudness", "LOUD", "loudnessWindowButton", [] (OVELLimiterAudioProcessor& p)
          { p.openLoudnessMeterWindow(); },
          [] (OVELLimiterAudioProcessor& p)
          { p.closeLoudnessMeterWindow(); },
          AnalyserButtonTexts::loudnessCaption, AnalyserButtonTexts::loudnessTooltip, &UITargetIds::buttonWindowButtonLoudness },
    } };
    return rows;
}

// Must name the entry with the null texts. If the two drift apart, localeChanged hands a null
// table to pickLocalisedText.
constexpr int spectrogramRow = 4;
// The loudness entry has to stay last, because getWindowButton takes every lower index from
// windowButtons.
constexpr int loudnessRow = GraphButtonPopup::windowButtonCount - 1;

juce::String graphPopupTranslate (const char* key) { return LocaleManager::getInstance().translate (key); }
} // namespace

GraphButtonPopup::GraphButtonPopup (juce::AudioProcessorValueTreeState& parametersToUse, OVELLimiterAudioProcessor& processorToUse)
    : RoundedPanelBase (15.0f)
    , parameters (parametersToUse)
    , processor (processorToUse)
{
    LocaleManager::getInstance().addListener (this);

    backLayer = std::make_unique<RoundedPanelBase> (15.0f);
    frontLayer = std::make_unique<RoundedPanelBase> (15.0f);
    addAndMakeVisible (*backLayer);
    addAndMakeVisible (*frontLayer);

    closeButton = std::make_unique<HorizontalButton> ("CloseButton");
    // U+2715 is a cross. Both states get the same sign, since this button does not toggle.
    closeButton->setStateTexts (juce::String::charToString ((juce::juce_wchar) 0x2715), juce::String::charToString ((juce::juce_wchar) 0x2715));
    closeButton->setClickingTogglesState (false);
    closeButton->setPlainStyle (true);
    closeButton->addListener (this);
    addAndMakeVisible (*closeButton);

    const auto& rows = graphPopupRows();
    // The loudness row is not in windowButtons; its button is of a different type, with a power
    // toggle, and is made separately below.
    for (size_t row = 0; row < windowButtons.size(); ++row)
        windowButtons[row] = std::make_unique<HorizontalButton> (row == spectrogramRow ? graphPopupTranslate ("spectrogram_title") : juce::String (rows[row].name));
    loudnessButton = std::make_unique<HorizontalButtonWToggle> (rows[loudnessRow].name);

    for (size_t row = 0; row < windowButtons.size(); ++row)
    {
        auto& button = *windowButtons[row];
        addAndMakeVisible (button);
        const auto text = row == spectrogramRow ? graphPopupTranslate ("windowbuttonpanel_spectrogram") : juce::String (rows[row].initialText);
        button.setStateTexts (text, text);
        // A click has to flip the state, because buttonClicked reads the new state to choose
        // between opening and closing.
        button.setClickingTogglesState (true);
        button.setFontHeight (graphPopupCaptionHeight);
    }

    loudnessButton->setFontHeight (graphPopupCaptionHeight);
    loudnessButton->setStateTexts (rows[loudnessRow].initialText, rows[loudnessRow].initialText);
    loudnessButton->setClickingTogglesState (true);
    loudnessButton->setToggleKind (HorizontalButtonWToggle::powerToggle);
    loudnessButton->setToggleVisible (true);
    addAndMakeVisible (*loudnessButton);
    // Takes over the stored value, with anything above 0.5 as on. The false means no notification,
    // so reading the parameter does not write it back.
    if (auto* power = parameters.getRawParameterValue (graphPopupLoudnessPowerId))
        loudnessButton->setToggleOn (power->load() > 0.5f, false);
    // setValueNotifyingHost expects a normalised value, hence 1 and 0. The write comes back
    // through parameterChanged, where the toggle already has that state and nothing more happens.
    loudnessButton->onToggle = [&tree = parameters] (bool on)
    {
        if (auto* power = tree.getParameter (graphPopupLoudnessPowerId))
            power->setValueNotifyingHost (on ? 1.0f : 0.0f);
    };

    // The attachments come before the popup listens, so their first update (the stored values)
    // opens and closes nothing. Later, a parameter change on the message thread clicks the button
    // through its attachment, and that click reaches buttonClicked below.
    for (int row = 0; row < windowButtonCount; ++row)
        if (parameters.getParameter (rows[(size_t) row].parameterId) != nullptr)
            attachments[(size_t) row] = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (parameters, rows[(size_t) row].parameterId, *getWindowButton (row));
    for (int row = 0; row < windowButtonCount; ++row)
        getWindowButton (row)->addListener (this);

    setBorderThickness (1.4f);
    repaint();
    setLookAndFeel (&lookAndFeel);
    // Only the power parameter needs this listener; the window parameters reach their buttons
    // through the attachments.
    parameters.addParameterListener (graphPopupLoudnessPowerId, this);

    // Comes after all buttons are made, since refreshTheme uses them without a null check.
    refreshTheme();
}

GraphButtonPopup::~GraphButtonPopup()
{
    // Both listener lists are left before the buttons go, so no new notification can arrive during
    // the teardown. Calls already posted hold a safe pointer and find it null.
    parameters.removeParameterListener (graphPopupLoudnessPowerId, this);
    LocaleManager::getInstance().removeListener (this);
    // The look and feel is a member, and JUCE requires that no component still uses one when it is
    // destroyed.
    setLookAndFeel (nullptr);

    // The attachments go before the buttons they hold.
    for (auto& attachment : attachments)
        attachment.reset();
    for (auto& button : windowButtons)
        button.reset();
    loudnessButton.reset();
    closeButton.reset();
}

// Hides that the buttons live in two places: rows 0 to 6 come from windowButtons, row 7 is the
// loudness button, and any other index gives null.
juce::Button* GraphButtonPopup::getWindowButton (int row) const noexcept
{
    if (row == loudnessRow)
        return loudnessButton.get();
    if (row >= 0 && row < loudnessRow)
        return windowButtons[(size_t) row].get();
    return nullptr;
}

// An index outside the table gives an empty string instead of reading past its end.
juce::String GraphButtonPopup::windowParameterId (int row)
{
    return row >= 0 && row < windowButtonCount ? juce::String (graphPopupRows()[(size_t) row].parameterId) : juce::String();
}

// Everything is cut from an area 8 px inside the edges. At 200 by 228 the inner area is 184 by
// 212, the columns are 88 px wide, and the five left rows start at y = 38, 76, 114, 152 and 190
// and end exactly at 220.
void GraphButtonPopup::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    // The layers fill the popup and are sent behind the other children on each layout, so they
    // cannot cover the buttons.
    for (auto* layer : { backLayer.get(), frontLayer.get() })
    {
        layer->setBounds (0, 0, w, h);
        layer->toBack();
    }

    const auto iw = juce::jmax (0, w - 16);
    const auto ih = juce::jmax (0, h - 16);
    // iw is w - 16, so the button spans w - 32 to w - 8 and ends at the inner right edge.
    closeButton->setBounds (iw - 16, 8, 24, 24);

    const auto header = juce::jmin (24, ih);
    const auto headerGap = juce::jmin (6, ih - header);
    // The rows begin under the header strip: 8 + 24 + 6 = 38 when there is height enough.
    auto y = 8 + header + headerGap;
    auto remaining = ih - header - headerGap;

    const auto columnWidth = juce::jmax (0, juce::jmin (iw, (iw - 8) / 2));
    const auto columnGap = juce::jmin (8, iw - columnWidth);
    const auto rightX = 8 + columnWidth + columnGap;
    // Takes whatever the left column and the gap leave, so an odd pixel lands here: an inner width
    // of 185 gives 88 on the left and 89 on the right.
    const auto rightWidth = juce::jmax (0, iw - columnWidth - columnGap);

    // Rows 0..4 fill the left column from the top; rows 5..7 sit beside the first three.
    constexpr int leftRows = 5;
    for (int row = 0; row < leftRows; ++row)
    {
        // remaining never drops below zero, so a short popup squeezes its last rows instead of
        // overflowing. At a height of 100 there are 54 px for rows: the first gets 30, the gap 8,
        // the second 16 and the others 0.
        const auto rowHeight = juce::jmin (30, remaining);
        getWindowButton (row)->setBounds (8, y, columnWidth, rowHeight);
        if (row < windowButtonCount - leftRows)
            getWindowButton (leftRows + row)->setBounds (rightX, y, rightWidth, rowHeight);
        y += rowHeight;
        remaining -= rowHeight;
        const auto gap = juce::jmin (8, remaining);
        y += gap;
        remaining -= gap;
    }
}

void GraphButtonPopup::refreshTheme()
{
    closeButton->refreshTheme();
    for (auto& button : windowButtons)
        button->refreshTheme();
    loudnessButton->refreshTheme();
    repaint();
}

// Serves the close button and all window rows, telling them apart by pointer.
void GraphButtonPopup::buttonClicked (juce::Button* button)
{
    if (button == closeButton.get())
    {
        if (onCloseRequested)
            onCloseRequested();
        return;
    }

    // The attachment has already written the parameter; the window follows the button. The
    // processor's operations leave a window in the state asked for, so the nested calls that
    // their own parameter writes cause here change nothing more.
    for (int row = 0; row < windowButtonCount; ++row)
    {
        if (button != getWindowButton (row))
            continue;
        const auto& entry = graphPopupRows()[(size_t) row];
        // The state is the one after the click: a Waveform button that is now on is found at row 5
        // and calls openWaveformWindow, and one that is now off calls closeWaveformWindow.
        if (button->getToggleState())
            entry.open (processor);
        else
            entry.close (processor);
        return;
    }
}

// JUCE calls this on whichever thread changed the parameter, possibly the audio thread, so it must
// not touch the button directly. The value travels in the message as a copy.
void GraphButtonPopup::parameterChanged (const juce::String& parameterId, float newValue)
{
    if (parameterId != graphPopupLoudnessPowerId || loudnessButton == nullptr)
        return;
    // Posted even on the message thread: the toggle follows once the writer has finished.
    juce::MessageManager::callAsync ([safe = safeThis, newValue]
                                     {
        if (auto* popup = safe.getComponent())
            popup->applyLoudnessPower (newValue); });
}

// Uses the same 0.5 threshold as the constructor, so a stored and a changed value read alike.
void GraphButtonPopup::applyLoudnessPower (float value)
{
    // setToggleOn repaints only on a change and, without notification, writes nothing back.
    if (loudnessButton != nullptr)
        loudnessButton->setToggleOn (value > 0.5f, false);
}

void GraphButtonPopup::localeChanged()
{
    // From another thread the method posts itself and returns; on the message thread it goes on at
    // once. Only the posted call checks for a parent, since the popup may have been taken down in
    // the meantime.
    if (!juce::MessageManager::existsAndIsCurrentThread())
    {
        juce::MessageManager::callAsync ([safe = safeThis]
                                         {
            auto* popup = safe.getComponent();
            if (popup != nullptr && popup->getParentComponent() != nullptr)
                popup->localeChanged(); });
        return;
    }

    // This index comes from the parameter tree and picks from the tables, while the spectrogram
    // texts come from the locale manager's own current language.
    const auto language = getCurrentLanguageIndex (parameters);
    const auto& rows = graphPopupRows();
    for (size_t row = 0; row < windowButtons.size(); ++row)
    {
        auto& button = *windowButtons[row];
        const auto text = row == spectrogramRow ? graphPopupTranslate ("windowbuttonpanel_spectrogram") : pickLocalisedText (rows[row].label, language);
        button.setStateTexts (text, text);
        // The button is already a child, so JUCE does not add it a second time; the call only
        // makes sure that it is visible.
        addAndMakeVisible (button);
        button.setClickingTogglesState (true);
    }
    const auto loudText = pickLocalisedText (rows[loudnessRow].label, language);
    loudnessButton->setStateTexts (loudText, loudText);

    for (int row = 0; row < windowButtonCount; ++row)
    {
        auto* button = getWindowButton (row);
        // A null tooltip table marks the row whose text comes from the locale manager, so this
        // loop needs no row index to tell it apart.
        const auto* table = rows[(size_t) row].tooltip;
        button->setTooltip (table == nullptr ? graphPopupTranslate ("tooltip_window_spectrogram") : pickTextForCurrentLanguage (table, parameters));
    }
    repaint();
}

void GraphButtonPopup::registerDemoTargets (TargetRegistry& registry)
{
    registry.registerButton (
        "button.graphPopup.close", closeButton.get(), [safe = safeThis]
        {
            if (auto* popup = safe.getComponent(); popup != nullptr && popup->onCloseRequested)
                popup->onCloseRequested(); },
        "Closes the list of analyser windows.");

    // These targets click the real button, so the parameter and the window follow as they do for a
    // user. triggerClick posts the click, which means the window has not yet changed when the
    // action returns.
    const auto& rows = graphPopupRows();
    for (int row = 0; row < windowButtonCount; ++row)
        registry.registerButton (
            *rows[(size_t) row].targetId, getWindowButton (row), [safe = safeThis, row]
            {
                if (auto* popup = safe.getComponent())
                    if (auto* button = popup->getWindowButton (row))
                        button->triggerClick(); },
            "Opens or closes this analyser in a window of its own.");

    // Unlike the rows above, this target has a value: the first function reads the power state,
    // the second sets it.
    registerComponentTarget (
        registry, "toggle.graphPopup.loudnessPower", loudnessButton.get(), [safe = safeThis]() -> juce::var
        {
            auto* popup = safe.getComponent();
            // Reports off when the popup or its button no longer exists.
            return popup != nullptr && popup->loudnessButton != nullptr && popup->loudnessButton->isToggleOn(); },
        [safe = safeThis] (const juce::var& value)
        {
            auto* popup = safe.getComponent();
            if (popup == nullptr || popup->loudnessButton == nullptr)
                return;
            // Stored, announced and repainted, as a click on the power toggle does.
            popup->loudnessButton->setToggleOn ((bool) value, true);
        },
        "Switches the loudness analysis on or off.",
        "toggle");
}
