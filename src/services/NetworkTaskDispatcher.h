#pragma once

// The four-thread pool for network work; it lives and dies with the sign-in pool. Queue from any
// thread; tasks run on its pool threads.

#include "services/EventSystem.h"
#include "services/ServiceEvents.h"
#include "services/TaskDispatcher.h"

class NetworkTaskDispatcher : public TaskDispatcher
{
public:
    NetworkTaskDispatcher();
    ~NetworkTaskDispatcher() override;

    static constexpr int numThreads = 4;

    EventSystem<NetworkEvent> events;

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (NetworkTaskDispatcher)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NetworkTaskDispatcher)
};
