#pragma once

// The animated background behind a panel's content. This version draws nothing yet: it carries the
// feeds its host wires into it so that hosts can be built against it now.

#include <juce_audio_processors/juce_audio_processors.h>

class SampleRing;
struct VisualizationDisplayRecord;

class DynamicBackgroundContainer : public juce::Component
{
public:
    DynamicBackgroundContainer (juce::AudioProcessorValueTreeState& state, bool createdPaused);

    /** Hands the display feed to the styles that react to the audio. */
    void attachAudioFeed() {}

    /** Renders the still frame shown while the animation is paused. */
    void captureStillFrame() {}

    VisualizationDisplayRecord* displayFeed = nullptr;
    SampleRing* sampleFeed = nullptr;

private:
    juce::AudioProcessorValueTreeState& state;
    const bool createdPaused;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DynamicBackgroundContainer)
};
