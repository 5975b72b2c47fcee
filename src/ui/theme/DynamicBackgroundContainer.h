#pragma once

// What every host puts behind its content: the background style that the "backgroundStyle"
// parameter selects, followed live. While "bgAnimationPaused" is on (the default), or for good when
// the container was created paused, the style is hidden and paused and the container draws one
// still frame of it instead, so a frozen background costs one image blit per repaint. Hosts may
// ask for a rounded clip, and the editor's main background hands the audio feeds to the styles that
// react to the signal.
//
// Message thread, except parameterChanged: from any other thread (the audio thread during host
// automation) it only stores atomics, which a message-thread poll picks up.

#include "ThemeRefreshable.h"

#include "analysis/AudioQuietWatch.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>

struct VisualizationDisplayRecord;
class SampleRing;

class DynamicBackgroundContainer : public juce::Component,
                                   public Theme::ThemeRefreshable,
                                   public juce::AudioProcessorValueTreeState::Listener,
                                   private juce::Timer,
                                   private AudioQuietWatch::Listener
{
public:
    static constexpr const char* styleParameterId = "backgroundStyle";
    static constexpr const char* pausedParameterId = "bgAnimationPaused";

    /** How often changes made off the message thread are looked for, when the processor has no
        quiet watch to wake the container instead. */
    static constexpr int pendingChangePollMs = 100;

    /** The tree must outlive the container. A container created paused shows still frames for
        its whole life and builds its styles static. */
    DynamicBackgroundContainer (juce::AudioProcessorValueTreeState& state, bool createdPaused);
    ~DynamicBackgroundContainer() override;

    /** Copies roundedClip and cornerRadius into the current style. */
    void applyCornerClip();

    /** Hands the feeds set on this container to a current style that reads them. */
    void attachAudioFeed();

    /** While a still frame is shown, renders the style anew into it at the container's size. */
    void captureStillFrame();

    /** Moves between live and still display after the parameter or the size changed. */
    void updatePausedState();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void refreshTheme() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** The visualisation hub's display record, set by the host; not owned. */
    const VisualizationDisplayRecord* displayFeed = nullptr;
    /** The processor's spectrum ring, set by the host; not owned. */
    SampleRing* sampleFeed = nullptr;
    bool roundedClip = false;
    float cornerRadius = 15.0f;
    /** Called after the style's picture changed on its own and the still frame (if shown) was
        taken again: themed artwork arrives some time after a theme change. Set by a host whose
        drawers show a snapshot of what lies behind them. */
    std::function<void()> onContentChanged;

    /** The current style component (a child of this container), or null. */
    juce::Component* getBackground() const noexcept { return background.get(); }
    /** The style index last requested through the parameter. */
    int getCurrentStyleIndex() const noexcept { return currentStyleIndex.load(); }
    bool isShowingStillFrame() const noexcept { return showingStillFrame; }
    const juce::Image& getStillFrame() const noexcept { return stillFrame; }
    bool isCreatedPaused() const noexcept { return createdPaused; }
    /** Whether the container polls for changes made off the message thread (it does only when
        the processor has no quiet watch to wake it). */
    bool isPolling() const noexcept { return isTimerRunning(); }

private:
    void parentHierarchyChanged() override;
    void timerCallback() override;
    void audioWoke() override { timerCallback(); }

    void createBackground (int index);
    void pauseBackground();
    void resumeBackground();
    bool pausedParameterIsOn() const;

    /** Builds the requested style when it differs from the one built and the container is in a
        parent; then lays out and repaints. */
    void buildRequestedStyle();
    void applyPauseChange();

    juce::AudioProcessorValueTreeState& state;
    std::unique_ptr<juce::Component> background;
    std::atomic<int> currentStyleIndex{ 1 };
    /** The index the current style was built for (message thread). */
    int builtStyleIndex = -1;
    const bool createdPaused;
    bool showingStillFrame = false;
    juce::Image stillFrame;
    /** Raised by a pause change made off the message thread. */
    std::atomic<bool> pauseChangePending{ false };
    /** The processor's watch, woken by a change made off the message thread; null: the poll. */
    AudioQuietWatch* const quietWatch;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DynamicBackgroundContainer)
};
