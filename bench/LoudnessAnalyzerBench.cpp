// Throughput of the loudness analyser at 48 kHz stereo with the true peak on, as a real-time
// factor (seconds of audio measured per second of one core), and the cost of one gating or
// loudness-range update after a minute and after an hour of programme.

#include <benchmark/benchmark.h>

#include "analysis/GatingHistory.h"
#include "analysis/LoudnessAnalyzer.h"
#include "analysis/ShortTermHistory.h"

#include <cmath>
#include <random>
#include <vector>

static void BM_LoudnessAnalyzerRealTimeFactor (benchmark::State& state)
{
    constexpr double rate = 48000.0;
    constexpr int block = 512;
    LoudnessAnalyzer analyser ([] (std::function<void()>)
                               { return std::unique_ptr<std::thread>(); });
    analyser.prepare (rate, block);

    std::vector<float> left (block * 94), right (left.size()); // about 1 s
    for (size_t i = 0; i < left.size(); ++i)
    {
        left[i] = (float) (0.5 * std::sin (2.0 * M_PI * 997.0 * (double) i / rate));
        right[i] = (float) (0.3 * std::sin (2.0 * M_PI * 3100.0 * (double) i / rate));
    }

    for (auto _ : state)
    {
        for (size_t start = 0; start < left.size(); start += block)
            analyser.pushBlock (left.data() + start, right.data() + start, block);
        analyser.processPending();
    }
    const auto audioSeconds = (double) left.size() / rate;
    state.counters["realtime_factor"] = benchmark::Counter (audioSeconds * (double) state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK (BM_LoudnessAnalyzerRealTimeFactor)->Unit (benchmark::kMillisecond);

// Cost of one 100-ms hop's history updates with `range(0)` blocks already measured
// (600 = one minute, 36,000 = one hour): it must not grow with the programme.
static void BM_HistoryUpdatePerHop (benchmark::State& state)
{
    const auto existing = (int) state.range (0);
    std::mt19937 rng (7);
    std::normal_distribution<double> level (-23.0, 5.0);
    GatingHistory gating;
    ShortTermHistory shortTerm;
    double range = 0.0;
    for (int i = 0; i < existing; ++i)
    {
        const auto l = level (rng);
        gating.addBlock (std::pow (10.0, (l + 0.691) / 10.0), l);
        shortTerm.append (l);
    }
    for (auto _ : state)
    {
        const auto l = level (rng);
        gating.addBlock (std::pow (10.0, (l + 0.691) / 10.0), l);
        shortTerm.append (l);
        range = computeLoudnessRange (shortTerm, range);
        benchmark::DoNotOptimize (range);
    }
}
BENCHMARK (BM_HistoryUpdatePerHop)->Arg (600)->Arg (36000)->Iterations (20000);
