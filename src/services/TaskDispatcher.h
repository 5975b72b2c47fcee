#pragma once

// A named background thread pool whose shutdown turns every task that has not started into a
// no-op. queueTask may be called on any thread; tasks run on the pool's "Pool" threads.

#include <juce_core/juce_core.h>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>

class TaskDispatcher
{
public:
    using Task = std::function<void()>;

    TaskDispatcher (const juce::String& dispatcherName, int numThreads);
    virtual ~TaskDispatcher();

    /** Runs the task once on a pool thread, unless this dispatcher is shut down before the task
        starts. Returns at once; never runs the task on the calling thread. The flag is reserved
        and changes nothing about how the task is queued or run. */
    template <typename Callable>
    void queueTask (Callable&& task, bool /*reserved*/ = false)
    {
        auto counter = generation;
        const auto captured = counter != nullptr ? counter->load() : 0;

        addFunctionJob ([work = std::forward<Callable> (task), counter, captured]() mutable
                        {
                            if (counter == nullptr || counter->load() == captured)
                                work(); });
    }

    /** Cancels everything that has not started (queued and parked tasks alike), asks running
        tasks to stop and waits for them at most shutdownWaitMs. */
    void shutdown();

    /** While set, new tasks are parked instead of started; clearing it starts the parked ones. */
    void setDeferTasks (bool shouldDefer);

    /** For code running inside a task: true once the dispatcher is shutting down, so a long task
        can give up early instead of holding up the process that unloads it. */
    static bool shouldCurrentTaskStop();

    const juce::String& getName() const noexcept { return name; }

    /** How long shutdown waits for tasks that are already running. */
    static constexpr int shutdownWaitMs = 2000;

protected:
    void addFunctionJob (Task function);

private:
    juce::ThreadPool pool;
    juce::CriticalSection lock;
    std::deque<Task> deferredTasks;
    bool deferTasks = false;
    juce::String name;
    std::shared_ptr<std::atomic<juce::uint64>> generation;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TaskDispatcher)
};
