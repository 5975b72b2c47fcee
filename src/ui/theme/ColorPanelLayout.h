#pragma once

// Where every part of the colour panel goes, as a pure function of the panel size and the layout
// mode, so the arithmetic can be checked without building the panel. Integer pixels throughout.
// The header (system title and close button) stays put above the viewport, so content scrolled
// up passes beneath it, never under the close button.

#include <juce_graphics/juce_graphics.h>

#include <array>

struct ColorPanelLayout
{
    struct Metrics
    {
        int padding, header, sectionGap, sectionLabel, sectionLabelGap, dropDown, title, subtitle, subtitleGap, row,
            rowGap, presetsLabel, presetsLabelGap, circle, minimumContentHeight;
    };

    static constexpr int rowCount = 8;
    static constexpr int circleCount = 14;       // factory 1..10, then user 1..4
    static constexpr int scrollFreeHeight = 816; // normal layout: taller panels never scroll

    static const Metrics& metricsFor (bool compact) noexcept;

    /** True when the viewport may show a vertical scroll bar. */
    static bool scrollBarAllowed (bool compact, int panelHeight) noexcept;

    /** The fixed header band: the outer padding and the header row, at most the panel's height. */
    static int headerBand (juce::Rectangle<int> panel, bool compact) noexcept;

    /** The viewport: the panel below the header band. */
    static juce::Rectangle<int> viewportArea (juce::Rectangle<int> panel, bool compact) noexcept;

    /** Lays out the header in the panel and a scroll content of the given width (the viewport's
        visible width) below it; content rectangles are in the scroll content's coordinates. */
    static ColorPanelLayout compute (juce::Rectangle<int> panel, int contentWidth, bool compact);

    /** Seven circles of size S with 6-pixel gaps, centred in the area (may start left of it). */
    static std::array<juce::Rectangle<int>, 7> presetRow (juce::Rectangle<int> area, int circleSize) noexcept;

    int contentHeight = 0;
    int remainingWidth = 0;
    juce::Rectangle<int> viewport;          // in the panel
    juce::Rectangle<int> systemTitle, closeButton; // in the panel, above the viewport
    juce::Rectangle<int> backgroundLabel, styleChooser, title, subtitle, presetsLabel;
    std::array<juce::Rectangle<int>, rowCount> rows;
    std::array<juce::Rectangle<int>, circleCount> circles;
    juce::Rectangle<int> undo, save, done;
    std::array<juce::Rectangle<int>, 4> sectionCards;
};
