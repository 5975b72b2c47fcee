// Cost of one processBlock call of the whole chain at 48 kHz, 512-frame stereo blocks.

#include <benchmark/benchmark.h>

#include "processor/OVELLimiterAudioProcessor.h"

static void BM_ProcessBlock (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    OVELLimiterAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    for (int i = 0; i < 512; ++i)
        for (int ch = 0; ch < 2; ++ch)
            buffer.setSample (ch, i, 0.25f * std::sin ((float) i * 0.1f));

    for (auto _ : state)
    {
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    processor.releaseResources();
}
BENCHMARK (BM_ProcessBlock);

BENCHMARK_MAIN();
