#include "QuietTickGate.h"

QuietTickGate::QuietTickGate (AudioQuietWatch& w, std::function<void()> wakeCallback, std::uint32_t quiet, Clock c)
    : watch (w)
    , onWake (std::move (wakeCallback))
    , quietMs (quiet)
    , clock (c ? std::move (c) : Clock ([]
                                        { return juce::Time::getMillisecondCounter(); }))
    , seenSoundCount (w.getSoundCount())
{
    watch.addListener (this);
}

QuietTickGate::~QuietTickGate()
{
    watch.removeListener (this);
}

bool QuietTickGate::tickMaySleep (bool pictureAtRest)
{
    if (asleep)
        return true;

    const auto now = clock();
    const auto count = watch.getSoundCount();
    // The quiet time is time the owner's ticks watched: it starts at the first tick after the
    // gate was made or woken, so a first tick that comes late (a busy message thread, a window
    // still opening) has fed its views once before the gate may sleep.
    if (count != seenSoundCount || !quietTimed)
    {
        seenSoundCount = count;
        quietSinceMs = now;
        quietTimed = true;
        return false;
    }

    if (!pictureAtRest || now - quietSinceMs < quietMs || !watch.armWake (count))
        return false;

    asleep = true;
    return true;
}

void QuietTickGate::wake()
{
    seenSoundCount = watch.getSoundCount();
    quietTimed = false;
    if (!std::exchange (asleep, false))
        return;
    if (onWake)
        onWake();
}
