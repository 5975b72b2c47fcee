// Frame cost of the level meters at their default sizes: one 16-ms refresh (levels copied from
// the hub's block) and a repaint of the whole panel into an image with the software renderer, as
// on Linux. The column is 315 x 295, the row 612 x 80; the levels move so the followers work.

#include <benchmark/benchmark.h>

#include "analysis/MeterContainerWithSliders.h"
#include "analysis/MeterRowWithSliders.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/widgets/DozEzoLookAndFeel.h"

namespace
{
void publishMovingLevels (OVELLimiterAudioProcessor& processor, int frame)
{
    auto& block = processor.visualizationHub->getDisplayRecordPointer()->meteringB;
    const auto swing = (float) (frame % 60) * 0.5f;
    for (int v = 0; v < MeteringDisplayBlock::numValues; ++v)
        block.values[(size_t) v].store (v < MeteringDisplayBlock::reductionPeakLeft ? -30.0f + swing : swing * 0.2f);
    block.ready.store (true);
}

template <typename Panel>
void paintFrames (benchmark::State& state, int width, int height)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    auto processor = std::make_unique<OVELLimiterAudioProcessor>();
    DozEzoLookAndFeel lookAndFeel;
    juce::Component parent;
    parent.setLookAndFeel (&lookAndFeel);
    {
        Panel panel ("", *processor, processor->apvts, nullptr, Panel::Source::editor);
        parent.setSize (width, height);
        parent.addAndMakeVisible (panel);
        panel.setBounds (0, 0, width, height);

        juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        int frame = 0;
        for (auto _ : state)
        {
            publishMovingLevels (*processor, frame++);
            panel.refreshMeters();
            juce::Graphics g (image);
            panel.paintEntireComponent (g, false);
            benchmark::DoNotOptimize (image.getPixelAt (width / 2, height / 2));
        }
        state.counters["frames_per_second"] = benchmark::Counter ((double) state.iterations(), benchmark::Counter::kIsRate);
    }
    parent.setLookAndFeel (nullptr);
}
} // namespace

static void BM_MeterColumnFrame (benchmark::State& state) { paintFrames<MeterContainerWithSliders> (state, 315, 295); }
BENCHMARK (BM_MeterColumnFrame)->Unit (benchmark::kMicrosecond);

static void BM_MeterRowFrame (benchmark::State& state) { paintFrames<MeterRowWithSliders> (state, 612, 80); }
BENCHMARK (BM_MeterRowFrame)->Unit (benchmark::kMicrosecond);
