// The top bar lists a category's preset folders on every step and on every display update whose
// category is the current preset's, synchronously on the message thread. Goal: 1,000 files in one
// folder, warm file-system cache, under 10 ms per listing.

#include <benchmark/benchmark.h>

#include "presets/PresetFolders.h"
#include "support/ScopedDataRoot.h"
#include "ui/editor/TopBarPresetListing.h"

namespace
{
void BM_TopBarPresetListing (benchmark::State& state)
{
    ScopedDataRoot root;
    ensurePresetFolders();
    const auto folder = getEqPresetRoot().getChildFile ("USER").getChildFile ("POSTDSPEQ");
    const auto count = (int) state.range (0);
    for (int i = 0; i < count; ++i)
        folder.getChildFile ("Preset " + juce::String (count - i) + " [id=" + juce::Uuid().toDashedString() + "].xml")
            .replaceWithText ("<PARAMETERS name=\"x\" parameterGroupId=\"POSTDSPEQ\" postdsp_gain_db=\"0\"/>");

    benchmark::DoNotOptimize (TopBarPresetListing::collect ("POSTDSPEQ", 0)); // warm the cache
    for (auto _ : state)
    {
        auto entries = TopBarPresetListing::collect ("POSTDSPEQ", 0);
        benchmark::DoNotOptimize (entries.data());
    }
}
BENCHMARK (BM_TopBarPresetListing)->Arg (1000)->Unit (benchmark::kMillisecond);
} // namespace
