/*
 * Decides whether a worker may sleep, restarting the quiet period on the first call and whenever
 * the sound count has changed.
 */
#include "analysis/QuietWorkerRest.h"

bool QuietWorkerRest::noteQuiet (const AudioQuietWatch& w, bool passChangedNothing) noexcept
{
    const auto now = juce::Time::getMillisecondCounter();
    const auto count = w.getSoundCount();
    if (!started || count != seenSound)
    {
        started = true;
        seenSound = count;
        quietSinceMs = now;
        return false;
    }
    // Unsigned subtraction stays right when the millisecond counter wraps.
    return passChangedNothing && now - quietSinceMs >= quietMs;
}
