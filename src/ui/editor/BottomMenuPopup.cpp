/*
 * Lays out a close button and a column of entries on a card, and turns a click into an action on
 * the enclosing editor. buttonClicked finds the entry, runEntry opens its drawer or hides it when
 * already open, and then onDismiss tells the owner to put the card away. getEntryButtons gives the
 * order that listeners, layout and theme refresh share, and leaves out the audio settings entry
 * when it was not made. Captions and tooltips are set in localeChanged, from the tables here or
 * from translation keys.
 */
#include "ui/editor/BottomMenuPopup.h"

#include "ui/drawers/UserManualWindow.h"
#include "ui/editor/EditorIcons.h"
#include "ui/editor/OVELLimiterAudioProcessorEditorV2.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/widgets/RightSlidePanelHost.h"

namespace
{
// Seven-language tables (en, ru, jp, pt, de, es, fr).
LanguageTextTable bottomMenuCloseText = { "X", "X", "X", "X", "X", "X", "X" };
LanguageTextTable bottomMenuDataText = { "DATA", "ДАННЫЕ", "データ", "DADOS", "DATEN", "DATOS", "DONNÉES" };
LanguageTextTable bottomMenuAccountText = { "ACCOUNT", "АККАУНТ", "アカウント", "CONTA", "KONTO", "CUENTA", "COMPTE" };
LanguageTextTable bottomMenuColourText = { "COLOR", "ЦВЕТ", "カラー", "COR", "FARBE", "COLOR", "COULEUR" };
LanguageTextTable bottomMenuManualText = { "MANUAL", "РУКОВОДСТВО", "マニュアル", "MANUAL", "HANDBUCH", "MANUAL", "MANUEL" };

LanguageTextTable bottomMenuDataTip = {
    "Toggle real\u2011time performance metrics. Monitor CPU usage, buffer statistics, and related system information.",
    "Показать или скрыть показатели производительности в реальном времени. Следите за загрузкой ЦП, статистикой буфера и связанной системной информацией.",
    "リアルタイムのパフォーマンス指標を表示・非表示にします。CPU使用率、バッファ統計、関連するシステム情報を確認できます。",
    "Alternar as métricas de desempenho em tempo real. Monitore o uso da CPU, as estatísticas do buffer e as informações do sistema relacionadas.",
    "Echtzeit-Leistungswerte ein- oder ausblenden. CPU-Auslastung, Pufferstatistiken und zugehörige Systeminformationen überwachen.",
    "Mostrar u ocultar las métricas de rendimiento en tiempo real. Supervisa el uso de CPU, las estadísticas del búfer y la información del sistema relacionada.",
    "Afficher ou masquer les mesures de performance en temps réel. Surveillez l’utilisation du processeur, les statistiques du tampon et les informations système associées."
};
LanguageTextTable bottomMenuAccountTip = {
    "Open account management to sign in and manage your account.",
    "Открыть управление аккаунтом, чтобы войти и управлять своей учётной записью.",
    "アカウント管理を開き、サインインやアカウントの管理を行います。",
    "Abrir o gerenciamento da conta para entrar e gerenciar sua conta.",
    "Die Kontoverwaltung öffnen, um sich anzumelden und das Konto zu verwalten.",
    "Abrir la gestión de la cuenta para iniciar sesión y administrar tu cuenta.",
    "Ouvrir la gestion du compte pour vous connecter et gérer votre compte."
};

constexpr int bottomMenuPadding = 8;
constexpr int bottomMenuCloseSize = 24;
constexpr int bottomMenuCloseGap = 6;
constexpr int bottomMenuRowHeight = 30;
constexpr int bottomMenuRowGap = 8;

// A missing host counts as closed, so the caller takes the branch that opens the drawer.
bool bottomMenuDrawerOpen (const RightSlidePanelHost* host)
{
    return host != nullptr && host->isOpen();
}

// The entries are of two button classes, reached here through juce::Button, so each cast is tried
// in turn. A null button fails both and is left alone, which is why the optional audio settings
// entry can be passed unchecked.
void setEntryCaption (juce::Button* button, const juce::String& text)
{
    if (auto* plain = dynamic_cast<HorizontalButton*> (button))
        plain->setStateTexts (text, text);
    else if (auto* withIcon = dynamic_cast<HorizontalButtonWToggle*> (button))
        withIcon->setStateTexts (text, text);
}
} // namespace

BottomMenuPopup::BottomMenuPopup (juce::AudioProcessorValueTreeState& parametersToUse, bool withAudioSettings)
    : RoundedPanelBase (15.0f)
    , parameters (parametersToUse)
{
    setBorderThickness (1.4f);
    LocaleManager::getInstance().addListener (this);

    // Two layers give the card its body: a dense deep layer that hides what lies under the card,
    // and the panels' gradient over it. The card's own rim is drawn over the children.
    setTransparentBody (true);
    backLayer.setOverlayGradient (0.96f, 0.92f);
    backLayer.setBorderThickness (0.0f);
    frontLayer.setBorderThickness (0.0f);
    // The back layer is added first and so lies under the front one. Neither takes mouse clicks,
    // since they are only drawn and must not catch clicks meant for the card.
    for (auto* layer : { &backLayer, &frontLayer })
    {
        layer->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*layer);
    }

    closeButton.setClickingTogglesState (false);
    closeButton.setFontHeight (captionFontHeight);
    addAndMakeVisible (closeButton);
    closeButton.addListener (this);

    dataEntry = std::make_unique<HorizontalButton> ("DATA");
    dataEntry->setClickingTogglesState (false);
    dataEntry->setFontHeight (captionFontHeight);
    accountEntry = makeIconEntry (EditorIcons::account());
    settingsEntry = makeIconEntry (EditorIcons::gear());
    colourEntry = makeIconEntry (EditorIcons::palette());
    // Without this the pointer stays null, and the code that goes through the entries must allow
    // for that.
    if (withAudioSettings)
        audioSettingsEntry = makeIconEntry (EditorIcons::gear());
    manualEntry = makeIconEntry (EditorIcons::help());

    for (auto* entry : getEntryButtons())
    {
        addAndMakeVisible (*entry);
        entry->addListener (this);
    }

    // Runs last because it writes to the entries, some of them without a null check.
    localeChanged();
}

BottomMenuPopup::~BottomMenuPopup()
{
    // Closes every open JUCE popup menu, not just ones related to the card.
    juce::PopupMenu::dismissAllActiveMenus();
    LocaleManager::getInstance().removeListener (this);
    onDismiss = nullptr;
    closeButton.removeListener (this);
    for (auto* entry : getEntryButtons())
        entry->removeListener (this);
}

// Returns an entry that is not yet a child and has no caption; the constructor adds it and
// localeChanged sets its text.
std::unique_ptr<HorizontalButtonWToggle> BottomMenuPopup::makeIconEntry (const juce::String& icon)
{
    auto entry = std::make_unique<HorizontalButtonWToggle> (juce::String());
    entry->setClickingTogglesState (false);
    entry->setFontHeight (captionFontHeight);
    entry->setIconSvg (icon);
    return entry;
}

juce::Button* BottomMenuPopup::getEntryButton (Entry entry) const noexcept
{
    switch (entry)
    {
        case Entry::data: return dataEntry.get();
        case Entry::account: return accountEntry.get();
        case Entry::settings: return settingsEntry.get();
        case Entry::colour: return colourEntry.get();
        case Entry::audioSettings: return audioSettingsEntry.get();
        case Entry::manual: return manualEntry.get();
    }
    return nullptr;
}

std::vector<juce::Button*> BottomMenuPopup::getEntryButtons() const
{
    std::vector<juce::Button*> entries;
    for (auto* entry : std::initializer_list<juce::Button*> { dataEntry.get(), accountEntry.get(), settingsEntry.get(), colourEntry.get(), audioSettingsEntry.get(), manualEntry.get() })
        if (entry != nullptr)
            entries.push_back (entry);
    return entries;
}

void BottomMenuPopup::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // toBack puts a layer below all its siblings, so the last one sent ends lowest: the back layer
    // must come second.
    for (auto* layer : { &frontLayer, &backLayer })
    {
        layer->setBounds (0, 0, w, h);
        layer->toBack();
    }

    const auto iw = juce::jmax (w - 2 * bottomMenuPadding, 0);
    // In a card 200 wide, iw is 184 and the button starts at 168, so its 24 px end at 192, 8 px
    // from the right edge.
    closeButton.setBounds (iw - 16, bottomMenuPadding, bottomMenuCloseSize, bottomMenuCloseSize);

    // Rows sliced from the top, each slice no larger than what is left.
    auto rest = juce::jmax (h - 2 * bottomMenuPadding, 0);
    auto y = bottomMenuPadding;
    // A card 100 high has 84 to share. The close button and its gap leave 54, the first row takes
    // 30 at y 38 and a gap of 8, and the second gets the last 16 at y 76. Further rows come out
    // with height 0.
    const auto take = [&rest, &y] (int amount)
    {
        const auto taken = juce::jmin (rest, amount);
        rest -= taken;
        y += taken;
        return taken;
    };
    take (bottomMenuCloseSize);
    take (bottomMenuCloseGap);
    for (auto* entry : getEntryButtons())
    {
        const auto top = y;
        const auto rowHeight = take (bottomMenuRowHeight);
        entry->setBounds (bottomMenuPadding, top, iw, rowHeight);
        take (bottomMenuRowGap);
    }
}

// Empty so that nothing of the card is drawn beneath the layers; paintOverChildren draws its part
// on top.
void BottomMenuPopup::paint (juce::Graphics&) {}

void BottomMenuPopup::paintOverChildren (juce::Graphics& g)
{
    paintBody (g);
}

void BottomMenuPopup::buttonClicked (juce::Button* button)
{
    // The null test matters because getEntryButton can return null, which a null button would
    // match. The close button matches no entry and goes on to the dismissal.
    for (const auto entry : { Entry::data, Entry::account, Entry::settings, Entry::colour, Entry::audioSettings, Entry::manual })
        if (button != nullptr && button == getEntryButton (entry))
            runEntry (entry);

    // The entry may have rebuilt the editor around the card; dismiss only a card that still exists.
    if (safeThis != nullptr && onDismiss)
    {
        // Calls a copy, since the call may replace onDismiss or delete the card while the function
        // is still running.
        const auto dismiss = onDismiss;
        dismiss();
    }
}

void BottomMenuPopup::runEntry (Entry entry)
{
    // The manual needs no editor, so it is handled before the search for one.
    if (entry == Entry::manual)
    {
        auto code = LocaleManager::getInstance().getCurrentLanguage();
        if (code.isEmpty())
            code = "en";
        showUserManual (code);
        return;
    }

    // The editor is looked up through the card's parents on each click rather than stored. A card
    // outside such an editor does nothing here, though the click still dismisses it.
    auto* editor = findParentComponentOfClass<OVELLimiterAudioProcessorEditorV2>();
    if (editor == nullptr)
        return;

    // Each drawer entry works as a switch, going by the state of its host: hide when open, open
    // otherwise.
    switch (entry)
    {
        case Entry::data:
            if (bottomMenuDrawerOpen (editor->getOptimizationDataHost()))
                editor->hideOptimizationDataDrawer();
            else
                editor->openOptimizationDataDrawer();
            break;
        case Entry::account:
            if (bottomMenuDrawerOpen (editor->getAccountPopupHost()))
                editor->hideAccountPanelPopup();
            else
                editor->showAccountPanelPopup();
            break;
        case Entry::settings:
            if (bottomMenuDrawerOpen (editor->getSettingsGeneralHost()))
                editor->hideSettingsGeneralDrawer();
            else
                editor->openSettingsGeneralDrawer();
            break;
        case Entry::colour:
            if (bottomMenuDrawerOpen (editor->getColorPopupHost()))
                editor->hideColorPanelPopup();
            else
                editor->showColorPanelPopup();
            break;
        case Entry::audioSettings:
            if (bottomMenuDrawerOpen (editor->getAudioSettingsHost()))
                editor->hideAudioSettingsDrawer();
            else
                editor->openAudioSettingsDrawer();
            break;
        case Entry::manual:
            break;
    }
}

void BottomMenuPopup::localeChanged()
{
    // Other threads only queue a repeat of the call, which finds nothing to do if the card has
    // gone by then.
    if (!juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        juce::MessageManager::callAsync ([safe = safeThis]
                                         {
            if (auto* card = safe.getComponent())
                card->localeChanged(); });
        return;
    }

    auto& locale = LocaleManager::getInstance();
    closeButton.setStateTexts (pickLocalisedText (bottomMenuCloseText, parameters), pickLocalisedText (bottomMenuCloseText, parameters));
    setEntryCaption (dataEntry.get(), pickLocalisedText (bottomMenuDataText, parameters));
    setEntryCaption (accountEntry.get(), pickLocalisedText (bottomMenuAccountText, parameters));
    setEntryCaption (settingsEntry.get(), locale.translate ("mobile_topbar_settings"));
    setEntryCaption (colourEntry.get(), pickLocalisedText (bottomMenuColourText, parameters));
    setEntryCaption (audioSettingsEntry.get(), locale.translate ("top_bar_audio_settings_button1"));
    setEntryCaption (manualEntry.get(), pickLocalisedText (bottomMenuManualText, parameters));

    dataEntry->setTooltip (pickTextForCurrentLanguage (bottomMenuDataTip, parameters));
    accountEntry->setTooltip (pickTextForCurrentLanguage (bottomMenuAccountTip, parameters));
    settingsEntry->setTooltip (locale.translate ("tooltip_mobiletopbar_settings"));
    // Direct access needs the check here, unlike setEntryCaption, which ignores a null button.
    if (audioSettingsEntry != nullptr)
        audioSettingsEntry->setTooltip (locale.translate ("top_bar_audio_settings_button1"));
    manualEntry->setTooltip (locale.translate ("tooltip_verticaltabbar_manual"));
    repaint();
}

void BottomMenuPopup::refreshTheme()
{
    closeButton.refreshTheme();
    // The list holds plain juce::Button pointers, so the theme interface is reached by a cast; an
    // entry that lacks it is skipped.
    for (auto* entry : getEntryButtons())
        if (auto* themed = dynamic_cast<Theme::ThemeRefreshable*> (entry))
            themed->refreshTheme();
    repaint();
}
