#pragma once

// Where the EQ panel's parts go for a panel size: the header (power toggle, title, subtitle and
// the correction-state card with its two labels), the control column with its three rows, the
// embedded analyser host and the curve graph. Pure arithmetic, no component involved; every
// size is clamped at 0.

#include <juce_graphics/juce_graphics.h>

struct PostDSPEQPanelLayout
{
    static constexpr int inset = 10;
    static constexpr int headerHeight = 58;
    static constexpr int leftHeaderWidth = 360;
    static constexpr int headerGap = 5;
    static constexpr int titleRowHeight = 28;
    static constexpr int toggleSize = 24;
    static constexpr int toggleGap = 8;
    static constexpr int cardPaddingX = 14;
    static constexpr int cardPaddingY = 8;
    static constexpr int cardCaptionHeight = 18;
    static constexpr int bodyGap = 5;
    static constexpr int controlsHeight = 255;
    static constexpr int expandedHostMargin = 365; // the left column keeps the controls' 360 + gap
    static constexpr int rowWidth = 360;
    static constexpr int actionRowHeight = 60;
    static constexpr int knobRowHeight = 105;
    static constexpr int slotRowHeight = 80;
    static constexpr int knobRowShift = 5; // the knob row starts 5 px left of the others
    static constexpr int rowGap = 5;

    struct Rows
    {
        juce::Rectangle<int> action, knob, slot;
    };

    juce::Rectangle<int> powerToggle, title, subtitle;
    juce::Rectangle<int> statusCard, correctionState, status;
    juce::Rectangle<int> controls, host, graph;
    Rows rows;

    /** hasHost: the panel has its analyser host; expanded: the host asks for the full body. */
    static PostDSPEQPanelLayout compute (int width, int height, bool hasToggle, bool hasHost, bool expanded);

    /** The three rows stacked in a control area (its width is not used: rows are 360 wide). */
    static Rows layoutControlRows (juce::Rectangle<int> controls);
};
