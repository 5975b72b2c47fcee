#pragma once

// The small pool that the image backgrounds run their recolouring and artwork builds on, and the
// preset browser its folder scans (work no one may have to wait for when its owner closes). One per
// process, made on first use and deleted with the framework's other shutdown-time objects, which
// happens before a plug-in's library is unloaded: its destruction stops taking work, asks running
// jobs to stop and waits for them, so no job outlives the code and data it runs on. Jobs never
// touch components; they hand results to the message thread with guarded posts.

#include "services/TaskDispatcher.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

class BackgroundJobPool : private juce::DeletedAtShutdown
{
public:
    // The framework's singleton: getInstance makes the pool on first use (any thread),
    // getInstanceWithoutCreating never makes one, deleteInstance deletes it if it exists, waiting
    // for its running jobs (the next use makes a new one).
    JUCE_DECLARE_SINGLETON_INLINE (BackgroundJobPool, false)

    BackgroundJobPool();
    ~BackgroundJobPool() override;

    /** Queues a job on the pool, made if need be; false (the job dropped unrun) while shutting down. */
    static bool run (std::function<void()> job);

    /** Queues a job; false (and the job is dropped unrun) once the pool is shutting down. */
    bool addJob (std::function<void()> job);

    /** Stops taking work, turns queued jobs into no-ops and waits for running ones. */
    void shutdown();

    /** While held, queued jobs wait and none starts; releasing starts them (tests use it to line
        up requests behind one another). */
    void setHoldJobs (bool shouldHold);

    /** Jobs queued or running. */
    int getNumJobs() const noexcept;

    /** For code inside a job: true once the pool is shutting down, so a long loop can give up
        between rows. False on any other thread. */
    static bool shouldCurrentJobStop();

    /** The name the pool's threads carry (visible to the system's thread list). */
    static constexpr const char* threadName = "BgImageJobs";
    static constexpr int numThreads = 2;

private:
    juce::CriticalSection lock;
    bool acceptingJobs = true;
    std::unique_ptr<TaskDispatcher> dispatcher;

    JUCE_DECLARE_NON_COPYABLE (BackgroundJobPool)
};
