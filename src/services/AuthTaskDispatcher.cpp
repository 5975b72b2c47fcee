#include "services/AuthTaskDispatcher.h"

AuthTaskDispatcher::AuthTaskDispatcher()
    : TaskDispatcher ("AuthTaskDispatcher", numThreads)
{
}

AuthTaskDispatcher::~AuthTaskDispatcher()
{
    // Stop the pool before the members its tasks may touch go away.
    shutdown();
}
