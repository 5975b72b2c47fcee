// Frame cost of the main graph panel at its default size (1100 x 720) with three tiles (the
// spectrogram, the FFT and the vectorscope): one 16-ms tick of 48-kHz stereo noise (768 pairs)
// written into the processor's sample rings and drained by the panel's timer, the spectrogram's
// refresh tick (which draws its slices), then a repaint of the whole panel into an image with the
// software renderer, as on Linux; and the tick without the repaint. The layout is stored below a
// temporary data folder.

#include <benchmark/benchmark.h>

#include "BenchSpectrogramTicks.h"
#include "BenchThemes.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "support/ScopedDataRoot.h"
#include "ui/analysers/AnalyserTestSupport.h"
#include "ui/graphs/GraphPanel.h"

namespace
{
constexpr int graphPanelBenchWidth = 1100;
constexpr int graphPanelBenchHeight = 720;
constexpr int graphPanelBenchPairsPerTick = 768;

void graphPanelFrames (benchmark::State& state, bool light, bool paint)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const ScopedDataRoot dataRoot;
    applyBenchTheme (light);
    {
        auto processor = std::make_unique<OVELLimiterAudioProcessor>();
        processor->setRateAndBufferSizeDetails (48000.0, 512);
        processor->apvts.getParameter ("nav1_button")->setValueNotifyingHost (1.0f);
        GraphPanel panel (processor->apvts, *processor, "nav1_button", 0);
        panel.setSize (graphPanelBenchWidth, graphPanelBenchHeight);
        for (const auto kind : { GraphKind::spectrogram, GraphKind::spectrum, GraphKind::vectorscope })
            panel.addGraph ((int) kind);
        panel.stopTimer();

        juce::Image image (juce::Image::ARGB, graphPanelBenchWidth, graphPanelBenchHeight, true, juce::SoftwareImageType());
        AnalyserTest::StereoNoise noise;
        const auto tick = [&]
        {
            for (int i = 0; i < graphPanelBenchPairsPerTick; ++i)
            {
                const auto [l, r] = noise.next();
                for (auto* ring : { &processor->vectorscopeRing, &processor->spectrumRing, &processor->polarSampleRing, &processor->polarLevelRing })
                    ring->write (0.5f * l, 0.4f * r);
            }
            panel.timerCallback();
            if (paint)
            {
                runBenchSpectrogramTicks (panel);
                juce::Graphics g (image);
                panel.paintEntireComponent (g, false);
                benchmark::DoNotOptimize (image.getPixelAt (graphPanelBenchWidth / 2, graphPanelBenchHeight / 2));
            }
        };
        for (int warm = 0; warm < 8; ++warm)
            tick();
        for (auto _ : state)
            tick();
        state.counters["frames_per_second"] = benchmark::Counter ((double) state.iterations(), benchmark::Counter::kIsRate);
    }
    applyBenchTheme (false);
}

void BM_GraphPanelFrameDark (benchmark::State& state) { graphPanelFrames (state, false, true); }
void BM_GraphPanelFrameLight (benchmark::State& state) { graphPanelFrames (state, true, true); }
void BM_GraphPanelFeedOnly (benchmark::State& state) { graphPanelFrames (state, false, false); }
} // namespace

BENCHMARK (BM_GraphPanelFrameDark)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_GraphPanelFrameLight)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_GraphPanelFeedOnly)->Unit (benchmark::kMicrosecond);
