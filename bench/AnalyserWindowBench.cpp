// Cost of the analyser windows' 33-ms poll timer: an idle tick (window hidden, or shown with
// nothing unread), and a frame at the default size: one tick of 33 ms of 48-kHz stereo noise
// (1,584 pairs) read from the processor's ring into the analyser, then a repaint of the whole window
// content into an image with the software renderer, as on Linux (after the spectrogram's own refresh
// tick, which draws its slices). Needs an X server (the windows
// are real desktop windows): xvfb-run build/bench/trueform_bench --benchmark_filter=Window

#include <benchmark/benchmark.h>

#include "BenchSpectrogramTicks.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/analysers/AnalyserTestSupport.h"
#include "ui/graphs/FFTWindow.h"
#include "ui/graphs/SpectrogramWindow.h"
#include "ui/graphs/VectorscopeWindow.h"

namespace
{
constexpr int windowBenchPairsPerTick = 1584;

void writeWindowBenchNoise (SampleRing& ring, AnalyserTest::StereoNoise& noise)
{
    for (int i = 0; i < windowBenchPairsPerTick; ++i)
    {
        const auto [l, r] = noise.next();
        ring.write (0.5f * l, 0.4f * r);
    }
}

/** open gives the processor's window; ring is the ring its poll reads. */
template <typename Open>
void windowBenchTicks (benchmark::State& state, Open open, SampleRing& (*ringOf) (OVELLimiterAudioProcessor&), bool visible, bool feed, bool paint)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    {
        auto processor = std::make_unique<OVELLimiterAudioProcessor>();
        processor->setRateAndBufferSizeDetails (48000.0, 512);
        auto* window = open (*processor);
        window->setVisible (visible);
        auto& ring = ringOf (*processor);
        for (int kind = 0; kind < ring.getNumReaders(); ++kind)
            ring.skipToLatest (kind);

        auto* content = window->getContentComponent();
        juce::Image image (juce::Image::ARGB, content->getWidth(), content->getHeight(), true, juce::SoftwareImageType());
        AnalyserTest::StereoNoise noise;
        const auto tick = [&]
        {
            if (feed)
                writeWindowBenchNoise (ring, noise);
            dynamic_cast<juce::Timer&> (*window).timerCallback();
            if (paint)
            {
                runBenchSpectrogramTicks (*content);
                juce::Graphics g (image);
                content->paintEntireComponent (g, false);
                benchmark::DoNotOptimize (image.getPixelAt (content->getWidth() / 2, content->getHeight() / 2));
            }
        };
        for (int warm = 0; warm < 8; ++warm)
            tick();
        for (auto _ : state)
            tick();
        state.counters["ticks_per_second"] = benchmark::Counter ((double) state.iterations(), benchmark::Counter::kIsRate);
    }
}

SampleRing& vectorscopeRingOf (OVELLimiterAudioProcessor& p) { return p.vectorscopeRing; }
SampleRing& spectrumRingOf (OVELLimiterAudioProcessor& p) { return p.spectrumRing; }

auto openVectorscopeForBench = [] (OVELLimiterAudioProcessor& p)
{ return p.openVectorscopeWindow(); };
auto openSpectrogramForBench = [] (OVELLimiterAudioProcessor& p)
{ return p.openSpectrogramWindow(); };
auto openFftForBench = [] (OVELLimiterAudioProcessor& p)
{ return p.openFFTWindow(); };
} // namespace

static void BM_WindowTickHidden (benchmark::State& state)
{
    windowBenchTicks (state, openSpectrogramForBench, spectrumRingOf, false, true, false);
}
BENCHMARK (BM_WindowTickHidden)->Unit (benchmark::kMicrosecond);

static void BM_WindowTickIdleVectorscope (benchmark::State& state)
{
    windowBenchTicks (state, openVectorscopeForBench, vectorscopeRingOf, true, false, false);
}
BENCHMARK (BM_WindowTickIdleVectorscope)->Unit (benchmark::kMicrosecond);

static void BM_WindowTickIdleSpectrogram (benchmark::State& state)
{
    windowBenchTicks (state, openSpectrogramForBench, spectrumRingOf, true, false, false);
}
BENCHMARK (BM_WindowTickIdleSpectrogram)->Unit (benchmark::kMicrosecond);

static void BM_VectorscopeWindowFrame (benchmark::State& state)
{
    windowBenchTicks (state, openVectorscopeForBench, vectorscopeRingOf, true, true, true);
}
BENCHMARK (BM_VectorscopeWindowFrame)->Unit (benchmark::kMillisecond);

static void BM_FftWindowFrame (benchmark::State& state)
{
    windowBenchTicks (state, openFftForBench, spectrumRingOf, true, true, true);
}
BENCHMARK (BM_FftWindowFrame)->Unit (benchmark::kMillisecond);

static void BM_SpectrogramWindowFrame (benchmark::State& state)
{
    windowBenchTicks (state, openSpectrogramForBench, spectrumRingOf, true, true, true);
}
BENCHMARK (BM_SpectrogramWindowFrame)->Unit (benchmark::kMillisecond);
