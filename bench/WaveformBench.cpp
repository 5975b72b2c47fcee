// The waveform view: one read pass of 8,192 records from the waveform ring (its 3-ms cap should
// never be what ends a pass: the goal is at most 1 ms), and the frame cost at the waveform
// window's default size (800 x 400) with all three traces, a full 4.98-s window at 48 kHz and
// the peak markers, painted with the software renderer as on Linux.

#include <benchmark/benchmark.h>

#include "ui/analysers/AnalyserTestSupport.h"
#include "ui/analysers/WaveformComponent.h"

#include <cmath>

namespace
{
struct WaveformBenchRig
{
    WaveformBenchRig()
    {
        view.readerKind = 1;
        view.waveformRing = ring.get();
        view.attachToParameters (tree.state);
        auto* input = tree.state.getParameter ("waveformInputRaw");
        input->setValueNotifyingHost (1.0f);
        view.setSampleRate (48000.0);
        view.setActive (false); // the benchmark drives the view itself
        parent.setSize (800, 400);
        parent.addAndMakeVisible (view);
        view.setBounds (parent.getLocalBounds());
    }

    ~WaveformBenchRig() { parent.removeAllChildren(); }

    void write (int count)
    {
        for (int i = 0; i < count; ++i, ++n)
        {
            const auto s = ((n / 24000) % 2 == 0 ? 0.8f : 0.2f) * std::sin (0.03f * (float) n);
            ring->write (s, s, 0.7f * s, 0.7f * s, 0.9f, 0.9f, n);
        }
    }

    const juce::ScopedJuceInitialiser_GUI gui;
    AnalyserTest::MainTree tree;
    std::unique_ptr<WaveformRing> ring = std::make_unique<WaveformRing>();
    juce::Component parent;
    WaveformComponent view;
    std::uint64_t n = 0;
};
} // namespace

static void BM_WaveformReadPass (benchmark::State& state)
{
    WaveformBenchRig rig;
    int read = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        rig.write (WaveformRingReader::maxRecordsPerPass);
        state.ResumeTiming();
        read = rig.view.readWaveformRing().recordsRead;
    }
    state.counters["records"] = read;
}
BENCHMARK (BM_WaveformReadPass)->Unit (benchmark::kMicrosecond);

static void BM_WaveformFrame (benchmark::State& state)
{
    WaveformBenchRig rig;
    for (int i = 0; i < 40; ++i) // eight seconds
    {
        rig.write (9600);
        while (rig.ring->available (1) > 0)
            rig.view.readWaveformRing();
    }
    juce::Image image (juce::Image::ARGB, 800, 400, true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        rig.write (768); // one 16-ms tick at 48 kHz
        rig.view.readWaveformRing();
        juce::Graphics g (image);
        rig.view.paintEntireComponent (g, false);
        benchmark::DoNotOptimize (image.getPixelAt (400, 200));
    }
    state.counters["frames_per_second"] = benchmark::Counter ((double) state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK (BM_WaveformFrame)->Unit (benchmark::kMicrosecond);
