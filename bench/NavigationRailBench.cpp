// What the navigation rail costs: one paint of the rail at its default size (180 x 500) with a
// hovered, selected card, and a card's hover change, which chooses its text colours again (the
// costly part of a hover: the rail polls only while the pointer rests on a card), in the default
// dark theme and in a light theme with panel backings.

#include <benchmark/benchmark.h>

#include "BenchThemes.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "support/ScopedDataRoot.h"
#include "ui/editor/NavigationPanel.h"

namespace
{
/** Runs measure on a rail at its default size whose selected card is the EQ's, in the theme the
    benchmark's argument chooses. */
template <typename Measure>
void withNavigationBenchRail (benchmark::State& state, Measure measure)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const ScopedDataRoot dataRoot;
    applyBenchTheme (state.range (0) != 0);
    {
        const auto processor = std::make_unique<OVELLimiterAudioProcessor>();
        NavigationPanel rail (processor->apvts, *processor, nullptr);
        rail.setSize (180, 500);
        rail.trueformEqCard->setToggleState (true, juce::dontSendNotification);
        measure (rail);
    }
    applyBenchTheme (false);
}

void BM_NavigationRailPaint (benchmark::State& state)
{
    withNavigationBenchRail (state, [&state] (NavigationPanel& rail)
                             {
                                 rail.trueformEqCard->getSurface()->hovered = true;
                                 juce::Image image (juce::Image::ARGB, 180, 500, true);
                                 for (auto _ : state)
                                 {
                                     juce::Graphics g (image);
                                     rail.paintEntireComponent (g, true);
                                 } });
}

void BM_NavigationCardHoverChange (benchmark::State& state)
{
    withNavigationBenchRail (state, [&state] (NavigationPanel& rail)
                             {
                                 auto& surface = *rail.trueformEqCard->getSurface();
                                 for (auto _ : state)
                                 {
                                     surface.hovered = !surface.hovered;
                                     benchmark::DoNotOptimize (surface.titleColour());
                                 } });
}
} // namespace

BENCHMARK (BM_NavigationRailPaint)->ArgName ("light")->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_NavigationCardHoverChange)->ArgName ("light")->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
