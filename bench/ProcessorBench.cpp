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

// One block of silence at the standalone's defaults, the way an idle audio device calls it over and
// over: no correction curve, a curve designed as a FIR, or as second-order sections.
static void BM_ProcessBlockSilence (benchmark::State& state)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    const auto design = state.range (0);

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const auto processor = std::make_unique<OVELLimiterAudioProcessor>();
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    if (design != 0)
    {
        if (auto* sections = processor->eqTree->getParameter ("postdsp_use_sos_filters"))
            sections->setValueNotifyingHost (design == 2 ? 1.0f : 0.0f);
        processor->eqStage->storeCorrectionCurve ({ 20.0f, 1000.0f, 20000.0f }, { 0.0f, 3.0f, 0.0f }, { 0.0f, 3.0f, 0.0f }, "bump");
        // Rendered faster than real time, the first block waits for its design.
        processor->setNonRealtime (true);
        buffer.clear();
        processor->processBlock (buffer, midi);
        processor->setNonRealtime (false);
        processor->handleUpdateNowIfNeeded(); // the host hears of the design's latency
        if (!processor->eqStage->isDesignReady())
            state.SkipWithError ("the design did not arrive");
    }
    // Past the design's tail, so every block is silent in and out.
    for (int i = 0; i < 400; ++i)
    {
        buffer.clear();
        processor->processBlock (buffer, midi);
    }

    for (auto _ : state)
    {
        buffer.clear();
        processor->processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    processor->releaseResources();
}
BENCHMARK (BM_ProcessBlockSilence)->ArgName ("design")->Arg (0)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);

BENCHMARK_MAIN();
