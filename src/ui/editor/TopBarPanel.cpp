/*
 * Runs the plugin's top bar: logo, title, BYPASS, the preset display with its product-state
 * buttons and, in the standalone program, the audio-settings button and mute indicator. Preset
 * names and categories live as properties on the parameter tree, while slots and history live in
 * the processor; the bar listens to both and redraws from them. An undisplayed drop-down holds the
 * selected category, which the menu, the arrows and the display text all read. Notifications
 * arriving off the message thread repost themselves there through a safe pointer. Placement goes
 * through resized, which must run again whenever a text or a visibility rule changes.
 */
#include "ui/editor/TopBarPanel.h"

#include "BinaryData.h"
#include "presets/PresetApplying.h"
#include "presets/PresetPanel.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/drawers/LibraryPanel.h"
#include "ui/drawers/NativeAudioSettingsDialog.h"
#include "ui/editor/ComponentTargetRegistration.h"
#include "ui/editor/EditorIcons.h"
#include "ui/editor/TintImageByAlpha.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/locale/UITargetIds.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/KitColours.h"
#include "ui/widgets/MenuPainting.h"
#include "ui/widgets/PillPainting.h"

namespace
{
using SafeTopBar = juce::Component::SafePointer<TopBarPanel>;

namespace TopBarKeys
{
    // Property names on the parameter tree's state. handlePropertyChange reacts to the name, the
    // dirty flag and the two categories; the file path is read only when stepping, so a changed
    // path alone does not refresh the display.
    const juce::Identifier currentPresetName{ "currentPresetName" };
    const juce::Identifier currentPresetCategory{ "currentPresetCategory" };
    const juce::Identifier currentPresetFilePath{ "currentPresetFilePath" };
    const juce::Identifier currentPresetDirty{ "currentPresetDirty" };
    const juce::Identifier selectedPresetCategory{ "selectedPresetCategory" };
} // namespace TopBarKeys

// The category used when nothing else is selected, and the only one whose files the arrows load.
constexpr auto topBarPostDspEq = "POSTDSPEQ";

// A ring crossed by a bar from its upper right to its lower left.
constexpr auto topBarBlockedSignSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">)"
    R"(<path fill="#FFFFFF" fill-rule="evenodd" d="M22 12 A10 10 0 1 0 2 12 A10 10 0 1 0 22 12 Z M20 12 A8 8 0 1 1 4 12 A8 8 0 1 1 20 12 Z"/>)"
    R"(<path fill="#FFFFFF" d="M18.72 6.70 L6.70 18.72 L5.28 17.30 L17.30 5.28 Z"/></svg>)";

//==============================================================================
// Seven-language tables (en, ru, jp, pt, de, es, fr).

LanguageTextTable topBarBypassName = { "Bypass", "Обход", "バイパス", "Bypass", "Bypass", "Bypass", "Bypass" };
LanguageTextTable topBarPresetName = { "Preset", "Пресет", "プリセット", "Preset", "Preset", "Preset", "Preset" };

LanguageTextTable topBarBypassTip = {
    "Bypass all processing to compare processed vs unprocessed signal in real\u2011time.",
    "Обойти всю обработку, чтобы сравнить обработанный и необработанный сигнал в реальном времени.",
    "すべての処理をバイパスし、処理後と未処理の信号をリアルタイムで比較します。",
    "Ignorar todo o processamento para comparar o sinal processado e o não processado em tempo real.",
    "Die gesamte Verarbeitung umgehen, um das bearbeitete mit dem unbearbeiteten Signal in Echtzeit zu vergleichen.",
    "Omitir todo el procesamiento para comparar la señal procesada con la no procesada en tiempo real.",
    "Contourner tout le traitement pour comparer le signal traité et non traité en temps réel."
};
LanguageTextTable topBarPresetTip = {
    "Open the preset manager to load, save, and organize presets.",
    "Открыть менеджер пресетов, чтобы загружать, сохранять и упорядочивать пресеты.",
    "プリセットマネージャーを開き、プリセットの読み込み・保存・整理を行います。",
    "Abrir o gerenciador de presets para carregar, salvar e organizar presets.",
    "Den Preset-Manager öffnen, um Presets zu laden, zu speichern und zu ordnen.",
    "Abrir el gestor de presets para cargar, guardar y organizar presets.",
    "Ouvrir le gestionnaire de presets pour charger, enregistrer et organiser les presets."
};
LanguageTextTable topBarMenuTip = {
    "Select the preset browsing category (e.g., Full State, Pass 1, Pass 2, Multi).",
    "Выбрать категорию просмотра пресетов (например, полное состояние, проход 1, проход 2, мульти).",
    "プリセットの閲覧カテゴリーを選択します（例：フルステート、パス1、パス2、マルチ）。",
    "Selecionar a categoria de navegação de presets (ex.: estado completo, passo 1, passo 2, multi).",
    "Die Kategorie zum Durchblättern der Presets wählen (z. B. Gesamtzustand, Durchgang 1, Durchgang 2, Multi).",
    "Seleccionar la categoría de presets a explorar (p. ej., estado completo, pasada 1, pasada 2, multi).",
    "Choisir la catégorie de presets à parcourir (p. ex. état complet, passe 1, passe 2, multi)."
};
LanguageTextTable topBarPreviousTip = {
    "Load the previous preset in the selected category.",
    "Загрузить предыдущий пресет выбранной категории.",
    "選択したカテゴリーの前のプリセットを読み込みます。",
    "Carregar o preset anterior da categoria selecionada.",
    "Das vorherige Preset der gewählten Kategorie laden.",
    "Cargar el preset anterior de la categoría seleccionada.",
    "Charger le preset précédent de la catégorie sélectionnée."
};
LanguageTextTable topBarNextTip = {
    "Load the next preset in the selected category.",
    "Загрузить следующий пресет выбранной категории.",
    "選択したカテゴリーの次のプリセットを読み込みます。",
    "Carregar o próximo preset da categoria selecionada.",
    "Das nächste Preset der gewählten Kategorie laden.",
    "Cargar el siguiente preset de la categoría seleccionada.",
    "Charger le preset suivant de la catégorie sélectionnée."
};
LanguageTextTable topBarUndoTip = {
    "Undo the last captured product-state edit.",
    "Отменить последнее сохранённое изменение состояния продукта.",
    "最後に記録された製品状態の変更を元に戻します。",
    "Desfazer a última alteração registrada do estado do produto.",
    "Die letzte erfasste Änderung des Produktzustands rückgängig machen.",
    "Deshacer el último cambio registrado del estado del producto.",
    "Annuler la dernière modification enregistrée de l’état du produit."
};
LanguageTextTable topBarRedoTip = {
    "Redo the next captured product-state edit.",
    "Повторить следующее сохранённое изменение состояния продукта.",
    "次に記録された製品状態の変更をやり直します。",
    "Refazer a próxima alteração registrada do estado do produto.",
    "Die nächste erfasste Änderung des Produktzustands wiederherstellen.",
    "Rehacer el siguiente cambio registrado del estado del producto.",
    "Rétablir la modification suivante enregistrée de l’état du produit."
};
LanguageTextTable topBarCopyTip = {
    "Copy the current product state. After copying, select A-D to paste into a slot.",
    "Скопировать текущее состояние продукта. После копирования выберите A-D, чтобы вставить его в слот.",
    "現在の製品状態をコピーします。コピー後、A〜Dを選ぶとそのスロットに貼り付けます。",
    "Copiar o estado atual do produto. Depois de copiar, selecione A-D para colar em um slot.",
    "Den aktuellen Produktzustand kopieren. Danach A-D wählen, um ihn in einen Slot einzufügen.",
    "Copiar el estado actual del producto. Después de copiar, elija A-D para pegarlo en una ranura.",
    "Copier l’état actuel du produit. Ensuite, choisissez A-D pour le coller dans un emplacement."
};
LanguageTextTable topBarSlotTip = {
    "Comparison slot. Empty slots capture the current state; filled slots apply that state. When copy is armed, this pastes into the selected slot.",
    "Слот сравнения. Пустой слот сохраняет текущее состояние, заполненный применяет своё. Когда копирование активно, состояние вставляется в выбранный слот.",
    "比較スロット。空のスロットは現在の状態を保存し、保存済みのスロットはその状態を適用します。コピー待機中は選んだスロットに貼り付けます。",
    "Slot de comparação. Slots vazios capturam o estado atual; slots preenchidos aplicam esse estado. Com a cópia armada, cola no slot selecionado.",
    "Vergleichsslot. Leere Slots erfassen den aktuellen Zustand, belegte wenden ihren Zustand an. Ist Kopieren aktiv, wird in den gewählten Slot eingefügt.",
    "Ranura de comparación. Las ranuras vacías capturan el estado actual; las ocupadas aplican su estado. Con la copia armada, pega en la ranura elegida.",
    "Emplacement de comparaison. Un emplacement vide capture l’état actuel ; un emplacement rempli applique son état. Copie armée : colle dans l’emplacement choisi."
};

LanguageTextTable topBarGraphsFullName = { "Graphs · Full Panel", "Графики · Полная панель", "グラフ · フルパネル", "Gráficos · Painel completo", "Graphen · Vollbild-Panel", "Gráficos · Panel completo", "Graphes · Panneau complet" };
LanguageTextTable topBarGraphsSplitName = { "Graphs · Split Panel", "Графики · Панель Split", "グラフ · スプリットパネル", "Gráficos · Painel Split", "Graphen · Split-Panel", "Gráficos · Panel Split", "Graphes · Panneau Split" };

/** Display names of the tags this menu never shows: English in every language. */
struct TopBarFixedName
{
    const char* tag;
    const char* name;
};
// Searched from the top by getPresetTypeDisplayName after the translated tags have been tried. Two
// tags may share a name, as SOFT_COLUMN and OUTPUT_COLUMN do, so a display name cannot be turned
// back into a tag.
constexpr TopBarFixedName topBarFixedTypeNames[] = {
    { "META_PRESET", "Meta Preset" },
    { "LABS_FULL_PRESET", "Full Preset" },
    { "MACRO_PRESET", "Macro Preset" },
    { "MOOD_PRESET", "Mood Preset" },
    { "CROSSFEED", "Crossfeed Preset" },
    { "POSTDSPEQ", "PostDSPEQ Preset" },
    { "COLOR", "Colour Theme" },
    { "FULL_STATE", "Limiter Full State" },
    { "OVEL_PASS1_L1", "OVEL Pass 1" },
    { "OVEL_PASS1_L2", "OVEL Pass 2" },
    { "SIMPLE_L1", "Simple Pass 1" },
    { "SIMPLE_L2", "Simple Pass 2" },
    { "STANDARD_L1", "Standard Pass 1" },
    { "STANDARD_L2", "Standard Pass 2" },
    { "ENHANCED_L1", "Enhanced Pass 1" },
    { "ENHANCED_L2", "Enhanced Pass 2" },
    { "GLOBAL_COLUMN", "Global Column" },
    { "MULTIBAND_COLUMN", "Multiband Column" },
    { "SOFT_COLUMN", "Soft Safety" },
    { "OUTPUT_COLUMN", "Soft Safety" },
    { "SOFT_LEGACY", "Soft Safety Legacy" },
    { "SOFT_MVP2", "Soft Safety MVP2" },
    { "SAFETY_COLUMN", "Safety Column" },
    { "METER_CONTAINER", "Meter Container" },
    { "DRIVE_REDUCTION", "Threshold x Drive Curve" },
    { "ADAPT_IN", "Adaptive Input" },
    { "EQ_FULL", "EQ Full State" },
    { "HC_BASE", "EQ Base" },
    { "PROFILE", "Hearing Profile" },
    { "MBE_REF", "Reference" },
    { "MBE_HTB", "Profile Blend" },
    { "MBE_MSM", "Middle" },
    { "MBE_MSS", "Sides" },
    { "MBE_MS", "Mid/Sides" },
    { "MBE_LRP", "Left-Right Combined" },
    { "MBE_LRL", "Left Gain" },
    { "MBE_LRR", "Right Gain" },
    { "MBE_CR", "Correction" },
};

juce::Colour topBarPalette (Palette::Id id) { return Palette::get (id); }

// Serves both for measuring the title at full height and for drawing it at the height the layout
// returns. The layout scales by the ratio of the two widths, so both uses must keep the same
// typeface.
juce::Font topBarTitleFont (float height) { return boldFont (height); }

juce::Font topBarIndicatorFont() { return juce::Font (juce::FontOptions (12.0f)); }

/** The title and the logo take the text colour, or a readable one where a theme's text colour
    is too close to the panel. */
juce::Colour topBarTitleColour() { return Readable::textColour (topBarPalette (Palette::textPrimary), KitColours::surface()); }
juce::Colour topBarLogoColour() { return Readable::graphicColour (topBarPalette (Palette::textPrimary), KitColours::surface()); }

/** The accent of the "Mute" indicator, or a readable text colour where the theme's accent is too
    close to the panel it lies on. */
juce::Colour topBarIndicatorColour() { return Readable::textColour (topBarPalette (Palette::accentColour), KitColours::surface()); }

/** What a menu item's text lies on: the item fill over the menu body over the editor. */
Readable::Fill topBarMenuItemFill (bool highlighted)
{
    // Must describe the same fills that drawPopupMenuItem paints, including the 0x8C alpha (140 of
    // 255, about 55 %). If only one of the two places changes, the text colour is chosen against a
    // background that is not there.
    const auto body = rimmedMenuBody();
    return highlighted ? Readable::Fill (topBarPalette (Palette::accentColour))
                       : Readable::Fill::over (body, topBarPalette (Palette::itemSurface).withAlpha ((juce::uint8) 0x8C));
}
} // namespace

//==============================================================================
TopBarPanel::PresetCategoryMenuLookAndFeel::PresetCategoryMenuLookAndFeel()
{
    applyPaletteColours();
}

// setColour stores a colour value, not a link to the palette, so these entries go stale when the
// theme changes. The constructor calls this once and refreshTheme calls it again.
void TopBarPanel::PresetCategoryMenuLookAndFeel::applyPaletteColours()
{
    // JUCE makes the menu window opaque when this colour is opaque. Keeping it transparent leaves
    // the whole background to paintRimmedMenuBackground.
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0x00000000));
    setColour (juce::PopupMenu::textColourId, topBarPalette (Palette::textPrimary));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, topBarPalette (Palette::accentColour));
    setColour (juce::PopupMenu::highlightedTextColourId, topBarPalette (Palette::textPrimary));
}

// Starts from the same primary text colour in both states and lets Readable adjust it against the
// fill for that state. The item painter takes its ink from here rather than from the colour ids
// set above.
juce::Colour TopBarPanel::PresetCategoryMenuLookAndFeel::itemTextColour (bool highlighted)
{
    return Readable::textColour (topBarPalette (Palette::textPrimary), topBarMenuItemFill (highlighted));
}

// Section headers get no item fill, so their contrast is measured against the bare menu body,
// unlike that of the items.
juce::Colour TopBarPanel::PresetCategoryMenuLookAndFeel::headerTextColour()
{
    return Readable::textColour (topBarPalette (Palette::headerText), rimmedMenuBody());
}

void TopBarPanel::PresetCategoryMenuLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    paintRimmedMenuBackground (g, width, height);
}

// JUCE's menu window calls the variant that carries the options. Forwarding it keeps one painter
// for both entry points; the section header below does the same.
void TopBarPanel::PresetCategoryMenuLookAndFeel::drawPopupMenuBackgroundWithOptions (juce::Graphics& g, int width, int height, const juce::PopupMenu::Options&)
{
    drawPopupMenuBackground (g, width, height);
}

// Paints one row in the order fill, rim, tick, text, so that each layer lies on the one before.
// The separator, active, submenu, shortcut, icon and text-colour arguments are ignored, so this
// suits only plain enabled items such as those showPresetCategoryPopupMenu adds; a disabled item
// would look like an enabled one.
void TopBarPanel::PresetCategoryMenuLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool, bool, bool isHighlighted, bool isTicked, bool, const juce::String& text, const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    const auto x = (float) area.getX(), y = (float) area.getY(), w = (float) area.getWidth(), h = (float) area.getHeight();
    const auto item = juce::Rectangle<float> (x + 1.0f, y, w - 2.0f, h);

    g.setColour (isHighlighted ? topBarPalette (Palette::accentColour) : topBarPalette (Palette::itemSurface).withAlpha ((juce::uint8) 0x8C));
    g.fillRoundedRectangle (item, 5.0f);
    if (isHighlighted)
    {
        g.setGradientFill (juce::ColourGradient (topBarPalette (Palette::baseAccentSecondary), item.getX(), item.getY(), topBarPalette (Palette::accentColour), item.getRight(), item.getBottom(), false));
        // Pulled in by half the stroke width, so the 1 px rim stays within the filled shape
        // instead of straddling its edge.
        g.drawRoundedRectangle (item.reduced (0.5f), 5.0f, 1.0f);
    }

    const auto ink = itemTextColour (isHighlighted);
    if (isTicked)
    {
        // The tick is drawn in a square of side h - 8, set 4 px in from the row's left and top.
        // For a 24 px row s is 16, and the stroke runs from (7.2, 12) through (12, 16.8) to (16.8,
        // 7.2), measured from the row's corner.
        const auto s = h - 8.0f;
        const auto ox = x + 4.0f, oy = y + 4.0f;
        juce::Path tick;
        tick.startNewSubPath (ox + 0.2f * s, oy + s / 2.0f);
        tick.lineTo (ox + s / 2.0f, oy + 0.8f * s);
        tick.lineTo (ox + 0.8f * s, oy + 0.2f * s);
        g.setColour (ink);
        g.strokePath (tick, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    // A ticked row keeps a margin of h + 5 on both sides: with h = 24 and w = 180 the text starts
    // at 29 and is 122 wide. An unticked row has 10 px margins, which gives 160.
    const auto textArea = isTicked ? juce::Rectangle<float> (x + h + 5.0f, y, w - 2.0f * h - 10.0f, h)
                                   : juce::Rectangle<float> (x + 10.0f, y, w - 20.0f, h);
    g.setColour (ink);
    g.setFont (getPopupMenuFont());
    drawFittedLine (g, text, textArea, juce::Justification::centredLeft);
}

// The 10 px side margins match those of an unticked item, so headings and item texts start on the
// same vertical line.
void TopBarPanel::PresetCategoryMenuLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& sectionName)
{
    g.setFont (getPopupMenuFont().boldened());
    g.setColour (headerTextColour());
    drawFittedLine (g, sectionName, area.toFloat().withTrimmedLeft (10.0f).withTrimmedRight (10.0f).withTrimmedTop (2.0f).withTrimmedBottom (2.0f), juce::Justification::centredLeft);
}

void TopBarPanel::PresetCategoryMenuLookAndFeel::drawPopupMenuSectionHeaderWithOptions (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& sectionName, const juce::PopupMenu::Options&)
{
    drawPopupMenuSectionHeader (g, area, sectionName);
}

juce::Font TopBarPanel::PresetCategoryMenuLookAndFeel::getPopupMenuFont()
{
    return rimmedMenuFont();
}

//==============================================================================
TopBarPanel::TopBarPanel (juce::AudioProcessorValueTreeState& parametersToUse, OVELLimiterAudioProcessor& processorToUse)
    : RoundedPanelBase (15.0f)
    , apvts (parametersToUse)
    , processor (processorToUse)
    , standalone (processorToUse.wrapperType == juce::AudioProcessor::wrapperType_Standalone)
{
    // 1
    LocaleManager::getInstance().addListener (this);

    // 2: the logo, drawn in the text colour.
    logoImage = std::make_unique<juce::DrawableImage>();
    // The drawable must already exist, because refreshLogoImage returns at once without it. Giving
    // it an image here also gives it the bounds from which resized takes the logo's proportions.
    refreshLogoImage();
    addAndMakeVisible (*logoImage);

    // 3: the title.
    addAndMakeVisible (titleLabel);
    titleLabel.setText (LocaleManager::getInstance().translate ("topbarpanel_plugin_title_postdspeq"), juce::dontSendNotification);
    titleLabel.setFont (topBarTitleFont (TopBarLayout::titleFontHeight));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    // Clicks on the title pass through to what lies behind it, so the label does not swallow mouse
    // events meant for the bar.
    titleLabel.setInterceptsMouseClicks (false, false);
    applyTitleColour();

    // 4: BYPASS.
    bypassButton = std::make_unique<ToggleIconButtonComponent>();
    addAndMakeVisible (*bypassButton);
    bypassButton->setName ("BYPASS");
    bypassButton->setIconSvg (topBarBlockedSignSvg);
    bypassButton->setIconPadding (6.0f);
    // A click has to flip the button's own toggle state, because that state is what the attachment
    // below writes to the bypass parameter.
    bypassButton->setClickingTogglesState (true);
    // Attached only when the parameter exists. Without it the button still toggles but drives
    // nothing.
    if (apvts.getParameter ("bypass") != nullptr)
        bypassAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (apvts, "bypass", *bypassButton);
    setBorderThickness (1.4f);
    repaint();

    // 5: the hidden category drop-down and the category menu's look.
    presetCategoryDropDown = std::make_unique<RoundedDropDownContainer>();
    presetCategoryMenuLookAndFeel = std::make_unique<PresetCategoryMenuLookAndFeel>();
    // Must run after the drop-down is created, since it returns early without one, and before
    // updatePresetDisplay below, which asks the drop-down for the selected category.
    rebuildPresetCategoryList();

    // 6: the preset display and its callbacks.
    const auto presetText = LocaleManager::getInstance().translate ("topbarpanel_preset");
    presetDisplay = std::make_unique<HorizontalButtonWDualToggle> (presetText);
    addAndMakeVisible (*presetDisplay);
    presetDisplay->setButtonText (presetText);
    presetDisplay->setFontHeight (16.0f);
    // A click on the display opens or closes the browser through buttonClicked. It is an action,
    // not a state, so the button must not stay toggled afterwards.
    presetDisplay->setClickingTogglesState (false);
    presetDisplay->setDownToggleVisible (true);
    presetDisplay->setUpToggleVisible (true);
    presetDisplay->setActionRowVisible (true);
    presetDisplay->addListener (this);
    presetDisplay->setMenuToggleVisible (true);
    presetDisplay->repaint();

    // The menu control is a toggle used as a push button. Only its change to on is acted upon, and
    // it is put back to off at once, so the next press arrives as on again. The two chevron
    // handlers below work the same way.
    presetDisplay->onMenuToggle = [safe = safeThis] (bool on)
    {
        auto* bar = safe.getComponent();
        if (bar == nullptr || !on)
            return;
        // A press while the menu is up closes it instead of opening a second one. The flag is set
        // in showPresetCategoryPopupMenu and cleared here or when the menu reports its result.
        if (bar->presetCategoryMenuShowing)
        {
            juce::PopupMenu::dismissAllActiveMenus();
            bar->presetCategoryMenuShowing = false;
        }
        else
        {
            bar->showPresetCategoryPopupMenu();
        }
        // The menu is shown asynchronously, so this runs before the user has chosen anything; the
        // toggle does not stay on for as long as the menu is open.
        if (bar->presetDisplay != nullptr)
        {
            bar->presetDisplay->setMenuToggleOn (false, false);
            bar->presetDisplay->repaint();
        }
    };
    // The up chevron steps back, the down chevron forward.
    presetDisplay->onUpToggle = [safe = safeThis] (bool on)
    {
        auto* bar = safe.getComponent();
        if (bar == nullptr || !on)
            return;
        bar->stepPreset (-1);
        if (bar->presetDisplay != nullptr)
        {
            bar->presetDisplay->setUpToggleOn (false, false);
            bar->presetDisplay->repaint();
        }
    };
    presetDisplay->onDownToggle = [safe = safeThis] (bool on)
    {
        auto* bar = safe.getComponent();
        if (bar == nullptr || !on)
            return;
        bar->stepPreset (1);
        if (bar->presetDisplay != nullptr)
        {
            bar->presetDisplay->setDownToggleOn (false, false);
            bar->presetDisplay->repaint();
        }
    };
    presetDisplay->onActionButton = [safe = safeThis] (HorizontalButtonWDualToggle::ProductStateActionButton action)
    {
        if (auto* bar = safe.getComponent())
            bar->handleProductStateAction (action);
    };

    // 7
    apvts.state.addListener (this);
    processor.addActionStateListener (this);
    // A tree listener hears only later changes, so the preset text and the indicators are pulled
    // once by hand here. Both calls need the preset display and the filled category list.
    updatePresetDisplay();
    refreshProductStateActionButtons();

    // 8: the audio-settings button (standalone program only).
    if (standalone)
    {
        audioSettingsButton = std::make_unique<ToggleIconButtonComponent>();
        const auto text = LocaleManager::getInstance().translate ("top_bar_audio_settings_button1");
        audioSettingsButton->setName (text);
        audioSettingsButton->setClickingTogglesState (true);
        audioSettingsButton->setIconSvg (EditorIcons::gear());
        audioSettingsButton->setIconPadding (6.0f);
        audioSettingsButton->setTooltip (text);
        audioSettingsButton->onClick = [safe = safeThis]
        {
            auto* bar = safe.getComponent();
            if (bar == nullptr || bar->audioSettingsButton == nullptr)
                return;
            // JUCE flips the toggle state before it calls onClick, so on means this click asked
            // for the settings to open. State changes made through setAudioSettingsButtonToggled
            // send no notification and do not come through here.
            if (bar->audioSettingsButton->getToggleState())
                bar->openAudioSettingsFromTopBar();
            else
                bar->closeAudioSettingsFromTopBar();
        };
        addAndMakeVisible (*audioSettingsButton);
        // The button is created in any standalone wrapper, but whether it shows is decided by the
        // build gate, which resized applies again on each layout.
        audioSettingsButton->setVisible (buildGate());

        // 9: the input-mute indicator.
        setupMuteIndicator();
    }
}

// Takes the bar out of every listener list it joined before its members go, so that no source
// calls into a half-destroyed object. The preset display's callbacks are cleared for the same
// reason. Anything that registers the bar elsewhere needs its counterpart here.
TopBarPanel::~TopBarPanel()
{
    processor.removeActionStateListener (this);
    LocaleManager::getInstance().removeListener (this);
    // The standalone window may already be gone by now, so it is looked up again rather than
    // remembered from setupMuteIndicator.
    if (standalone && CustomStandaloneFilterWindow::currentWindow != nullptr)
        CustomStandaloneFilterWindow::currentWindow->removeMuteInputListener (this);
    // Dialog and look-and-feel are handed over together while both still exist, because the dialog
    // draws with a look-and-feel that this bar holds.
    if (nativeAudioDialog != nullptr || nativeAudioLookAndFeel != nullptr)
        NativeAudioSettingsDialog::closeDialog (nativeAudioDialog, nativeAudioLookAndFeel);
    apvts.state.removeListener (this);
    if (presetDisplay != nullptr)
    {
        presetDisplay->onMenuToggle = nullptr;
        presetDisplay->onUpToggle = nullptr;
        presetDisplay->onDownToggle = nullptr;
        presetDisplay->onActionButton = nullptr;
        presetDisplay->removeListener (this);
    }
    onAudioSettingsRequested = nullptr;
    onAudioSettingsClosed = nullptr;
    // Open menus are dismissed before the look-and-feel is released, since the category menu draws
    // with it without owning it.
    juce::PopupMenu::dismissAllActiveMenus();
    presetCategoryMenuLookAndFeel.reset();
}

// False only for an AUv3 plugin that is not running inside a standalone application. It controls
// showing, not creating: the gear and the indicator are set up only when the standalone flag is
// set.
bool TopBarPanel::buildGate() const
{
    return juce::JUCEApplicationBase::isStandaloneApp() || processor.wrapperType != juce::AudioProcessor::wrapperType_AudioUnitv3;
}

// Called last in the constructor, after the audio-settings button has been created, because an
// input that is already muted starts that button pulsing.
void TopBarPanel::setupMuteIndicator()
{
    muteInputIndicator.setFont (topBarIndicatorFont());
    muteInputIndicator.setJustificationType (juce::Justification::centredRight);
    muteInputIndicator.setBorderSize (juce::BorderSize<int> (0));
    muteInputIndicator.setColour (juce::Label::textColourId, topBarIndicatorColour());
    muteInputIndicator.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (muteInputIndicator);
    muteInputIndicator.toBack();

    if (auto* window = CustomStandaloneFilterWindow::currentWindow)
    {
        // The listener is added first and the current state read afterwards, so a mute that was
        // already on shows without waiting for the next change.
        window->addMuteInputListener (this);
        const auto muted = window->isInputMuted();
        // The text is emptied as well as hidden when the input is not muted. resized takes a
        // non-empty text as the sign that the indicator needs room, so hiding the label alone
        // would leave a gap at the right edge.
        muteInputIndicator.setText (muted ? LocaleManager::getInstance().translate ("mute_input_indicator") : juce::String(), juce::dontSendNotification);
        muteInputIndicator.setVisible (muted && buildGate());
        if (muted && audioSettingsButton != nullptr)
            audioSettingsButton->setPulsing (true);
    }
    else
    {
        muteInputIndicator.setVisible (false);
    }
}

//==============================================================================
juce::Image TopBarPanel::loadLogoImage()
{
    return juce::ImageCache::getFromMemory (BinaryData::logo_png, BinaryData::logo_pngSize);
}

void TopBarPanel::refreshLogoImage()
{
    if (logoImage == nullptr)
        return;
    // The cached image is left as it is: tinting produces a new image, so each theme change starts
    // from the original alpha values and not from an earlier tint.
    const auto tinted = tintImageByAlpha (loadLogoImage(), topBarLogoColour());
    logoImage->setImage (tinted);
    logoImage->repaint();
    repaint();
}

void TopBarPanel::applyTitleColour()
{
    const auto colour = topBarTitleColour();
    if (titleLabel.findColour (juce::Label::textColourId) != colour)
        titleLabel.setColour (juce::Label::textColourId, colour);
}

//==============================================================================
void TopBarPanel::resized()
{
    TopBarLayout::Input in;
    in.width = getWidth();
    in.height = getHeight();
    // Measured at the full title height, whatever height the label has now. Measuring with an
    // already shrunk font would give a smaller width, and the layout would then scale from the
    // wrong base.
    in.titleTextWidth = textWidth (topBarTitleFont (TopBarLayout::titleFontHeight), titleLabel.getText());
    const auto gate = buildGate();
    in.hasAudioSettings = gate && audioSettingsButton != nullptr;
    in.hasMute = standalone && gate && muteInputIndicator.getText().isNotEmpty();
    in.muteTextWidth = in.hasMute ? textWidth (muteInputIndicator.getFont(), muteInputIndicator.getText()) : 0.0f;
    if (logoImage != nullptr)
    {
        // These are the drawable's own bounds, which setTransformToFit below does not change, so
        // the logo's proportions do not drift from one layout to the next.
        const auto bounds = logoImage->getDrawableBounds();
        in.logoWidth = bounds.getWidth();
        in.logoHeight = bounds.getHeight();
    }

    const auto out = TopBarLayout::compute (in);

    if (logoImage != nullptr)
    {
        logoImage->setVisible (out.logoVisible);
        if (out.logoVisible)
            logoImage->setTransformToFit (out.logo, juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yMid);
    }

    titleLabel.setVisible (out.titleVisible);
    if (out.titleVisible)
    {
        titleLabel.setFont (topBarTitleFont (out.titleFontHeight));
        titleLabel.setBounds (out.title);
    }

    // The preset display has no visibility flag in the layout: it keeps its fixed width and stays
    // shown while the controls around it give way.
    if (presetDisplay != nullptr)
        presetDisplay->setBounds (out.preset);

    if (bypassButton != nullptr)
    {
        bypassButton->setVisible (out.bypassVisible);
        if (out.bypassVisible)
            bypassButton->setBounds (out.bypass);
    }

    // This has the last word on the indicator. A mute change shows the label first, but a bar too
    // narrow for it hides it again here.
    muteInputIndicator.setVisible (out.muteVisible);
    if (out.muteVisible)
        muteInputIndicator.setBounds (out.mute);

    if (audioSettingsButton != nullptr)
    {
        if (out.audioSettingsVisible)
        {
            // The layout knows nothing of the audio player panel, so the gear's place stays
            // reserved while that panel hides it. The preset display and the indicator therefore
            // do not move when the panel opens or closes.
            audioSettingsButton->setVisible (!audioPlayerPanelVisible);
            audioSettingsButton->setBounds (out.audioSettings);
            // Must follow setVisible, because closeAudioSettingsIfHidden decides by the button's
            // visible flag.
            if (audioPlayerPanelVisible)
                closeAudioSettingsIfHidden();
        }
        else
        {
            audioSettingsButton->setVisible (false);
            // A button dropped for lack of room must not stay switched on, since the user could no
            // longer switch it off; untoggling it also reports the closing to the owner.
            if (audioSettingsButton->getToggleState())
                closeAudioSettingsFromTopBar();
        }
    }
}

//==============================================================================
// Audio settings and the input-mute indicator.

void TopBarPanel::setAudioSettingsButtonToggled (bool on)
{
    // A call from another thread posts itself to the message thread and returns, so the caller
    // must not expect the change to be done yet. The posted call does nothing if the bar has gone
    // in the meantime. The other notifications in this class use the same pattern.
    if (!juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        juce::MessageManager::callAsync ([safe = safeThis, on]
                                         {
            if (auto* bar = safe.getComponent())
                bar->setAudioSettingsButtonToggled (on); });
        return;
    }
    // Only the look of the button changes. Without a notification onClick is not run, so owners
    // can report that the settings opened or closed without causing it a second time.
    if (audioSettingsButton != nullptr)
        audioSettingsButton->setToggleState (on, juce::dontSendNotification);
}

void TopBarPanel::setAudioPlayerPanelVisible (bool visible)
{
    if (!juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        juce::MessageManager::callAsync ([safe = safeThis, visible]
                                         {
            if (auto* bar = safe.getComponent())
                bar->setAudioPlayerPanelVisible (visible); });
        return;
    }
    // An unchanged value returns early, which saves a full layout on repeated reports.
    if (visible == audioPlayerPanelVisible)
        return;
    audioPlayerPanelVisible = visible;
    // The flag takes effect only in resized, which both shows or hides the gear and switches it
    // off if it was on.
    resized();
}

bool TopBarPanel::isAudioSettingsButtonOn() const
{
    return audioSettingsButton != nullptr && audioSettingsButton->getToggleState();
}

void TopBarPanel::openAudioSettingsFromTopBar()
{
    // An owner that sets this callback takes over the opening completely; the native dialog below
    // is only the fallback for a bar without one.
    if (onAudioSettingsRequested)
    {
        onAudioSettingsRequested();
        return;
    }

    auto* window = CustomStandaloneFilterWindow::currentWindow;
    // The fallback needs the bar inside a parent and a standalone window with its plugin holder,
    // because the dialog edits that holder's device manager.
    if (getParentComponent() == nullptr || window == nullptr || window->pluginHolder == nullptr)
        return;

    NativeAudioSettingsDialog::show (this, window->pluginHolder->deviceManager, nativeAudioDialog, nativeAudioLookAndFeel, &apvts);

    // The dialog's own targets can be registered only once its window exists, hence after show.
    // The registry is null until registerDemoTargets has been called.
    if (targetRegistry != nullptr)
    {
        NativeAudioSettingsDialog::DemoTargetIds ids;
        // Fills the base part of the ids with the desktop set. The dialog's id is assigned
        // afterwards, so this copy cannot overwrite it.
        static_cast<AudioSettingsTargetIds&> (ids) = AudioSettingsTargetIds::desktop();
        ids.dialogId = UITargetIds::panelNativeAudioSettingsDialog;
        NativeAudioSettingsDialog::registerDemoTargets (*targetRegistry, NativeAudioSettingsDialog::findDialogWindow (nativeAudioDialog), ids);
    }
}

void TopBarPanel::closeAudioSettingsFromTopBar()
{
    // The button is switched off before the owner is told, so a callback that asks
    // isAudioSettingsButtonOn already gets false.
    setAudioSettingsButtonToggled (false);
    if (onAudioSettingsClosed)
        onAudioSettingsClosed();
}

// Acts only when the button is on but hidden or disabled, a state in which the user could not
// switch it off. In other states it does nothing, so it can be called after any visibility change.
void TopBarPanel::closeAudioSettingsIfHidden()
{
    if (audioSettingsButton != nullptr && audioSettingsButton->getToggleState()
        && (!audioSettingsButton->isVisible() || !audioSettingsButton->isEnabled()))
        closeAudioSettingsFromTopBar();
}

void TopBarPanel::muteInputStateChanged (bool isMuted)
{
    if (!juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        juce::MessageManager::callAsync ([safe = safeThis, isMuted]
                                         {
            if (auto* bar = safe.getComponent())
                bar->muteInputStateChanged (isMuted); });
        return;
    }
    if (!standalone)
        return;

    // The text must be set before the layout at the end, since the layout reads it to decide
    // whether to reserve room and how much.
    muteInputIndicator.setText (isMuted ? LocaleManager::getInstance().translate ("mute_input_indicator") : juce::String(), juce::dontSendNotification);
    muteInputIndicator.setVisible (buildGate() && isMuted);
    // The gear pulses for as long as the input is muted, so the cue remains even when a narrow bar
    // drops the indicator, which goes before the gear.
    if (audioSettingsButton != nullptr)
        audioSettingsButton->setPulsing (isMuted);
    resized();
}

//==============================================================================
// Language and theme.

void TopBarPanel::localeChanged()
{
    if (!juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        juce::MessageManager::callAsync ([safe = safeThis]
                                         {
            if (auto* bar = safe.getComponent())
                bar->localeChanged(); });
        return;
    }

    auto& locale = LocaleManager::getInstance();
    titleLabel.setText (locale.translate ("topbarpanel_plugin_title_postdspeq"), juce::dontSendNotification);
    if (bypassButton != nullptr)
        bypassButton->setName (pickLocalisedText (topBarBypassName, apvts));
    if (audioSettingsButton != nullptr)
    {
        const auto text = locale.translate ("top_bar_audio_settings_button1");
        audioSettingsButton->setName (text);
        audioSettingsButton->setTooltip (text);
    }
    // An unmuted indicator has an empty text. Filling it here would make resized treat the input
    // as muted and reserve room for it.
    if (muteInputIndicator.isVisible())
        muteInputIndicator.setText (locale.translate ("mute_input_indicator"), juce::dontSendNotification);
    if (presetDisplay != nullptr)
        presetDisplay->setName (pickLocalisedText (topBarPresetName, apvts));

    applyLocalisedTooltips();
    updatePresetDisplay();
    rebuildPresetCategoryList();
    // Titles and indicator texts differ in width between languages, so the layout is run again
    // after the new texts are in place.
    resized();
    repaint();
}

void TopBarPanel::applyLocalisedTooltips()
{
    if (bypassButton != nullptr)
        bypassButton->setTooltip (pickTextForCurrentLanguage (topBarBypassTip, apvts));

    const auto menuTip = pickTextForCurrentLanguage (topBarMenuTip, apvts);
    if (presetDisplay != nullptr)
    {
        presetDisplay->setTooltip (pickTextForCurrentLanguage (topBarPresetTip, apvts));
        const auto slotTip = pickTextForCurrentLanguage (topBarSlotTip, apvts);
        // Slot numbers are also the action indexes of the slot buttons, so the loop can address
        // them directly. They share one text, which covers empty, filled and paste behaviour.
        for (int slot = 0; slot < HorizontalButtonWDualToggle::slotCount; ++slot)
            presetDisplay->setActionTooltip (slot, slotTip);
        presetDisplay->setActionTooltip (HorizontalButtonWDualToggle::copy, pickTextForCurrentLanguage (topBarCopyTip, apvts));
        presetDisplay->setActionTooltip (HorizontalButtonWDualToggle::undo, pickTextForCurrentLanguage (topBarUndoTip, apvts));
        presetDisplay->setActionTooltip (HorizontalButtonWDualToggle::redo, pickTextForCurrentLanguage (topBarRedoTip, apvts));
        presetDisplay->setUpTooltip (pickTextForCurrentLanguage (topBarPreviousTip, apvts));
        presetDisplay->setDownTooltip (pickTextForCurrentLanguage (topBarNextTip, apvts));
        presetDisplay->setMenuTooltip (menuTip);
    }
    if (presetCategoryDropDown != nullptr)
        presetCategoryDropDown->setTooltip (menuTip);
}

// Colours were copied into the children or mixed into pixels when they were last set, so each one
// has to be refreshed by hand. A new child that stores theme colours needs its own line here.
void TopBarPanel::refreshTheme()
{
    applyTitleColour();
    muteInputIndicator.setColour (juce::Label::textColourId, topBarIndicatorColour());
    if (presetCategoryMenuLookAndFeel != nullptr)
        presetCategoryMenuLookAndFeel->applyPaletteColours();
    if (presetCategoryDropDown != nullptr)
        presetCategoryDropDown->refreshTheme();
    if (presetDisplay != nullptr)
        presetDisplay->refreshTheme();
    if (bypassButton != nullptr)
        bypassButton->refreshTheme();
    if (audioSettingsButton != nullptr)
        audioSettingsButton->refreshTheme();
    NativeAudioSettingsDialog::applyDialogColours (nativeAudioDialog, nativeAudioLookAndFeel);
    // The logo's colour is part of its pixels, so a theme change needs a newly tinted image and
    // not just a repaint.
    refreshLogoImage();
    repaint();
}

//==============================================================================
// Product-state buttons.

void TopBarPanel::handleProductStateAction (HorizontalButtonWDualToggle::ProductStateActionButton action)
{
    // One number covers both the slots and the special buttons: copy, undo and redo are tested by
    // name first, and what remains counts as a slot only if the history accepts the index.
    const auto index = (int) action;
    if (index == HorizontalButtonWDualToggle::copy)
    {
        // A second press of copy cancels the pending paste without touching a slot.
        if (copyArmed)
        {
            copyArmed = false;
        }
        else
        {
            // Takes the result of the capture, so if that is false the next slot press recalls or
            // stores as usual instead of pasting.
            copyArmed = processor.captureCopyBuffer ("Top bar copy");
            processor.exportSnapshotXml ("Top bar copy");
        }
    }
    else if (index == HorizontalButtonWDualToggle::undo)
    {
        processor.undoStateChange();
    }
    else if (index == HorizontalButtonWDualToggle::redo)
    {
        processor.redoStateChange();
    }
    else if (ProductStateHistory::isValidSlotIndex (index))
    {
        // Tested before the slot's content, so an armed copy is pasted into a filled slot as well.
        // One copy serves one paste: the flag is cleared afterwards, while undo and redo leave it
        // as it is.
        if (copyArmed)
        {
            processor.pasteCopyBufferToSlot (index);
            copyArmed = false;
        }
        else if (processor.slotHasContent (index))
        {
            // With nothing armed, pressing an empty slot stores the current state in it, and
            // pressing a filled one applies what it holds.
            processor.recallSlot (index);
        }
        else
        {
            processor.storeSlot (index, "Top bar slot");
        }
    }
    // Whether a copy is armed is known only to this bar, not to the processor, so the buttons are
    // refreshed here and not left to a processor notification.
    refreshProductStateActionButtons();
}

// Compares the copy flag, the active slot and each slot's content with the values last sent, and
// passes on only the differences. If just the copy flag changed, one value is pushed and one
// repaint follows; if nothing changed, there is neither.
void TopBarPanel::refreshProductStateActionButtons()
{
    if (presetDisplay == nullptr)
        return;

    auto changed = false;
    if (!indicatorsRefreshed || lastCopyArmed != copyArmed)
    {
        presetDisplay->setCopyArmed (copyArmed);
        lastCopyArmed = copyArmed;
        ++indicatorPushes;
        changed = true;
    }
    if (!indicatorsRefreshed || lastActiveSlot != processor.activeSlotIndex)
    {
        presetDisplay->setActiveSlot (processor.activeSlotIndex);
        lastActiveSlot = processor.activeSlotIndex;
        ++indicatorPushes;
        changed = true;
    }
    for (int slot = 0; slot < (int) lastSlotFilled.size(); ++slot)
    {
        const auto filled = processor.slotHasContent (slot);
        if (!indicatorsRefreshed || lastSlotFilled[(size_t) slot] != filled)
        {
            presetDisplay->setSlotHasContent (slot, filled);
            lastSlotFilled[(size_t) slot] = filled;
            ++indicatorPushes;
            changed = true;
        }
    }
    if (changed)
        presetDisplay->repaint();
    // Set at the end, so that on the first pass each test above still sees false and sends its
    // value even where it equals the initial one.
    indicatorsRefreshed = true;
}

// Brings the bar back in line after the product state has changed as a whole, for instance by an
// undo or a slot recall, when category, preset text and indicators may all differ.
void TopBarPanel::productStateActionStateChanged()
{
    if (!juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        juce::MessageManager::callAsync ([safe = safeThis]
                                         {
            if (auto* bar = safe.getComponent())
                bar->productStateActionStateChanged(); });
        return;
    }

    // The category the user chose for browsing wins over that of the loaded preset. If neither is
    // set, the drop-down keeps its present selection.
    const auto selected = apvts.state.getProperty (TopBarKeys::selectedPresetCategory).toString();
    if (selected.isNotEmpty())
    {
        selectPresetCategory (selected);
    }
    else
    {
        const auto current = apvts.state.getProperty (TopBarKeys::currentPresetCategory).toString();
        if (current.isNotEmpty())
            selectPresetCategory (current);
    }
    // Must come after the selection, because the display takes its category from the drop-down.
    updatePresetDisplay();
    refreshProductStateActionButtons();
}

//==============================================================================
// Presets.

juce::String TopBarPanel::getPresetTypeDisplayName (const juce::String& tag) const
{
    if (tag == "GRAPHS_FULL")
        return pickLocalisedText (topBarGraphsFullName, apvts);
    if (tag == "GRAPHS_SPLIT")
        return pickLocalisedText (topBarGraphsSplitName, apvts);
    // The product's own category reads in the interface language, as the preset browser names it.
    if (tag == topBarPostDspEq)
        return LocaleManager::getInstance().translate ("presetcategory_postdspeq");
    for (const auto& entry : topBarFixedTypeNames)
        if (tag == entry.tag)
            return juce::String::fromUTF8 (entry.name);
    // A tag without an entry is shown as it is, so an unknown category still gets a label instead
    // of an empty one.
    return tag;
}

// Turns the drop-down's row into a tag through presetCategoryIds, so that list must keep the same
// order and length as the names shown. With no selection, or a row outside the list, it falls back
// to the product's own category.
juce::String TopBarPanel::getSelectedPresetCategory() const
{
    if (presetCategoryDropDown != nullptr)
    {
        const auto index = presetCategoryDropDown->getComboBox().getSelectedItemIndex();
        if (index >= 0 && index < presetCategoryIds.size())
            return presetCategoryIds[index];
    }
    return topBarPostDspEq;
}

void TopBarPanel::selectPresetCategory (const juce::String& tag)
{
    // The position counts the heading rows too: GRAPHS_SPLIT is 4, not 2. A tag that is not
    // listed, or an empty one, leaves the selection unchanged.
    const auto position = presetCategoryIds.indexOf (tag);
    if (position < 0 || presetCategoryDropDown == nullptr)
        return;
    presetCategoryDropDown->setSelectedItemIndex (position);
    presetCategoryDropDown->applyComboThemeColours();
}

void TopBarPanel::rebuildPresetCategoryList()
{
    if (presetCategoryDropDown == nullptr)
        return;

    // The loaded preset's category comes first, then the present selection, which has to be read
    // before the lists are replaced below. Any tag other than the two graph ones ends up as
    // POSTDSPEQ; CROSSFEED, for example, does too.
    auto tag = apvts.state.getProperty (TopBarKeys::currentPresetCategory).toString();
    if (tag.isEmpty())
        tag = getSelectedPresetCategory();
    if (tag != "GRAPHS_FULL" && tag != "GRAPHS_SPLIT")
        tag = topBarPostDspEq;

    // Two parallel lists, one name per id. Ids that begin with two dashes are headings: the popup
    // menu shows them as section headers and does not let them be chosen.
    presetCategoryIds = { "--POSTDSPEQ--", "POSTDSPEQ", "--GRAPHS--", "GRAPHS_FULL", "GRAPHS_SPLIT" };
    presetCategoryNames = { "-- POSTDSPEQ --", getPresetTypeDisplayName ("POSTDSPEQ"), LocaleManager::getInstance().translate ("presetpanel_filter_group_graphs"),
                            getPresetTypeDisplayName ("GRAPHS_FULL"), getPresetTypeDisplayName ("GRAPHS_SPLIT") };

    presetCategoryDropDown->setItems (presetCategoryNames);
    // Selected again by tag rather than by row, so the choice survives a rebuild in another
    // language.
    selectPresetCategory (tag);
}

void TopBarPanel::showPresetCategoryPopupMenu()
{
    presetCategoryMenuShowing = true;

    juce::PopupMenu menu;
    menu.setLookAndFeel (presetCategoryMenuLookAndFeel.get());
    const auto current = getSelectedPresetCategory();

    // Collects the selectable ids in menu order. The item number is the list's size after adding,
    // so numbers start at 1, as JUCE keeps 0 for a dismissed menu: POSTDSPEQ is 1, GRAPHS_FULL 2
    // and GRAPHS_SPLIT 3.
    juce::StringArray listed;
    for (int i = 0; i < presetCategoryIds.size(); ++i)
    {
        const auto& id = presetCategoryIds[i];
        const auto text = i < presetCategoryNames.size() ? presetCategoryNames[i] : getPresetTypeDisplayName (id);
        if (id.startsWith ("--"))
        {
            menu.addSectionHeader (text);
            continue;
        }
        listed.add (id);
        menu.addItem (listed.size(), text, true, id == current);
    }

    auto options = juce::PopupMenu::Options().withMinimumWidth (180).withMaximumNumColumns (1);
    if (presetDisplay != nullptr)
    {
        // A strip 1 px high along the display's lower edge serves as the target, so the menu is
        // placed against that edge and not over the display.
        const auto screen = presetDisplay->getScreenBounds();
        options = options.withTargetScreenArea ({ screen.getX(), screen.getBottom(), screen.getWidth(), 1 });
    }
    // With a parent, the menu is a child inside the editor's window and not a separate desktop
    // window. A bar that has no parent is its own top-level component and is skipped.
    if (auto* top = getTopLevelComponent(); top != nullptr && top != this)
        options = options.withParentComponent (top);

    // The callback carries its own copy of the ids, so a list rebuilt while the menu is open, say
    // by a language change, cannot shift the meaning of the result.
    menu.showMenuAsync (options, [safe = safeThis, listed] (int result)
                        {
        if (auto* bar = safe.getComponent())
            bar->applyPresetCategoryMenuResult (result, listed); });
}

void TopBarPanel::applyPresetCategoryMenuResult (int result, const juce::StringArray& listedIds)
{
    // Cleared before the result is checked, so a dismissed menu, which reports 0, resets the flag
    // as well. Otherwise the next press would try to close a menu that is no longer there.
    presetCategoryMenuShowing = false;
    if (result < 1 || result > listedIds.size())
        return;
    // Results start at 1, hence the - 1. The drop-down is not moved here; handlePropertyChange
    // does that when the property changes on the tree.
    processor.writeEditorStateProperty (TopBarKeys::selectedPresetCategory, listedIds[result - 1]);
    updatePresetDisplay();
}

std::vector<TopBarPanel::PresetEntry> TopBarPanel::collectPresetEntries (const juce::String& category) const
{
    // Uses the preset browser's source filter, so the arrows walk through the presets the browser
    // is set to list. Without a browser all sources count.
    const auto filter = presetPanelRef != nullptr ? presetPanelRef->sourceFilter : PresetPanel::sourceAll;
    return TopBarPresetListing::collect (category, filter);
}

void TopBarPanel::stepPreset (int delta)
{
    const auto category = getSelectedPresetCategory();
    const auto entries = collectPresetEntries (category);
    if (entries.empty())
        return;

    const auto currentPath = apvts.state.getProperty (TopBarKeys::currentPresetFilePath).toString();
    const auto currentName = apvts.state.getProperty (TopBarKeys::currentPresetName).toString();
    // Both path and name are passed to locate the loaded preset in the list. The lambda tries one
    // candidate and reports whether it was applied. It borrows the local category by reference, so
    // it must not be kept beyond this call.
    const auto loaded = TopBarPresetListing::step (entries, currentPath, currentName, delta, [this, &category] (const PresetEntry& candidate)
                                                   {
        // Graph layouts are chosen in the preset browser; the arrows load correction presets only.
        if (category != topBarPostDspEq)
            return false;
        return applyGroupPresetFile (juce::File (candidate.path), topBarPostDspEq, apvts, processor.eqTree.get()).ok; });

    // A negative result means no preset was loaded, so the text stays as it was.
    if (loaded >= 0)
        updatePresetDisplay();
}

void TopBarPanel::updatePresetDisplay()
{
    const auto category = getSelectedPresetCategory();
    const auto prefix = getPresetTypeDisplayName (category) + ":";

    juce::String name;
    // The name appears only if the loaded preset belongs to the selected category and that
    // category lists at least one preset under the current filter. With a POSTDSPEQ preset loaded
    // and GRAPHS_FULL selected, the English text is just "Graphs · Full Panel:".
    if (apvts.state.getProperty (TopBarKeys::currentPresetCategory).toString() == category && !collectPresetEntries (category).empty())
        name = apvts.state.getProperty (TopBarKeys::currentPresetName).toString();

    if (presetDisplay == nullptr)
        return;
    presetDisplay->setButtonText (name.isEmpty() ? prefix : prefix + " " + name);
    // The text is dimmed while the loaded preset has unsaved changes; a missing property counts as
    // unchanged.
    presetDisplay->setTextDimmed ((bool) apvts.state.getProperty (TopBarKeys::currentPresetDirty, false));
    presetDisplay->repaint();
}

void TopBarPanel::togglePresetBrowser()
{
    // Three ways in order of preference: the owner's callback, then the library drawer, then the
    // preset panel itself. The first one available handles the click and the rest are not tried.
    if (onPresetBrowserRequested)
    {
        onPresetBrowserRequested();
        return;
    }
    if (auto* library = libraryPanelRef.getComponent())
    {
        // Closes the drawer only if it is already showing the presets. When it is open on another
        // page, the click switches to the presets instead.
        if (library->isOpen() && library->getCurrentPageId() == "presets")
        {
            library->closeLibraryPanel();
        }
        else
        {
            // The page is chosen before the drawer opens, so it does not open on the page used
            // last.
            library->showLibraryPage ("presets");
            library->openLibraryPanel();
        }
        return;
    }
    if (auto* panel = presetPanelRef.getComponent())
    {
        if (panel->isOpen())
            panel->hideAnimated();
        else
            panel->showAnimated();
    }
}

void TopBarPanel::buttonClicked (juce::Button* button)
{
    if (button == presetDisplay.get())
        togglePresetBrowser();
}

// The tree argument is ignored. A tree listener also hears changes in child trees, so a property
// of the same name there leads to a refresh too, but the values are always read from the root
// state. A posted call therefore sees the value current when it runs, not the one that triggered
// it.
void TopBarPanel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (!juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        juce::MessageManager::callAsync ([safe = safeThis, property]
                                         {
            if (auto* bar = safe.getComponent())
                bar->valueTreePropertyChanged (bar->apvts.state, property); });
        return;
    }
    handlePropertyChange (property);
}

void TopBarPanel::handlePropertyChange (const juce::Identifier& property)
{
    if (property == TopBarKeys::currentPresetName || property == TopBarKeys::currentPresetDirty)
    {
        updatePresetDisplay();
    }
    else if (property == TopBarKeys::currentPresetCategory || property == TopBarKeys::selectedPresetCategory)
    {
        // Whichever of the two categories changed last decides the selection. An empty or unlisted
        // tag leaves it alone, and the display is refreshed either way.
        selectPresetCategory (apvts.state.getProperty (property).toString());
        updatePresetDisplay();
    }
}

//==============================================================================
// Guided-tour targets.

void TopBarPanel::registerDemoTargets (TargetRegistry& registry)
{
    // Kept for openAudioSettingsFromTopBar, which registers the dialog's targets later. The bar
    // does not own the registry, so it must outlive any opening of the settings from here.
    targetRegistry = &registry;
    const auto safe = safeThis;

    // The action goes through triggerClick, so the guided tour follows the same path as a real
    // click, including the toggle and the parameter attachment.
    registry.registerButton (
        UITargetIds::buttonTopBarBypass, bypassButton.get(), [safe]
        {
        if (auto* bar = safe.getComponent(); bar != nullptr && bar->bypassButton != nullptr)
            bar->bypassButton->triggerClick(); },
        "Bypasses all processing to compare with the unprocessed signal.");
    registry.registerButton (
        UITargetIds::buttonTopBarPresetDualToggle, presetDisplay.get(), [safe]
        {
        if (auto* bar = safe.getComponent(); bar != nullptr && bar->presetDisplay != nullptr)
            bar->presetDisplay->triggerClick(); },
        "Shows the current preset and opens the preset browser.");

    // Copy, undo, redo and the slots are drawn within the preset display and are not components of
    // their own. Their targets all point at that display and differ in id, value and description.
    registerComponentTarget (
        registry, UITargetIds::buttonTopBarProductStateCopy, presetDisplay.get(), [safe]() -> juce::var
        {
        auto* bar = safe.getComponent();
        return bar == nullptr ? juce::var() : juce::var (bar->copyArmed ? "armed" : "idle"); },
        {},
        "Copies the product state; a slot press then pastes it.",
        "button");
    registerComponentTarget (
        registry, UITargetIds::buttonTopBarProductStateUndo, presetDisplay.get(), [safe]() -> juce::var
        {
        auto* bar = safe.getComponent();
        return bar == nullptr ? juce::var() : juce::var (bar->processor.history.canUndo() ? "available" : "unavailable"); },
        {},
        "Undoes the last product-state edit.",
        "button");
    registerComponentTarget (
        registry, UITargetIds::buttonTopBarProductStateRedo, presetDisplay.get(), [safe]() -> juce::var
        {
        auto* bar = safe.getComponent();
        return bar == nullptr ? juce::var() : juce::var (bar->processor.history.canRedo() ? "available" : "unavailable"); },
        {},
        "Redoes the next product-state edit.",
        "button");

    // The order of the ids matters: the position in this array is the slot index that is passed to
    // the processor.
    const juce::String slotIds[] = { UITargetIds::buttonTopBarProductStateSlotA, UITargetIds::buttonTopBarProductStateSlotB, UITargetIds::buttonTopBarProductStateSlotC, UITargetIds::buttonTopBarProductStateSlotD };
    for (int slot = 0; slot < 4; ++slot)
        registerComponentTarget (
            registry, slotIds[slot], presetDisplay.get(), [safe, slot]() -> juce::var
            {
            auto* bar = safe.getComponent();
            if (bar == nullptr)
                return {};
            // Tested before the content, so the active slot reports "active" and not "filled"; the
            // other slots report whether they hold a state.
            if (bar->processor.activeSlotIndex == slot)
                return "active";
            return bar->processor.slotHasContent (slot) ? "filled" : "empty"; },
            {},
            "A comparison slot of the product state.",
            "button");

    // The button exists only in the standalone program, so in a plugin this target is left out.
    if (audioSettingsButton != nullptr)
    {
        auto target = TargetRegistry::Target();
        target.component = audioSettingsButton.get();
        target.activate = [safe]
        {
            if (auto* bar = safe.getComponent(); bar != nullptr && bar->audioSettingsButton != nullptr)
                bar->audioSettingsButton->triggerClick();
        };
        target.getValue = [safe]() -> juce::var
        {
            auto* bar = safe.getComponent();
            return bar == nullptr ? juce::var() : juce::var (bar->isAudioSettingsButtonOn() ? 1.0 : 0.0);
        };
        // Values above 0.5 mean on, matching the 1.0 and 0.0 that getValue reports. Setting the
        // value the button already has does nothing, so the settings are not opened twice.
        target.setValue = [safe] (const juce::var& value)
        {
            auto* bar = safe.getComponent();
            if (bar == nullptr)
                return;
            const auto on = (double) value > 0.5;
            if (on == bar->isAudioSettingsButtonOn())
                return;
            // Changing the toggle sends no notification, so opening or closing has to be called
            // explicitly afterwards.
            bar->setAudioSettingsButtonToggled (on);
            if (on)
                bar->openAudioSettingsFromTopBar();
            else
                bar->closeAudioSettingsFromTopBar();
        };
        target.description = "Opens or closes the audio device settings.";
        target.kind = "button";
        registry.setTarget (UITargetIds::buttonTopBarAudioSettings, target);
    }
}
