/*
 * Builds and arranges the drawer's children and passes events on to them. The volume strip exists
 * only in the standalone program, so the methods that use it test the pointer first, while the
 * compact panel exists from construction to destruction. Calls that may come from another thread
 * go through deferToMessageThread, which posts the same method and lets the caller return.
 */
#include "ui/drawers/AudioSettingsDrawerPanel.h"

#include "ui/drawers/CompactAudioSettingsPanel.h"
#include "ui/drawers/DesktopOutputVolumeSection.h"
#include "ui/drawers/WrapperKind.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/locale/UITargetIds.h"

AudioSettingsDrawerPanel::Layout AudioSettingsDrawerPanel::computeLayout (int width, int height, bool withOutputSection) noexcept
{
    width = juce::jmax (0, width);
    height = juce::jmax (0, height);
    Layout layout;
    if (!withOutputSection)
    {
        layout.compactPanel = { 0, 0, width, height };
        return layout;
    }
    // A 400 x 600 drawer puts the strip at (12, 12) with 376 x 74 and the compact panel below it
    // from y = 86 with a height of 514. At a height of 50 the strip shrinks to 38 and the panel to
    // 0.
    const auto y = juce::jmin (height, sectionInset);
    const auto h = juce::jmax (0, juce::jmin (height - sectionInset, sectionHeight));
    layout.outputSection = { sectionInset, y, juce::jmax (0, width - 2 * sectionInset), h };
    const auto below = y + h;
    layout.compactPanel = { 0, below, width, juce::jmax (0, height - below) };
    return layout;
}

AudioSettingsDrawerPanel::AudioSettingsDrawerPanel (juce::AudioProcessorValueTreeState& stateToUse)
    : state (stateToUse)
{
    LocaleManager::getInstance().addListener (this);
    setOpaque (false);

    if (runsAsStandaloneApplication())
    {
        outputVolumeSection = std::make_unique<DesktopOutputVolumeSection> (state);
        addAndMakeVisible (*outputVolumeSection);
    }

    compactPanel = std::make_unique<CompactAudioSettingsPanel> (state);
    compactPanel->setEmbedded (true);
    // The drawer's own onClose is read when the button is pressed, so the editor may set it after
    // construction.
    compactPanel->onClose = [safe = juce::Component::SafePointer<AudioSettingsDrawerPanel> (this)]
    {
        if (auto* drawer = safe.getComponent(); drawer != nullptr && drawer->onClose)
            drawer->onClose();
    };
    addAndMakeVisible (*compactPanel);

    // Both calls use compactPanel without a test, so they have to come after it is made.
    localeChanged();
    refreshTheme();
}

AudioSettingsDrawerPanel::~AudioSettingsDrawerPanel()
{
    LocaleManager::getInstance().removeListener (this);
    // The callbacks are cleared before the children go, so nothing can call out of a drawer that
    // is half destroyed.
    compactPanel->onClose = nullptr;
    onClose = nullptr;
    outputVolumeSection.reset();
    compactPanel.reset();
}

// Returns true when the action has been posted, and the caller must then return at once. The
// posted call finds itself on the message thread, gets false here and does the work.
bool AudioSettingsDrawerPanel::deferToMessageThread (void (AudioSettingsDrawerPanel::*action)())
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        return false;
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<AudioSettingsDrawerPanel> (this), action]
                                     {
        if (auto* drawer = safe.getComponent())
            (drawer->*action)(); });
    return true;
}

void AudioSettingsDrawerPanel::prepareToShow()
{
    // The thread test has to come first: it keeps the strip's pointer from being read on another
    // thread.
    if (deferToMessageThread (&AudioSettingsDrawerPanel::prepareToShow) || outputVolumeSection == nullptr)
        return;
    outputVolumeSection->setPollingEnabled (true);
    outputVolumeSection->refreshFromSystem();
    outputVolumeSection->updateTimerState();
}

void AudioSettingsDrawerPanel::prepareToHide()
{
    if (deferToMessageThread (&AudioSettingsDrawerPanel::prepareToHide) || outputVolumeSection == nullptr)
        return;
    outputVolumeSection->setPollingEnabled (false);
    outputVolumeSection->stopTimer();
}

void AudioSettingsDrawerPanel::registerDemoTargets (TargetRegistry& registry)
{
    registry.registerPanel (UITargetIds::panelNativeAudioSettingsDrawer, this, "Desktop audio settings drawer opened from the top bar or bottom menu.");
    registry.registerPanel (UITargetIds::panelNativeAudioSettingsDialog, this, "Compatibility alias for the desktop audio settings drawer.");
    if (outputVolumeSection != nullptr)
        outputVolumeSection->registerDemoTargets (registry, UITargetIds::panelNativeAudioSettingsOutputSection, UITargetIds::controlNativeAudioSettingsOutputVolume);

    CompactAudioSettingsPanel::DemoTargetIds ids;
    // Assigning through the base reference fills only the ids shared with the dialog; the close
    // button's id belongs to the derived struct and is set separately.
    static_cast<AudioSettingsTargetIds&> (ids) = AudioSettingsTargetIds::desktop();
    ids.closeButtonId = UITargetIds::buttonNativeAudioSettingsClose;
    compactPanel->registerDemoTargets (registry, ids);
}

void AudioSettingsDrawerPanel::resized()
{
    // The layout is chosen by whether the strip exists, the same test that guards its use below.
    const auto layout = computeLayout (getWidth(), getHeight(), outputVolumeSection != nullptr);
    if (outputVolumeSection != nullptr)
    {
        outputVolumeSection->setBounds (layout.outputSection);
        outputVolumeSection->setVisible (true);
    }
    compactPanel->setBounds (layout.compactPanel);
}

void AudioSettingsDrawerPanel::visibilityChanged()
{
    if (outputVolumeSection != nullptr)
        outputVolumeSection->updateTimerState();
}

void AudioSettingsDrawerPanel::localeChanged()
{
    if (deferToMessageThread (&AudioSettingsDrawerPanel::localeChanged))
        return;
    if (outputVolumeSection != nullptr)
        outputVolumeSection->updateTexts();
    compactPanel->localeChanged();
}

void AudioSettingsDrawerPanel::refreshTheme()
{
    if (outputVolumeSection != nullptr)
        outputVolumeSection->refreshTheme();
    compactPanel->refreshTheme();
    repaint();
}
