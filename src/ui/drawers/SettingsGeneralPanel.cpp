/*
 * Runs the general settings drawer, whose cards show choices kept in different places: a property
 * of the state tree, a settings file read in the background, two audio parameters and the
 * migration registry. Setup creates the controls and subscribes to their sources; localeChanged
 * then fills in texts and items and brings the selections up to date. Parameter and state changes
 * are posted to the message thread and look the drawer up by safe pointer. resized measures the
 * rows first and places them in a second pass.
 */
#include "ui/drawers/SettingsGeneralPanel.h"

#include "migration/MigrationDialog.h"
#include "processor/GraphLayoutSettings.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/drawers/DrawerCloseGlyph.h"
#include "ui/editor/ComponentTargetRegistration.h"
#include "ui/editor/ScrollBarHiding.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/locale/UITargetIds.h"
#include "ui/theme/BackgroundJobPool.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <cmath>

namespace
{
using GeneralDrawerSafe = juce::Component::SafePointer<SettingsGeneralPanel>;

// A drop-down is built only where the state has a parameter with its id; without one, the card
// stays hidden and takes no room.
constexpr auto generalDrawerBufferDefenseId = "buff_defense";
constexpr auto generalDrawerAnimationId = "bgAnimationPaused";

// Fills the seven language slots with one text, so an untranslated text goes through the same
// lookup as a translated one.
#define GENERAL_DRAWER_SAME_IN_EVERY_LANGUAGE(text) { text, text, text, text, text, text, text }

LanguageTextTable generalPreferencesHeaders = { "PREFERENCES", "ПРЕДПОЧТЕНИЯ", "環境設定", "PREFERÊNCIAS", "PRÄFERENZEN", "PREFERENCIAS", "PRÉFÉRENCES" };
LanguageTextTable generalSystemHeaders = { "SYSTEM", "СИСТЕМА", "システム", "SISTEMA", "SYSTEM", "SISTEMA", "SYSTÈME" };

LanguageTextTable forceVolumeDescriptions = GENERAL_DRAWER_SAME_IN_EVERY_LANGUAGE ("Keeps the system volume slider visible even when the output device does not report software volume control.");
// On is the first item here, so index 0 means on. The buffer defence list below has its off item
// first.
LanguageTextTable forceVolumeOnItems = { "On", "Вкл", "オン", "Ativado", "An", "Activado", "Activé" };
LanguageTextTable forceVolumeOffItems = { "Off", "Выкл", "オフ", "Desativado", "Aus", "Desactivado", "Désactivé" };
LanguageTextTable forceVolumeTooltips = GENERAL_DRAWER_SAME_IN_EVERY_LANGUAGE ("Force the system volume slider to stay visible even when the output device does not advertise software volume control.");

LanguageTextTable newInstanceLayoutDescriptions = GENERAL_DRAWER_SAME_IN_EVERY_LANGUAGE ("How the GRAPHS panel opens in a new instance of this product: with the layout you used last, or empty.");
// Item 0 is the last used layout and item 1 the empty one; the stored flag is true for item 1.
LanguageTextTable newInstanceLastUsedItems = { "Last Used Layout", "Последняя раскладка", "最後に使用したレイアウト", "Último layout usado", "Zuletzt verwendetes Layout", "Último diseño usado", "Dernière disposition utilisée" };
LanguageTextTable newInstanceEmptyItems = { "Empty", "Пусто", "空", "Vazio", "Leer", "Vacío", "Vide" };
LanguageTextTable newInstanceLayoutTooltips = GENERAL_DRAWER_SAME_IN_EVERY_LANGUAGE ("Choose whether a new plugin instance starts with your last graph layout or with an empty GRAPHS panel. Existing instances keep their own layout either way.");

LanguageTextTable bufferDefenseTitles = { "BUFFER DEFENSE", "ЗАЩИТА БУФЕРА", "バッファディフェンス", "DEFESA BUFFER", "PUFFER SCHUTZ", "DEFENSA DE BUFFER", "DÉFENSE TAMPON" };
LanguageTextTable bufferDefenseDescriptions = GENERAL_DRAWER_SAME_IN_EVERY_LANGUAGE ("Adds extra buffer-safety logic for stability on stressed systems; turn on if you hear dropouts.");
// Off comes first so that the item index matches the parameter: 0 for off, 1 for on.
LanguageTextTable bufferDefenseOffItems = { "OFF", "ВЫКЛ", "オフ", "DESLIGADO", "AUS", "APAGADO", "ARRÊT" };
LanguageTextTable bufferDefenseOnItems = { "ON", "ВКЛ", "オン", "LIGADO", "EIN", "ENCENDIDO", "MARCHE" };
LanguageTextTable bufferDefenseTooltips = GENERAL_DRAWER_SAME_IN_EVERY_LANGUAGE ("Additional buffer-safety logic for extra stability on stressed systems. Enable when experiencing audio dropouts or system instability.");

LanguageTextTable animationTitles = { "ANIMATION", "АНИМАЦИЯ", "アニメーション", "ANIMAÇÃO", "ANIMATION", "ANIMACIÓN", "ANIMATION" };
LanguageTextTable animationDescriptions = GENERAL_DRAWER_SAME_IN_EVERY_LANGUAGE ("Plays or pauses background interface animation; pausing frees CPU and never affects audio.");
// The parameter stands for the paused state, so playing is item 0 and paused item 1.
LanguageTextTable animationPlayingItems = { "PLAYING", "ВОСПРОИЗВЕДЕНИЕ", "再生中", "ATIVO", "WIEDERGABE", "REPRODUCIENDO", "LECTURE" };
LanguageTextTable animationPausedItems = { "PAUSED", "ПАУЗА", "一時停止", "PAUSADO", "PAUSIERT", "PAUSADO", "PAUSE" };
LanguageTextTable animationTooltips = GENERAL_DRAWER_SAME_IN_EVERY_LANGUAGE ("UI animation processing control. Disable to reclaim CPU during heavy sessions. Does not affect audio processing.");

LanguageTextTable generalCloseTooltips = GENERAL_DRAWER_SAME_IN_EVERY_LANGUAGE ("X");

#undef GENERAL_DRAWER_SAME_IN_EVERY_LANGUAGE

juce::String generalDrawerText (LanguageTextTable& table, int languageIndex)
{
    return pickLocalisedText (table, languageIndex);
}

// What a drop-down's box takes from its width besides its text: the text's inset and the
// arrow's column, and the label's side borders.
constexpr int generalDropDownChrome = 28 + 2 * 5 + 2;

/** The width a card's drop-down needs so that its longest item, drawn no narrower than a caption
    may be, is never cut: the card's default control width or more. */
int generalDropDownWidthFor (const juce::StringArray& items)
{
    // Items are measured in capitals against a width of 100000, so nothing is squeezed while
    // measuring. The widest is then scaled down to the narrowest a caption may be drawn.
    const auto font = InterfaceFonts::font (SettingsGeneralPanel::dropDownFontHeight, juce::Font::bold);
    auto widest = 0.0f;
    for (const auto& item : items)
        widest = juce::jmax (widest, fitOneLine (font, item.toUpperCase(), 100000.0f).width);
    // The fixed part is 28 + 10 + 2 = 40. A scaled text of 120.3 is rounded up to 121 and asks for
    // 161; a scaled text of 110 or less keeps the default of 150.
    return juce::jmax (SettingCard::defaultControlWidth, (int) std::ceil (widest * minimumCaptionScale) + generalDropDownChrome);
}

/** Fills a card's drop-down and widens the card's control where an item needs it. */
void fillGeneralDropDown (SettingCard& card, RoundedDropDownContainer& dropdown, const juce::StringArray& items)
{
    // Refilling selects the first item, so callers have to put the right selection back
    // afterwards.
    dropdown.setItems (items);
    card.setControlWidth (generalDropDownWidthFor (items));
}

} // namespace

// The choice is stored in the state tree under this name. With another name, saved choices would
// no longer be found and would read as off.
const juce::Identifier SettingsGeneralPanel::forceVolumeSliderProperty ("force_volume_slider");

//==============================================================================
SettingsGeneralPanel::SettingsGeneralPanel (juce::AudioProcessorValueTreeState& stateToUse)
    : state (stateToUse)
{
    LocaleManager::getInstance().addListener (this);
    setOpaque (false);
    setInterceptsMouseClicks (true, true);

    titleLabel.setFont (InterfaceFonts::font (titleFontHeight, juce::Font::bold));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    titleLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (titleLabel);

    // The false keeps the viewport from owning rowsContent, which belongs to the drawer and must
    // not be deleted by the viewport.
    viewport.setViewedComponent (&rowsContent, false);
    hideViewportScrollBars (viewport);
    // This callback holds a plain pointer to the drawer, which is why the destructor clears it.
    rowsContent.onPaint = [this] (juce::Graphics& g)
    { paintDividers (g); };
    addAndMakeVisible (viewport);

    for (auto* label : { &preferencesLabel, &systemLabel })
    {
        label->setFont (InterfaceFonts::font (sectionFontHeight, juce::Font::bold));
        label->setJustificationType (juce::Justification::centredLeft);
        label->setMinimumHorizontalScale (0.75f);
        label->setInterceptsMouseClicks (false, false);
        rowsContent.addAndMakeVisible (*label);
    }

    for (auto* card : { &forceVolumeCard, &newInstanceLayoutCard, &bufferDefenseCard, &animationCard, &migrationsCard })
        configureCard (*card);

    // The migrations card has an empty title, so its button takes the left side where the other
    // cards show theirs.
    migrationsCard.setControlOnLeft (true);
    migrationsCard.setControlWidth (migrationsControlWidth);

    setupMigrationsRow();

    closeButton = std::make_unique<ToggleIconButtonComponent>();
    closeButton->setToggleable (false);
    closeButton->setClickingTogglesState (false);
    closeButton->setIconSvg (DrawerCloseGlyph::svg());
    closeButton->setDisplayStyle (ToggleIconButtonComponent::outlineCircle);
    closeButton->setTooltip (generalDrawerText (generalCloseTooltips, languageIndex()));
    closeButton->onClick = [safe = GeneralDrawerSafe (this)]
    {
        if (auto* drawer = safe.getComponent(); drawer != nullptr && drawer->onClose)
            drawer->onClose();
    };
    addAndMakeVisible (*closeButton);

    setupPreferenceDropdowns();
    setupGraphLayoutNewInstanceDropdown();
    state.state.addListener (this);
    setupParameterDropdowns();

    // The setup steps have already filled the drop-downs once, and this fills them again along
    // with all the texts. The layout setting is therefore read twice, and the generation count
    // lets only the later answer through. refreshTheme comes last because it colours the finished
    // children.
    localeChanged();
    refreshTheme();
}

SettingsGeneralPanel::~SettingsGeneralPanel()
{
    // Closes any open menu first, so that no drop-down is deleted while its menu is still showing.
    juce::PopupMenu::dismissAllActiveMenus();

    // The registry may be absent, in which case no listener was added and there is none to remove.
    if (auto* migrations = registry())
        migrations->removeListener (migrationListenerId);
    // The dialog works on the registry and reports its closing to this drawer, so it goes before
    // the rest is taken apart.
    migrationDialog.reset();

    LocaleManager::getInstance().removeListener (this);
    state.state.removeListener (this);
    // The parameter listener was added only together with the drop-down, so the same test decides
    // whether to remove it.
    if (bufferDefenseDropdown != nullptr)
        state.removeParameterListener (generalDrawerBufferDefenseId, this);
    if (animationDropdown != nullptr)
        state.removeParameterListener (generalDrawerAnimationId, this);

    // An attachment listens to its combo box and removes itself on deletion, so it must go while
    // the drop-down still exists.
    bufferDefenseAttachment.reset();
    animationAttachment.reset();

    // Only these two drop-downs report to the drawer; the parameter ones work through their
    // attachments.
    for (auto* dropdown : { forceVolumeDropdown.get(), newInstanceLayoutDropdown.get() })
        if (dropdown != nullptr)
            dropdown->removeListener (this);
    if (closeButton != nullptr)
        closeButton->onClick = nullptr;

    // The cards keep plain pointers to controls they do not own. Detaching them here means no card
    // is left pointing at a deleted drop-down or button.
    for (auto* card : { &forceVolumeCard, &newInstanceLayoutCard, &bufferDefenseCard, &animationCard, &migrationsCard })
    {
        card->onExpandedChanged = nullptr;
        card->setControl (nullptr);
    }

    rowsContent.onPaint = nullptr;
    onClose = nullptr;
    // A read still on its way finds no drawer; a choice is already with the settings writer.
}

//==============================================================================
bool SettingsGeneralPanel::deferToMessageThread (void (SettingsGeneralPanel::*action)())
{
    // On the message thread this gives false and the caller carries on. Elsewhere it posts the
    // action and gives true, and the caller must return without touching a component. The action
    // runs only if the drawer still exists by then.
    if (juce::MessageManager::existsAndIsCurrentThread())
        return false;

    juce::MessageManager::callAsync ([safe = GeneralDrawerSafe (this), action]
                                     {
        if (auto* drawer = safe.getComponent())
            (drawer->*action)(); });
    return true;
}

int SettingsGeneralPanel::languageIndex()
{
    // Each text table has seven entries, so an index outside 0..6 falls back to 0, English.
    const auto index = getCurrentLanguageIndex (state);
    return index >= 0 && index < 7 ? index : 0;
}

OVELLimiterAudioProcessor* SettingsGeneralPanel::productProcessor() const
{
    // Gives null when the state belongs to another kind of processor. registry then gives null
    // too, and the migrations card stays hidden.
    return dynamic_cast<OVELLimiterAudioProcessor*> (&state.processor);
}

Migration::Registry* SettingsGeneralPanel::registry() const
{
    auto* processor = productProcessor();
    return processor != nullptr ? &processor->migrationRegistry : nullptr;
}

bool SettingsGeneralPanel::isSettingsFileBusy() const
{
    // A read counts as in flight until its answer has run on the message thread, not just until
    // the file has been read. Pending writes of the layout settings count as busy as well.
    return layoutReadsInFlight->load() > 0 || GraphLayoutSettings::hasPendingWrites();
}

//==============================================================================
void SettingsGeneralPanel::configureCard (SettingCard& card)
{
    // Cards are added hidden; placeCard shows those that have a place in the layout.
    rowsContent.addChildComponent (card);
    // Folding changes the height of one card and so the position of all cards below it, which
    // takes a full layout.
    card.onExpandedChanged = [safe = GeneralDrawerSafe (this)]
    {
        if (auto* drawer = safe.getComponent())
            drawer->resized();
    };
}

std::unique_ptr<RoundedDropDownContainer> SettingsGeneralPanel::makeCardDropdown (SettingCard& card)
{
    auto dropdown = std::make_unique<RoundedDropDownContainer>();
    dropdown->setFontHeight (dropDownFontHeight);
    // The card gets only a plain pointer. The caller must keep the returned drop-down for as long
    // as the card shows it.
    card.setControl (dropdown.get());
    return dropdown;
}

void SettingsGeneralPanel::setCardTexts (SettingCard& card, const juce::String& title, const juce::String& description)
{
    card.titleLabel.setText (title.toUpperCase(), juce::dontSendNotification);
    card.descriptionLabel.setText (description, juce::dontSendNotification);
    // The same rule as in the card's own click handling: a description shows only when the card is
    // unfolded and the text is not empty. A card that is already open thus follows a change of
    // text.
    card.descriptionLabel.setVisible (card.isExpanded() && description.isNotEmpty());
    // New texts do not change the card's bounds, so its layout is run by hand. Its height is the
    // business of the drawer's resized.
    card.resized();
}

void SettingsGeneralPanel::dropDownSelectionChanged (RoundedDropDownContainer* source, int selectedItemIndex)
{
    if (source == forceVolumeDropdown.get())
    {
        // Other indices, such as the -1 of an empty selection, are ignored and leave the stored
        // choice alone.
        if (selectedItemIndex == 0 || selectedItemIndex == 1)
            setForceVolumeSlider (selectedItemIndex == 0);
    }
    else if (source == newInstanceLayoutDropdown.get())
    {
        if (selectedItemIndex >= 0)
            storeNewInstanceLayout (selectedItemIndex == 1);
    }
}

//==============================================================================
void SettingsGeneralPanel::setupPreferenceDropdowns()
{
    forceVolumeDropdown = makeCardDropdown (forceVolumeCard);
    forceVolumeDropdown->addListener (this);
    refreshForceVolumeDropdown();
}

void SettingsGeneralPanel::refreshForceVolumeDropdown()
{
    if (forceVolumeDropdown == nullptr)
        return;
    const auto index = languageIndex();
    fillGeneralDropDown (forceVolumeCard, *forceVolumeDropdown, { generalDrawerText (forceVolumeOnItems, index), generalDrawerText (forceVolumeOffItems, index) });
    forceVolumeDropdown->setTooltip (pickTextForCurrentLanguage (forceVolumeTooltips, state));
    // The refill has selected On, the first item, whatever the state says; this puts the stored
    // choice back.
    syncForceVolumeDropdown();
}

void SettingsGeneralPanel::syncForceVolumeDropdown()
{
    if (forceVolumeDropdown == nullptr)
        return;
    // A state without the property counts as off.
    const auto on = (bool) state.state.getProperty (forceVolumeSliderProperty, false);
    forceVolumeDropdown->setSelectedItemIndex (on ? 0 : 1);
    forceVolumeDropdown->applyComboThemeColours();
    forceVolumeDropdown->scheduleAsyncComboThemeSync();
}

void SettingsGeneralPanel::setForceVolumeSlider (bool on)
{
    // A missing property converts to false, just like a stored off. Testing for void separately
    // lets an explicit choice of Off be written even when nothing was stored before. Choosing the
    // value already stored writes nothing.
    const auto current = state.state.getProperty (forceVolumeSliderProperty);
    if (!current.isVoid() && (bool) current == on)
        return;
    // The null undo manager keeps this out of any undo history. The write also reaches
    // valueTreePropertyChanged, which posts a sync of the drop-down.
    state.state.setProperty (forceVolumeSliderProperty, on, nullptr);
}

//==============================================================================
void SettingsGeneralPanel::setupGraphLayoutNewInstanceDropdown()
{
    newInstanceLayoutDropdown = makeCardDropdown (newInstanceLayoutCard);
    newInstanceLayoutDropdown->addListener (this);
    refreshNewInstanceLayoutDropdown();
}

void SettingsGeneralPanel::refreshNewInstanceLayoutDropdown()
{
    if (newInstanceLayoutDropdown == nullptr)
        return;
    const auto index = languageIndex();
    // Refilling selects the first item; the choice on screen stays until the file says otherwise.
    const auto shown = newInstanceLayoutDropdown->getComboBox().getSelectedItemIndex();
    fillGeneralDropDown (newInstanceLayoutCard, *newInstanceLayoutDropdown, { generalDrawerText (newInstanceLastUsedItems, index), generalDrawerText (newInstanceEmptyItems, index) });
    // Item 0 is already selected by the refill and -1 means there was no selection, so only the
    // second item needs putting back.
    if (shown > 0)
        newInstanceLayoutDropdown->setSelectedItemIndex (shown);
    newInstanceLayoutDropdown->setTooltip (pickTextForCurrentLanguage (newInstanceLayoutTooltips, state));
    syncNewInstanceLayoutDropdown();
}

void SettingsGeneralPanel::syncNewInstanceLayoutDropdown()
{
    if (newInstanceLayoutDropdown == nullptr)
        return;

    // Each read carries the number it was queued with, and its answer counts only while that
    // number is still the latest. If read 5 is under way when the user picks an item, the count
    // moves to 6 and the answer of read 5 is dropped. A newer read outdates an older one in the
    // same way.
    const auto generation = ++layoutReadGeneration;
    // Counted before the job is queued, so the count cannot be taken down before it has gone up.
    // The jobs share the counter and can still take it down after the drawer is gone.
    ++*layoutReadsInFlight;
    // Reading on a background job keeps the message thread from waiting for the file. Only the
    // answer, posted back, touches components.
    const auto queued = BackgroundJobPool::run ([safe = GeneralDrawerSafe (this), generation, inFlight = layoutReadsInFlight]
                                                {
        const auto empty = GraphLayoutSettings::newInstancesUseDefaultLayout();
        juce::MessageManager::callAsync ([safe, generation, empty, inFlight]
                                         {
            // Comes before the early return, so an outdated answer or a closed drawer still ends
            // the read's count.
            --*inFlight;
            auto* drawer = safe.getComponent();
            // A choice made since the read was queued wins over what the file said then.
            if (drawer == nullptr || drawer->layoutReadGeneration != generation || drawer->newInstanceLayoutDropdown == nullptr)
                return;
            drawer->newInstanceLayoutDropdown->setSelectedItemIndex (empty ? 1 : 0);
            drawer->newInstanceLayoutDropdown->applyComboThemeColours();
            drawer->newInstanceLayoutDropdown->scheduleAsyncComboThemeSync(); }); });
    // A job that was not accepted will never post an answer, so its count is taken back here.
    if (!queued)
        --*layoutReadsInFlight;
}

void SettingsGeneralPanel::storeNewInstanceLayout (bool empty)
{
    // Returns at once: the settings writer saves the choice in order, whoever holds the file.
    ++layoutReadGeneration;
    GraphLayoutSettings::setNewInstancesUseDefaultLayout (empty);
}

//==============================================================================
void SettingsGeneralPanel::setupParameterDropdowns()
{
    // Both parameters are optional. Where one is missing, its drop-down stays null, and the null
    // checks in the other methods skip its card.
    if (state.getParameter (generalDrawerBufferDefenseId) != nullptr)
    {
        bufferDefenseDropdown = makeCardDropdown (bufferDefenseCard);
        state.addParameterListener (generalDrawerBufferDefenseId, this);
    }
    if (state.getParameter (generalDrawerAnimationId) != nullptr)
    {
        animationDropdown = makeCardDropdown (animationCard);
        state.addParameterListener (generalDrawerAnimationId, this);
    }
    refreshParameterDropdowns();
}

void SettingsGeneralPanel::refreshParameterDropdowns()
{
    const auto index = languageIndex();
    if (bufferDefenseDropdown != nullptr)
    {
        // The attachment is taken off during the refill. While attached, the first item selected
        // by the refill could be written to the parameter, and a change of language would then
        // switch buffer defence off.
        bufferDefenseAttachment.reset();
        fillGeneralDropDown (bufferDefenseCard, *bufferDefenseDropdown, { generalDrawerText (bufferDefenseOffItems, index), generalDrawerText (bufferDefenseOnItems, index) });
        bufferDefenseDropdown->setTooltip (pickTextForCurrentLanguage (bufferDefenseTooltips, state));
    }
    if (animationDropdown != nullptr)
    {
        animationAttachment.reset();
        fillGeneralDropDown (animationCard, *animationDropdown, { generalDrawerText (animationPlayingItems, index), generalDrawerText (animationPausedItems, index) });
        animationDropdown->setTooltip (pickTextForCurrentLanguage (animationTooltips, state));
    }

    // The selections are set from the parameters before the new attachments are made, so the combo
    // boxes already agree with them when they are connected.
    syncParameterDropdowns();

    if (bufferDefenseDropdown != nullptr)
        bufferDefenseAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (state, generalDrawerBufferDefenseId, bufferDefenseDropdown->getComboBox());
    if (animationDropdown != nullptr)
        animationAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (state, generalDrawerAnimationId, animationDropdown->getComboBox());
}

void SettingsGeneralPanel::syncParameterDropdowns()
{
    const std::pair<RoundedDropDownContainer*, const char*> rows[] = { { bufferDefenseDropdown.get(), generalDrawerBufferDefenseId },
                                                                       { animationDropdown.get(), generalDrawerAnimationId } };
    for (const auto& [dropdown, id] : rows)
    {
        auto* parameter = state.getParameter (id);
        if (dropdown == nullptr || parameter == nullptr)
            continue;
        // getValue gives the normalised 0..1 value. Anything above one half selects the second
        // item; exactly 0.5 still selects the first.
        dropdown->setSelectedItemIndex (parameter->getValue() > 0.5f ? 1 : 0);
    }
}

//==============================================================================
void SettingsGeneralPanel::setupMigrationsRow()
{
    migrationsButton = std::make_unique<HorizontalButton> (LocaleManager::getInstance().translate ("migration_settings_button"));
    migrationsButton->setClickingTogglesState (false);
    migrationsButton->setToggleable (false);
    migrationsButton->onClick = [safe = GeneralDrawerSafe (this)]
    {
        if (auto* drawer = safe.getComponent())
            drawer->showMigrationDialog();
    };
    migrationsCard.setControl (migrationsButton.get());
    // Hidden until the registry reports something pending; refreshMigrationsRow decides that at
    // the end of this setup and on each registry notice.
    migrationsCard.setVisible (false);

    // The returned id is kept because the destructor needs it to remove the listener.
    if (auto* migrations = registry())
        migrationListenerId = migrations->addListener ([safe = GeneralDrawerSafe (this)]
                                                       {
            if (auto* drawer = safe.getComponent())
                drawer->refreshMigrationsRow(); });

    refreshMigrationsRow();
}

void SettingsGeneralPanel::refreshMigrationsRow()
{
    auto* migrations = registry();
    // Without a registry the row is not wanted and the count is 0, so the rest runs without
    // further null checks.
    const auto wanted = migrations != nullptr && migrations->hasPending();
    const auto count = migrations != nullptr ? migrations->pendingCount() : 0;

    const auto description = LocaleManager::getInstance().translate ("migration_settings_description").replace ("{count}", juce::String (count));
    setCardTexts (migrationsCard, {}, description);

    // Hiding has to happen here, since the layout merely skips an unwanted card. Showing is left
    // to placeCard.
    if (!wanted)
        migrationsCard.setVisible (false);

    const auto changed = migrationsRowVisible != wanted;
    migrationsRowVisible = wanted;
    // A row that stays visible is laid out again too, because a new count can change how its
    // description wraps. A row that stays hidden changes nothing and needs no layout.
    if (changed || wanted)
        resized();
}

void SettingsGeneralPanel::showMigrationDialog()
{
    auto* migrations = registry();
    if (migrations == nullptr)
        return;

    // A dialog still open is deleted before the next one is made, so the drawer never holds two.
    migrationDialog.reset();
    // The dialog is opened on the top-level component, so it is not confined to the drawer's area.
    migrationDialog = openMigrationDialog (*getTopLevelComponent(), *migrations);
    migrationDialog->onClose = [safe = GeneralDrawerSafe (this)]
    {
        if (auto* drawer = safe.getComponent())
            drawer->migrationDialog.reset();
    };
}

//==============================================================================
void SettingsGeneralPanel::registerDemoTargets (TargetRegistry& registry)
{
    registry.registerPanel (UITargetIds::panelSettingsGeneral, this, "General settings drawer opened from the bottom menu.");
    registry.registerButton (UITargetIds::buttonSettingsGeneralClose, closeButton.get(), [safe = GeneralDrawerSafe (this)]
                             {
        if (auto* drawer = safe.getComponent(); drawer != nullptr && drawer->onClose)
            drawer->onClose(); },
                             {});

    const std::pair<const juce::String*, std::pair<RoundedDropDownContainer*, const char*>> parameterRows[] = {
        { &UITargetIds::toggleBottomMenuBufferDefense, { bufferDefenseDropdown.get(), generalDrawerBufferDefenseId } },
        { &UITargetIds::toggleBottomMenuAnimation, { animationDropdown.get(), generalDrawerAnimationId } },
    };
    for (const auto& [id, row] : parameterRows)
    {
        const auto& [dropdown, parameterId] = row;
        // A row whose parameter is missing has no drop-down and gets no target.
        if (dropdown == nullptr)
            continue;

        TargetRegistry::Target target;
        target.component = dropdown;
        target.kind = "comboBox";
        target.parameterId = parameterId;
        target.bindingKind = TargetRegistry::parameterBinding;
        // Activation flips the parameter: above one half it goes to 0, otherwise to 1. The id is
        // copied into the lambda, and the parameter is looked up again on each activation. The
        // drop-down then follows through the parameter's listeners.
        target.activate = [safe = GeneralDrawerSafe (this), parameterId = juce::String (parameterId)]
        {
            auto* drawer = safe.getComponent();
            if (drawer == nullptr)
                return;
            if (auto* parameter = drawer->state.getParameter (parameterId))
                parameter->setValueNotifyingHost (parameter->getValue() > 0.5f ? 0.0f : 1.0f);
        };
        registry.setTarget (*id, target);
    }

    registerComponentTarget (
        registry,
        UITargetIds::controlGraphLayoutNewInstance,
        newInstanceLayoutDropdown.get(),
        [safe = GeneralDrawerSafe (this)]() -> juce::var
        {
            auto* drawer = safe.getComponent();
            // An empty value tells the caller that there is no selection to report, as opposed to
            // index 0.
            if (drawer == nullptr || drawer->newInstanceLayoutDropdown == nullptr)
                return {};
            return drawer->newInstanceLayoutDropdown->getComboBox().getSelectedItemIndex();
        },
        [safe = GeneralDrawerSafe (this)] (const juce::var& value)
        {
            auto* drawer = safe.getComponent();
            if (drawer == nullptr || drawer->newInstanceLayoutDropdown == nullptr)
                return;
            // Values out of range go to the nearest item: 5 becomes 1 and -2 becomes 0.
            const auto index = juce::jlimit (0, 1, (int) value);
            drawer->newInstanceLayoutDropdown->setSelectedItemIndex (index);
            // Stored in the same way as a choice made by hand, which also outdates reads still
            // under way.
            drawer->storeNewInstanceLayout (index == 1);
        },
        "New-instance graph layout selector in general settings (0 = last used layout, 1 = empty GRAPHS panel).",
        "comboBox");
}

//==============================================================================
void SettingsGeneralPanel::visibilityChanged()
{
    // Showing the drawer brings the state property and the parameters up to date. The graph layout
    // choice is not read again here; that happens when its drop-down is refilled.
    if (!isVisible())
        return;
    syncForceVolumeDropdown();
    syncParameterDropdowns();
}

void SettingsGeneralPanel::resized()
{
    // Each margin is limited to half the drawer's size, so a tiny drawer gives an empty area and
    // not a negative one.
    auto area = getLocalBounds().reduced (juce::jmin (margin, getWidth() / 2), juce::jmin (margin, getHeight() / 2));
    auto header = area.removeFromTop (juce::jmin (area.getHeight(), headerHeight));

    // The migrations row may ask for a layout while the drawer is still being built.
    const auto closeSide = juce::jmin (closeSideLimit, header.getHeight());
    auto closeStrip = header.removeFromRight (juce::jmin (header.getWidth(), closeSide));
    // The button stays square at closeSide even where the strip is narrower, and is then centred
    // on it.
    if (closeButton != nullptr)
        closeButton->setBounds (closeStrip.withSizeKeepingCentre (closeSide, closeSide));
    header.removeFromRight (juce::jmin (header.getWidth(), titleCloseGap));
    titleLabel.setBounds (header);

    area.removeFromTop (juce::jmin (area.getHeight(), headerViewportGap));
    viewport.setBounds (area);

    const auto width = viewport.getWidth();
    // The first pass only adds up heights. The content then becomes that high, or as high as the
    // viewport if the rows need less, and the second pass places the rows.
    const auto measured = layoutRows (width, false);
    rowsContent.setSize (width, juce::jmax (measured, viewport.getHeight()));
    layoutRows (width, true);
    // The dividers can move while the content keeps its size, so a repaint is asked for
    // explicitly.
    rowsContent.repaint();
}

int SettingsGeneralPanel::placeCard (SettingCard& card, int y, int width, bool place)
{
    // A folded card is 40 high, and so is an unfolded one without a description. With a
    // description 27 high, the card takes 27 + 40 + 10 = 77. The text is measured at the width
    // less both side margins, the same width the card gives its label, so the lines break alike.
    auto height = SettingCard::headerHeight;
    if (card.isExpanded() && card.descriptionLabel.getText().isNotEmpty())
        height = card.descriptionLabel.getPreferredHeight (juce::jmax (0, width - 2 * SettingCard::sideMargin)) + SettingCard::headerHeight + SettingCard::bottomMargin;

    if (place)
    {
        // This is where a card added hidden becomes visible. The measuring pass leaves it as it
        // is.
        card.setVisible (true);
        card.setBounds (0, y, width, height);
    }
    return y + height + cardGap;
}

int SettingsGeneralPanel::layoutRows (int width, bool place)
{
    // Both passes must move y through the same steps; only the writing of bounds and dividers
    // depends on place. A step taken in one pass alone would make the content height disagree with
    // the rows.
    width = juce::jmax (0, width);
    if (place)
    {
        // -1 stands for no divider, and paintDividers skips it.
        dividerY = { -1, -1 };
        dividerY[0] = 6;
    }

    if (place)
        preferencesLabel.setBounds (0, 14, width, sectionHeaderHeight);
    auto y = 32 + 8;

    // Cards without a drop-down take no room, so the rows below move up.
    if (forceVolumeDropdown != nullptr)
        y = placeCard (forceVolumeCard, y, width, place);
    if (newInstanceLayoutDropdown != nullptr)
        y = placeCard (newInstanceLayoutCard, y, width, place);

    // The second divider lies 6 below the gap of the last preference card, and the section title
    // starts 8 below that.
    y += 6;
    if (place)
        dividerY[1] = y;
    y += 8;
    if (place)
        systemLabel.setBounds (0, y, width, sectionHeaderHeight);
    y += sectionHeaderHeight + 8;

    if (bufferDefenseDropdown != nullptr)
        y = placeCard (bufferDefenseCard, y, width, place);
    if (animationDropdown != nullptr)
        y = placeCard (animationCard, y, width, place);
    if (migrationsButton != nullptr && migrationsRowVisible)
        y = placeCard (migrationsCard, y, width, place);

    // placeCard also adds the gap below the last card; 2 px of it are taken off the content
    // height.
    return y - 2;
}

void SettingsGeneralPanel::paintDividers (juce::Graphics& g)
{
    const auto width = rowsContent.getWidth();
    const auto height = rowsContent.getHeight();
    if (width <= 0)
        return;

    // A fixed hairline: the dividers keep the program's start-up text colour in every theme.
    g.setColour (juce::Colours::white.withAlpha (dividerAlpha));
    // Skips unset dividers and those on or below the last pixel row: at height 200, a line is
    // drawn down to y 198.
    for (const auto y : dividerY)
        if (y > 0 && y < height - 1)
            g.fillRect (0, y, width, 1);
}

//==============================================================================
void SettingsGeneralPanel::refreshTheme()
{
    const auto text = Palette::get (Palette::textPrimary);
    titleLabel.setColour (juce::Label::textColourId, text);
    // An alpha of 242 out of 255 sets the section titles at about 95 percent, slightly fainter
    // than the drawer's title.
    preferencesLabel.setColour (juce::Label::textColourId, text.withAlpha ((juce::uint8) 242));
    systemLabel.setColour (juce::Label::textColourId, text.withAlpha ((juce::uint8) 242));

    // Each card works out its text colours anew against the ground it now lies on.
    for (auto* card : { &forceVolumeCard, &newInstanceLayoutCard, &bufferDefenseCard, &animationCard, &migrationsCard })
        card->applyColours();

    closeButton->refreshTheme();
    for (auto* dropdown : { forceVolumeDropdown.get(), newInstanceLayoutDropdown.get(), bufferDefenseDropdown.get(), animationDropdown.get() })
        if (dropdown != nullptr)
            dropdown->refreshTheme();
    if (migrationsButton != nullptr)
        migrationsButton->refreshTheme();

    rowsContent.repaint();
    repaint();
}

void SettingsGeneralPanel::buttonClicked (juce::Button* button)
{
    if (button == closeButton.get() && onClose)
        onClose();
}

void SettingsGeneralPanel::parameterChanged (const juce::String& parameterId, float)
{
    // Parameter callbacks can arrive on other threads, so no component is touched here. The new
    // value is not passed on: the posted sync reads the parameters when it runs and so shows the
    // latest values, even after several quick changes.
    if (parameterId != generalDrawerBufferDefenseId && parameterId != generalDrawerAnimationId)
        return;

    juce::MessageManager::callAsync ([safe = GeneralDrawerSafe (this)]
                                     {
        if (auto* drawer = safe.getComponent())
            drawer->syncParameterDropdowns(); });
}

void SettingsGeneralPanel::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // A tree listener also hears of changes in child trees, so the tree itself is compared as well
    // as the property name.
    if (tree != state.state || property != forceVolumeSliderProperty)
        return;

    juce::MessageManager::callAsync ([safe = GeneralDrawerSafe (this)]
                                     {
        if (auto* drawer = safe.getComponent())
            drawer->syncForceVolumeDropdown(); });
}

void SettingsGeneralPanel::localeChanged()
{
    if (deferToMessageThread (&SettingsGeneralPanel::localeChanged))
        return;

    const auto index = languageIndex();
    auto& locale = LocaleManager::getInstance();

    titleLabel.setText (locale.translate ("mobile_topbar_settings").toUpperCase(), juce::dontSendNotification);
    preferencesLabel.setText (generalDrawerText (generalPreferencesHeaders, index).toUpperCase(), juce::dontSendNotification);
    systemLabel.setText (generalDrawerText (generalSystemHeaders, index).toUpperCase(), juce::dontSendNotification);

    setCardTexts (forceVolumeCard, locale.translate ("settingsgeneral_force_volume_title"), generalDrawerText (forceVolumeDescriptions, index));
    // These titles come from the locale manager, while the two parameter cards below take theirs
    // from the tables above. setCardTexts turns them all into capitals.
    setCardTexts (newInstanceLayoutCard, locale.translate ("settingsgeneral_new_instance_layout_title"), generalDrawerText (newInstanceLayoutDescriptions, index));
    setCardTexts (bufferDefenseCard, generalDrawerText (bufferDefenseTitles, index), generalDrawerText (bufferDefenseDescriptions, index));
    setCardTexts (animationCard, generalDrawerText (animationTitles, index), generalDrawerText (animationDescriptions, index));

    closeButton->setTooltip (generalDrawerText (generalCloseTooltips, index));

    // The items are translated too, so each drop-down is refilled and then synchronised with its
    // own source.
    refreshForceVolumeDropdown();
    refreshNewInstanceLayoutDropdown();
    refreshParameterDropdowns();

    if (migrationsButton != nullptr)
    {
        const auto caption = locale.translate ("migration_settings_button");
        // The button does not toggle, so both of its states get the same caption.
        migrationsButton->setStateTexts (caption, caption);
    }
    // This also sets the translated description with its count, as the migrations card is not
    // among those filled above.
    refreshMigrationsRow();

    // Runs last, because new texts can change how descriptions wrap and so how high the unfolded
    // cards are.
    resized();
    repaint();
}
