// Frame cost of the polar sample container at its default size (a 400 x 200 view): one host
// tick of 768 pairs (16 ms at 48 kHz) through the container's pushSample, the container's and
// the view's timer work, and a repaint of the whole container into an image with the software
// renderer, as on Linux; for the half disc, the half disc with PARTY on, and the dome.

#include <benchmark/benchmark.h>

#include "ui/analysers/AnalyserTestSupport.h"
#include "ui/analysers/SharedPolarSampleContainer.h"
#include "ui/widgets/DozEzoLookAndFeel.h"

namespace
{
void paintPolarSampleFrames (benchmark::State& state, bool threeD, bool party)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    AnalyserTest::MainTree tree;
    DozEzoLookAndFeel lookAndFeel;
    juce::Component parent;
    parent.setLookAndFeel (&lookAndFeel);
    {
        constexpr int width = 448, height = 272;
        SharedPolarSampleContainer container (tree.state, false);
        parent.setSize (width, height);
        parent.addAndMakeVisible (container);
        container.setBounds (0, 0, width, height);
        auto& view = container.polarSampleComponent;
        view.setActive (true);
        view.set3DMode (threeD);
        if (party)
            view.getPartyButton().setToggleState (true, juce::sendNotificationSync);

        juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        AnalyserTest::StereoNoise noise;
        const auto tick = [&]
        {
            for (int i = 0; i < 768; ++i)
            {
                const auto [l, r] = noise.next();
                const auto mid = 0.5f * (l + r);
                container.pushSample (0.7f * mid + 0.3f * l, 0.7f * mid + 0.3f * r);
            }
            container.timerCallback();
            view.timerCallback();
        };
        for (int warm = 0; warm < 8; ++warm)
            tick();

        for (auto _ : state)
        {
            tick();
            juce::Graphics g (image);
            container.paintEntireComponent (g, false);
            benchmark::DoNotOptimize (image.getPixelAt (width / 2, height / 2));
        }
        state.counters["frames_per_second"] = benchmark::Counter ((double) state.iterations(), benchmark::Counter::kIsRate);
    }
    parent.setLookAndFeel (nullptr);
}
} // namespace

static void BM_PolarSampleFrame (benchmark::State& state)
{
    paintPolarSampleFrames (state, false, false);
}
BENCHMARK (BM_PolarSampleFrame)->Unit (benchmark::kMicrosecond);

static void BM_PolarSamplePartyFrame (benchmark::State& state)
{
    paintPolarSampleFrames (state, false, true);
}
BENCHMARK (BM_PolarSamplePartyFrame)->Unit (benchmark::kMicrosecond);

static void BM_PolarSampleDomeFrame (benchmark::State& state)
{
    paintPolarSampleFrames (state, true, false);
}
BENCHMARK (BM_PolarSampleDomeFrame)->Unit (benchmark::kMicrosecond);
