// What an idle editor costs: one layout pass of the main editor at its default size, and the work
// of its 16 ms meter tick and 50 ms help relay when nothing changes.

#include <benchmark/benchmark.h>

#include "processor/OVELLimiterAudioProcessor.h"
#include "support/ScopedDataRoot.h"
#include "ui/editor/MainEditorLayout.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/OVELLimiterAudioProcessorEditorV2.h"

namespace
{
void BM_MainEditorLayoutPass (benchmark::State& state)
{
    MainEditorLayout::Input input;
    input.width = 960;
    input.height = 780;
    input.rightColumnOpen = state.range (0) != 0;
    input.route = MainRoute::trueformEq;
    for (auto _ : state)
        benchmark::DoNotOptimize (MainEditorLayout::compute (input));
}

void BM_MainEditorIdleTick (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const ScopedDataRoot dataRoot;
    MasterEditor::overrideDisplayUserArea (juce::Rectangle<int> (0, 0, 1920, 1040));
    {
        const auto processor = std::make_unique<OVELLimiterAudioProcessor>();
        const auto editor = std::make_unique<MasterEditor> (*processor);
        auto& main = *editor->getMainEditor();
        for (auto _ : state)
        {
            main.timerCallback();
            main.getTooltipRelay()->timerCallback();
        }
    }
    MasterEditor::overrideDisplayUserArea (std::nullopt);
}
} // namespace

BENCHMARK (BM_MainEditorLayoutPass)->ArgName ("columnOpen")->Arg (0)->Arg (1);
BENCHMARK (BM_MainEditorIdleTick)->Unit (benchmark::kMicrosecond);
