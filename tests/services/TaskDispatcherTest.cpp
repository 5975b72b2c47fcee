/*
 * Exercises the task pools and the shared holder that owns them by reference count. Tasks signal
 * events or set flags from pool threads, and the tests wait on those events with a long bound
 * instead of guessing at timing. Blocking tasks hold a thread until shutdown, which makes it
 * certain what is running and what is still queued. The holder is one instance for the whole
 * process, so its tests must leave the use count at zero and the pools shut down.
 */
#include <gtest/gtest.h>

#include "services/TaskDispatcherHolder.h"

#include <mutex>
#include <stdexcept>

namespace
{
constexpr int generousWaitMs = 10000; // only reached when the code under test is broken

/** A task that occupies a pool thread until the dispatcher asks it to stop, then records that. */
struct BlockingTask
{
    juce::WaitableEvent started;
    std::function<void()> onStop;

    // The task captures this, so the BlockingTask has to outlive it. Set onStop before queueing:
    // the pool thread reads it without a lock.
    auto make()
    {
        return [this]
        {
            started.signal();
            while (!TaskDispatcher::shouldCurrentTaskStop())
                juce::Thread::sleep (1);
            if (onStop)
                onStop();
        };
    }
};
} // namespace

TEST (TaskDispatcher, ShutdownDropsQueuedTasksAndStopsTheRunningOne)
{
    // With a single thread the blocker occupies the whole pool, so the two later tasks are certain
    // to be still queued at shutdown.
    TaskDispatcher dispatcher ("Test", 1);
    BlockingTask blocker;
    std::atomic<bool> blockerStopped{ false }, firstRan{ false }, secondRan{ false };
    blocker.onStop = [&]
    { blockerStopped = true; };

    dispatcher.queueTask (blocker.make());
    // A blocker that had not started yet would itself be dropped from the queue, and its stop
    // would never be recorded.
    ASSERT_TRUE (blocker.started.wait (generousWaitMs));
    dispatcher.queueTask ([&]
                          { firstRan = true; });
    dispatcher.queueTask ([&]
                          { secondRan = true; });

    dispatcher.shutdown();

    EXPECT_TRUE (blockerStopped);
    EXPECT_FALSE (firstRan);
    EXPECT_FALSE (secondRan);
}

TEST (TaskDispatcher, ParkedTasksRunWhenReleasedAndAreDiscardedByShutdown)
{
    TaskDispatcher dispatcher ("Test", 1);
    juce::WaitableEvent ran;
    std::atomic<int> runs{ 0 };

    // While tasks are deferred the queue holds them back, and turning the deferral off lets them
    // run. The second round puts a shutdown between the two, so the later release must find
    // nothing: runs stays at 1 instead of reaching 2.
    dispatcher.setDeferTasks (true);
    dispatcher.queueTask ([&]
                          { ++runs; ran.signal(); });
    dispatcher.setDeferTasks (false);
    ASSERT_TRUE (ran.wait (generousWaitMs));

    dispatcher.setDeferTasks (true);
    dispatcher.queueTask ([&]
                          { ++runs; });
    dispatcher.shutdown();
    dispatcher.setDeferTasks (false);
    dispatcher.shutdown(); // waits for anything the flush might have started

    EXPECT_EQ (runs, 1);
}

TEST (TaskDispatcher, ThrowingTaskIsSwallowedAndThePoolGoesOn)
{
    TaskDispatcher dispatcher ("Test", 1);
    juce::WaitableEvent ran;

    dispatcher.queueTask ([]
                          { throw std::runtime_error ("request failed"); });
    // An int does not derive from std::exception, so a handler for that type alone would let this
    // one escape from the pool thread.
    dispatcher.queueTask ([]
                          { throw 42; });
    dispatcher.queueTask ([&]
                          { ran.signal(); });

    EXPECT_TRUE (ran.wait (generousWaitMs));
}

TEST (TaskDispatcher, JobsAndThreadsCarryTheirNames)
{
    AuthTaskDispatcher dispatcher;
    juce::WaitableEvent ran;
    // Written by the pool thread and read here only after ran has been waited for, so no lock is
    // needed.
    juce::String jobName, threadName;

    dispatcher.queueTask ([&]
                          {
                              jobName = juce::ThreadPoolJob::getCurrentThreadPoolJob()->getJobName();
                              threadName = juce::Thread::getCurrentThread()->getThreadName();
                              ran.signal(); });

    ASSERT_TRUE (ran.wait (generousWaitMs));
    EXPECT_EQ (jobName, "AuthTaskDispatcher job");
    EXPECT_EQ (threadName, "Pool");
    EXPECT_EQ (NetworkTaskDispatcher().getName(), "NetworkTaskDispatcher");
}

TEST (TaskDispatcherHolder, LastReleaseShutsDownNetworkThenSignInAndAcquireRecreates)
{
    auto& holder = TaskDispatcherHolder::instance();
    ASSERT_EQ (holder.getUseCount(), 0) << "another test left a user behind";

    holder.acquireTaskDispatchers();
    holder.acquireTaskDispatchers();

    // The two tasks run in different pools and could otherwise append at the same moment.
    std::mutex orderLock;
    std::vector<std::string> stopOrder;
    BlockingTask onAuth, onNetwork;
    onAuth.onStop = [&]
    { const std::scoped_lock sl (orderLock); stopOrder.push_back ("auth"); };
    onNetwork.onStop = [&]
    { const std::scoped_lock sl (orderLock); stopOrder.push_back ("network"); };
    holder.getAuthDispatcher()->queueTask (onAuth.make());
    holder.getNetworkDispatcher()->queueTask (onNetwork.make());
    ASSERT_TRUE (onAuth.started.wait (generousWaitMs));
    ASSERT_TRUE (onNetwork.started.wait (generousWaitMs));

    // Two acquires were made, so this release leaves one user and both blockers keep running.
    holder.releaseTaskDispatchers();
    EXPECT_FALSE (holder.isShutDown());
    EXPECT_TRUE (stopOrder.empty());

    holder.releaseTaskDispatchers();
    EXPECT_TRUE (holder.isShutDown());
    EXPECT_EQ (stopOrder, (std::vector<std::string>{ "network", "auth" }));

    // A release below zero is clamped and shuts nothing down twice.
    holder.releaseTaskDispatchers();
    EXPECT_EQ (holder.getUseCount(), 0);
    EXPECT_TRUE (holder.isShutDown());

    // Had the extra release left the count at -1, this acquire would only bring it back to 0
    // instead of registering a user.
    holder.acquireTaskDispatchers();
    EXPECT_FALSE (holder.isShutDown());
    juce::WaitableEvent ran;
    holder.getAuthDispatcher()->queueTask ([&]
                                           { ran.signal(); });
    EXPECT_TRUE (ran.wait (generousWaitMs));
    holder.releaseTaskDispatchers();
    EXPECT_TRUE (holder.isShutDown());
}

TEST (TaskDispatcherHolder, GetAuthDispatcherAfterShutdownGivesAFreshPool)
{
    auto& holder = TaskDispatcherHolder::instance();
    holder.acquireTaskDispatchers();
    holder.releaseTaskDispatchers();
    ASSERT_TRUE (holder.isShutDown());

    juce::WaitableEvent ran;
    // Asking for a dispatcher recreates the pool without counting a user. No release is due for
    // it, hence the explicit shutdown at the end.
    holder.getAuthDispatcher()->queueTask ([&]
                                           { ran.signal(); });
    EXPECT_TRUE (ran.wait (generousWaitMs));
    EXPECT_FALSE (holder.isShutDown());

    holder.shutdownTaskDispatchers();
    EXPECT_TRUE (holder.isShutDown());
}
