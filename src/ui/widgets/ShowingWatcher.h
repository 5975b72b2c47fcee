#pragma once

// Tells its owner when a component starts or stops showing on screen: its own visibility, a
// parent's, or a move to another parent or window may change that, and a component hears only of
// the first by itself. Views that animate start and stop their timers with it, so nothing ticks
// while it cannot be seen. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class ShowingWatcher : private juce::ComponentMovementWatcher
{
public:
    /** onShowingChanged is called with the new state each time it changes (not at construction). */
    ShowingWatcher (juce::Component& componentToWatch, std::function<void (bool showing)> onShowingChanged);
    ~ShowingWatcher() override;

    /** Whether the component shows: it, its parents and its window are visible, as they last
        said, and it lies in a window on screen (a window being minimised is not seen). Asking the
        component itself would ask the window system whether its window is minimised, a round trip
        to the display server, which views that wake their timers from every frame of audio cannot
        afford. */
    bool isShowing() const { return lastShowing && watched.getPeer() != nullptr; }

    /** Runs the timer at the interval while shouldRun holds and stops it otherwise; a timer that
        already runs at that interval keeps its phase (a tick restarted every time would never
        come when it is asked for as often as it ticks). */
    static void keepTimer (juce::Timer& timer, bool shouldRun, int intervalMs);

private:
    void componentMovedOrResized (bool, bool) override {}
    void componentPeerChanged() override;
    void componentVisibilityChanged() override;

    void check();

    juce::Component& watched;
    std::function<void (bool)> onChange;
    bool lastShowing = false;

    JUCE_DECLARE_NON_COPYABLE (ShowingWatcher)
};
