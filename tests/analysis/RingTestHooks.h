#pragma once

// A ring hook for tests of torn slots: it holds a writer thread inside a chosen slot (sequence
// odd) and, just before a reader looks at a slot, runs what the test asks (usually: start that
// writer and wait until it is inside).

#include <atomic>
#include <functional>
#include <thread>

namespace RingTestHooks
{
struct InterruptingHook
{
    static inline std::atomic<int> holdSlot{ -1 };
    static inline std::atomic<bool> writerInside{ false }, releaseWriter{ false };
    static inline std::function<void (int)> onBeforeRead;

    static void midWrite (int slot) noexcept
    {
        if (slot != holdSlot.load())
            return;
        writerInside = true;
        while (!releaseWriter.load())
            std::this_thread::yield();
    }

    static void beforeRead (int slot) noexcept
    {
        if (onBeforeRead)
            onBeforeRead (slot);
    }

    /** Arms the hook for one held slot. */
    static void arm (int slot)
    {
        holdSlot = slot;
        writerInside = false;
        releaseWriter = false;
    }

    /** Lets a held writer finish and disarms the hook. */
    static void release (std::thread& writer)
    {
        onBeforeRead = nullptr;
        releaseWriter = true;
        if (writer.joinable())
            writer.join();
        holdSlot = -1;
    }
};
} // namespace RingTestHooks
