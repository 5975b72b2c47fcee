// Frame cost of the EQ panel's analyser host at its default size (615 x 255, tabs in the column),
// one benchmark argument per tab: one 16-ms host tick that drains 768 pairs of 48-kHz stereo noise
// (16 ms of audio) from the tab's ring into the shown graph, then a repaint of the whole host into
// an image with the software renderer, as on Linux. An idle tick (nothing shown) is measured too.

#include <benchmark/benchmark.h>

#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/analysers/AnalyserTestSupport.h"
#include "ui/locale/LocaleManager.h"
#include "ui/posteq/PostDSPEQGraphHost.h"

namespace
{
constexpr int graphHostBenchWidth = 615;
constexpr int graphHostBenchHeight = 255;
constexpr int graphHostBenchPairsPerTick = 768;

void writeGraphHostBenchNoise (OVELLimiterAudioProcessor& p, AnalyserTest::StereoNoise& noise)
{
    for (int i = 0; i < graphHostBenchPairsPerTick; ++i)
    {
        const auto [l, r] = noise.next();
        const auto left = 0.5f * l, right = 0.4f * r;
        p.vectorscopeRing.write (left, right);
        p.spectrumRing.write (left, right);
        p.polarSampleRing.write (left, right);
        p.polarLevelRing.write (left, right);
    }
}

void graphHostBenchFrames (benchmark::State& state, int tab, bool paint)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    LocaleManager::getInstance().loadEmbeddedLanguage ("en");
    {
        auto processor = std::make_unique<OVELLimiterAudioProcessor>();
        processor->setRateAndBufferSizeDetails (48000.0, 512);
        juce::Component parent;
        PostDSPEQGraphHost host (processor->apvts, *processor, PostDSPEQGraphHost::ButtonLayout::column);
        parent.setSize (graphHostBenchWidth, graphHostBenchHeight);
        parent.addAndMakeVisible (host);
        host.setBounds (parent.getLocalBounds());
        if (tab >= 0)
            host.toggleGraph ((PostDSPEQGraphHost::GraphTab) tab);

        juce::Image image (juce::Image::ARGB, graphHostBenchWidth, graphHostBenchHeight, true, juce::SoftwareImageType());
        AnalyserTest::StereoNoise noise;
        const auto frame = [&]
        {
            writeGraphHostBenchNoise (*processor, noise);
            host.timerCallback();
            if (paint)
            {
                juce::Graphics g (image);
                host.paintEntireComponent (g, false);
                benchmark::DoNotOptimize (image.getPixelAt (graphHostBenchWidth / 3, graphHostBenchHeight / 2));
            }
        };
        for (int warm = 0; warm < 8; ++warm)
            frame();

        for (auto _ : state)
            frame();
        state.counters["frames_per_second"] = benchmark::Counter ((double) state.iterations(), benchmark::Counter::kIsRate);
        parent.removeChildComponent (&host);
    }
}
} // namespace

// Argument: the tab shown (0 vectorscope, 1 polar sample, 2 polar level, 3 FFT, 4 spectrogram,
// 5 loudness).
static void BM_GraphHostFrame (benchmark::State& state)
{
    graphHostBenchFrames (state, (int) state.range (0), true);
}
BENCHMARK (BM_GraphHostFrame)->DenseRange (0, 5)->Unit (benchmark::kMicrosecond);

// Nothing shown: the tick does nothing and the host paints only its tabs and outline.
static void BM_GraphHostIdleFrame (benchmark::State& state)
{
    graphHostBenchFrames (state, -1, true);
}
BENCHMARK (BM_GraphHostIdleFrame)->Unit (benchmark::kMicrosecond);
