#pragma once

// The spectrum analyser as every host shows it: the FFT view over the whole area, bound to the
// main parameter tree, and a gear button that opens an overlay of five drop-downs for the
// analysis settings (size, window, averaging, attack, release), each bound to its parameter.
// Hosts feed the view through getFftComponent. Every 16 ms while the container is showing, its
// timer lets the view repaint when a new frame moved its curves; it sleeps after a tick without
// one, until the view has a frame to show again. Message thread only.

#include "FFTComponent.h"

#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/RoundedPanelBase.h"
#include "ui/widgets/ShowingWatcher.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class DynamicBackgroundContainer;

class SharedFftContainer : public juce::Component,
                           public juce::Timer,
                           public Theme::ThemeRefreshable
{
public:
    static constexpr int refreshIntervalMs = 16;
    static constexpr int numSettings = 5;

    enum Setting
    {
        sizeSetting = 0,
        windowSetting,
        averagingSetting,
        attackSetting,
        releaseSetting
    };

    SharedFftContainer (juce::AudioProcessorValueTreeState& state, bool withBackground);
    ~SharedFftContainer() override;

    FFTComponent& getFftComponent() noexcept { return fftComponent; }

    void setSettingsOpen (bool open);
    bool isSettingsOpen() const noexcept { return settingsOpen; }
    void layoutSettingsOverlay (juce::Rectangle<int> area);
    void refreshSettingsLabelColours();

    /** Window type of a window drop-down item: id 1..8 gives id - 1, anything else Hann. */
    static int windowTypeForItemId (int itemId) noexcept;

    ToggleIconButtonComponent& getSettingsButton() noexcept { return *settingsButton; }
    ToggleIconButtonComponent& getCloseButton() noexcept { return *closeButton; }
    RoundedPanelBase& getOverlayCard (int i) noexcept { return *overlayCards[(size_t) i]; }
    juce::Label& getSettingLabel (int i) noexcept { return settingLabels[(size_t) i]; }
    RoundedDropDownContainer& getSettingDropDown (int i) noexcept { return settingDropDowns[(size_t) i]; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;
    void refreshTheme() override;

private:
    void setupSettingsOverlay();
    void applyShownSize();
    void settingChanged (int setting);
    void updateTimer();

    std::unique_ptr<DynamicBackgroundContainer> background;
    bool withBackground = false;
    bool settingsOpen = false;
    juce::AudioProcessorValueTreeState& parameters;
    FFTComponent fftComponent;
    std::unique_ptr<ToggleIconButtonComponent> settingsButton, closeButton;
    std::array<std::unique_ptr<RoundedPanelBase>, 3> overlayCards;
    std::array<juce::Label, numSettings> settingLabels;
    std::array<RoundedDropDownContainer, numSettings> settingDropDowns;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment>, numSettings> attachments;
    ShowingWatcher showingWatcher{ *this, [this] (bool) { updateTimer(); } };

    JUCE_DECLARE_WEAK_REFERENCEABLE (SharedFftContainer)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedFftContainer)
};
