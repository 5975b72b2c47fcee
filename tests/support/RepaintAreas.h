#pragma once

// Stands in for a component's buffered image and keeps every area asked to be repainted, and
// whether the whole was. Install it with setCachedComponentImage (the component owns it then) on
// a visible component (a hidden one asks for nothing), and reset it after: installing it asked
// for a whole repaint. Message thread.

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

struct RepaintAreas : juce::CachedComponentImage
{
    std::vector<juce::Rectangle<int>> areas;
    bool all = false;

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return all = true; }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.push_back (area);
        return true;
    }
    void releaseResources() override {}

    void reset()
    {
        areas.clear();
        all = false;
    }
};
