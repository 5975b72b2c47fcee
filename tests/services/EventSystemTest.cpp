/*
 * Checks the order, thread and timing of event delivery. A dispatch on the message thread calls
 * the listeners before it returns, while one from a worker is delivered later, once the message
 * loop runs. The listeners append Call records to a local vector that the tests then compare, and
 * pumpUntil runs the loop for the worker case.
 */
#include <gtest/gtest.h>

#include "services/EventSystem.h"
#include "services/ServiceEvents.h"

namespace
{
// One recorded listener call. The first test fills onMessageThread with a fixed true; the second
// one measures it.
struct Call
{
    int listener;
    AuthEvent event;
    juce::var payload;
    bool onMessageThread;
};

/** Pumps the message loop until the condition holds (or a generous limit passes). */
template <typename Condition>
void pumpUntil (Condition condition)
{
    // 1000 rounds of 10 ms give up after about 10 seconds, so a lost event ends in a failed check
    // instead of a hang.
    for (int i = 0; i < 1000 && !condition(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
}
} // namespace

TEST (EventSystem, DispatchOnMessageThreadIsSynchronousInIdOrder)
{
    EventSystem<AuthEvent> events;
    std::vector<Call> calls;
    bool addedOne = false;

    events.addListener ([&] (AuthEvent e, const juce::var& p)
                        {
                            calls.push_back ({ 1, e, p, true });
                            // std::exchange returns the old flag and sets it in one step, so
                            // listener 3 is added once, in the middle of the first dispatch.
                            if (! std::exchange (addedOne, true))
                                events.addListener ([&] (AuthEvent, const juce::var&) { calls.push_back ({ 3, {}, {}, true }); }); });
    events.addListener ([&] (AuthEvent e, const juce::var& p)
                        { calls.push_back ({ 2, e, p, true }); });

    events.dispatchEvent (AuthEvent::LoginFailed, "bad password");

    ASSERT_EQ (calls.size(), 2u); // the listener added during the dispatch hears only later ones
    EXPECT_EQ (calls[0].listener, 1);
    EXPECT_EQ (calls[1].listener, 2);
    EXPECT_EQ (calls[1].event, AuthEvent::LoginFailed);
    EXPECT_EQ (calls[1].payload.toString(), "bad password");

    // Listeners 1, 2 and 3 all hear this one: 2 + 3 = 5 calls. The flag is already set, so no
    // fourth listener appears.
    events.dispatchEvent (AuthEvent::TokenRefreshFailed, {});
    EXPECT_EQ (calls.size(), 5u);
}

TEST (EventSystem, DispatchFromWorkerReachesListenersOnMessageThread)
{
    EventSystem<AuthEvent> events;
    std::vector<Call> calls;
    const auto record = [&] (int id)
    {
        return [&, id] (AuthEvent e, const juce::var& p)
        { calls.push_back ({ id, e, p, juce::MessageManager::getInstance()->isThisTheMessageThread() }); };
    };
    events.addListener (record (1));
    const auto removed = events.addListener (record (2));
    events.addListener (record (3));
    events.removeListener (removed);

    juce::DynamicObject::Ptr payload = new juce::DynamicObject();
    payload->setProperty ("token", "abc");

    std::thread worker ([&]
                        { events.dispatchEvent (AuthEvent::TokenRefreshed, juce::var (payload.get())); });
    worker.join();
    EXPECT_TRUE (calls.empty()); // delivered later, by the message loop

    // The loop runs on this thread, so the listeners fill calls here and the vector needs no lock.
    pumpUntil ([&]
               { return calls.size() >= 2; });
    ASSERT_EQ (calls.size(), 2u);
    EXPECT_EQ (calls[0].listener, 1);
    EXPECT_EQ (calls[1].listener, 3);
    for (const auto& call : calls)
    {
        EXPECT_TRUE (call.onMessageThread);
        EXPECT_EQ (call.event, AuthEvent::TokenRefreshed);
        EXPECT_EQ (call.payload["token"].toString(), "abc");
    }
}
