// Frame cost of the loudness panel at its default size (580 x 260): one 16-ms tick (twelve
// published values read and ramped, five children refreshed) and a repaint of the whole panel
// into an image with the software renderer, as on Linux. The published values move, so the ramps,
// the bar followers and (every 100 ms) the texts work.

#include <benchmark/benchmark.h>

#include "analysis/LoudnessMeterContainer.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/widgets/DozEzoLookAndFeel.h"

static void BM_LoudnessPanelFrame (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    auto processor = std::make_unique<OVELLimiterAudioProcessor>();
    processor->apvts.getParameter (LoudnessMeterContainer::enabledParameterId)->setValueNotifyingHost (1.0f);
    DozEzoLookAndFeel lookAndFeel;
    juce::Component parent;
    parent.setLookAndFeel (&lookAndFeel);
    {
        constexpr int width = 580, height = 260;
        LoudnessMeterContainer panel ("Loudness", *processor, processor->apvts, nullptr, LoudnessMeterContainer::Source::window, false);
        panel.stopTimer(); // stepped here
        parent.setSize (width, height);
        parent.addAndMakeVisible (panel);
        panel.setBounds (0, 0, width, height);

        juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        int frame = 0;
        for (auto _ : state)
        {
            const auto swing = (float) (frame++ % 60) * 0.25f;
            for (int i = 0; i < LoudnessMeterValues::numValues; ++i)
                processor->loudnessValues.set (i, -30.0f + swing + (float) i);
            panel.timerCallback();
            juce::Graphics g (image);
            panel.paintEntireComponent (g, false);
            benchmark::DoNotOptimize (image.getPixelAt (width / 2, height / 2));
        }
        state.counters["frames_per_second"] = benchmark::Counter ((double) state.iterations(), benchmark::Counter::kIsRate);
    }
    parent.setLookAndFeel (nullptr);
}
BENCHMARK (BM_LoudnessPanelFrame)->Unit (benchmark::kMicrosecond);
