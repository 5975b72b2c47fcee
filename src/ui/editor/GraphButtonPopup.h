#pragma once

// The floating list of the eight analyser windows (vectorscope, polar sample, polar level, FFT,
// spectrogram, waveform, metering, loudness). Each button is attached to its window-button
// parameter, so a click, a preset, a restored state or the host turning that parameter on or off
// opens or closes the processor's window of that kind. The loudness button also carries a power
// toggle bound to "loudnessMeterEnabled". Message thread, except parameterChanged, which may come
// from any thread and only posts.

#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/DozEzoLookAndFeel.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>

class HorizontalButton;
class HorizontalButtonWToggle;
class OVELLimiterAudioProcessor;
class TargetRegistry;

class GraphButtonPopup : public RoundedPanelBase,
                         public Theme::ThemeRefreshable,
                         public juce::Button::Listener,
                         public juce::AudioProcessorValueTreeState::Listener,
                         public LocaleListener
{
public:
    static constexpr int windowButtonCount = 8;

    /** The size positionPopup of the window-button panel gives it. */
    static constexpr int popupWidth = 200;
    static constexpr int popupHeight = 238;

    GraphButtonPopup (juce::AudioProcessorValueTreeState& parameters, OVELLimiterAudioProcessor& processor);
    ~GraphButtonPopup() override;

    /** Called when the close button is clicked; empty does nothing. */
    std::function<void()> onCloseRequested;

    /** The button of window row 0..7 (row 7 is the loudness button), or null outside that range. */
    juce::Button* getWindowButton (int row) const noexcept;
    HorizontalButton& getCloseButton() const noexcept { return *closeButton; }
    HorizontalButtonWToggle& getLoudnessButton() const noexcept { return *loudnessButton; }

    /** The window-button parameter of row 0..7, or an empty text. */
    static juce::String windowParameterId (int row);

    void registerDemoTargets (TargetRegistry& registry);

    void resized() override;
    void refreshTheme() override;
    void buttonClicked (juce::Button* button) override;
    void parameterChanged (const juce::String& parameterId, float newValue) override;
    void localeChanged() override;

private:
    void applyLoudnessPower (float value);

    std::unique_ptr<RoundedPanelBase> backLayer, frontLayer;
    std::unique_ptr<HorizontalButton> closeButton;
    std::array<std::unique_ptr<HorizontalButton>, windowButtonCount - 1> windowButtons;
    std::unique_ptr<HorizontalButtonWToggle> loudnessButton;

    juce::AudioProcessorValueTreeState& parameters;
    OVELLimiterAudioProcessor& processor;

    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>, windowButtonCount> attachments;
    DozEzoLookAndFeel lookAndFeel;

    const juce::Component::SafePointer<GraphButtonPopup> safeThis{ this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphButtonPopup)
};
