#pragma once

// The navigation rail of the main editor: five cards, each a toggle that shows or hides one area
// of the editor (the trueform EQ panel, the graphs, the meters, the help panel, the right
// column). Each card's state lives in a main-tree parameter bound through a button attachment, so
// a preset, the host or a restored state moves the card and, through its click, the editor area.
// Two cards carry a power toggle: the EQ stage's "postdsp_enabled" on the trueform EQ card, the
// hover help's "tooltip_enabled" on the help card; both follow their parameters (at once on the
// message thread, through an atomic flag and the panel's poll timer from any other thread) and
// never write back what they were told. A click on one writes its parameter as one gesture.
//
// Message thread, except parameterChanged, which may arrive on any thread (the audio thread under
// host automation) and then only sets a flag, and localeChanged, which posts itself (guarded by a
// safe pointer) to the message thread.

#include "analysis/AudioQuietWatch.h"
#include "ui/editor/NavigationCardButton.h"
#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/DozEzoLookAndFeel.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

class OVELLimiterAudioProcessor;
class OVELLimiterAudioProcessorEditorV2;

class NavigationPanel : public RoundedPanelBase,
                        public juce::Button::Listener,
                        public juce::AudioProcessorValueTreeState::Listener,
                        public Theme::ThemeRefreshable,
                        public LocaleListener,
                        private AudioQuietWatch::Listener
{
public:
    NavigationPanel (juce::AudioProcessorValueTreeState& parameters,
                     OVELLimiterAudioProcessor& processor,
                     OVELLimiterAudioProcessorEditorV2* editor);
    ~NavigationPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void refreshTheme() override;
    void localeChanged() override;

    float getSeparatorY() const noexcept { return separatorY; }
    float getSeparatorWidth() const noexcept { return separatorWidth; }

    /** The SVG path data of the meters and split tiles' icons (24 x 24 box). */
    static const char* const metersIconPath;
    static const char* const splitIconPath;

    std::unique_ptr<NavigationCardButton> graphsCard, trueformEqCard, helpCard, metersCard, splitCard;

private:
    void configureNavigationCard (NavigationCardButton& card, const juce::String& title, const juce::String& description, bool showsToggle);
    void applyTexts();
    void audioWoke() override;

    juce::AudioProcessorValueTreeState& parameters;
    juce::AudioProcessorValueTreeState* eqParameters = nullptr;
    OVELLimiterAudioProcessorEditorV2* editor;

    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> graphsAttachment, helpAttachment, metersAttachment, splitAttachment, trueformEqAttachment;

    float separatorY = 0.0f;
    float separatorWidth = 0.0f;
    const float separatorThickness = 2.0f;

    // Power-toggle changes made off the message thread: a flag is raised and the processor's
    // quiet watch is woken, which hands the wake to the message thread (audioWoke).
    std::atomic<bool> helpPowerPending{ false }, eqPowerPending{ false };
    AudioQuietWatch& quietWatch;

    DozEzoLookAndFeel panelLookAndFeel;

    // Made on the message thread at construction, so posting from another thread only copies it.
    const juce::Component::SafePointer<NavigationPanel> safeThis{ this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NavigationPanel)
};
