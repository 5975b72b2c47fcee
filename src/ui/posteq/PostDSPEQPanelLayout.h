#pragma once

// Where the EQ panel's parts go for a panel size: the header (power toggle, title, subtitle and
// the correction-state card with its two labels), the control rows, the embedded analyser host
// and the curve graph. Pure arithmetic, no component involved; every size is clamped at 0.
//
// The panel takes the first arrangement that fits its size: the control column beside the host
// with the graph below (its rows at full or compact height), one band of controls over the graph
// and the host side by side, or everything stacked in one column. Each keeps the graph and the
// host at least at their minimum sizes; when even the stacked column does not fit, the
// arrangement that needs the least height is laid out taller than the panel, which then scrolls.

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

    // Compact rows keep only the rows' margins around their 34-px buttons and 52-px slots.
    static constexpr int compactActionRowHeight = 44;
    static constexpr int compactSlotRowHeight = 62;

    // The header splits into title and card side by side only when the card keeps this width;
    // otherwise the card goes under the title.
    static constexpr int minimumCardWidth = 200;
    static constexpr int stackedSubtitleHeight = 30;

    // Smallest sizes of the graph (a 38-px header, and a plot of 80 px with its axis margins)
    // and of the host (six tabs of 20 px in its column, and its analyser beside them).
    static constexpr int minimumGraphHeight = 150;
    static constexpr int minimumGraphWidth = 240;
    static constexpr int minimumHostHeight = 165;
    static constexpr int minimumHostWidth = 220;

    // The band: the action buttons stacked, the knobs and the three slots side by side.
    static constexpr int bandActionWidth = 110;
    static constexpr int bandKnobWidth = 214; // both knobs and the row's right margin
    static constexpr int bandSlotWidth = 338; // three 100-px slots, two 14-px gaps, the margins
    static constexpr int bandGap = 5;
    static constexpr int bandWidth = bandActionWidth + bandGap + bandKnobWidth + bandGap + bandSlotWidth;
    static constexpr int bandExpandedGraphWidth = 300;

    enum class Arrangement
    {
        column,        // control column (full rows) beside the host, graph below
        compactColumn, // the same with compact rows
        band,          // one band of controls, graph and host side by side below it
        stacked,       // header, rows, host and graph in one column (full rows)
        compactStacked // the same with compact rows
    };

    struct Rows
    {
        juce::Rectangle<int> action, knob, slot;
    };

    Arrangement arrangement = Arrangement::column;
    /** The height the parts are laid out in: the panel's own, or more when it must scroll. */
    int contentHeight = 0;

    juce::Rectangle<int> powerToggle, title, subtitle;
    juce::Rectangle<int> statusCard, correctionState, status;
    juce::Rectangle<int> controls, host, graph;
    Rows rows;

    bool scrolls (int panelHeight) const noexcept { return contentHeight > panelHeight; }

    /** hasHost: the panel has its analyser host; expanded: the host asks for more room. */
    static PostDSPEQPanelLayout compute (int width, int height, bool hasToggle, bool hasHost, bool expanded);

    /** One arrangement at a size, whether or not it fits. */
    static PostDSPEQPanelLayout arrange (Arrangement which, int width, int height, bool hasToggle, bool hasHost, bool expanded);

    /** The smallest panel height at which an arrangement fits a panel this wide, or -1 when it
        cannot fit that width at any height. */
    static int neededHeight (Arrangement which, int width, bool hasHost);

    /** The three rows stacked in a control area at full height (rows are as wide as the area,
        at most 360). */
    static Rows layoutControlRows (juce::Rectangle<int> controls);
    /** The same at compact heights. */
    static Rows layoutCompactRows (juce::Rectangle<int> controls);
};
