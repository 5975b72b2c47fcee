#pragma once

// The standalone's own audio settings window, used when the editor offers no drawer for them: a
// dialog around JUCE's device selector on the plug-in holder's device manager. One window per
// owner: the owner keeps the window's safe pointer and the dialog's look-and-feel between
// openings. Message thread only.

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>

#include <memory>

class TargetRegistry;

class NativeAudioSettingsDialog
{
public:
    /** Brings an open dialog to the front; otherwise builds a new one (a 450 x 360 device
        selector, 0 to 2 input and output channels) titled "audio_settings_title", keeps it in
        dialog and its look-and-feel in lookAndFeelHolder (made on first use). */
    static void show (juce::Component& owner,
                      juce::AudioDeviceManager& deviceManager,
                      juce::Component::SafePointer<juce::Component>& dialog,
                      std::unique_ptr<juce::LookAndFeel>& lookAndFeelHolder,
                      juce::AudioProcessorValueTreeState& state);

    /** The dialog window the safe pointer refers to, or null when it is gone or of another type. */
    static juce::DialogWindow* findDialogWindow (const juce::Component::SafePointer<juce::Component>& dialog);

    /** Re-applies the palette to the look-and-feel and to an open dialog. */
    static void applyDialogColours (juce::Component::SafePointer<juce::Component>& dialog,
                                    std::unique_ptr<juce::LookAndFeel>& lookAndFeelHolder);

    /** Registers the dialog's guided-tour targets; nothing without a window. */
    static void registerDemoTargets (TargetRegistry& registry, juce::DialogWindow* window, const juce::StringArray& targetIds);

    /** Dismisses open popup menus, closes and deletes an open dialog and releases the
        look-and-feel 250 ms later, once the window's last messages are through. */
    static void closeDialog (juce::Component::SafePointer<juce::Component>& dialog,
                             std::unique_ptr<juce::LookAndFeel>& lookAndFeelHolder);

    static constexpr int lookAndFeelReleaseDelayMs = 250;
};
