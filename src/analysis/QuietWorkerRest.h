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

    struct NoAction
    {
        void operator()() const noexcept {}
    };

    /** Worker thread, after each pass. keepRunning is tested after the wake count is read, so a
        stop that wakes the watch after the test is not missed; beforeSleep runs once the watch
        is armed, just before the wait. Returns true when it slept. */
    template <typename KeepRunning, typename BeforeSleep = NoAction>
    bool restIfQuiet (bool passChangedNothing, KeepRunning&& keepRunning, BeforeSleep&& beforeSleep = {})
    {
        passes.fetch_add (1, std::memory_order_relaxed);
        auto* w = watch.load();
        if (w == nullptr)
            return false;

        const auto seenWakes = w->getWakeCount();
        if (!noteQuiet (*w, passChangedNothing) || !keepRunning() || !w->armWake (seenSound))
            return false;

        beforeSleep();
        sleeps.fetch_add (1, std::memory_order_relaxed);
        w->waitForWake (seenWakes);
        return true;
    }

    /** Whether a metering or waveform record carries no sound: its four samples are silence
        (the gains show none). */
    template <typename Record>
    static bool isQuietRecord (const Record& r) noexcept
    {
        return AudioQuietWatch::isQuietSample (r.inputLeft) && AudioQuietWatch::isQuietSample (r.inputRight)
               && AudioQuietWatch::isQuietSample (r.outputLeft) && AudioQuietWatch::isQuietSample (r.outputRight);
    }

    /** Any thread: wakes the worker (if it sleeps) so that it sees its stop flag. */
    void wakeForStop() noexcept
    {
        if (auto* w = watch.load())
            w->requestWake();
    }

    /** How often the worker went to sleep, and how many passes it made (each wake-up of its loop
        is one): for tests, from any thread. */
    int getSleepCount() const noexcept { return sleeps.load (std::memory_order_relaxed); }
    int getPassCount() const noexcept { return passes.load (std::memory_order_relaxed); }

private:
    /** Whether the worker may sleep now: quiet long enough and nothing changed. */
    bool noteQuiet (const AudioQuietWatch& w, bool passChangedNothing) noexcept;

    std::atomic<AudioQuietWatch*> watch{ nullptr };
    std::uint32_t seenSound = 0;
    std::uint32_t quietSinceMs = 0;
    bool started = false;
    std::atomic<int> sleeps{ 0 };
    std::atomic<int> passes{ 0 };
};
