#include "ui/drawers/NativeAudioSettingsDialog.h"

#include "ui/locale/LocaleManager.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/theme/PaletteColours.h"

namespace
{
void nativeDialogApplyColours (juce::LookAndFeel& lookAndFeel)
{
    lookAndFeel.setColour (juce::ResizableWindow::backgroundColourId, Palette::get (Palette::windowBackground));
    lookAndFeel.setColour (juce::DocumentWindow::textColourId, Palette::get (Palette::textPrimary));
    lookAndFeel.setColour (juce::Label::textColourId, Palette::get (Palette::textPrimary));
}
} // namespace

void NativeAudioSettingsDialog::show (juce::Component& owner,
                                      juce::AudioDeviceManager& deviceManager,
                                      juce::Component::SafePointer<juce::Component>& dialog,
                                      std::unique_ptr<juce::LookAndFeel>& lookAndFeelHolder,
                                      juce::AudioProcessorValueTreeState&)
{
    if (auto* open = findDialogWindow (dialog); open != nullptr && open->isVisible())
    {
        open->toFront (true);
        return;
    }

    if (dialog != nullptr)
        closeDialog (dialog, lookAndFeelHolder);

    if (lookAndFeelHolder == nullptr)
        lookAndFeelHolder = std::make_unique<juce::LookAndFeel_V4>();
    nativeDialogApplyColours (*lookAndFeelHolder);

    auto selector = std::make_unique<juce::AudioDeviceSelectorComponent> (deviceManager, 0, 2, 0, 2, false, false, true, false);
    selector->setSize (450, 360);
    selector->setLookAndFeel (lookAndFeelHolder.get());

    juce::DialogWindow::LaunchOptions options;
    options.content.setOwned (selector.release());
    options.dialogTitle = LocaleManager::getInstance().translate ("audio_settings_title");
    options.dialogBackgroundColour = Palette::get (Palette::windowBackground);
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = false;
    options.resizable = false;
    options.componentToCentreAround = owner.getTopLevelComponent();

    auto* window = options.launchAsync();
    if (window != nullptr)
        window->setLookAndFeel (lookAndFeelHolder.get());
    dialog = window;
}

juce::DialogWindow* NativeAudioSettingsDialog::findDialogWindow (const juce::Component::SafePointer<juce::Component>& dialog)
{
    return dynamic_cast<juce::DialogWindow*> (dialog.getComponent());
}

void NativeAudioSettingsDialog::applyDialogColours (juce::Component::SafePointer<juce::Component>& dialog,
                                                    std::unique_ptr<juce::LookAndFeel>& lookAndFeelHolder)
{
    if (lookAndFeelHolder != nullptr)
        nativeDialogApplyColours (*lookAndFeelHolder);
    if (auto* window = findDialogWindow (dialog))
    {
        window->setBackgroundColour (Palette::get (Palette::windowBackground));
        window->repaint();
    }
}

void NativeAudioSettingsDialog::registerDemoTargets (TargetRegistry& registry, juce::DialogWindow* window, const juce::StringArray& targetIds)
{
    if (window == nullptr || targetIds.isEmpty())
        return;
    registry.registerPanel (targetIds[0], window, "The audio device settings window.");
    if (targetIds.size() > 2)
        registry.registerPanel (targetIds[2], window->getContentComponent(), "The audio device selector.");
}

void NativeAudioSettingsDialog::closeDialog (juce::Component::SafePointer<juce::Component>& dialog,
                                             std::unique_ptr<juce::LookAndFeel>& lookAndFeelHolder)
{
    juce::PopupMenu::dismissAllActiveMenus();

    if (auto* window = dialog.getComponent())
    {
        if (auto* content = findDialogWindow (dialog) != nullptr ? findDialogWindow (dialog)->getContentComponent() : nullptr)
            content->setLookAndFeel (nullptr);
        window->setLookAndFeel (nullptr);
        delete window;
    }
    dialog = nullptr;

    if (lookAndFeelHolder != nullptr)
    {
        std::shared_ptr<juce::LookAndFeel> released (lookAndFeelHolder.release());
        juce::Timer::callAfterDelay (lookAndFeelReleaseDelayMs, [released] {});
    }
}
