#pragma once

// The content of the audio settings drawer the editor slides in from the right. In the standalone
// program it stacks the desktop output-volume strip above the compact device settings; in a
// plug-in only the compact panel exists and fills the drawer. The drawer paints nothing: it lays
// out its children, passes show, hide, language and theme on to them, relays the close request and
// registers the guided-tour targets.
//
// Message thread; localeChanged, prepareToShow and prepareToHide called elsewhere post themselves
// there and do nothing once the drawer is gone.

#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

class CompactAudioSettingsPanel;
class TargetRegistry;

class AudioSettingsDrawerPanel : public juce::Component,
                                 public Theme::ThemeRefreshable,
                                 public LocaleListener
{
public:
    class DesktopOutputVolumeSection;

    struct Layout
    {
        juce::Rectangle<int> outputSection, compactPanel;
    };

    static constexpr int sectionInset = 12;
    static constexpr int sectionHeight = 74;

    /** Where the children go in a drawer of this size, with or without the volume strip. Pure. */
    static Layout computeLayout (int width, int height, bool withOutputSection) noexcept;

    explicit AudioSettingsDrawerPanel (juce::AudioProcessorValueTreeState& state);
    ~AudioSettingsDrawerPanel() override;

    /** Called by the editor each time the drawer slides in: the volume strip reads the system
        at once and polls while it shows. */
    void prepareToShow();
    /** Called by the editor each time the drawer slides out: polling stops. */
    void prepareToHide();
    void registerDemoTargets (TargetRegistry& registry);

    void resized() override;
    /** A drawer hidden or shown again stops or restarts the strip's polling at once. */
    void visibilityChanged() override;
    void refreshTheme() override;
    void localeChanged() override;

    /** Set by the editor; the compact panel's close button calls it. */
    std::function<void()> onClose;

    CompactAudioSettingsPanel* getCompactPanel() const noexcept { return compactPanel.get(); }
    /** The volume strip, or null in a plug-in. */
    DesktopOutputVolumeSection* getOutputVolumeSection() const noexcept { return outputVolumeSection.get(); }

private:
    bool deferToMessageThread (void (AudioSettingsDrawerPanel::*action)());

    juce::AudioProcessorValueTreeState& state;
    std::unique_ptr<CompactAudioSettingsPanel> compactPanel;
    std::unique_ptr<DesktopOutputVolumeSection> outputVolumeSection;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioSettingsDrawerPanel)
};
