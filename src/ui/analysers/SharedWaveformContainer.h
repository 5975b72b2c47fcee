#pragma once

// The waveform view as its hosts show it: it owns the view, wires it to the processor's waveform
// ring with the host's reader kind and to the main parameter tree, optionally puts a still
// background behind it, and every 16 ms while showing repaints the view when its picture changed.
// Whether the view reads the ring is the host's business, through waveformComponent.setActive.
// Message thread only.

#include "WaveformComponent.h"
#include "ui/widgets/ShowingWatcher.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class DynamicBackgroundContainer;
class OVELLimiterAudioProcessor;

class SharedWaveformContainer : public juce::Component, public juce::Timer
{
public:
    static constexpr int refreshIntervalMs = 16;

    /** readerKind picks the ring cursor the view reads: 0 or 2 their own, anything else 1. */
    SharedWaveformContainer (juce::AudioProcessorValueTreeState& state, OVELLimiterAudioProcessor& processor, bool withBackground, int readerKind);
    ~SharedWaveformContainer() override;

    DynamicBackgroundContainer* getBackground() const noexcept { return background.get(); }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

private:
    std::unique_ptr<DynamicBackgroundContainer> background;

public:
    /** Hosts call its setActive and setSampleRate directly. Declared after the background, so
        the view goes first. */
    WaveformComponent waveformComponent;

private:
    juce::AudioProcessorValueTreeState& parameters;
    const bool withBackground;
    ShowingWatcher showingWatcher{ *this, [this] (bool showing) { ShowingWatcher::keepTimer (*this, showing, refreshIntervalMs); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedWaveformContainer)
};
