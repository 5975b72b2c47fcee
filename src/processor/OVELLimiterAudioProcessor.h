#pragma once

// The audio processor behind every deliverable. Audio-thread methods are processBlock and
// processBlockBypassed; everything else runs on the message thread unless noted.

#include <juce_audio_processors/juce_audio_processors.h>

class OVELLimiterAudioProcessor : public juce::AudioProcessor
{
public:
    OVELLimiterAudioProcessor();
    ~OVELLimiterAudioProcessor() override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using AudioProcessor::processBlock;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    const juce::String getName() const override;
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    double getTailLengthSeconds() const override { return tailLengthSeconds; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    /** The tail a host sees: the bypass crossfade's ramp outlasts the last input by about this long. */
    static constexpr double tailLengthSeconds = 0.02;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OVELLimiterAudioProcessor)
};
