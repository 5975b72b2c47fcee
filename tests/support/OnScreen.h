#pragma once

// Puts a component on the test display's desktop for the lifetime of the object, so it counts as
// showing (views that animate run their timers only then). The window sits in the screen's top-left
// corner, without a title bar, and takes no keyboard focus. Message thread.

#include <juce_gui_basics/juce_gui_basics.h>

class OnScreen
{
public:
    explicit OnScreen (juce::Component& componentToShow)
        : component (componentToShow)
    {
        component.setTopLeftPosition (0, 0);
        component.addToDesktop (0);
        component.setVisible (true);
    }

    ~OnScreen() { component.removeFromDesktop(); }

private:
    juce::Component& component;

    JUCE_DECLARE_NON_COPYABLE (OnScreen)
};
