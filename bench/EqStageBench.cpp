// Processing cost of the correction EQ stage at 48 kHz in 512-frame stereo blocks, for each FIR
// size and each section oversampling choice, reported as a real-time factor (audio seconds per
// CPU second), steady and while a new design takes over. Run:
// build/bench/trueform_bench --benchmark_filter=EqStage

#include <benchmark/benchmark.h>

#include "dsp/posteq/PostDSPEQProcessor.h"
#include "processor/ParameterLayout.h"
#include "support/BareProcessor.h"

#include <thread>

namespace
{
constexpr double benchRate = 48000.0;
constexpr int benchBlock = 512;

class BenchHost : public BareProcessor
{
public:
    BenchHost()
        : tree (*this, nullptr, "PostDSPEQ_VTS", ParameterLayout::createPostDSPEQLayout())
    {
    }

    void set (const char* id, float value)
    {
        auto* p = tree.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    juce::AudioProcessorValueTreeState tree;
};

/** A stage prepared at the bench's rate, with sections or a FIR of the setting. */
struct BenchStage
{
    BenchStage (bool sos, float setting)
    {
        manager.reloadFromParameterTree (host.tree);
        stage = std::make_unique<PostDSPEQProcessor> (host.tree, manager);
        host.set ("postdsp_use_sos_filters", sos ? 1.0f : 0.0f);
        host.set (sos ? "postdsp_sos_oversample" : "postdsp_fir_size", setting);
        stage->prepare (benchRate, benchBlock);
    }

    juce::ScopedJuceInitialiser_GUI juce;
    BenchHost host;
    PostDSPEQParameterManager manager;
    std::unique_ptr<PostDSPEQProcessor> stage;
};

void runStage (benchmark::State& state, bool sos, float setting)
{
    BenchStage bench (sos, setting);
    auto& stage = *bench.stage;
    stage.storeCorrectionCurve ({ 20.0f, 200.0f, 2000.0f, 20000.0f }, { 3.0f, -2.0f, 4.0f, -6.0f }, { 2.0f, -1.0f, 5.0f, -4.0f }, "bench");

    juce::AudioBuffer<float> block (2, benchBlock);
    juce::Random random (3);
    // Until the design is installed and the engines have loaded their responses.
    for (int i = 0; i < 4000 && !stage.isDesignReady(); ++i)
    {
        block.clear();
        stage.process (block);
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    for (int i = 0; i < 200; ++i)
    {
        stage.process (block);
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    for (auto _ : state)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < benchBlock; ++i)
                block.setSample (ch, i, random.nextFloat() - 0.5f);
        stage.process (block);
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }
    state.counters["realtime_factor"] =
        benchmark::Counter ((double) benchBlock / benchRate * (double) state.iterations(), benchmark::Counter::kIsRate);
}

// While a new design takes over from the one in force both run, the new one crossfading in: the
// cost of a block during a take-over. Each take-over is brought on by another curve (the wait for
// its design is not timed).
void runTakeOver (benchmark::State& state, bool sos, float setting)
{
    BenchStage bench (sos, setting);
    auto& stage = *bench.stage;

    juce::AudioBuffer<float> block (2, benchBlock);
    juce::Random random (3);
    const auto fill = [&]
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < benchBlock; ++i)
                block.setSample (ch, i, random.nextFloat() - 0.5f);
    };
    float tilt = 3.0f;
    const auto bringNextDesign = [&]
    {
        tilt = -tilt;
        stage.storeCorrectionCurve ({ 20.0f, 200.0f, 2000.0f, 20000.0f }, { tilt, -2.0f, 4.0f, -6.0f }, { 2.0f, -1.0f, tilt, -4.0f }, "bench");
        for (int i = 0; i < 4000 && !stage.isCrossfadingDesigns(); ++i)
        {
            fill();
            stage.process (block);
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    };
    // The first design comes in, then the timed blocks are those of later take-overs.
    bringNextDesign();
    while (stage.isCrossfadingDesigns())
    {
        fill();
        stage.process (block);
    }

    for (auto _ : state)
    {
        if (!stage.isCrossfadingDesigns())
        {
            state.PauseTiming();
            bringNextDesign();
            state.ResumeTiming();
        }
        fill();
        stage.process (block);
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }
    state.counters["realtime_factor"] =
        benchmark::Counter ((double) benchBlock / benchRate * (double) state.iterations(), benchmark::Counter::kIsRate);
}

void BM_EqStageFir (benchmark::State& state) { runStage (state, false, (float) state.range (0)); }
void BM_EqStageFirTakeOver (benchmark::State& state) { runTakeOver (state, false, (float) state.range (0)); }
void BM_EqStageSosTakeOver (benchmark::State& state) { runTakeOver (state, true, (float) state.range (0)); }
void BM_EqStageSos (benchmark::State& state) { runStage (state, true, (float) state.range (0)); }
} // namespace

// FIR size index 0..4 = 4096..65536 taps; oversampling choice 0 (off), 1 and 2 (4x at 48 kHz).
BENCHMARK (BM_EqStageFir)->DenseRange (0, 4)->ArgName ("firSizeIndex");
BENCHMARK (BM_EqStageSos)->DenseRange (0, 2)->ArgName ("oversample");
BENCHMARK (BM_EqStageFirTakeOver)->DenseRange (0, 4)->ArgName ("firSizeIndex");
BENCHMARK (BM_EqStageSosTakeOver)->DenseRange (0, 2)->ArgName ("oversample");
