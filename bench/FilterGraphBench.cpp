// Frame cost of the EQ panel's curve plot: one repaint of the whole graph (plot body, grid,
// labels, header and both channels' fills and strokes rebuilt from 8193-point curves) into an
// image with the software renderer, as on Linux, at the 1000 x 300 the panel gives it on a
// full-width editor. A second case adds a new curve each frame, so the auto-fit runs too.

#include <benchmark/benchmark.h>

#include "support/BareProcessor.h"
#include "ui/posteq/FilterGraphPanel.h"
#include "ui/posteq/FilterGraphSampleCurves.h"
#include "ui/widgets/DozEzoLookAndFeel.h"

namespace
{
constexpr int filterGraphBenchWidth = 1000;
constexpr int filterGraphBenchHeight = 300;

void paintGraphFrames (benchmark::State& state, bool newCurveEachFrame)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    BareProcessor processor;
    juce::AudioProcessorValueTreeState parameters (processor, nullptr, "Parameters", juce::AudioProcessorValueTreeState::ParameterLayout{});
    DozEzoLookAndFeel lookAndFeel;
    juce::Component parent;
    parent.setLookAndFeel (&lookAndFeel);
    {
        FilterGraphPanel graph (parameters);
        graph.setHeaderControlsVisible (true);
        graph.enablePreviewDataTypeChoice();
        graph.useAutomaticHeaderLayout();
        graph.setChannelVisibility (true, true);
        parent.setSize (filterGraphBenchWidth, filterGraphBenchHeight);
        parent.addAndMakeVisible (graph);
        graph.setBounds (0, 0, filterGraphBenchWidth, filterGraphBenchHeight);

        const auto curves = FilterGraphSamples::correctionCurves();
        graph.setCurveSeries (0, curves.frequencies, curves.left, curves.right, "curve");

        juce::Image image (juce::Image::ARGB, filterGraphBenchWidth, filterGraphBenchHeight, true, juce::SoftwareImageType());
        for (auto _ : state)
        {
            if (newCurveEachFrame)
                graph.setCurveSeries (0, curves.frequencies, curves.left, curves.right, "curve");
            juce::Graphics g (image);
            graph.paintEntireComponent (g, false);
            benchmark::DoNotOptimize (image.getPixelAt (filterGraphBenchWidth / 2, filterGraphBenchHeight / 2));
        }
        state.counters["frames_per_second"] = benchmark::Counter ((double) state.iterations(), benchmark::Counter::kIsRate);
    }
    parent.setLookAndFeel (nullptr);
}
} // namespace

static void BM_FilterGraphFrame (benchmark::State& state) { paintGraphFrames (state, false); }
BENCHMARK (BM_FilterGraphFrame)->Unit (benchmark::kMicrosecond);

static void BM_FilterGraphNewCurveFrame (benchmark::State& state) { paintGraphFrames (state, true); }
BENCHMARK (BM_FilterGraphNewCurveFrame)->Unit (benchmark::kMicrosecond);
