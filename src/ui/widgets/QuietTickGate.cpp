#include "QuietTickGate.h"

QuietTickGate::QuietTickGate (AudioQuietWatch& w, std::function<void()> wakeCallback, std::uint32_t quiet, Clock c)
    : watch (w)
    , onWake (std::move (wakeCallback))
    , quietMs (quiet)
    , clock (c ? std::move (c) : Clock ([]
                                        { return juce::Time::getMillisecondCounter(); }))
    , seenSoundCount (w.getSoundCount())
    , quietSinceMs (clock())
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
    if (count != seenSoundCount)
    {
        seenSoundCount = count;
        quietSinceMs = now;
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
    quietSinceMs = clock();
    if (!std::exchange (asleep, false))
        return;
    if (onWake)
        onWake();
}
