// The showing state a watcher keeps for its component follows every change that can make it show
// or stop showing without the component hearing of it: its own visibility, a parent's, a move to
// another parent, its window taken off the screen. Each change the framework announces reaches the
// owner once.

#include "support/OnScreen.h"
#include "ui/widgets/ShowingWatcher.h"

#include <gtest/gtest.h>

#include <vector>

TEST (ShowingWatcher, KeepsTheShowingStateThroughVisibilityParentsAndWindows)
{
    juce::Component window, other, panel, view;
    std::vector<bool> heard;
    ShowingWatcher watcher (view, [&] (bool showing)
                            { heard.push_back (showing); });
    EXPECT_FALSE (watcher.isShowing()) << "in no window yet";

    window.setSize (200, 100);
    other.setSize (200, 100);
    panel.setBounds (0, 0, 100, 100);
    view.setBounds (10, 10, 50, 50);
    panel.addAndMakeVisible (view);
    window.addAndMakeVisible (panel);
    const OnScreen first (window);
    const OnScreen second (other);

    struct Step
    {
        const char* what;
        std::function<void()> change;
        bool showing;
    };
    const Step steps[] = {
        { "on screen", [] {}, true },
        { "parent hidden", [&] { panel.setVisible (false); }, false },
        { "parent shown", [&] { panel.setVisible (true); }, true },
        { "itself hidden", [&] { view.setVisible (false); }, false },
        { "itself shown", [&] { view.setVisible (true); }, true },
        { "window hidden", [&] { window.setVisible (false); }, false },
        { "window shown", [&] { window.setVisible (true); }, true },
        { "taken out of its parent", [&] { panel.removeChildComponent (&view); }, false },
        { "put into another window", [&] { other.addAndMakeVisible (view); }, true },
        { "that window taken off the screen", [&] { other.removeFromDesktop(); }, false },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        step.change();
        EXPECT_EQ (watcher.isShowing(), step.showing);
        EXPECT_EQ (watcher.isShowing(), view.isShowing()) << "what the component says itself";
    }
    // The framework announces no window taken off the screen; the state says so all the same.
    EXPECT_EQ (heard, (std::vector<bool>{ true, false, true, false, true, false, true, false, true })) << "each change once";
}
