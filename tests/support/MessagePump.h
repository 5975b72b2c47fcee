#pragma once

// Runs the message loop of a test on the message thread: until a condition holds (bounded), or for
// a while. Every wait ends; a false result says the condition never held. The default bound is
// generous because sanitizer builds on a loaded machine can be tens of times slower; a wait that
// holds returns as soon as it does.

#include <juce_events/juce_events.h>

template <typename Condition>
bool pumpMessagesUntil (Condition condition, int limitMs = 60000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) limitMs;
    while (!condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }
    return true;
}

inline void pumpMessagesFor (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}
