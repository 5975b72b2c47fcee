// Design time of the correction EQ's filters: each FIR size in both phases, and the section
// design. Run: build/bench/trueform_bench --benchmark_filter=Design

#include <benchmark/benchmark.h>

#include "dsp/posteq/FirDesign.h"
#include "dsp/posteq/SosDesign.h"

#include <cmath>
#include <memory>

namespace
{
template <typename Input>
void fillTiltedCurves (Input& input)
{
    for (int k = 0; k < posteq::designGridSize; ++k)
    {
        const double f = std::max (k * posteq::designGridStepHz, 20.0);
        input.leftResponseDb[(size_t) k] = 4.0 * std::sin (std::log10 (f) * 3.0);
        input.rightResponseDb[(size_t) k] = input.leftResponseDb[(size_t) k] - 1.5;
    }
}

void BM_DesignFir (benchmark::State& state)
{
    posteq::FirDesignInput input;
    fillTiltedCurves (input);
    input.firSize = (int) state.range (0);
    input.sampleRate = 48000.0;
    input.minimumPhase = (int) state.range (1);
    // range 2: 1 keeps one work area across designs, as the design worker does; 0 allocates per call.
    std::unique_ptr<posteq::DesignWorkArea> work;
    for (auto _ : state)
    {
        posteq::FirDesignOutput output;
        benchmark::DoNotOptimize (
            posteq::buildFirImpulseResponses (input, output, nullptr, state.range (2) != 0 ? &work : nullptr));
    }
}

void BM_DesignSos (benchmark::State& state)
{
    auto input = std::make_unique<posteq::SosDesignInput>();
    fillTiltedCurves (*input);
    input->firSize = 16384;
    input->sampleRate = 48000.0;
    input->oversample = 1;
    auto result = std::make_unique<posteq::SosDesignResult>();
    for (auto _ : state)
        benchmark::DoNotOptimize (posteq::designSosFilters (*input, *result, nullptr));
}
} // namespace

BENCHMARK (BM_DesignFir)
    ->ArgsProduct ({ { 4096, 8192, 16384, 32768, 65536 }, { 0, 1 }, { 0, 1 } })
    ->ArgNames ({ "taps", "minimumPhase", "keptWork" })
    ->Unit (benchmark::kMillisecond);
BENCHMARK (BM_DesignSos)->Unit (benchmark::kMillisecond);
