#pragma once

// Lets a view's tick sleep while the audio is quiet and what the view shows has come to rest, and
// wakes it when sound comes back or a change made off the message thread waits. The owner asks
// on each tick whether the tick may stop; the gate says yes once no block carried sound for
// quietMs of its ticks and the owner's picture is at rest, and then calls onWake when the watch
// wakes it.
// The quiet time only covers the way a block's sound takes to the values the owner reads (through
// the workers that reduce it); whether the picture has come to rest is the owner's to say, from
// what it shows: a held value still falling is not at rest however long the quiet has lasted.
// Message thread only.

#include "analysis/AudioQuietWatch.h"

#include <cstdint>
#include <functional>

class QuietTickGate : private AudioQuietWatch::Listener
{
public:
    static constexpr std::uint32_t defaultQuietMs = 1000;

    using Clock = std::function<std::uint32_t()>;

    /** The clock defaults to the millisecond counter; tests give their own. */
    QuietTickGate (AudioQuietWatch& watch, std::function<void()> onWake, std::uint32_t quietMs = defaultQuietMs, Clock clock = {});
    ~QuietTickGate() override;

    /** Called at the end of each tick. Returns true when the tick may stop now: the gate is then
        asleep and the watch armed to wake it. */
    bool tickMaySleep (bool pictureAtRest);

    bool isAsleep() const noexcept { return asleep; }

    /** Wakes the gate as sound would (and restarts the quiet time), calling onWake if it slept.
        For owners whose picture changes for another reason (shown again, a setting). */
    void wake();

private:
    void audioWoke() override { wake(); }

    AudioQuietWatch& watch;
    std::function<void()> onWake;
    const std::uint32_t quietMs;
    Clock clock;
    std::uint32_t seenSoundCount;
    std::uint32_t quietSinceMs = 0;
    bool quietTimed = false; // whether a tick has started the quiet time since the gate was made or woken
    bool asleep = false;

    JUCE_DECLARE_NON_COPYABLE (QuietTickGate)
};
