#pragma once

// The two-thread pool that carries the account client's requests and the version check. Queue
// from any thread; tasks run on its pool threads.

#include "services/EventSystem.h"
#include "services/ServiceEvents.h"
#include "services/TaskDispatcher.h"

class AuthTaskDispatcher : public TaskDispatcher
{
public:
    AuthTaskDispatcher();
    ~AuthTaskDispatcher() override;

    static constexpr int numThreads = 2;

    /** Sign-in events published by the request tasks, heard on the message thread. */
    EventSystem<AuthEvent> events;

private:
    // The pending second-factor challenge of a sign-in, guarded by twoFactorLock.
    juce::CriticalSection twoFactorLock;
    juce::String twoFactorContactType;
    juce::String pendingTwoFactorChallenge;
    bool twoFactorChallengeUsed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AuthTaskDispatcher)
};
