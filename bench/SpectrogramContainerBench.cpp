// Frame cost of the spectrogram container: one host tick (55 ms of 48-kHz stereo written into a
// spectrum ring, then setActive, the rate and the container's drain), the container's fade tick,
// the spectrogram's refresh tick (which draws its slices) and a repaint of the whole container into an image with the software renderer, as on Linux.
// At the hosts' usual 340 x 250 with the overlay closed and open, and at 680 x 500 with the
// pointer over the view, so the view controls are showing. A frame must stay well inside the
// 55-ms tick.

#include <benchmark/benchmark.h>

#include "BenchSpectrogramTicks.h"
#include "analysis/SampleRing.h"
#include "ui/analysers/AnalyserTestSupport.h"
#include "ui/analysers/SharedSpectrogramContainer.h"
#include "ui/widgets/DozEzoLookAndFeel.h"

#include <cmath>
#include <memory>

namespace
{
// The pointer rests over the container, so the view controls fade in where they fit.
struct HoveredSpectrogramBenchContainer : SharedSpectrogramContainer
{
    using SharedSpectrogramContainer::SharedSpectrogramContainer;
    bool isPointerOver() const override { return true; }
};

void paintSpectrogramContainerFrames (benchmark::State& state, int width, int height, bool overlayOpen)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    AnalyserTest::MainTree tree;
    DozEzoLookAndFeel lookAndFeel;
    juce::Component parent;
    parent.setLookAndFeel (&lookAndFeel);
    {
        HoveredSpectrogramBenchContainer container (tree.state, false);
        parent.setSize (width, height);
        parent.addAndMakeVisible (container);
        container.setBounds (0, 0, width, height);
        container.setSettingsOpen (overlayOpen);
        auto ring = std::make_unique<SampleRing>();
        constexpr int readerKind = 3;
        constexpr int pairsPerTick = 2640; // 55 ms at 48 kHz

        AnalyserTest::StereoNoise noise;
        int index = 0;
        const auto tick = [&]
        {
            for (int i = 0; i < pairsPerTick; ++i, ++index)
            {
                const auto [l, r] = noise.next();
                const auto tone = 0.3f * std::sin (0.05f * (float) index);
                ring->write (0.2f * l + tone, 0.2f * r - tone);
            }
            container.spectrogram.setActive (true);
            container.spectrogram.setSampleRate (48000.0);
            container.drainSampleRing (*ring, readerKind);
            container.timerCallback();
            runBenchSpectrogramTicks (container);
        };
        // A full default history (360 rows of 768 pairs) and a finished fade before timing.
        for (int warm = 0; warm < 110; ++warm)
            tick();

        juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        for (auto _ : state)
        {
            tick();
            juce::Graphics g (image);
            container.paintEntireComponent (g, false);
            benchmark::DoNotOptimize (image.getPixelAt (width / 2, height / 2));
        }
        state.counters["view_controls_shown"] = container.getViewControlPanel().isVisible() ? 1 : 0;
        state.counters["frames_per_second"] = benchmark::Counter ((double) state.iterations(), benchmark::Counter::kIsRate);
    }
    parent.setLookAndFeel (nullptr);
}
} // namespace

static void BM_SpectrogramContainerFrameDefaultSize (benchmark::State& state)
{
    paintSpectrogramContainerFrames (state, 340, 250, false);
}
BENCHMARK (BM_SpectrogramContainerFrameDefaultSize)->Unit (benchmark::kMillisecond);

static void BM_SpectrogramContainerFrameOverlayOpen (benchmark::State& state)
{
    paintSpectrogramContainerFrames (state, 340, 250, true);
}
BENCHMARK (BM_SpectrogramContainerFrameOverlayOpen)->Unit (benchmark::kMillisecond);

static void BM_SpectrogramContainerFrameViewControls (benchmark::State& state)
{
    paintSpectrogramContainerFrames (state, 680, 500, false);
}
BENCHMARK (BM_SpectrogramContainerFrameViewControls)->Unit (benchmark::kMillisecond);
