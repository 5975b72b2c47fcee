#pragma once

// Lets an analysis worker sleep while the audio is silent: after a pass, once no block carried
// sound for quietMs and the pass changed nothing the worker publishes, it waits on the quiet
// watch until sound comes back or something else wakes it (a stop wakes it through the watch
// too). Without a watch it never sleeps. One worker thread uses each; setWatch and wakeForStop
// may be called from any thread.

#include "analysis/AudioQuietWatch.h"

#include <atomic>
#include <cstdint>

class QuietWorkerRest
{
public:
    static constexpr std::uint32_t quietMs = 1000;

    void setWatch (AudioQuietWatch* newWatch) noexcept { watch.store (newWatch); }

    /** Worker thread, after each pass. keepRunning is tested after the wake count is read, so a
        stop that wakes the watch after the test is not missed. Returns true when it slept. */
    template <typename KeepRunning>
    bool restIfQuiet (bool passChangedNothing, KeepRunning&& keepRunning)
    {
        auto* w = watch.load();
        if (w == nullptr)
            return false;

        const auto seenWakes = w->getWakeCount();
        if (!noteQuiet (*w, passChangedNothing) || !keepRunning() || !w->armWake (seenSound))
            return false;

        w->waitForWake (seenWakes);
        ++sleeps;
        return true;
    }

    /** Any thread: wakes the worker (if it sleeps) so that it sees its stop flag. */
    void wakeForStop() noexcept
    {
        if (auto* w = watch.load())
            w->requestWake();
    }

    /** How often the worker went to sleep (worker thread; tests read it once it stopped). */
    int getSleepCount() const noexcept { return sleeps; }

private:
    /** Whether the worker may sleep now: quiet long enough and nothing changed. */
    bool noteQuiet (const AudioQuietWatch& w, bool passChangedNothing) noexcept;

    std::atomic<AudioQuietWatch*> watch{ nullptr };
    std::uint32_t seenSound = 0;
    std::uint32_t quietSinceMs = 0;
    bool started = false;
    int sleeps = 0;
};
