#pragma once

// Hands a "reset the meters on screen" request from any thread (the audio thread included) to the
// message thread. raise() only sets an atomic flag: no message is posted, nothing is allocated and
// no component is touched off the message thread. A message-thread timer polls the flag and runs
// the action there, where the meter registrations are set and cleared.

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>

class MeterResetSignal : private juce::Timer
{
public:
    static constexpr int pollIntervalMs = 30;

    /** Message thread. The action runs on the message thread once per raised request. */
    explicit MeterResetSignal (std::function<void()> action);
    ~MeterResetSignal() override;

    /** Any thread, real-time safe. */
    void raise() noexcept { pending.store (true, std::memory_order_release); }

    bool isPending() const noexcept { return pending.load (std::memory_order_acquire); }

    /** Message thread: runs the action now if a request is pending (the timer calls this). */
    void deliverPending();

private:
    void timerCallback() override { deliverPending(); }

    std::function<void()> action;
    std::atomic<bool> pending{ false };
};
