#pragma once

// Runs a component's timer only while the component is showing: it starts when the component and
// every parent up to its window are visible, and stops when any of them is hidden, the component
// is taken out of its window or the window goes. The owner also says whether it wants the timer at
// all (a pulse that is switched off does not). Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

class TimerWhileShowing : private juce::ComponentMovementWatcher
{
public:
    /** Watches componentToWatch (usually the timer's owner) and runs timerToRun every interval
        milliseconds while it shows and the timer is wanted. Starts wanted. */
    TimerWhileShowing (juce::Component& componentToWatch, juce::Timer& timerToRun, int interval);

    /** Whether the owner wants the timer; the timer then runs as soon as, and as long as, the
        component shows. */
    void setWanted (bool shouldRun);
    bool isWanted() const noexcept { return wanted; }

    /** Starts or stops the timer to match the component's state now. */
    void update();

    using juce::ComponentMovementWatcher::componentVisibilityChanged;

private:
    void componentMovedOrResized (bool, bool) override {}
    void componentPeerChanged() override { update(); }
    void componentVisibilityChanged() override { update(); }

    juce::Component& watched;
    juce::Timer& timer;
    const int intervalMs;
    bool wanted = true;

    JUCE_DECLARE_NON_COPYABLE (TimerWhileShowing)
};
