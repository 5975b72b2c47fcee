#pragma once

// The strip at the top of the standalone's audio settings drawer: the desktop volume of the
// playback device the program sends to, as a thin bar with the device's name above it. It follows
// changes made elsewhere (volume, mute, the chosen output device) by polling every 500 ms while
// the drawer is open and by listening to the device manager, and greys the bar while the device
// is muted. Only user moves of the bar are written back to the system.
//
// Message thread; a device-manager notification or a tour write made elsewhere posts itself there
// and does nothing once the section is gone.

#include "ui/drawers/AudioSettingsDrawerPanel.h"
#include "ui/theme/ThemeRefreshable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class TargetRegistry;

class AudioSettingsDrawerPanel::DesktopOutputVolumeSection : public juce::Component,
                                                             public Theme::ThemeRefreshable,
                                                             public juce::Timer,
                                                             public juce::ChangeListener
{
public:
    /** Draws the bar: a grey track and a gradient fill, greyed while the endpoint is muted. */
    class VolumeSliderLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
        juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

        /** The fixed grey of the track. */
        static constexpr juce::uint32 trackColour = 0x4C999999;
        /** The alpha of the text colour that fills a muted bar. */
        static constexpr juce::uint8 mutedFillAlpha = 0x26;
    };

    static constexpr int pollIntervalMs = 500;
    /** Differences between the system and the bar up to this never move the bar. */
    static constexpr double followThreshold = 0.005;

    explicit DesktopOutputVolumeSection (juce::AudioProcessorValueTreeState& state);
    ~DesktopOutputVolumeSection() override;

    /** Re-reads the device name, the endpoint, its volume and its mute state. */
    void refreshFromSystem();
    /** Applies the current language; a shown device name stays. */
    void updateTexts();
    void registerDemoTargets (TargetRegistry& registry, const juce::String& sectionId, const juce::String& sliderId);

    /** Polling is allowed only between the drawer's prepareToShow and prepareToHide. */
    void setPollingEnabled (bool enabled) noexcept { pollingEnabled = enabled; }
    bool isPollingEnabled() const noexcept { return pollingEnabled; }
    /** Runs the poll timer exactly while the bar exists, polling is allowed and the section shows. */
    void updateTimerState();

    bool isEndpointAvailable() const noexcept { return endpointAvailable; }
    bool isForcedVisible() const noexcept { return forceVolumeSlider; }
    bool wasMutedAtLastRefresh() const noexcept { return lastMuted; }
    juce::Slider* getVolumeSlider() const noexcept { return volumeSlider.get(); }
    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    juce::Label& getDeviceLabel() noexcept { return deviceLabel; }

    void refreshTheme() override;
    void timerCallback() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void applyDeviceLabel();
    void applyEnabledRule();
    void applyColours();
    void setBarSilently (double value);

    juce::AudioProcessorValueTreeState& state;
    juce::Label titleLabel, deviceLabel;
    std::unique_ptr<juce::Slider> volumeSlider;
    std::unique_ptr<VolumeSliderLookAndFeel> sliderLookAndFeel;
    juce::String deviceLabelText;
    bool forceVolumeSlider = false;
    bool endpointAvailable = false;
    bool updatingFromSystem = false;
    bool lastMuted = false;
    bool pollingEnabled = false;
    bool deviceLabelIsDefault = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DesktopOutputVolumeSection)
};
