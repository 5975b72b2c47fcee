// The graph area solves its layout on the message thread at every relayout (each resize step of a
// drag): all eight graphs, full mode, unpinned, in a typical editor's graph area. Goal: well under
// 100 us per solve.

#include <benchmark/benchmark.h>

#include "ui/graphs/GraphLayoutSolver.h"

namespace
{
void BM_SolveAllEightGraphs (benchmark::State& state)
{
    GraphLayout layout;
    for (int kind = 0; kind < numStoredGraphKinds; ++kind)
    {
        GraphLayout::Graph graph;
        graph.kind = static_cast<GraphKind> (kind);
        layout.graphs.push_back (graph);
    }
    const juce::Rectangle<int> area{ 0, 0, 1200, 700 };

    size_t tiles = 0;
    for (auto _ : state)
    {
        const auto solution = solveGraphLayout (layout, area, SolveOptions::relaxed);
        tiles = solution.tiles.size();
        benchmark::DoNotOptimize (solution.tiles.data());
    }
    state.counters["tiles"] = (double) tiles;
}
} // namespace

BENCHMARK (BM_SolveAllEightGraphs)->Unit (benchmark::kMicrosecond);
