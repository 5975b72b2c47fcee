// The spectrogram's costs: analysing a second of 48-kHz stereo noise (four signals, the sum
// serving both stereo and mid; an FFT every three quarters of a window) at both FFT sizes, and
// one frame of the default view with a full default history (360 rows, 160 slices): a new row
// arrives, the refresh tick draws the slices and the view paints into an image with the software
// renderer, at the default size, at twice that and at the size of a lone tile in the graph panel
// of a 960 x 780 editor. A frame must stay well inside the 55-ms refresh tick.

#include <benchmark/benchmark.h>

#include "processor/ParameterLayout.h"
#include "support/BareProcessor.h"
#include "ui/analysers/SpectrogramComponent.h"

#include <random>

namespace
{
constexpr int spectrogramBenchRate = 48000;

std::vector<float> spectrogramBenchNoise (int count, unsigned seed)
{
    std::mt19937 random (seed);
    std::normal_distribution<float> noise (0.0f, 0.1f);
    std::vector<float> samples ((size_t) count);
    for (auto& s : samples)
        s = noise (random);
    return samples;
}

void spectrogramAnalyseOneSecond (benchmark::State& state, int order)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const auto left = spectrogramBenchNoise (spectrogramBenchRate, 1);
    const auto right = spectrogramBenchNoise (spectrogramBenchRate, 2);
    {
        SpectrogramComponent view;
        view.setSampleRate (spectrogramBenchRate);
        view.setFftOrder (order, 2);
        for (auto _ : state)
        {
            for (size_t i = 0; i < left.size(); ++i)
                view.pushSample (left[i], right[i]);
            benchmark::DoNotOptimize (view.getAnalysis().getLevels (0).data());
        }
        state.counters["realtime_factor"] = benchmark::Counter ((double) state.iterations(), benchmark::Counter::kIsRate);
    }
}

void spectrogramPaintFullHistory (benchmark::State& state, int width, int height)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    {
        // Bound to the parameters' defaults, as every host binds it.
        BareProcessor processor;
        juce::AudioProcessorValueTreeState parameters (processor, nullptr, "Parameters", ParameterLayout::createMainLayout());
        SpectrogramComponent view;
        view.attachToParameters (parameters);
        view.setSize (width, height);
        view.setSampleRate (spectrogramBenchRate);
        // A little more than the 360 rows of the default history, as a tone over noise.
        const auto noise = spectrogramBenchNoise (400 * 768, 3);
        for (size_t i = 0; i < noise.size(); ++i)
        {
            const auto tone = 0.3f * std::sin (0.05f * (float) i);
            view.pushSample (noise[i] + tone, noise[i] - tone);
        }

        // Every refresh draws (to its clock a drawing takes no time): this measures a drawing,
        // not how often one is allowed.
        view.setClock ([]
                       { return 0.0; });
        juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        size_t next = 0;
        const auto rendersBefore = view.getSliceLayerRenderCount();
        for (auto _ : state)
        {
            // One hop of new audio: one more row, which every slice moves back by.
            for (int i = 0; i < 768; ++i, next = (next + 1) % noise.size())
                view.pushSample (noise[next], -noise[next]);
            view.refreshIfNewFrame();
            juce::Graphics g (image);
            view.paintEntireComponent (g, false);
            benchmark::DoNotOptimize (image.getPixelAt (width / 2, height / 2));
        }
        state.counters["slices_drawn"] = view.getSlicesDrawnInLastPaint();
        state.counters["drawings_per_frame"] = (double) (view.getSliceLayerRenderCount() - rendersBefore) / (double) state.iterations();
    }
}
} // namespace

static void BM_SpectrogramAnalysis1024 (benchmark::State& state) { spectrogramAnalyseOneSecond (state, 10); }
BENCHMARK (BM_SpectrogramAnalysis1024)->Unit (benchmark::kMillisecond);

static void BM_SpectrogramAnalysis2048 (benchmark::State& state) { spectrogramAnalyseOneSecond (state, 11); }
BENCHMARK (BM_SpectrogramAnalysis2048)->Unit (benchmark::kMillisecond);

static void BM_SpectrogramPaintDefaultSize (benchmark::State& state) { spectrogramPaintFullHistory (state, 340, 250); }
BENCHMARK (BM_SpectrogramPaintDefaultSize)->Unit (benchmark::kMillisecond);

static void BM_SpectrogramPaintDoubleSize (benchmark::State& state) { spectrogramPaintFullHistory (state, 680, 500); }
BENCHMARK (BM_SpectrogramPaintDoubleSize)->Unit (benchmark::kMillisecond);

static void BM_SpectrogramPaintLoneTile (benchmark::State& state) { spectrogramPaintFullHistory (state, 738, 552); }
BENCHMARK (BM_SpectrogramPaintLoneTile)->Unit (benchmark::kMillisecond);
