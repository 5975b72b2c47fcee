#pragma once

// Counts the repaint requests that reach a component: its own and those of its children, which
// pass through it on their way to the window. It stands in for the component's buffered image, so
// it sees every request without a window or a paint; the component must be visible (a hidden one
// asks for nothing). Removing it restores the component. Message thread.

#include <juce_gui_basics/juce_gui_basics.h>

class RepaintCounter
{
public:
    explicit RepaintCounter (juce::Component& componentToWatch)
        : component (componentToWatch)
    {
        component.setCachedComponentImage (new Probe (count));
        count = 0; // installing it asked for one
    }

    ~RepaintCounter() { component.setCachedComponentImage (nullptr); }

    int get() const noexcept { return count; }
    void reset() noexcept { count = 0; }

private:
    struct Probe : juce::CachedComponentImage
    {
        explicit Probe (int& counter) : requests (counter) {}
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { return ++requests > 0; }
        bool invalidate (const juce::Rectangle<int>&) override { return ++requests > 0; }
        void releaseResources() override {}
        int& requests;
    };

    juce::Component& component;
    int count = 0;

    JUCE_DECLARE_NON_COPYABLE (RepaintCounter)
};
