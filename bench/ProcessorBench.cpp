// Cost of one processBlock call of the whole chain at 48 kHz, 512-frame stereo blocks, with the
// correction EQ switched off: the chain's own overhead (copies, dry path, rings, meters, counters).
// The argument switches the loudness meter on, which adds the two analysers' hand-off per block.

#include <benchmark/benchmark.h>

#include "processor/OVELLimiterAudioProcessor.h"

static void BM_ProcessBlockEqOff (benchmark::State& state)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    // On the heap: the analysis rings make the processor tens of megabytes.
    const auto processor = std::make_unique<OVELLimiterAudioProcessor>();
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    if (auto* eqEnabled = processor->eqTree->getParameter ("postdsp_enabled"))
        eqEnabled->setValueNotifyingHost (0.0f);
    if (auto* loudnessMeter = processor->apvts.getParameter ("loudnessMeterEnabled"))
        loudnessMeter->setValueNotifyingHost (state.range (0) != 0 ? 1.0f : 0.0f);

    // With the EQ off the chain passes the block unchanged, so one buffer serves every call.
    juce::AudioBuffer<float> buffer (2, blockSize);
    for (int i = 0; i < blockSize; ++i)
        for (int ch = 0; ch < 2; ++ch)
            buffer.setSample (ch, i, 0.25f * std::sin ((float) i * 0.1f));

    juce::MidiBuffer midi;
    for (auto _ : state)
    {
        processor->processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    processor->releaseResources();
}
BENCHMARK (BM_ProcessBlockEqOff)->ArgName ("loudnessMeter")->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

BENCHMARK_MAIN();
