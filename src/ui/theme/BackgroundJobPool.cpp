/*
 * Wraps a TaskDispatcher as a process-wide pool with a one-way shutdown. Jobs enter through run or
 * addJob, which accept them only while acceptingJobs is set; nothing sets it again, so after a
 * shutdown only a new pool takes work.
 */
#include "BackgroundJobPool.h"

BackgroundJobPool::BackgroundJobPool()
    : dispatcher (std::make_unique<TaskDispatcher> ("BackgroundJobPool", numThreads, threadName))
{
}

BackgroundJobPool::~BackgroundJobPool()
{
    // Running jobs must finish before the dispatcher goes, and the singleton pointer is cleared
    // last so that it does not dangle.
    shutdown();
    dispatcher.reset();
    clearSingletonInstance();
}

bool BackgroundJobPool::run (std::function<void()> job)
{
    auto* pool = getInstance();
    return pool != nullptr && pool->addJob (std::move (job));
}

bool BackgroundJobPool::addJob (std::function<void()> job)
{
    // Checking the flag and queueing under one lock means a job is either queued before shutdown
    // clears the flag or refused, never added after it.
    const juce::ScopedLock sl (lock);
    if (!acceptingJobs || dispatcher == nullptr)
        return false;

    dispatcher->queueTask (std::move (job));
    return true;
}

void BackgroundJobPool::shutdown()
{
    {
        const juce::ScopedLock sl (lock);
        acceptingJobs = false;
    }

    // Outside the lock: waiting for running jobs while holding it would block anyone queueing.
    if (dispatcher != nullptr)
        dispatcher->shutdown();
}

void BackgroundJobPool::setHoldJobs (bool shouldHold)
{
    if (dispatcher != nullptr)
        dispatcher->setDeferTasks (shouldHold);
}

int BackgroundJobPool::getNumJobs() const noexcept
{
    return dispatcher != nullptr ? dispatcher->getNumJobs() : 0;
}

bool BackgroundJobPool::shouldCurrentJobStop()
{
    return TaskDispatcher::shouldCurrentTaskStop();
}
