/*
 * Reduces the base watcher's peer and visibility callbacks to one call per actual change: both end
 * in check, which compares the component's state with the last one seen.
 */
#include "ShowingWatcher.h"

ShowingWatcher::ShowingWatcher (juce::Component& componentToWatch, std::function<void (bool)> onShowingChanged)
    : juce::ComponentMovementWatcher (&componentToWatch)
    , watched (componentToWatch)
    , onChange (std::move (onShowingChanged))
    , lastShowing (componentToWatch.isShowing())
{
}

ShowingWatcher::~ShowingWatcher() = default;

void ShowingWatcher::keepTimer (juce::Timer& timer, bool shouldRun, int intervalMs)
{
    if (!shouldRun)
        timer.stopTimer();
    else if (!timer.isTimerRunning() || timer.getTimerInterval() != intervalMs)
        timer.startTimer (intervalMs);
}

void ShowingWatcher::componentPeerChanged()
{
    check();
}

void ShowingWatcher::componentVisibilityChanged()
{
    check();
}

void ShowingWatcher::check()
{
    const auto showing = watched.isShowing();
    if (showing == lastShowing)
        return;
    // Stored before the callback, so a check set off from inside onChange does not report the same
    // change again.
    lastShowing = showing;
    if (onChange != nullptr)
        onChange (showing);
}
