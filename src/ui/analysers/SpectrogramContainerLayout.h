#pragma once

// Where the spectrogram container puts its gear button, the card of view controls and the
// settings overlay: pure functions of the container's size, so the numbers can be checked
// without a window.

#include <juce_graphics/juce_graphics.h>

#include <array>

struct SpectrogramContainerLayout
{
    static constexpr int numViewRows = 5;
    static constexpr int numSettings = 11;

    /** Smallest container that still shows the view controls. */
    static constexpr int minViewControlsWidth = 360;
    static constexpr int minViewControlsHeight = 260;

    struct ViewControls
    {
        bool fits = false;
        juce::Rectangle<int> panel;                         // in the container; empty when it does not fit
        std::array<juce::Rectangle<int>, numViewRows> rows; // inside the panel
    };

    struct Overlay
    {
        juce::Rectangle<int> card; // the three stacked cards
        juce::Rectangle<int> closeButton;
        std::array<juce::Rectangle<int>, numSettings> labels, dropDowns; // in drop-down order
    };

    /** Gear button of a w × h container, top right, growing with the container up to 30 px. */
    static juce::Rectangle<int> settingsButton (int w, int h);

    /** Right-aligned card of five rows in area; w × h is the container size, which sets the scale. */
    static ViewControls viewControls (juce::Rectangle<int> area, int w, int h);

    /** Overlay card right-aligned in area: three columns of four rows, the close button in the
        corner (the third drop-down of the first row is narrowed for it). */
    static Overlay settingsOverlay (juce::Rectangle<int> area);

    /** Nearest integer, ties to the even neighbour. */
    static int roundEven (double v);
};
