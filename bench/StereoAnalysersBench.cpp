// Frame cost of the stereo analyser containers at their default sizes (a 200-px scope, a
// 400 x 200 polar level plot and a 400 x 200 polar sample view): one host tick of 768 pairs
// (16 ms at 48 kHz) into all three displays, the container's update, and a repaint of the whole
// container into an image with the software renderer, as on Linux. The signal is noisy stereo, so
// every trace slot holds a dot. The polar sample view is measured as a half disc, as a half disc
// with PARTY on, and as the dome.

#include <benchmark/benchmark.h>

#include "ui/analysers/AnalyserTestSupport.h"
#include "ui/analysers/SharedPolarLevelContainer.h"
#include "ui/analysers/SharedPolarSampleContainer.h"
#include "ui/analysers/SharedVectorscopeContainer.h"
#include "ui/widgets/DozEzoLookAndFeel.h"

namespace
{
/** prepare runs once on the new container, feed per pair (into all of the container's displays),
    afterTick once per host tick (for a view whose own timer would advance it, since no message
    loop runs here). */
template <typename Container, typename Prepare, typename Feed, typename AfterTick>
void paintStereoFrames (benchmark::State& state, int width, int height, Prepare prepare, Feed feed, AfterTick afterTick)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    AnalyserTest::MainTree tree;
    DozEzoLookAndFeel lookAndFeel;
    juce::Component parent;
    parent.setLookAndFeel (&lookAndFeel);
    {
        Container container (tree.state, false);
        parent.setSize (width, height);
        parent.addAndMakeVisible (container);
        container.setBounds (0, 0, width, height);
        prepare (container);

        juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        AnalyserTest::StereoNoise noise;
        const auto tick = [&]
        {
            for (int i = 0; i < 768; ++i)
            {
                const auto [l, r] = noise.next();
                const auto mid = 0.5f * (l + r);
                feed (container, 0.7f * mid + 0.3f * l, 0.7f * mid + 0.3f * r);
            }
            container.timerCallback();
            afterTick (container);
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

static void BM_VectorscopeFrame (benchmark::State& state)
{
    paintStereoFrames<SharedVectorscopeContainer> (
        state, 248, 272, [] (SharedVectorscopeContainer& c)
        { c.vectorscopeComponent.setActive (true); },
        [] (SharedVectorscopeContainer& c, float l, float r)
        {
            c.vectorscopeComponent.pushSample (l, r);
            c.polarityLineDisplay.pushSample (l, r);
            c.stereoBalanceDisplay.pushSample (l, r);
        },
        [] (SharedVectorscopeContainer&) {});
}
BENCHMARK (BM_VectorscopeFrame)->Unit (benchmark::kMicrosecond);

static void BM_PolarLevelFrame (benchmark::State& state)
{
    paintStereoFrames<SharedPolarLevelContainer> (
        state, 448, 272, [] (SharedPolarLevelContainer&) {}, [] (SharedPolarLevelContainer& c, float l, float r)
        {
            c.polarLevelComponent.pushSample (l, r);
            c.polarityLineDisplay.pushSample (l, r);
            c.stereoBalanceDisplay.pushSample (l, r); },
        [] (SharedPolarLevelContainer& c)
        { c.polarLevelComponent.advanceFrame(); });
}
BENCHMARK (BM_PolarLevelFrame)->Unit (benchmark::kMicrosecond);

namespace
{
void paintPolarSampleFrames (benchmark::State& state, bool threeD, bool party)
{
    paintStereoFrames<SharedPolarSampleContainer> (
        state, 448, 272, [threeD, party] (SharedPolarSampleContainer& c)
        {
            auto& view = c.polarSampleComponent;
            view.setActive (true);
            view.set3DMode (threeD);
            if (party)
                view.getPartyButton().setToggleState (true, juce::sendNotificationSync); },
        [] (SharedPolarSampleContainer& c, float l, float r)
        { c.pushSample (l, r); },
        [] (SharedPolarSampleContainer& c)
        { c.polarSampleComponent.timerCallback(); });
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
