#pragma once

// The process-wide owner of the two task pools. Every processor instance acquires it when built and
// releases it when destroyed, so the pools outlive any one instance and go with the last one.
// Thread-safe: acquire and release may come from whichever threads build and destroy processors.

#include "services/AuthTaskDispatcher.h"
#include "services/NetworkTaskDispatcher.h"

#include <memory>

class TaskDispatcherHolder
{
public:
    static TaskDispatcherHolder& instance();

    /** Counts a user; re-creates the pools if the last release had shut them down. */
    void acquireTaskDispatchers();

    /** Uncounts a user (never below 0). The last one shuts down the network pool, then the sign-in
        pool, waiting a bounded time for their running tasks. */
    void releaseTaskDispatchers();

    /** The sign-in pool, re-created first if it is shut down. Valid until the next release to 0. */
    AuthTaskDispatcher* getAuthDispatcher();

    /** The network pool, re-created first if it is shut down. Valid until the next release to 0. */
    NetworkTaskDispatcher* getNetworkDispatcher();

    /** Shuts both pools down whatever the user count. */
    void shutdownTaskDispatchers();

    int getUseCount() const;
    bool isShutDown() const;

    ~TaskDispatcherHolder();

private:
    TaskDispatcherHolder();

    void recreateTaskDispatchers(); // caller holds lock
    void shutDownAndDeletePools();  // caller holds lock

    std::unique_ptr<AuthTaskDispatcher> auth;
    std::unique_ptr<NetworkTaskDispatcher> network;
    bool shutDown = false;
    int useCount = 0;
    juce::CriticalSection lock;

    JUCE_DECLARE_NON_COPYABLE (TaskDispatcherHolder)
};
