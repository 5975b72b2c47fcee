#pragma once

// A named background thread pool whose shutdown turns every task that has not started into a
// no-op. queueTask may be called on any thread; tasks run on the pool's "Pool" threads.

#include <juce_core/juce_core.h>

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>

class TaskDispatcher
{
public:
    using Task = std::function<void()>;

    /** The pool's threads carry threadName (the framework's default when empty). */
    TaskDispatcher (const juce::String& dispatcherName, int numThreads, const juce::String& threadName = {});
    virtual ~TaskDispatcher();

    /** Runs the task once on a pool thread, unless this dispatcher is shut down before the task
        starts. Returns at once; never runs the task on the calling thread. The flag is reserved
        and changes nothing about how the task is queued or run. */
    template <typename Callable>
    void queueTask (Callable&& task, bool /*reserved*/ = false)
    {
        auto counter = generation;
        const auto captured = counter != nullptr ? counter->load() : 0;

        addFunctionJob ([this, work = std::forward<Callable> (task), counter, captured]() mutable
                        {
                            if (counter != nullptr && counter->load() != captured)
                                return;
                            const RunningTaskScope scope (*this, captured);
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

    /** For code running inside a task: registers an action that shutdown() runs to unblock the
        task (cancelling an open network stream, say), so a task waiting on a slow peer returns at
        once instead of holding up the process that unloads it. When the dispatcher is already
        shutting down the action runs at once. Returns an id for unregisterCancellation, or 0 when
        the calling thread runs no task of a dispatcher (nothing is registered then). The action
        may run on the thread calling shutdown(), and never after unregisterCancellation returned. */
    static int registerCancellation (std::function<void()> cancel);
    static void unregisterCancellation (int id);

    const juce::String& getName() const noexcept { return name; }

    /** Tasks queued or running on the pool (parked ones not counted). */
    int getNumJobs() const noexcept { return pool.getNumJobs(); }

    /** How long shutdown waits for tasks that are already running. */
    static constexpr int shutdownWaitMs = 2000;

protected:
    void addFunctionJob (Task function);

private:
    // Which dispatcher, and which of its generations, the calling pool thread is running a task of.
    struct RunningTaskScope
    {
        RunningTaskScope (TaskDispatcher& owner, juce::uint64 generation);
        ~RunningTaskScope();
        TaskDispatcher* previousOwner;
        juce::uint64 previousGeneration;
    };

    void cancelRegisteredTasks();

    juce::CriticalSection cancellationLock;
    std::map<int, std::function<void()>> cancellations;
    int nextCancellationId = 1;

    juce::ThreadPool pool;
    juce::CriticalSection lock;
    std::deque<Task> deferredTasks;
    bool deferTasks = false;
    juce::String name;
    std::shared_ptr<std::atomic<juce::uint64>> generation;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TaskDispatcher)
};
