// Raw cost of the FIR path's engine: two juce::dsp::Convolution instances (non-uniform, head 128),
// one per ear, at 48 kHz in 512-frame blocks, reported as a real-time factor (audio time / CPU time).
// Used to decide whether JUCE runs its FFT on FFTW.

#include <benchmark/benchmark.h>

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <memory>

namespace
{
constexpr double benchRate = 48000.0;
constexpr int benchBlock = 512;

void BM_StereoConvolution (benchmark::State& state)
{
    const int taps = (int) state.range (0);
    std::array<std::unique_ptr<juce::dsp::Convolution>, 2> engines;
    juce::Random random (7);
    for (auto& engine : engines)
    {
        engine = std::make_unique<juce::dsp::Convolution> (juce::dsp::Convolution::NonUniform{ 128 });
        engine->prepare ({ benchRate, (juce::uint32) benchBlock, 1 });
        juce::AudioBuffer<float> ir (1, taps);
        for (int i = 0; i < taps; ++i)
            ir.setSample (0, i, (random.nextFloat() - 0.5f) * std::exp (-(float) i / (float) taps * 8.0f));
        engine->loadImpulseResponse (std::move (ir), benchRate, juce::dsp::Convolution::Stereo::no, juce::dsp::Convolution::Trim::no, juce::dsp::Convolution::Normalise::no);
        engine->reset();
    }

    // The engines load their response on a background thread: run until both have it.
    juce::AudioBuffer<float> block (1, benchBlock);
    for (int warm = 0; warm < 400 && engines[0]->getCurrentIRSize() != taps; ++warm)
    {
        for (auto& engine : engines)
        {
            juce::dsp::AudioBlock<float> audio (block);
            engine->process (juce::dsp::ProcessContextReplacing<float> (audio));
        }
        juce::Thread::sleep (5);
    }

    for (int i = 0; i < benchBlock; ++i)
        block.setSample (0, i, random.nextFloat() - 0.5f);
    for (auto _ : state)
    {
        for (auto& engine : engines)
        {
            juce::dsp::AudioBlock<float> audio (block);
            engine->process (juce::dsp::ProcessContextReplacing<float> (audio));
        }
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }
    state.counters["realtime_factor"] = benchmark::Counter ((double) benchBlock / benchRate * (double) state.iterations(),
                                                            benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK (BM_StereoConvolution)->Arg (4096)->Arg (16384)->Arg (65536)->ArgName ("taps");
