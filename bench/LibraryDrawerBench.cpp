// What the library drawer and the help strip cost at the editor's default size (1200 x 800, so a
// drawer of 1200 x 760 under the 40 px inset, and a help row of 766 x 60):
//  - one animation frame of the drawer half-way down: the step (easing, bounds, raise) and the
//    paint of the drawer with its tab and close button from the cached frosted card;
//  - a repaint of the drawer at rest, which is all an open, idle drawer ever costs (it runs no
//    timer once down);
//  - the opening's one backdrop snapshot (blurred capture of what lies behind);
//  - a paint of the help strip, and a new description arriving from the tooltip relay.
// The dark default theme and a light theme with panel backings.

#include <benchmark/benchmark.h>

#include "BenchThemes.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "support/ScopedDataRoot.h"
#include "ui/drawers/HelpPanel.h"
#include "ui/drawers/LibraryPanel.h"

namespace
{
/** Something to blur behind the drawer: stripes and text, as busy as the editor. */
struct LibraryBenchBackdrop : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xFF1A1030));
        for (int x = 0; x < getWidth(); x += 40)
        {
            g.setColour (juce::Colour::fromHSV ((float) x / (float) getWidth(), 0.6f, 0.8f, 1.0f));
            g.fillRect (x, 0, 20, getHeight());
        }
        g.setColour (juce::Colours::white);
        for (int y = 60; y < getHeight(); y += 30)
            g.drawText ("Trueform EQ backdrop line", 20, y, 400, 20, juce::Justification::left);
    }
};

/** Runs measure on a drawer with one page in a 1200 x 800 parent, opened and stepped to the given
    progress point (in milliseconds of the slide), in the theme the benchmark's argument chooses. */
template <typename Measure>
void withLibraryBenchDrawer (benchmark::State& state, int slideMs, Measure measure)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const ScopedDataRoot dataRoot;
    applyBenchTheme (state.range (0) != 0);
    {
        LibraryBenchBackdrop parent;
        parent.setSize (1200, 800);
        LibraryPanel drawer (0);
        parent.addChildComponent (drawer);
        juce::int64 now = 1000;
        drawer.setClock ([&now]
                         { return now; });
        drawer.addPage ("presets", "presetpanel_title", std::make_unique<juce::Component>());
        drawer.openLibraryPanel();
        drawer.advanceAnimation();
        now += slideMs;
        drawer.advanceAnimation();
        measure (parent, drawer);
        drawer.closeLibraryPanel();
    }
    applyBenchTheme (false);
}

void paintLibraryBenchDrawer (LibraryPanel& drawer, juce::Image& image)
{
    juce::Graphics g (image);
    drawer.paintEntireComponent (g, true);
}

void BM_LibraryDrawerAnimationFrame (benchmark::State& state)
{
    withLibraryBenchDrawer (state, LibraryPanel::slideMs / 2, [&state] (juce::Component&, LibraryPanel& drawer)
                            {
                                juce::Image image (juce::Image::ARGB, 1200, 760, true);
                                for (auto _ : state)
                                {
                                    drawer.advanceAnimation(); // the clock stands still half-way
                                    paintLibraryBenchDrawer (drawer, image);
                                } });
}

void BM_LibraryDrawerRepaintAtRest (benchmark::State& state)
{
    withLibraryBenchDrawer (state, LibraryPanel::slideMs, [&state] (juce::Component&, LibraryPanel& drawer)
                            {
                                if (drawer.isAnimating())
                                    state.SkipWithError ("the drawer should be at rest");
                                juce::Image image (juce::Image::ARGB, 1200, 760, true);
                                for (auto _ : state)
                                    paintLibraryBenchDrawer (drawer, image); });
}

void BM_LibraryDrawerBackdropSnapshot (benchmark::State& state)
{
    withLibraryBenchDrawer (state, LibraryPanel::slideMs, [&state] (juce::Component&, LibraryPanel& drawer)
                            {
                                // a fully open drawer snapshots again
                                for (auto _ : state)
                                    drawer.refreshTheme(); });
}

template <typename Measure>
void withHelpBenchStrip (benchmark::State& state, Measure measure)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const ScopedDataRoot dataRoot;
    applyBenchTheme (state.range (0) != 0);
    {
        const auto processor = std::make_unique<OVELLimiterAudioProcessor>();
        HelpPanel strip (processor->apvts, *processor);
        strip.setSize (766, 60);
        measure (strip);
    }
    applyBenchTheme (false);
}

void BM_HelpStripPaint (benchmark::State& state)
{
    withHelpBenchStrip (state, [&state] (HelpPanel& strip)
                        {
                            strip.showHelpText ("Output gain: the level after the correction EQ, from -24 dB to +24 dB.");
                            juce::Image image (juce::Image::ARGB, 766, 60, true);
                            for (auto _ : state)
                            {
                                juce::Graphics g (image);
                                strip.paintEntireComponent (g, true);
                            } });
}

void BM_HelpStripNewDescription (benchmark::State& state)
{
    withHelpBenchStrip (state, [&state] (HelpPanel& strip)
                        {
                            const juce::String texts[] = { "Input gain before the correction EQ.", "Wet and dry mix of the correction." };
                            int i = 0;
                            for (auto _ : state)
                                strip.showHelpText (texts[(i++) & 1]); });
}
} // namespace

BENCHMARK (BM_LibraryDrawerAnimationFrame)->ArgName ("light")->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_LibraryDrawerRepaintAtRest)->ArgName ("light")->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_LibraryDrawerBackdropSnapshot)->ArgName ("light")->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_HelpStripPaint)->ArgName ("light")->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_HelpStripNewDescription)->ArgName ("light")->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
