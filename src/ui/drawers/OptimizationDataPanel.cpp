/*
 * Places a title, a close button and a diagnostics panel by one pure geometry function, and passes
 * language, theme and tour calls on to them. The constructor builds the children first and then
 * applies texts and colours, because the later methods use those children without checking them.
 * localeChanged and prepareToShow go through deferToMessageThread, which either lets them carry on
 * or posts the same method again. A click and the tour's close action both end in onClose, which
 * may be unset.
 */
#include "ui/drawers/OptimizationDataPanel.h"

#include "ui/drawers/DrawerCloseGlyph.h"
#include "ui/editor/OptimizationPanel.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/locale/UITargetIds.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

namespace
{
// Entries follow the language index: English, Russian, Japanese, Portuguese, German, Spanish,
// French. The tooltip table below is read with the same index, so both need seven entries in this
// order.
LanguageTextTable optimisationDrawerTitles = {
    "OPTIMIZATION DATA",
    "ДАННЫЕ ОПТИМИЗАЦИИ",
    "最適化データ",
    "DADOS DE OTIMIZAÇÃO",
    "OPTIMIERUNGSDATEN",
    "DATOS DE OPTIMIZACIÓN",
    "DONNÉES D'OPTIMISATION",
};

LanguageTextTable optimisationDrawerCloseTips = { "X", "X", "X", "X", "X", "X", "X" };
} // namespace

//==============================================================================
OptimizationDataPanel::Layout OptimizationDataPanel::computeLayout (int width, int height) noexcept
{
    // A drawer of 300 x 200 has an inner area of 276 x 176. The header takes 34 and the gap 12, so
    // the panel starts at y 58 and is 130 high, ending 12 above the bottom edge. The button lands
    // at (258, 14).
    const auto innerWidth = juce::jmax (0, width - 2 * margin);
    const auto innerHeight = juce::jmax (0, height - 2 * margin);
    const auto header = juce::jmin (innerHeight, headerHeight);
    // In a low drawer the header is served first, then the gap, then the panel. A height of 60
    // leaves 36 inside: 34 for the header, 2 for the gap and 0 for the panel, never a negative
    // height.
    const auto gap = juce::jmin (innerHeight - header, margin);

    // The button keeps its size; in a drawer narrower than it, it is centred on the inner width.
    const auto closeX = innerWidth >= closeSide ? margin + innerWidth - closeSide : margin + (innerWidth - closeSide) / 2;
    // The offset turns negative once the header is lower than the button, which then sticks out
    // above and below it.
    const auto closeY = margin + (header - closeSide) / 2;

    Layout layout;
    layout.header = { margin, margin, innerWidth, header };
    layout.closeButton = { closeX, closeY, closeSide, closeSide };
    // The reserve of 38 covers the 30 px button and leaves 8 px between it and the title.
    layout.title = { margin, margin, juce::jmax (0, innerWidth - titleCloseReserve), header };
    layout.panel = { margin, margin + header + gap, innerWidth, innerHeight - header - gap };
    return layout;
}

juce::String OptimizationDataPanel::titleFor (int languageIndex)
{
    return pickLocalisedText (optimisationDrawerTitles, languageIndex);
}

//==============================================================================
OptimizationDataPanel::OptimizationDataPanel (juce::AudioProcessorValueTreeState& stateToUse, OVELLimiterAudioProcessor& processor)
    : state (stateToUse)
{
    LocaleManager::getInstance().addListener (this);
    setOpaque (false);

    titleLabel.setFont (InterfaceFonts::font (titleFontHeight, juce::Font::bold));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    titleLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (titleLabel);

    closeButton = std::make_unique<ToggleIconButtonComponent>();
    // Closing is a single action, so the button must not keep an on state after a click.
    closeButton->setToggleable (false);
    closeButton->setClickingTogglesState (false);
    closeButton->setIconSvg (DrawerCloseGlyph::svg());
    closeButton->setDisplayStyle (ToggleIconButtonComponent::outlineCircle);
    // onClose is looked up at the click, so the owner can set or replace it after construction.
    closeButton->onClick = [safe = juce::Component::SafePointer<OptimizationDataPanel> (this)]
    {
        if (auto* drawer = safe.getComponent(); drawer != nullptr && drawer->onClose)
            drawer->onClose();
    };
    addAndMakeVisible (*closeButton);

    optimizationPanel = std::make_unique<OptimizationPanel> (state, processor);
    addAndMakeVisible (*optimizationPanel);

    // applyLanguage uses closeButton unchecked and can only run once the button exists. The lines
    // after it do the same work as refreshTheme, so a colour added there is needed here too.
    applyLanguage();
    titleLabel.setColour (juce::Label::textColourId, Palette::get (Palette::textPrimary));
    closeButton->refreshTheme();
    optimizationPanel->refreshColours();
    optimizationPanel->repaint();
    repaint();
}

OptimizationDataPanel::~OptimizationDataPanel()
{
    // Unsubscribing comes first: localeChanged uses both children, which are deleted below.
    LocaleManager::getInstance().removeListener (this);
    closeButton->onClick = nullptr;
    optimizationPanel.reset();
    closeButton.reset();
}

//==============================================================================
bool OptimizationDataPanel::deferToMessageThread (void (OptimizationDataPanel::*action)())
{
    // False means the caller is on the message thread and should carry on; true means the call was
    // posted and the caller must return at once. The posted action enters the same method again,
    // now on the message thread, so it does not post a second time.
    if (juce::MessageManager::existsAndIsCurrentThread())
        return false;

    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<OptimizationDataPanel> (this), action]
                                     {
        if (auto* drawer = safe.getComponent())
            (drawer->*action)(); });
    return true;
}

void OptimizationDataPanel::prepareToShow()
{
    if (deferToMessageThread (&OptimizationDataPanel::prepareToShow))
        return;
    optimizationPanel->updateOptimizationMetrics();
}

void OptimizationDataPanel::registerDemoTargets (TargetRegistry& registry)
{
    registry.registerPanel (UITargetIds::panelOptimizationData, this, "Optimization data drawer opened from the bottom menu.");
    // The tour closes the drawer by the same route as a click, and does nothing when the drawer is
    // gone or onClose is unset.
    registry.registerButton (UITargetIds::buttonOptimizationDataClose, closeButton.get(), [safe = juce::Component::SafePointer<OptimizationDataPanel> (this)]
                             {
        if (auto* drawer = safe.getComponent(); drawer != nullptr && drawer->onClose)
            drawer->onClose(); },
                             {});
    optimizationPanel->registerDemoTargets (registry);
}

//==============================================================================
void OptimizationDataPanel::resized()
{
    const auto layout = computeLayout (getWidth(), getHeight());
    titleLabel.setBounds (layout.title);
    closeButton->setBounds (layout.closeButton);
    optimizationPanel->setBounds (layout.panel);
}

void OptimizationDataPanel::applyLanguage()
{
    const auto index = getCurrentLanguageIndex (state);
    titleLabel.setFont (InterfaceFonts::font (titleFontHeight, juce::Font::bold));
    titleLabel.setText (titleFor (index), juce::dontSendNotification);
    closeButton->setTooltip (pickLocalisedText (optimisationDrawerCloseTips, index));
}

void OptimizationDataPanel::localeChanged()
{
    // Off the message thread this returns before any component is touched.
    if (deferToMessageThread (&OptimizationDataPanel::localeChanged))
        return;
    applyLanguage();
    optimizationPanel->localeChanged();
}

void OptimizationDataPanel::refreshTheme()
{
    // A label keeps its own copy of the colour, so a palette change has to be pushed into it.
    titleLabel.setColour (juce::Label::textColourId, Palette::get (Palette::textPrimary));
    closeButton->refreshTheme();
    optimizationPanel->refreshColours();
    optimizationPanel->repaint();
    repaint();
}
