#pragma once

// Helpers for offline renders through the real processor. The processor always lives on the heap:
// its analysis rings make it tens of megabytes.

#include "processor/OVELLimiterAudioProcessor.h"

#include <functional>
#include <vector>

inline std::unique_ptr<OVELLimiterAudioProcessor> makeProcessor()
{
    return std::make_unique<OVELLimiterAudioProcessor>();
}

/** Prepares the way a host's wrapper does: the rate and block size first, then prepareToPlay. */
inline void prepare (OVELLimiterAudioProcessor& processor, double sampleRate, int blockSize)
{
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
}

/** Sets a parameter of either tree by its denormalised value, as the interface would. */
inline void setParameter (OVELLimiterAudioProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.apvts.getParameter (id);
    if (parameter == nullptr)
        parameter = processor.eqTree->getParameter (id);
    jassert (parameter != nullptr);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

/** Renders numSamples of a stereo signal in blocks of blockSize; source gives (channel, sample
    index) and beforeBlock runs before each block with its first sample index. */
inline juce::AudioBuffer<float> render (OVELLimiterAudioProcessor& processor,
                                        int numSamples,
                                        int blockSize,
                                        const std::function<float (int channel, int index)>& source,
                                        const std::function<void (int firstSample)>& beforeBlock = {})
{
    const auto channels = processor.getTotalNumOutputChannels();
    juce::AudioBuffer<float> output (channels, numSamples);
    juce::MidiBuffer midi;

    for (int start = 0; start < numSamples; start += blockSize)
    {
        const auto length = juce::jmin (blockSize, numSamples - start);
        juce::AudioBuffer<float> block (channels, length);
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < length; ++i)
                block.setSample (ch, i, source (ch, start + i));

        if (beforeBlock)
            beforeBlock (start);
        processor.processBlock (block, midi);

        for (int ch = 0; ch < channels; ++ch)
            output.copyFrom (ch, start, block, ch, 0, length);
    }
    return output;
}

/** Counts the latency changes a processor tells its host. */
struct LatencyNoticeCounter : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override { notices += details.latencyChanged ? 1 : 0; }
    int notices = 0;
};

/** A processor whose correction EQ reports a latency chosen by the test. */
struct LatencyProbeProcessor : OVELLimiterAudioProcessor
{
    int getEqLatencySamples() const noexcept override { return fakeLatency.load(); }
    std::atomic<int> fakeLatency{ 0 };
};
