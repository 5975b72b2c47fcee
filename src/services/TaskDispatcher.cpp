#include "services/TaskDispatcher.h"

namespace
{
thread_local TaskDispatcher* runningOwner = nullptr;
thread_local juce::uint64 runningGeneration = 0;

class FunctionJob final : public juce::ThreadPoolJob
{
public:
    FunctionJob (const juce::String& name, TaskDispatcher::Task taskFunction)
        : juce::ThreadPoolJob (name)
        , function (std::move (taskFunction))
    {
    }

    JobStatus runJob() override
    {
        // A failing task must not take the pool thread, or the host, down with it; its caller's
        // callback is simply never called.
        try
        {
            if (function)
                function();
        }
        catch (...)
        {
        }

        return jobHasFinished;
    }

private:
    TaskDispatcher::Task function;
};
} // namespace

TaskDispatcher::TaskDispatcher (const juce::String& dispatcherName, int numThreads, const juce::String& threadName)
    : pool (threadName.isEmpty() ? juce::ThreadPoolOptions{}.withNumberOfThreads (juce::jmax (1, numThreads))
                                 : juce::ThreadPoolOptions{}.withNumberOfThreads (juce::jmax (1, numThreads)).withThreadName (threadName))
    , name (dispatcherName)
    , generation (std::make_shared<std::atomic<juce::uint64>> (0))
{
}

TaskDispatcher::~TaskDispatcher()
{
    shutdown();
}

void TaskDispatcher::addFunctionJob (Task function)
{
    {
        const juce::ScopedLock sl (lock);
        if (deferTasks)
        {
            deferredTasks.push_back (std::move (function));
            return;
        }
    }

    pool.addJob (new FunctionJob (name + " job", std::move (function)), true);
}

void TaskDispatcher::setDeferTasks (bool shouldDefer)
{
    std::deque<Task> parked;
    {
        const juce::ScopedLock sl (lock);
        deferTasks = shouldDefer;
        if (!shouldDefer)
            parked.swap (deferredTasks);
    }

    for (auto& task : parked)
        pool.addJob (new FunctionJob (name + " job", std::move (task)), true);
}

TaskDispatcher::RunningTaskScope::RunningTaskScope (TaskDispatcher& owner, juce::uint64 generationOfTask)
    : previousOwner (runningOwner)
    , previousGeneration (runningGeneration)
{
    runningOwner = &owner;
    runningGeneration = generationOfTask;
}

TaskDispatcher::RunningTaskScope::~RunningTaskScope()
{
    runningOwner = previousOwner;
    runningGeneration = previousGeneration;
}

int TaskDispatcher::registerCancellation (std::function<void()> cancel)
{
    auto* owner = runningOwner;
    if (owner == nullptr || !cancel)
        return 0;

    const juce::ScopedLock sl (owner->cancellationLock);
    // A task of an older generation runs while (or after) shutdown cancelled what was registered:
    // its new work is cancelled at once.
    if (owner->generation == nullptr || owner->generation->load() != runningGeneration)
    {
        cancel();
        return 0;
    }

    const auto id = owner->nextCancellationId++;
    owner->cancellations.emplace (id, std::move (cancel));
    return id;
}

void TaskDispatcher::unregisterCancellation (int id)
{
    auto* owner = runningOwner;
    if (owner == nullptr || id == 0)
        return;

    const juce::ScopedLock sl (owner->cancellationLock);
    owner->cancellations.erase (id);
}

void TaskDispatcher::cancelRegisteredTasks()
{
    // Under the lock, so an action never runs after its task unregistered it (and destroyed what
    // it cancels).
    const juce::ScopedLock sl (cancellationLock);
    for (auto& [id, cancel] : cancellations)
        cancel();
    cancellations.clear();
}

void TaskDispatcher::shutdown()
{
    if (generation != nullptr)
        generation->fetch_add (1);

    cancelRegisteredTasks();

    std::deque<Task> discarded;
    {
        const juce::ScopedLock sl (lock);
        discarded.swap (deferredTasks);
    }
    discarded.clear(); // outside the lock: a task's captures may do anything when released

    pool.removeAllJobs (true, shutdownWaitMs);
}

bool TaskDispatcher::shouldCurrentTaskStop()
{
    if (auto* job = juce::ThreadPoolJob::getCurrentThreadPoolJob())
        return job->shouldExit();

    return false;
}
