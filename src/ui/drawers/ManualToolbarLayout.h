#pragma once

// Where the manual window's toolbar controls and web view go for a dialog size: a pure function,
// tested without a window.
//
// A 40-pixel toolbar (less when the dialog is lower) over the web view, 10 pixels of margin around
// both. From the right: close (80), open in browser (120) and search (80) buttons with 10-pixel
// gaps; from the left: search box (200), label (70) and language box (150). When the width runs
// out (below 765 pixels) the language box gives way first, then the label and the search box, then
// the search, open-in-browser and close buttons in that order.

#include <juce_graphics/juce_graphics.h>

struct ManualToolbarLayout
{
    juce::Rectangle<int> closeButton, openInBrowserButton, searchButton;
    juce::Rectangle<int> searchBox, languageLabel, languageBox;
    juce::Rectangle<int> browser;

    static ManualToolbarLayout compute (int width, int height);
};
