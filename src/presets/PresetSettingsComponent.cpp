/*
 * Shows a tinted glass card with a title, a close button, a drop-down for the factory drive mode
 * and a description. The parameter in the tree is the source of truth: a choice in the drop-down
 * is written to the parameter, and a parameter change from anywhere posts a refresh of the
 * drop-down to the message thread. Language and theme changes re-run updateTexts() and
 * refreshTheme(), which set texts and colours afresh. The backdrop behind the glass is captured
 * only when refreshBackdrop() is called, and that needs a parent and a grandparent. The parameter
 * tree is held by reference and must outlive the card.
 */
#include "PresetSettingsComponent.h"

#include "PresetApplying.h"

#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/locale/UITargetIds.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/ReadableColours.h"

namespace
{
// One constant serves reading, writing, listening and unregistering, so the listener is removed
// under the same id it was added with.
const juce::String settingsDriveModeId{ "factory_drive_mode" };

LanguageTextTable settingsTitleTexts = { "PRESET SETTINGS", "НАСТРОЙКИ ПРЕСЕТА", "プリセット設定", "CONFIGURAÇÕES DE PREDEFINIÇÃO", "PRESET-EINSTELLUNGEN", "AJUSTES DE PRESET", "PARAMÈTRES DE PRÉRÉGLAGE" };
LanguageTextTable settingsHeadingTexts = { "FACTORY PRESET DRIVE", "DRIVE ЗАВОДСКОГО ПРЕСЕТА", "ファクトリープリセットのドライブ", "DRIVE DA PREDEFINIÇÃO DE FÁBRICA", "WERKS-PRESET-DRIVE", "DRIVE DE PRESET DE FÁBRICA", "DRIVE DU PRÉRÉGLAGE D'USINE" };
LanguageTextTable settingsCloseTexts = { "Close", "Закрыть", "閉じる", "Fechar", "Schließen", "Cerrar", "Fermer" };
// The row number is the parameter value: 0 Baseline, 1 Neutral, 2 Personalized. Reordering the
// rows would change what a choice stores, and a fourth row would also need a wider index check in
// dropDownSelectionChanged().
LanguageTextTable settingsModeTexts[3] = {
    { "Baseline (built-in)", "Базовый (встроенный)", "ベースライン（内蔵）", "Baseline (integrado)", "Baseline (integriert)", "Baseline (integrado)", "Baseline (intégré)" },
    { "Neutral (0 dB)", "Нейтрально (0 dB)", "ニュートラル（0 dB）", "Neutro (0 dB)", "Neutral (0 dB)", "Neutral (0 dB)", "Neutre (0 dB)" },
    { "Personalized", "Персонально", "パーソナライズ", "Personalizado", "Personalisiert", "Personalizado", "Personnalisé" },
};
// The text refers to the modes by the names shown in the drop-down, so a renamed mode has to be
// renamed here too, in each language.
LanguageTextTable settingsDescriptionTexts = {
    "Controls how a factory preset's built-in drive is applied. Neutral loads drive at 0 dB so you set your own; Baseline keeps the preset's tuned drive. Personalized scales it to your hearing profile.",
    "Определяет, как применяется встроенный drive заводского пресета. «Нейтрально» загружает drive на 0 dB, чтобы вы задали его сами; «Базовый» сохраняет настроенный drive пресета. «Персонально» масштабирует его под ваш слуховой профиль.",
    "ファクトリープリセットに組み込まれたドライブの適用方法を設定します。ニュートラルはドライブを0 dBで読み込み、自分で調整できます。ベースラインはプリセットの調整済みドライブを保持します。パーソナライズは聴力プロファイルに合わせて調整します。",
    "Controla como o drive integrado de uma predefinição de fábrica é aplicado. Neutro carrega o drive em 0 dB para você ajustar; Baseline mantém o drive calibrado da predefinição. Personalizado o ajusta ao seu perfil auditivo.",
    "Legt fest, wie der integrierte Drive eines Werks-Presets angewendet wird. Neutral lädt Drive mit 0 dB, damit Sie ihn selbst einstellen; Baseline behält den abgestimmten Drive des Presets. Personalisiert skaliert ihn auf Ihr Hörprofil.",
    "Controla cómo se aplica el drive integrado de un preset de fábrica. Neutral carga el drive a 0 dB para que lo ajustes tú; Baseline mantiene el drive calibrado del preset. Personalizado lo adapta a tu perfil auditivo.",
    "Détermine comment le drive intégré d'un préréglage d'usine est appliqué. Neutre charge le drive à 0 dB pour que vous le régliez vous-même ; Baseline conserve le drive calibré du préréglage. Personnalisé l'adapte à votre profil auditif.",
};

const char* const settingsCloseIconSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24"><path d="M0 0h24v24H0z" fill="none"/><path fill="#FFFFFF" d="M19 6.41L17.59 5 12 10.59 6.41 5 5 6.41 10.59 12 5 17.59 6.41 19 12 13.41 17.59 19 19 17.59 13.41 12z"/></svg>)";

// Out of 255, so the tint covers about 72 percent and lets about 28 percent of the backdrop
// through.
constexpr juce::uint8 settingsTintAlpha = 184;

/** The card's tint: dark glass under light text, light glass under dark text, dense enough that
    the texts read over any backdrop. */
juce::Colour settingsCardTint()
{
    // The tint is the opposite of the text: primary text with a brightness below 0.5 counts as
    // dark and gets white glass, anything else gets black glass.
    const auto textIsDark = Palette::get (Palette::textPrimary).getBrightness() < 0.5f;
    return (textIsDark ? juce::Colours::white : juce::Colours::black).withAlpha (settingsTintAlpha);
}

/** What the card's texts can lie on: any backdrop from black to white under the tint. */
Readable::Fill settingsCardFill()
{
    // Black and white are the two extremes a backdrop can reach. Under the black tint a white
    // backdrop comes out at about grey 71 and black stays 0; under the white tint black comes out
    // at about 184 and white stays 255. Text colours are picked against that range, not against
    // the backdrop of the moment.
    return Readable::Fill::over (Readable::Fill ({ juce::Colours::black, juce::Colours::white }), settingsCardTint());
}
} // namespace

PresetSettingsComponent::PresetSettingsComponent (juce::AudioProcessorValueTreeState& parameterState)
    : state (parameterState)
{
    // A JUCE weak reference creates its shared pointer on first use, which is not safe to do from
    // several threads at once. Making it here means that parameterChanged() and localeChanged()
    // only copy an existing reference when they run on another thread.
    selfReference = this;
    LocaleManager::getInstance().addListener (this);
    setOpaque (false);
    setInterceptsMouseClicks (true, true);

    card.applyDefaultLook();
    card.setTint (settingsCardTint());
    card.setAlphaHideTarget (this);

    closeButton = std::make_unique<ToggleIconButtonComponent>();
    // Closing is a single action, so the button must not stay in a pressed state after a click.
    closeButton->setClickingTogglesState (false);
    closeButton->setIconSvg (settingsCloseIconSvg);
    closeButton->setDisplayStyle (3);
    // The weak reference covers a click that arrives after the card has gone. With no onClose set,
    // a click does nothing.
    closeButton->onClick = [weak = juce::WeakReference<PresetSettingsComponent> (this)]
    {
        if (auto* self = weak.get(); self != nullptr && self->onClose)
            self->onClose();
    };
    addAndMakeVisible (*closeButton);

    titleLabel.setFont (InterfaceFonts::font (18.0f, juce::Font::bold));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (titleLabel);

    headingLabel.setFont (InterfaceFonts::font (12.0f, juce::Font::bold));
    headingLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (headingLabel);

    dropDown = std::make_unique<RoundedDropDownContainer>();
    dropDown->setFontHeight (13.0f);
    dropDown->addListener (this);
    addAndMakeVisible (*dropDown);

    descriptionLabel.setFont (InterfaceFonts::font (12.5f));
    descriptionLabel.setJustificationType (juce::Justification::topLeft);
    descriptionLabel.setMinimumHorizontalScale (0.9f);
    addAndMakeVisible (descriptionLabel);

    // From here on parameterChanged() can be called, also from other threads, which is why
    // selfReference is set at the top of the constructor.
    state.addParameterListener (settingsDriveModeId, this);

    updateTexts();
    refreshSelection();
    refreshTheme();
    // Sizing comes last because it runs resized(), which places the children created above.
    setSize (440, 268);
}

PresetSettingsComponent::~PresetSettingsComponent()
{
    // Both registrations point at this object, so they are undone before its members are
    // destroyed. Refreshes already posted are harmless, as they go through the weak reference.
    LocaleManager::getInstance().removeListener (this);
    state.removeParameterListener (settingsDriveModeId, this);
    if (dropDown != nullptr)
        dropDown->removeListener (this);
}

void PresetSettingsComponent::updateTexts()
{
    titleLabel.setText (pickLocalisedText (settingsTitleTexts, state), juce::dontSendNotification);
    const auto heading = pickLocalisedText (settingsHeadingTexts, state);
    headingLabel.setText (heading, juce::dontSendNotification);
    descriptionLabel.setText (pickLocalisedText (settingsDescriptionTexts, state), juce::dontSendNotification);
    if (closeButton != nullptr)
        closeButton->setTooltip (pickLocalisedText (settingsCloseTexts, state));

    if (dropDown != nullptr)
    {
        // The rows are rebuilt as a whole because their texts are language-dependent; their order,
        // and so the meaning of an index, stays the same.
        juce::StringArray items;
        for (const auto& texts : settingsModeTexts)
            items.add (pickLocalisedText (texts, state));
        dropDown->setItems (items);
        dropDown->setTooltip (heading);
    }
    // The new rows need their selection set again. It is read from the parameter rather than
    // remembered from the old rows, so a language change cannot alter the mode.
    refreshSelection();
}

void PresetSettingsComponent::refreshSelection()
{
    if (dropDown == nullptr)
        return;

    dropDown->setSelectedItemIndex (factoryDriveMode (state));
    dropDown->applyComboThemeColours();
    dropDown->scheduleAsyncComboThemeSync();
}

void PresetSettingsComponent::dropDownSelectionChanged (RoundedDropDownContainer* source, int index)
{
    // Keeps out other drop-downs, the "nothing selected" index below 0 and anything beyond the
    // three modes, so only 0, 1 or 2 reaches the parameter.
    if (source != dropDown.get() || index < 0 || index > 2)
        return;

    // Hosts work with values from 0 to 1, so the index is converted first; with a linear range of
    // 0 to 2, index 1 is sent as 0.5. The change then comes back through parameterChanged(), which
    // refreshes the selection.
    if (auto* parameter = state.getParameter (settingsDriveModeId))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) index));
}

void PresetSettingsComponent::parameterChanged (const juce::String& parameterID, float)
{
    if (parameterID != settingsDriveModeId)
        return;

    // Any thread: the drop-down is only touched on the message thread, and not at all once the
    // card has gone.
    juce::MessageManager::callAsync ([weak = selfReference]
                                     {
        if (auto* self = weak.get())
            self->refreshSelection(); });
}

void PresetSettingsComponent::localeChanged()
{
    // Setting label texts is message-thread work, so a call from another thread is posted and ends
    // here; the posted call finds itself on the right thread and goes on below.
    if (!juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        juce::MessageManager::callAsync ([weak = selfReference]
                                         {
            if (auto* self = weak.get())
                self->localeChanged(); });
        return;
    }

    updateTexts();
    repaint();
}

void PresetSettingsComponent::refreshTheme()
{
    // The tint and the fill come from the same palette state, so the text colours below are
    // matched to the glass that will be painted. Changing one without the other could leave dark
    // text on dark glass.
    card.setTint (settingsCardTint());
    const auto fill = settingsCardFill();
    titleLabel.setColour (juce::Label::textColourId, Readable::textColour (Palette::get (Palette::textPrimary), fill));
    // Alpha 0xD9 is 217 of 255, about 85 percent, which sets the heading slightly behind the
    // title.
    headingLabel.setColour (juce::Label::textColourId, Readable::textColour (Palette::get (Palette::textPrimary).withAlpha ((juce::uint8) 0xD9), fill));
    descriptionLabel.setColour (juce::Label::textColourId, Readable::textColour (Palette::get (Palette::hintText), fill));

    if (closeButton != nullptr)
        closeButton->refreshTheme();
    if (dropDown != nullptr)
        dropDown->refreshTheme();
    repaint();
}

void PresetSettingsComponent::paint (juce::Graphics& g)
{
    // JUCE paints a component's children after its own paint(), so the glass drawn here lies under
    // the labels, the button and the drop-down.
    card.setBounds (getLocalBounds());
    card.paint (g);
}

// Splits the card into rows inside a margin of 20. At 440 by 268 the content is 400 by 228: the
// title takes x 20 to 388, the close button x 396 to 420 and y 23 to 47, the heading y 64 to 82,
// the drop-down y 88 to 122, and the description the remaining 114 down to y 248.
PresetSettingsComponent::Layout PresetSettingsComponent::layoutFor (int width, int height)
{
    Layout layout;
    const auto contentW = juce::jmax (0, width - 40);
    const auto contentH = juce::jmax (0, height - 40);

    const auto t = juce::jmin (contentH, 30);
    layout.closeButton = { contentW - 4, 20 + (t - 24) / 2, 24, 24 };
    layout.title = { 20, 20, contentW - juce::jmin (contentW, 32), t };

    auto y = 20 + t;
    auto rest = contentH - t;
    // Cuts the next row off the top of what is left and never hands out more than that, so on a
    // low card the lower rows shrink to zero instead of running over the margin. At height 120, 50
    // is left after the title: the heading gets 18, the drop-down only 12 and the description 0.
    const auto take = [&] (int wanted)
    {
        const auto h = juce::jmin (rest, wanted);
        const juce::Rectangle<int> row (20, y, contentW, h);
        y += h;
        rest -= h;
        return row;
    };

    // A result that is not stored is a gap: the call only moves y down and reduces the rest.
    take (14);
    layout.heading = take (18);
    take (6);
    layout.dropDown = take (34);
    take (12);
    layout.description = take (rest);
    return layout;
}

void PresetSettingsComponent::resized()
{
    const auto layout = layoutFor (getWidth(), getHeight());
    card.setBounds (getLocalBounds());
    if (closeButton != nullptr)
        closeButton->setBounds (layout.closeButton);
    // Without a close button the title does not need to keep 32 free on the right and takes the
    // full content width, 400 instead of 368 on a 440-wide card.
    titleLabel.setBounds (closeButton != nullptr ? layout.title : layout.title.withWidth (juce::jmax (0, getWidth() - 40)));
    headingLabel.setBounds (layout.heading);
    if (dropDown != nullptr)
        dropDown->setBounds (layout.dropDown);
    descriptionLabel.setBounds (layout.description);
}

// Captures what lies behind the card from the grandparent, and does nothing while the card is not
// nested that deep.
void PresetSettingsComponent::refreshBackdrop()
{
    auto* parent = getParentComponent();
    auto* grandparent = parent != nullptr ? parent->getParentComponent() : nullptr;
    if (grandparent == nullptr)
        return;

    // getPosition() is relative to the parent, so it is converted: a card at (50, 40) in a parent
    // that sits at (100, 0) starts at (150, 40) in the grandparent. The area is then clipped to
    // the grandparent, and a card wholly outside it captures nothing.
    const auto topLeft = grandparent->getLocalPoint (parent, getPosition());
    auto area = juce::Rectangle<int> (topLeft.x, topLeft.y, getWidth(), getHeight()).getIntersection (grandparent->getLocalBounds());
    if (area.getWidth() <= 0 || area.getHeight() <= 0)
        return;

    // The card keeps its full size even when the captured area was clipped at an edge.
    card.setSize (getWidth(), getHeight());
    card.captureBackdrop (grandparent, area);
}

void PresetSettingsComponent::registerDemoTargets (TargetRegistry& registry)
{
    registry.registerPanel (UITargetIds::panelPresetSettings, this, "Preset settings card opened from the preset browser gear button.");

    if (closeButton != nullptr)
    {
        // The action clicks the real button, so it takes the same onClose path as a user's click.
        // It holds a weak reference because the registry may run it after the card has gone.
        registry.registerButton (UITargetIds::buttonPresetSettingsClose, closeButton.get(), [weak = juce::WeakReference<PresetSettingsComponent> (this)]
                                 {
            if (auto* self = weak.get(); self != nullptr && self->closeButton != nullptr)
                self->closeButton->triggerClick(); },
                                 {});
    }

    if (dropDown != nullptr)
        registry.registerControl (UITargetIds::controlFactoryDriveMode, dropDown.get(), settingsDriveModeId, 0, {}, "slider");
}
