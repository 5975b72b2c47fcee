#pragma once

// Where the main editor puts its children: bars at the top and bottom, the navigation rail on the
// left, an optional right column behind a draggable divider, and the content area with the main
// panel of the route. A pure function of sizes and flags, so it can be checked without windows.

#include "ui/editor/MainRoute.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>
#include <vector>

class MainEditorLayout
{
public:
    /** What the pass reads: the editor's size, which children exist, and the editor's flags. */
    struct Input
    {
        int width = 0;
        int height = 0;

        bool hasTopBar = true;
        bool hasBottomBar = true;
        bool hasNavigationMaster = true;
        int railWidth = 180; // the navigation master's preferred width (0 without a rail)
        bool hasMeterRow = true;
        bool hasMeterColumn = true;
        bool hasHelpPanel = true;
        bool hasGraphPanel = true;
        bool hasEqPanel = true;
        bool hasInspector = true;
        bool hasDivider = true;

        bool rightColumnOpen = false;
        bool helpVisible = false;
        bool metersVisible = true;
        bool meterRowMode = true;
        MainRoute route = MainRoute::graphs;
        int rightColumnWidth = 600;
    };

    enum class Item
    {
        background,
        topBar,
        bottomBar,
        navigationMaster,
        divider,
        helpPanel,
        meterRow,
        meterColumn,
        graphPanel,
        eqPanel,
        inspector,
        optimisationPanel,
        count
    };

    /** What happens to one child: new bounds and visibility where the pass sets them. */
    struct Placement
    {
        std::optional<juce::Rectangle<int>> bounds;
        std::optional<bool> visible;
    };

    struct Result
    {
        /** False when the editor has no area: nothing is changed at all. */
        bool applies = false;

        std::array<Placement, (size_t) Item::count> placements;

        /** Children brought to the front (without focus), in this order, after placing. */
        std::vector<Item> raised;

        /** The navigation master closes its window-button section on every pass. */
        bool closesWindowButtons = false;

        /** The inspector runs its put-off layout before it is placed. */
        bool flushesInspectorLayout = false;

        int rightColumnWidth = 0;          // the width used, stored back into the editor
        int rightColumnAvailableWidth = 0; // the content width offered to the column; 0 when closed

        juce::Rectangle<int> content;     // the main panel's area
        juce::Rectangle<int> rightColumn; // the column's area before the side items took their share

        const Placement& operator[] (Item item) const { return placements[(size_t) item]; }
    };

    static Result compute (const Input& input);

    /** The column's width for the content width offered to it: the wanted width kept between
        min(240, maximum) and maximum = min(available − 321, 700); 0 (no column) without room. */
    static int clampRightColumnWidth (int availableWidth, int wantedWidth) noexcept;

    /** The column's width during a divider drag; dragging left (negative distance) widens it. */
    static int dragRightColumnWidth (int dragStartWidth, int distance, int availableWidth) noexcept;

    static constexpr int barHeight = 40;
    static constexpr int railWidth = 180;
    static constexpr int railLeftGap = 4;
    static constexpr int railRightGap = 6;
    static constexpr int gap = 4;
    static constexpr int dividerWidth = 6;
    static constexpr int minimumColumnWidth = 240;
    static constexpr int maximumColumnWidth = 700;
    static constexpr int columnReserve = 321; // the meter block's 315 px and the divider
    static constexpr int helpHeight = 60;
    static constexpr int meterRowHeight = 80;
    static constexpr int meterBlockWidth = 315;
    static constexpr int meterBlockHeight = 295;
};
