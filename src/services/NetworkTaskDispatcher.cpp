/*
 * Starts the network pool and shuts it down while events still exists.
 */
#include "services/NetworkTaskDispatcher.h"

NetworkTaskDispatcher::NetworkTaskDispatcher()
    : TaskDispatcher ("NetworkTaskDispatcher", numThreads)
{
}

NetworkTaskDispatcher::~NetworkTaskDispatcher()
{
    shutdown();
}
