#pragma once

// Hands a "reset the meters on screen" request from any thread (the audio thread included) to the
// message thread. raise() only sets an atomic flag: no message is posted, nothing is allocated and
// no component is touched off the message thread. The meters' own refresh tick (the main editor's)
// delivers it on the message thread, where the meter registrations are set and cleared; without
// an editor there are no meters to reset, and nothing polls.

#include <atomic>
#include <functional>

class MeterResetSignal
{
public:
    /** The action runs on the message thread once per raised request, at the next delivery. */
    explicit MeterResetSignal (std::function<void()> action);

    /** Any thread, real-time safe. */
    void raise() noexcept { pending.store (true, std::memory_order_release); }

    bool isPending() const noexcept { return pending.load (std::memory_order_acquire); }

    /** Message thread: runs the action now if a request is pending (the editor's meter tick
        calls this). */
    void deliverPending();

private:
    std::function<void()> action;
    std::atomic<bool> pending{ false };
};
