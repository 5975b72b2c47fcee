#pragma once

// A plain window on the test display that shows the components placed in it, for code that acts
// only while a component is showing (timers, for one). It takes no focus; the components placed in
// it are its owner's and are taken out, not deleted, when it goes.

#include <juce_gui_basics/juce_gui_basics.h>

struct ShowingWindow : juce::Component
{
    explicit ShowingWindow (int width = 800, int height = 600)
    {
        setSize (width, height);
        addToDesktop (0);
        setVisible (true);
    }

    ~ShowingWindow() override { removeAllChildren(); }

    /** Places a component in the window, visible, at its current size. */
    void show (juce::Component& component) { addAndMakeVisible (component); }
};
