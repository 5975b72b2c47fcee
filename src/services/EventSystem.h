#pragma once

// Announces what the online services did (a sign-in succeeded, a token was refreshed) to any number
// of listeners, always on the message thread. dispatchEvent may be called on any thread; listeners
// may be added and removed on any thread.

#include <juce_events/juce_events.h>

#include <functional>
#include <map>

template <typename EventType>
class EventSystem
{
public:
    using ListenerId = juce::uint64;
    using Listener = std::function<void (EventType, const juce::var&)>;

    /** Registers a listener and returns its id. Ids count up from 1 and are never reused, so
        listeners are called in the order they were added. */
    ListenerId addListener (Listener listener)
    {
        const juce::ScopedLock sl (listenersLock);
        const auto id = nextListenerId++;
        listeners.emplace (id, std::move (listener));
        return id;
    }

    /** Removes a listener; an unknown id changes nothing. A call already posted for it still runs,
        so a listener that refers to an object which may die holds a weak reference to it. */
    void removeListener (ListenerId id)
    {
        const juce::ScopedLock sl (listenersLock);
        listeners.erase (id);
    }

    /** Hands the event to every listener registered now: synchronously when called on the message
        thread, otherwise through posted calls; nobody hears it while no message manager exists. */
    void dispatchEvent (EventType event, juce::var payload)
    {
        std::map<ListenerId, Listener> copy;
        {
            const juce::ScopedLock sl (listenersLock);
            copy = listeners;
        }

        for (auto& [id, listener] : copy)
        {
            auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
            if (messageManager == nullptr)
                continue;

            if (messageManager->isThisTheMessageThread())
            {
                const juce::var ownCopy (payload);
                listener (event, ownCopy);
            }
            else
            {
                // An init-capture: the clang of the fuzzing build cannot capture a structured binding.
                juce::MessageManager::callAsync ([listener = listener, event, payload]
                                                 { listener (event, payload); });
            }
        }
    }

private:
    juce::CriticalSection listenersLock;
    std::map<ListenerId, Listener> listeners;
    ListenerId nextListenerId = 1;
};
