/*
 * Owns the sign-in and network pools for the whole process and counts their users. An acquire, or
 * a request for either pool, rebuilds what a shutdown deleted; the release that brings the count
 * to 0 shuts both down. One lock guards the count, the flag and both pointers.
 */
#include "services/TaskDispatcherHolder.h"

TaskDispatcherHolder& TaskDispatcherHolder::instance()
{
    static TaskDispatcherHolder holder;
    return holder;
}

TaskDispatcherHolder::TaskDispatcherHolder()
    : auth (std::make_unique<AuthTaskDispatcher>())
    , network (std::make_unique<NetworkTaskDispatcher>())
{
}

TaskDispatcherHolder::~TaskDispatcherHolder()
{
    network.reset();
    auth.reset();
}

void TaskDispatcherHolder::acquireTaskDispatchers()
{
    const juce::ScopedLock sl (lock);
    ++useCount;
    if (shutDown)
        recreateTaskDispatchers();
}

void TaskDispatcherHolder::releaseTaskDispatchers()
{
    const juce::ScopedLock sl (lock);
    if (--useCount > 0)
        return;

    // An extra release takes the count from 0 to -1; put back to 0, it lets the next acquire count
    // 1 again.
    useCount = 0;
    if (!shutDown)
        shutDownAndDeletePools();
}

AuthTaskDispatcher* TaskDispatcherHolder::getAuthDispatcher()
{
    const juce::ScopedLock sl (lock);
    // Asking for a pool rebuilds it without counting a user, so pools can exist while useCount is
    // 0.
    if (shutDown || auth == nullptr)
        recreateTaskDispatchers();
    return auth.get();
}

NetworkTaskDispatcher* TaskDispatcherHolder::getNetworkDispatcher()
{
    const juce::ScopedLock sl (lock);
    if (shutDown || network == nullptr)
        recreateTaskDispatchers();
    return network.get();
}

void TaskDispatcherHolder::shutdownTaskDispatchers()
{
    const juce::ScopedLock sl (lock);
    if (!shutDown)
        shutDownAndDeletePools();
}

int TaskDispatcherHolder::getUseCount() const
{
    const juce::ScopedLock sl (lock);
    return useCount;
}

bool TaskDispatcherHolder::isShutDown() const
{
    const juce::ScopedLock sl (lock);
    return shutDown;
}

void TaskDispatcherHolder::recreateTaskDispatchers()
{
    // Only a missing pool is built, so a pointer handed out for a living one stays valid.
    shutDown = false;
    if (auth == nullptr)
        auth = std::make_unique<AuthTaskDispatcher>();
    if (network == nullptr)
        network = std::make_unique<NetworkTaskDispatcher>();
}

void TaskDispatcherHolder::shutDownAndDeletePools()
{
    shutDown = true;

    if (network != nullptr)
    {
        network->shutdown();
        network.reset();
    }

    if (auth != nullptr)
    {
        auth->shutdown();
        auth.reset();
    }
}
