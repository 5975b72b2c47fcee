// How long the last processor instance's release holds up its caller (a host unloading the
// plug-in): shutting down and deleting both task pools while their threads are busy, with and
// without a queue of waiting work. The counter must stay 0: queued work never runs after shutdown.

#include <benchmark/benchmark.h>

#include "services/TaskDispatcherHolder.h"

namespace
{
void BM_LastReleaseWithBusyPools (benchmark::State& state)
{
    const auto queued = (int) state.range (0);
    auto& holder = TaskDispatcherHolder::instance();
    std::atomic<int> ran{ 0 };

    for (auto _ : state)
    {
        state.PauseTiming();
        holder.acquireTaskDispatchers();
        // Busy threads that stop as soon as they are asked, as a well-behaved long task does.
        for (int i = 0; i < AuthTaskDispatcher::numThreads; ++i)
            holder.getAuthDispatcher()->queueTask ([]
                                                   {
                                                       while (! TaskDispatcher::shouldCurrentTaskStop())
                                                           juce::Thread::sleep (1); });
        for (int i = 0; i < queued; ++i)
            holder.getAuthDispatcher()->queueTask ([&ran]
                                                   { ++ran; });
        state.ResumeTiming();

        holder.releaseTaskDispatchers(); // the queued tasks must never run
    }

    state.counters["queued tasks that ran"] = (double) ran.load();
}
} // namespace

BENCHMARK (BM_LastReleaseWithBusyPools)->Arg (0)->Arg (100)->Unit (benchmark::kMillisecond);
