/*
 * Runs the editor's bottom bar: its menu, language, blackout and migration controls, and the
 * processor's status message drawn as a pill. Positions come from BottomBarLayout in resized(),
 * which runs again when the message or the migration pill comes or goes. A language picked in the
 * menu goes both to the language parameter and to LocaleManager, while parameter changes from
 * elsewhere arrive through a posted sync. Callbacks that can outlive the bar hold a safe pointer
 * to it, and calls from other threads are posted to the message thread before they touch a
 * component.
 */
#include "ui/editor/BottomBarPanel.h"

#include "migration/MigrationDialog.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/editor/BottomMenuComponent.h"
#include "ui/editor/EditorIcons.h"
#include "ui/editor/MasterEditor.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/ColourRemap.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"
#include "ui/widgets/MenuPainting.h"
#include "ui/widgets/PillPainting.h"

/** The language menu's look: the rimmed menu body and font of the editor's menus; items, ticks
    and separators as the stock look draws them, in the four colours set here. */
class BottomBarLanguageMenuLookAndFeel : public juce::LookAndFeel_V4
{
public:
    // The look keeps copies of the palette's colours, so a palette change reaches the menu only
    // through applyPaletteColours(), which BottomBarPanel::refreshTheme() calls again.
    BottomBarLanguageMenuLookAndFeel() { applyPaletteColours(); }

    /** The menu's colours from the palette, the texts readable on what they lie on. */
    void applyPaletteColours()
    {
        const auto body = rimmedMenuBody();
        const auto white = Palette::get (Palette::textPrimary);
        const auto accent = Palette::get (Palette::accentColour);
        // Fully transparent, so JUCE does not treat the menu window as opaque; the visible body
        // comes from paintRimmedMenuBackground alone.
        setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0x00000000));
        setColour (juce::PopupMenu::textColourId, Readable::textColour (white, body));
        setColour (juce::PopupMenu::highlightedBackgroundColourId, accent);
        // The highlighted row is the accent laid over the menu body, so its text is chosen against
        // that mix and not against the accent alone.
        setColour (juce::PopupMenu::highlightedTextColourId, Readable::textColour (white, Readable::Fill::over (body, accent)));
    }

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override { paintRimmedMenuBackground (g, width, height); }

    void drawPopupMenuBackgroundWithOptions (juce::Graphics& g, int width, int height, const juce::PopupMenu::Options&) override
    {
        drawPopupMenuBackground (g, width, height);
    }

    juce::Font getPopupMenuFont() override { return rimmedMenuFont(); }
};

namespace
{
using SafeBottomBar = juce::Component::SafePointer<BottomBarPanel>;

// Looked up once in the constructor. Without such a parameter no listener is added or removed, and
// a menu choice goes to LocaleManager only.
const juce::String bottomBarLanguageParameterId{ "current_language" };
// A property of the state tree and not a parameter, so its changes arrive through
// valueTreePropertyChanged().
const juce::Identifier bottomBarProfileSyncKey{ "profile_sync_last_success_ms" };

// Set while any bottom bar runs the language part of localeChanged, which may load a language
// and so come back here.
bool bottomBarLocaleBodyRunning = false;

// Seven-language table (en, ru, jp, pt, de, es, fr).
LanguageTextTable bottomBarLanguageTip = {
    "Select interface language. Changes text and tooltips throughout the plugin in real time.",
    "Выбрать язык интерфейса. Меняет тексты и подсказки по всему плагину в реальном времени.",
    "インターフェイス言語を選択します。プラグイン全体のテキストとツールチップがリアルタイムに切り替わります。",
    "Selecionar o idioma da interface. Altera textos e tooltips em todo o plugin em tempo real.",
    "Sprache der Oberfläche auswählen. Ändert Text und Tooltips im gesamten Plugin in Echtzeit.",
    "Seleccionar el idioma de la interfaz. Cambia textos y tooltips en todo el plugin en tiempo real.",
    "Sélectionner la langue de l’interface. Modifie les textes et tooltips dans tout le plugin en temps réel."
};

juce::Font bottomBarStatusFont() { return InterfaceFonts::font (BottomBarPanel::statusFontHeight, juce::Font::bold); }

/** A colour with an alpha given as 0..1, rounded and clamped to 0..255. */
juce::Colour withStatusAlpha (juce::Colour colour, float alpha)
{
    // The clamp comes before the cast because a value above 255 would wrap in eight bits. An alpha
    // of 0.24 gives 61.2 and so 61.
    return colour.withAlpha ((juce::uint8) juce::jlimit (0, 255, juce::roundToInt (alpha * 255.0f)));
}

/** The status pill's alphas at strength p: dark themes first, light ones second. */
float statusGlowAlpha (bool light, float p) { return light ? 0.06f + 0.06f * p : 0.14f + 0.10f * p; }
// For p from 0 to 1 the body runs from 0.14 to 0.22 on a light theme and from 0.18 to 0.30 on a
// dark one. statusTextColour() works with this value and the glow's, so changing either also
// shifts the choice of text colour.
float statusBodyAlpha (bool light, float p) { return light ? 0.14f + 0.08f * p : 0.18f + 0.12f * p; }
// The strongest of the five, 0.70 on light and 0.86 on dark at p = 1, so the thin edge stands out
// from the translucent body.
float statusOutlineAlpha (bool light, float p) { return light ? 0.56f + 0.14f * p : 0.72f + 0.14f * p; }
float statusUpperTextAlpha (bool light, float p) { return light ? 0.02f + 0.03f * p : 0.04f + 0.04f * p; }
float statusLowerTextAlpha (bool light, float p) { return light ? 0.20f + 0.10f * p : 0.28f + 0.14f * p; }

/** A soft glow, a translucent body and a thin outline, in the upper middle of the rectangle. */
void drawStatusPill (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour fill, juce::Colour glow, float p)
{
    const auto x = (float) area.getX(), y = (float) area.getY();
    const auto w = area.getWidth(), h = area.getHeight();
    if (w < 1 || h < 1)
        return;
    // The body lies 2 px in at the sides and 7 px in above and below: an area of 134 x 30 gives
    // 130 x 16. An area 4 px wide or 14 px high leaves nothing to draw.
    const auto iw = (float) juce::jmax (w - 4, 0);
    const auto ih = (float) juce::jmax (h - 14, 0);
    if (iw <= 0.0f || ih <= 0.0f)
        return;

    const auto light = BottomBarPanel::drawsStatusPillLight();
    // The glow goes down first and reaches 3 px past the body at the sides and 2 px above and
    // below. On a 134 px wide area it spans x - 1 to x + 135, one pixel beyond the area at each
    // end.
    g.setColour (withStatusAlpha (glow, statusGlowAlpha (light, p)));
    g.fillRoundedRectangle (x - 1.0f, y + 5.0f, iw + 6.0f, ih + 4.0f, (ih + 4.0f) / 2.0f);

    g.setColour (withStatusAlpha (fill, statusBodyAlpha (light, p)));
    g.fillRoundedRectangle (x + 2.0f, y + 7.0f, iw, ih, ih / 2.0f);

    // Half a pixel in and one pixel smaller than the body, so the 1 px stroke stays within the
    // body's edge.
    g.setColour (withStatusAlpha (fill.interpolatedWith (glow, 0.25f), statusOutlineAlpha (light, p)));
    g.drawRoundedRectangle (x + 2.5f, y + 7.5f, juce::jmax (iw - 1.0f, 0.0f), juce::jmax (ih - 1.0f, 0.0f), ih / 2.0f, 1.0f);
}

/** The label's text twice, faintly, a pixel above in the glow and a pixel below in white, under
    the label's own text. */
void drawStatusPillText (juce::Graphics& g, const juce::Label& label, juce::Colour glow, float p)
{
    if (label.getWidth() <= 0 || label.getHeight() <= 0 || label.getText().isEmpty())
        return;

    const auto light = BottomBarPanel::drawsStatusPillLight();
    // Both copies are centred on one line like the label's own text, so they sit right behind it
    // and show only as an edge above and below.
    const juce::Rectangle<int> room (label.getX() + 4, label.getY(), juce::jmax (label.getWidth() - 8, 0), label.getHeight());
    g.setFont (label.getFont());
    g.setColour (withStatusAlpha (glow, statusUpperTextAlpha (light, p)));
    g.drawFittedText (label.getText(), room.translated (0, -1), juce::Justification::centred, 1, 0.0f);
    g.setColour (withStatusAlpha (Palette::get (Palette::textPrimary), statusLowerTextAlpha (light, p)));
    g.drawFittedText (label.getText(), room.translated (0, 1), juce::Justification::centred, 1, 0.0f);
}
} // namespace

//==============================================================================
BottomBarPanel::BottomBarPanel (juce::AudioProcessorValueTreeState& parametersToUse, OVELLimiterAudioProcessor& processorToUse)
    : RoundedPanelBase (15.0f)
    , parameters (parametersToUse)
    , processor (processorToUse)
    , languageParameterPresent (parametersToUse.getParameter (bottomBarLanguageParameterId) != nullptr)
{
    auto& locale = LocaleManager::getInstance();
    // From here on localeChanged() can run while some children do not exist yet, which is why it
    // tests each one before use.
    locale.addListener (this);
    parameters.state.addListener (this);

    setBorderThickness (1.4f);
    repaint();

    statusMessageLabel.setFont (bottomBarStatusFont());
    statusMessageLabel.setJustificationType (juce::Justification::centred);
    statusMessageLabel.setMinimumHorizontalScale (statusMinimumScale);
    // The text box is the pill's body (7 px in from top and bottom), so the message stays on one
    // line: narrowed, then cut, never wrapped.
    statusMessageLabel.setBorderSize (juce::BorderSize<int> (7, 5, 7, 5));
    statusMessageLabel.setInterceptsMouseClicks (false, false);
    statusMessageLabel.setColour (juce::Label::textColourId, statusTextColour());
    // Added hidden; updateDspWarning() shows it once the processor gives a reason.
    addChildComponent (statusMessageLabel);

    menuComponent = std::make_unique<BottomMenuComponent> (parameters, processor);
    addAndMakeVisible (*menuComponent);

    blackoutButton = std::make_unique<ToggleIconButtonComponent>();
    blackoutButton->setIconSvg (EditorIcons::moon());
    blackoutButton->setDisplayStyle (ToggleIconButtonComponent::disc);
    blackoutButton->setTooltip (locale.translate ("tooltip_blackout_button"));
    // The callbacks capture a safe pointer instead of this, so a call that comes after the bar is
    // gone finds null and does nothing.
    blackoutButton->onClick = [safe = safeThis]
    {
        if (auto* bar = safe.getComponent())
            bar->runBlackoutAction();
    };
    addAndMakeVisible (*blackoutButton);

    // The language button and its menu.
    languageMenuLookAndFeel = std::make_unique<BottomBarLanguageMenuLookAndFeel>();
    languageButton = std::make_unique<HorizontalButtonWToggle> (juce::String());
    // A click opens the menu and must not leave the button latched on.
    languageButton->setClickingTogglesState (false);
    languageButton->setIconSvg (EditorIcons::globe());
    languageButton->setToggleVisible (true);
    languageButton->setToggleKind (HorizontalButtonWToggle::chevronToggle);
    languageButton->setTooltip (pickTextForCurrentLanguage (bottomBarLanguageTip, parameters));
    languageButton->onClick = [safe = safeThis]
    {
        if (auto* bar = safe.getComponent())
            bar->showLanguagePopupMenu();
    };
    // The bar is looked up again after the menu call, because that call may load a language and
    // run other listeners before it returns.
    languageButton->onChevronToggle = [safe = safeThis] (bool on)
    {
        if (!on)
            return;
        if (auto* bar = safe.getComponent())
            bar->showLanguagePopupMenu();
        // The chevron springs back as soon as the menu is open.
        if (auto* bar = safe.getComponent(); bar != nullptr && bar->languageButton != nullptr && bar->languageButton->isToggleOn())
        {
            bar->languageButton->setChevronToggleOn (false, false);
            bar->languageButton->repaint();
        }
    };
    addAndMakeVisible (*languageButton);
    // Fills the list and applies the parameter's language directly, before the parameter listener
    // is added, so the first sync does not wait for a message.
    refreshLanguageList();
    if (languageParameterPresent)
        parameters.addParameterListener (bottomBarLanguageParameterId, this);

    // The migration pill does not exist yet, so this sets only the other controls' texts; the pill
    // takes its own label when it is made below.
    localeChanged();
    updateDspWarning();

    migrationPill = std::make_unique<HorizontalButton> (locale.translate ("migration_pill_label"));
    migrationPill->setFontHeight (pillFontHeight);
    migrationPill->setClickingTogglesState (false);
    migrationPill->onClick = [safe = safeThis]
    {
        if (auto* bar = safe.getComponent())
            bar->showMigrationDialog();
    };
    addChildComponent (*migrationPill);

    // The registry tells its listeners on the thread that changed it; the pill is only touched
    // on the message thread.
    migrationListenerId = processor.migrationRegistry.addListener ([safe = safeThis]
                                                                   {
        // On the message thread the pill changes at once. From any other thread the update is
        // posted, and the safe pointer is not read until the message runs.
        if (juce::MessageManager::existsAndIsCurrentThread())
        {
            if (auto* bar = safe.getComponent())
                bar->updateMigrationPill();
            return;
        }
        juce::MessageManager::callAsync ([safe]
                                         {
            if (auto* bar = safe.getComponent())
                bar->updateMigrationPill(); }); });
    // The listener is in place first, so changes made by this run can reach the pill. The direct
    // update after it sets the pill's first state even when the run changes nothing.
    processor.migrationRegistry.runAutomatic();
    updateMigrationPill();

    // Set up last, so the regular status check starts with every child in place; the destructor
    // drops it first.
    statusTimer = std::make_unique<TimerWhileShowing> (*this, *this, timerIntervalMs);
}

// Takes the bar down from the outside in: first the timer, then the registrations with
// longer-lived objects, then open menus, then the button callbacks, and the children at the end.
// Keep that order, since each earlier step stops a source of calls into what the later steps
// delete. Dismissing menus closes every open JUCE menu in the process, not just this bar's.
BottomBarPanel::~BottomBarPanel()
{
    statusTimer.reset();
    stopTimer();
    processor.migrationRegistry.removeListener (migrationListenerId);
    migrationDialog.reset();

    LocaleManager::getInstance().removeListener (this);
    parameters.state.removeListener (this);
    if (languageParameterPresent)
        parameters.removeParameterListener (bottomBarLanguageParameterId, this);

    // An open language menu goes before anything it refers to.
    juce::PopupMenu::dismissAllActiveMenus();

    // With the callbacks cleared, nothing that happens while the children are being deleted can
    // start an action on the half-destroyed bar.
    if (languageButton != nullptr)
    {
        languageButton->onClick = nullptr;
        languageButton->onChevronToggle = nullptr;
    }
    if (blackoutButton != nullptr)
        blackoutButton->onClick = nullptr;
    if (migrationPill != nullptr)
        migrationPill->onClick = nullptr;

    menuComponent.reset();
    blackoutButton.reset();
    languageButton.reset();
    languageMenuLookAndFeel.reset();
    migrationPill.reset();
}

// The bar keeps ownership, so the pointer must not be used after the bar is gone.
juce::LookAndFeel* BottomBarPanel::getLanguageMenuLookAndFeel() const noexcept
{
    return languageMenuLookAndFeel.get();
}

//==============================================================================
bool BottomBarPanel::drawsStatusPillLight()
{
    // A brightness of exactly 0.5 counts as dark.
    return perceivedBrightness (Palette::get (Palette::background)) > 0.5f;
}

// Rebuilds in numbers what drawStatusPill() paints, glow over the bar's surface and then body over
// the glow, at the same strength, and picks a text colour readable on the result. A change to the
// layers or their order there has to be repeated here.
juce::Colour BottomBarPanel::statusTextColour()
{
    const auto light = drawsStatusPillLight();
    const auto glow = Readable::Fill::over (KitColours::surface(), withStatusAlpha (Palette::get (Palette::accentGlow), statusGlowAlpha (light, statusPillStrength)));
    const auto body = Readable::Fill::over (glow, withStatusAlpha (Palette::get (Palette::accentColour), statusBodyAlpha (light, statusPillStrength)));
    return Readable::textColour (Palette::get (Palette::textPrimary), body);
}

// Places all children in one pass, because each one's place depends on which others are shown. On
// an 800 x 40 bar the free middle is 368 px wide, and 284 px once the migration pill takes its 78
// px and the 6 px gap. The null tests matter: the constructor can get here through
// updateDspWarning() before the pill is made.
void BottomBarPanel::resized()
{
    BottomBarLayout::Input in;
    in.width = getWidth();
    in.height = getHeight();
    in.hasMenu = menuComponent != nullptr;
    in.hasLanguage = languageButton != nullptr;
    in.hasBlackout = blackoutButton != nullptr;
    in.pillShown = migrationPillShown;
    in.statusShown = statusMessageShown;
    // Measured in the label's own font, so the layout's width fits the text as drawn. On that 800
    // px bar, a 100 px message gets 134 px.
    in.statusTextWidth = statusMessageShown ? textWidth (statusMessageLabel.getFont(), statusMessageLabel.getText()) : 0.0f;
    const auto out = BottomBarLayout::compute (in);

    if (menuComponent != nullptr)
    {
        menuComponent->setBounds (out.menu);
        menuComponent->setVisible (true);
        menuComponent->positionMenuPopup();
    }
    if (languageButton != nullptr)
    {
        languageButton->setBounds (out.language);
        languageButton->setVisible (true);
    }
    if (blackoutButton != nullptr)
    {
        blackoutButton->setBounds (out.blackout);
        blackoutButton->setVisible (true);
    }
    if (migrationPill != nullptr)
        migrationPill->setBounds (out.pill);
    statusMessageLabel.setBounds (out.status);
}

void BottomBarPanel::paintOverlay (juce::Graphics& g)
{
    if (!statusMessageShown || !statusMessageLabel.isVisible())
        return;
    const auto glow = Palette::get (Palette::accentGlow);
    // Painted by the bar and not by the label, because the glow reaches one pixel past the label's
    // bounds and a component's own painting is clipped to them.
    drawStatusPill (g, statusMessageLabel.getBounds(), Palette::get (Palette::accentColour), glow, statusPillStrength);
    drawStatusPillText (g, statusMessageLabel, glow, statusPillStrength);
}

void BottomBarPanel::refreshTheme()
{
    // This colour is worked out from the palette and stored in the label, so it has to be set
    // again on each theme change, as do the menu look's four colours.
    statusMessageLabel.setColour (juce::Label::textColourId, statusTextColour());
    if (languageMenuLookAndFeel != nullptr)
        languageMenuLookAndFeel->applyPaletteColours();
    if (menuComponent != nullptr)
        menuComponent->refreshTheme();
    if (blackoutButton != nullptr)
        blackoutButton->refreshTheme();
    if (languageButton != nullptr)
        languageButton->refreshTheme();
    if (migrationPill != nullptr)
        migrationPill->refreshTheme();
    repaint();
}

void BottomBarPanel::runBlackoutAction()
{
    // Does nothing while the bar is not inside a MasterEditor.
    if (auto* master = findParentComponentOfClass<MasterEditor>())
        master->switchToBlackout();
}

//==============================================================================
// The status message.

void BottomBarPanel::updateDspWarning()
{
    // The processor's reason is English and stays so in every language.
    const auto text = processor.processingStatusReason().toUpperCase();
    const auto shown = text.isNotEmpty();
    // Compared before the label takes the new text; afterwards the old and new texts would be
    // equal and a changed message would not lead to a new layout.
    const auto changed = shown != statusMessageShown || statusMessageLabel.getText() != text;

    statusMessageLabel.setText (text, juce::dontSendNotification);
    statusMessageShown = shown;
    statusMessageLabel.setVisible (shown);
    if (changed)
    {
        // A different text has a different width, so the label is placed again and not just
        // repainted.
        resized();
        repaint();
    }
}

void BottomBarPanel::timerCallback()
{
    // The status pill does not animate: the bar repaints only when the warning comes, changes or
    // goes (updateDspWarning).
    updateDspWarning();
}

//==============================================================================
// Migrations.

void BottomBarPanel::updateMigrationPill()
{
    if (migrationPill == nullptr)
        return;

    // Works out the pill's state from the registry each time, keeping nothing but whether it is
    // shown. Two listed entries of 3 and 2 items, one of them without blockers, give a highlighted
    // pill whose tooltip says 5. With nothing listed, the pill stays only to report finished
    // automatic migrations.
    const auto& registry = processor.migrationRegistry;
    auto anyListed = false;
    auto ready = false;
    auto pendingItems = 0;
    for (const auto& entry : registry.getPending())
    {
        // Silent migrations never show in the pill, and an entry without a definition cannot be
        // classed, so neither counts as pending.
        if (entry.definition == nullptr || entry.definition->kind == Migration::silent)
            continue;
        anyListed = true;
        pendingItems += entry.count;
        ready = ready || entry.blockers.empty();
    }

    auto done = 0;
    const auto& history = registry.getHistory();
    // Counts history entries, not items, and starts at the mark that showMigrationDialog() sets.
    // Runs that migrated nothing are left out.
    for (auto i = migrationHistoryMark; i < history.size(); ++i)
        if (const auto* definition = registry.find (history[i].id); definition != nullptr && definition->kind == Migration::automatic && history[i].result.migrated > 0)
            ++done;

    // Pending work comes before finished work: while anything is listed, the done label is not
    // used.
    const auto doneState = !anyListed && done > 0;
    const auto shown = anyListed || doneState;
    auto& locale = LocaleManager::getInstance();

    const auto text = locale.translate (doneState ? "migration_pill_label_done" : "migration_pill_label");
    migrationPill->setStateTexts (text, text);
    migrationPill->setPillStyle (true);
    migrationPill->setPillHighlighted (ready || doneState);
    migrationPill->setInterceptsMouseClicks (true, false);
    migrationPill->repaint();

    juce::String tip;
    if (doneState)
        tip = locale.translate ("migration_pill_tooltip_done").replace ("{count}", juce::String (done));
    else
        tip = locale.translate (ready ? "migration_pill_tooltip_ready" : "migration_pill_tooltip_blocked").replace ("{count}", juce::String (pendingItems));
    migrationPill->setTooltip (tip);

    migrationPill->setVisible (shown);
    // The layout depends on whether the pill is shown, so it is redone only when that changes; new
    // texts alone move nothing.
    if (shown != migrationPillShown)
    {
        migrationPillShown = shown;
        resized();
    }
}

// Opens a new dialog over the top-level component and treats the history so far as seen.
void BottomBarPanel::showMigrationDialog()
{
    auto* top = getTopLevelComponent();
    auto fresh = openMigrationDialog (*top, processor.migrationRegistry);

    // Closing posts this call; it deletes that dialog only if it is still the one held here.
    fresh->onClose = [safe = safeThis, dialog = juce::Component::SafePointer<MigrationDialog> (fresh.get())]
    {
        // A late call from an older dialog must not close the newer one, so the dialog that asked
        // has to be the one still held.
        auto* bar = safe.getComponent();
        if (bar != nullptr && dialog != nullptr && bar->migrationDialog.get() == dialog.getComponent())
            bar->migrationDialog.reset();
    };
    migrationDialog = std::move (fresh); // a dialog still open goes once the new one is in place

    // Moves the mark to the end of the history. With 5 entries the next count starts at 5 and
    // finds none, so a pill that showed only finished work disappears until something new is
    // migrated.
    migrationHistoryMark = processor.migrationRegistry.getHistory().size();
    updateMigrationPill();
}

// Hears every property change in the parameter state and acts on the sync time alone. The run is
// posted, so it does not happen inside the state change, whatever thread made it.
void BottomBarPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property != bottomBarProfileSyncKey)
        return;
    // A successful profile sync may unblock migrations: run the automatic ones again.
    juce::MessageManager::callAsync ([safe = safeThis]
                                     {
        if (auto* bar = safe.getComponent())
            bar->processor.migrationRegistry.runAutomatic(); });
}

//==============================================================================
// Language.

void BottomBarPanel::localeChanged()
{
    // The whole call is repeated on the message thread, since everything below touches components.
    if (!juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        juce::MessageManager::callAsync ([safe = safeThis]
                                         {
            if (auto* bar = safe.getComponent())
                bar->localeChanged(); });
        return;
    }

    auto& locale = LocaleManager::getInstance();
    if (migrationPill != nullptr)
    {
        const auto text = locale.translate ("migration_pill_label");
        migrationPill->setStateTexts (text, text);
        // Runs after the plain label is set, because it may have to replace it with the done label
        // in the new language. This part lies before the guard, so the pill also follows a nested
        // language change.
        updateMigrationPill();
    }

    if (bottomBarLocaleBodyRunning)
        return;
    // Resets the flag on every way out. The flag is shared by all bars, so a nested call on
    // another bar also stops at the test above.
    const juce::ScopedValueSetter<bool> running (bottomBarLocaleBodyRunning, true);

    if (blackoutButton != nullptr)
        blackoutButton->setTooltip (locale.translate ("tooltip_blackout_button"));
    if (languageButton != nullptr)
    {
        languageButton->setStateTexts ({}, {});
        languageButton->setTooltip (pickTextForCurrentLanguage (bottomBarLanguageTip, parameters));
    }
    // False updates only the index that the menu ticks; the locale has just changed and is not
    // loaded again from here.
    syncLanguageSelection (false);
    repaint();
}

// The value passed in is ignored: the posted sync reads the parameter when it runs, so several
// quick changes all end on the latest one.
void BottomBarPanel::parameterChanged (const juce::String& parameterID, float)
{
    if (parameterID == bottomBarLanguageParameterId)
        postSyncLanguageSelection();
}

void BottomBarPanel::postSyncLanguageSelection()
{
    // Whatever the thread: the host, a restored state or a preset may be the caller.
    juce::MessageManager::callAsync ([safe = safeThis]
                                     {
        if (auto* bar = safe.getComponent())
            bar->syncLanguageSelection (true); });
}

void BottomBarPanel::refreshLanguageList()
{
    auto& locale = LocaleManager::getInstance();
    // Makes sure a language is set before the names are read and the selection is compared with
    // it.
    if (locale.getCurrentLanguage().isEmpty())
        locale.setLanguage ("en");

    languageCodes = LocaleManager::getAvailableLanguages();
    // The fallback uses the same order as the seven-text table above. The order matters, because a
    // code's place in this list is also the index stored in the parameter.
    if (languageCodes.isEmpty())
        languageCodes = { "en", "ru", "jp", "pt", "de", "es", "fr" };

    languageNames.clear();
    for (const auto& code : languageCodes)
        languageNames.add (languageDisplayName (code));

    syncLanguageSelection (true);
}

// Makes the menu's selection follow the parameter and, when asked, the locale too. The parameter
// is the source here; this method does not write to it.
void BottomBarPanel::syncLanguageSelection (bool applyToLocale)
{
    if (languageCodes.isEmpty())
        return;

    auto index = getCurrentLanguageIndex (parameters);
    // An index outside the list falls back to the first language, so the lookups below stay in
    // range.
    if (index < 0 || index >= languageCodes.size())
        index = 0;
    selectedLanguageIndex = index;

    auto& locale = LocaleManager::getInstance();
    // A language already in use is not loaded again, so the sync that follows a menu choice does
    // not repeat the work and notify everyone twice.
    if (applyToLocale && locale.getCurrentLanguage() != languageCodes[index])
        locale.loadEmbeddedLanguage (languageCodes[index]);
}

void BottomBarPanel::showLanguagePopupMenu()
{
    if (languageCodes.isEmpty() || languageNames.isEmpty())
        refreshLanguageList();
    // A parameter change may still be waiting in a posted sync, so the selection is brought up to
    // date before the tick is drawn.
    syncLanguageSelection (true);
    if (languageCodes.isEmpty() || languageNames.isEmpty() || languageButton == nullptr)
        return;

    juce::PopupMenu menu;
    menu.setLookAndFeel (languageMenuLookAndFeel.get());
    // Item ids start at 1 because JUCE reports 0 for a menu closed without a choice;
    // applyLanguageMenuResult() takes the 1 off again.
    for (int i = 0; i < languageNames.size(); ++i)
        menu.addItem (i + 1, languageNames[i], true, i == selectedLanguageIndex);

    // The target is a strip 1 px high at the button's lower edge, as wide as the button, so the
    // menu lines up with that edge.
    const auto screen = languageButton->getScreenBounds();
    auto options = juce::PopupMenu::Options()
                       .withTargetScreenArea ({ screen.getX(), screen.getBottom(), screen.getWidth(), 1 })
                       .withMinimumWidth (languageMenuMinimumWidth)
                       .withMaximumNumColumns (1);
    // With a parent component the menu is drawn inside the editor's window and not as a desktop
    // window of its own.
    if (auto* top = getTopLevelComponent(); top != nullptr && top != this)
        options = options.withParentComponent (top);

    // Returns at once; the choice comes later, perhaps after the bar has been deleted.
    menu.showMenuAsync (options, [safe = safeThis] (int result)
                        {
        if (auto* bar = safe.getComponent())
            bar->applyLanguageMenuResult (result); });
}

void BottomBarPanel::applyLanguageMenuResult (int result)
{
    // Zero means the menu was dismissed, and the language stays as it is.
    if (result <= 0)
        return;
    const auto index = result - 1;
    if (index >= languageCodes.size())
        return;

    selectedLanguageIndex = index;
    // The host takes values from 0 to 1, so the index is divided by 6, the last of the seven. With
    // the fallback list German is item 5, index 4, and is sent as about 0.667. An index past 6
    // would exceed 1 and is not sent.
    if (index <= 6 && languageParameterPresent)
        if (auto* parameter = parameters.getParameter (bottomBarLanguageParameterId))
            parameter->setValueNotifyingHost ((float) index / 6.0f);
    // Loaded directly as well, so the texts change without waiting for the posted sync, and change
    // even when there is no language parameter.
    LocaleManager::getInstance().loadEmbeddedLanguage (languageCodes[index]);
}
