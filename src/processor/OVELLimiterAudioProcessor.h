#pragma once

// The audio processor behind every deliverable. Audio-thread methods are processBlock and
// processBlockBypassed; everything else runs on the message thread unless noted.

#include "processor/ParameterUpdateManager.h"

#include <juce_audio_processors/juce_audio_processors.h>

class OVELLimiterAudioProcessor : public juce::AudioProcessor,
                                  public juce::AudioProcessorValueTreeState::Listener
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

    /** Routes a main-tree change into the working parameter block. Runs on the thread that made
        the change; never allocates or locks. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** Copies the working parameter block into the destination, field by field. Any thread. */
    void getParameterSnapshot (ParameterSnapshot& destination) const noexcept;

    /** Sets a main-tree parameter back to its default inside a change gesture, telling the host.
        An unknown id does nothing. Message thread. */
    void resetParameterToDefault (const juce::String& parameterId);

    /** The tail a host sees: the bypass crossfade's ramp outlasts the last input by about this long. */
    static constexpr double tailLengthSeconds = 0.02;

    /** The main parameter tree (type "Parameters"); its state also carries the non-parameter
        properties of the whole product. */
    juce::AudioProcessorValueTreeState apvts;

    /** The correction EQ's parameter tree (type "PostDSPEQ_VTS"). */
    std::unique_ptr<juce::AudioProcessorValueTreeState> eqTree;

    /** Owns the working parameter block that the audio thread copies every block. */
    ParameterUpdateManager parameterRouter;

private:
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
    void registerParameterListeners();
    void unregisterParameterListeners();
    void pushInitialRoutedValues();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OVELLimiterAudioProcessor)
};
