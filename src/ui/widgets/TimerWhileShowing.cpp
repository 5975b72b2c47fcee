/*
 * Runs or stops a borrowed timer through one decision in update, which the constructor, setWanted
 * and the watcher callbacks share.
 */
#include "TimerWhileShowing.h"

TimerWhileShowing::TimerWhileShowing (juce::Component& componentToWatch, juce::Timer& timerToRun, int interval)
    : juce::ComponentMovementWatcher (&componentToWatch)
    , watched (componentToWatch)
    , timer (timerToRun)
    , intervalMs (interval)
{
    update();
}

void TimerWhileShowing::setWanted (bool shouldRun)
{
    wanted = shouldRun;
    update();
}

void TimerWhileShowing::update()
{
    if (wanted && watched.isShowing())
    {
        // Starting a running timer would begin its interval again.
        if (!timer.isTimerRunning())
            timer.startTimer (intervalMs);
    }
    else
    {
        timer.stopTimer();
    }
}
