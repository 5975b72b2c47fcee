// The spectrum view's costs: analysing one second of 48-kHz stereo noise (five FFTs per hop, the
// sum serving stereo and mid) at the smallest default and the largest size, where the
// realtime_factor must stay at least 50 and 10; and one paint at 680 x 500 with all five channels
// on and the layers cached, which must take at most 8 ms (half the 16-ms tick).

#include <benchmark/benchmark.h>

#include "processor/ParameterLayout.h"
#include "support/BareProcessor.h"
#include "ui/analysers/FFTComponent.h"

#include <random>

namespace
{
constexpr int fftBenchRate = 48000;

std::vector<float> fftBenchNoise (int count, unsigned seed)
{
    std::mt19937 random (seed);
    std::normal_distribution<float> noise (0.0f, 0.1f);
    std::vector<float> samples ((size_t) count);
    for (auto& s : samples)
        s = noise (random);
    return samples;
}

void fftAnalyseOneSecond (benchmark::State& state, int order)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const auto left = fftBenchNoise (fftBenchRate, 1);
    const auto right = fftBenchNoise (fftBenchRate, 2);
    {
        FFTComponent view;
        view.setSampleRate (fftBenchRate);
        view.setFftOrder (order, 2);
        for (auto _ : state)
        {
            for (size_t i = 0; i < left.size(); ++i)
                view.pushSample (left[i], right[i]);
            benchmark::DoNotOptimize (view.getDisplayLevels (0).data());
        }
        state.counters["realtime_factor"] = benchmark::Counter ((double) state.iterations(), benchmark::Counter::kIsRate);
    }
}
} // namespace

static void BM_FftAnalysis2048 (benchmark::State& state) { fftAnalyseOneSecond (state, 11); }
BENCHMARK (BM_FftAnalysis2048)->Unit (benchmark::kMillisecond);
static void BM_FftAnalysis16384 (benchmark::State& state) { fftAnalyseOneSecond (state, 14); }
BENCHMARK (BM_FftAnalysis16384)->Unit (benchmark::kMillisecond);

static void BM_FftPaintAllChannels (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    {
        BareProcessor processor;
        juce::AudioProcessorValueTreeState parameters (processor, nullptr, "Parameters", ParameterLayout::createMainLayout());
        for (const auto* id : { "stereoButton", "leftButton", "rightButton", "midButton", "sidesButton" })
            parameters.getParameter (id)->setValueNotifyingHost (1.0f);
        FFTComponent view;
        view.attachToParameters (parameters);
        view.setSize (680, 500);
        view.setSampleRate (fftBenchRate);
        const auto noise = fftBenchNoise (20 * 1536, 3);
        for (size_t i = 0; i < noise.size(); ++i)
        {
            const auto tone = 0.3f * std::sin (0.13f * (float) i);
            view.pushSample (noise[i] + tone, noise[i] - tone);
        }

        juce::Image image (juce::Image::ARGB, 680, 500, true, juce::SoftwareImageType());
        for (auto _ : state)
        {
            juce::Graphics g (image);
            view.paintEntireComponent (g, false);
            benchmark::DoNotOptimize (image.getPixelAt (340, 250));
        }
        state.counters["layer_renders"] = view.getCacheRenderCount();
    }
}
BENCHMARK (BM_FftPaintAllChannels)->Unit (benchmark::kMillisecond);
