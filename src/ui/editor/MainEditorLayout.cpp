/*
 * Computes the children's bounds by cutting strips off one shrinking rectangle, so the order of
 * the cuts decides who gets space first: bars, rail, outer gaps, right column with divider, side
 * items, and finally the main panel and inspector. A LayoutPass reads the input and writes
 * placements and the raise list straight into the result that compute returns. Rectangle's
 * removeFrom calls take no more than is left, so a tiny editor yields empty areas rather than
 * negative sizes. The pass and the divider drag share one width clamp, which keeps both within the
 * same limits.
 */
#include "ui/editor/MainEditorLayout.h"

namespace
{
using Item = MainEditorLayout::Item;
using Rect = juce::Rectangle<int>;

bool hasArea (Rect r) noexcept
{
    return r.getWidth() > 0 && r.getHeight() > 0;
}

// Holds references to compute's input and result, so it must not outlive that call.
struct LayoutPass
{
    const MainEditorLayout::Input& in;
    MainEditorLayout::Result& out;

    void place (Item item, Rect bounds, bool visible)
    {
        auto& p = out.placements[(size_t) item];
        p.bounds = bounds;
        p.visible = visible;
    }

    // Sets no bounds, so the pass asks for no move of a child it hides.
    void hide (Item item) { out.placements[(size_t) item].visible = false; }

    // An item whose visibility the pass left unset counts as not shown.
    bool isShown (Item item) const
    {
        const auto& visible = out.placements[(size_t) item].visible;
        return visible.has_value() && *visible;
    }

    // The row and the block need opposite values of meterRowMode, so at most one of them is wanted
    // in a pass.
    bool rowShown() const { return in.hasMeterRow && in.metersVisible && in.meterRowMode; }
    bool blockWanted() const { return in.hasMeterColumn && in.metersVisible && !in.meterRowMode; }

    void placeMeterBlock (Rect area)
    {
        // The block shrinks with its area: in a column 300 wide and 560 high it becomes 300 by
        // 295.
        const auto w = juce::jmin (MainEditorLayout::meterBlockWidth, area.getWidth());
        const auto h = juce::jmin (MainEditorLayout::meterBlockHeight, area.getHeight());
        place (Item::meterColumn, { area.getRight() - w, area.getBottom() - h, w, h }, true);
        out.raised.push_back (Item::meterColumn);
    }

    // Help and meters stacked upward from the bottom of the right column, or of the content area
    // when there is no column (the main panel then gets what they leave). The meter block floats
    // over the bottom-right corner of what remains and takes nothing from it.
    void layoutSideItems (Rect& area, bool inColumn)
    {
        if (in.hasHelpPanel)
        {
            if (in.helpVisible && (inColumn || area.getHeight() > 0))
            {
                area.removeFromBottom (MainEditorLayout::gap);
                place (Item::helpPanel, area.removeFromBottom (MainEditorLayout::helpHeight), true);
                // When the row follows, its own lower gap separates the two. With both shown and
                // enough height, 4 + 60 + 4 + 80 + 4 = 152 px leave the area.
                if (!rowShown())
                    area.removeFromBottom (MainEditorLayout::gap);
            }
            else
            {
                hide (Item::helpPanel);
            }
        }

        if (in.hasMeterRow)
        {
            if (rowShown() && area.getHeight() > 0)
            {
                area.removeFromBottom (MainEditorLayout::gap);
                place (Item::meterRow, area.removeFromBottom (MainEditorLayout::meterRowHeight), true);
                area.removeFromBottom (MainEditorLayout::gap);
            }
            else
            {
                hide (Item::meterRow);
            }
        }

        if (in.hasMeterColumn)
        {
            const auto room = inColumn ? area.getHeight() >= 1 : hasArea (area);
            if (blockWanted() && room)
                placeMeterBlock (area);
            else
                hide (Item::meterColumn);
        }
    }

    // Only the graphs route prefers the graph panel; either choice falls back to the other panel
    // if the preferred one is missing. With neither present it still names the graph panel, which
    // run then skips.
    std::optional<Item> primaryPanel() const
    {
        const auto eqOrGraph = in.hasEqPanel ? Item::eqPanel : Item::graphPanel;
        if (in.route == MainRoute::graphs)
            return in.hasGraphPanel ? Item::graphPanel : eqOrGraph;
        return eqOrGraph;
    }

    void run()
    {
        const auto width = in.width;
        const auto height = in.height;
        if (width < 1 || height < 1)
            return;

        out.applies = true;
        out.rightColumnWidth = in.rightColumnWidth;
        place (Item::background, { 0, 0, width, height }, true);

        Rect area (0, 0, width, height);
        // Bars and rail get bounds only; their visibility is left as it is.
        if (in.hasTopBar)
            out.placements[(size_t) Item::topBar].bounds = area.removeFromTop (MainEditorLayout::barHeight);
        if (in.hasBottomBar)
            out.placements[(size_t) Item::bottomBar].bounds = area.removeFromBottom (MainEditorLayout::barHeight);

        if (in.hasNavigationMaster)
        {
            // A negative width would put jlimit's upper limit below its lower limit of 0. A rail
            // of 180 takes a slice of 190 and starts at x = 4.
            const auto rail = juce::jmax (0, in.railWidth);
            out.closesWindowButtons = true;
            const auto slice = area.removeFromLeft (rail + MainEditorLayout::railLeftGap + MainEditorLayout::railRightGap);
            out.placements[(size_t) Item::navigationMaster].bounds = Rect (slice.getX() + MainEditorLayout::railLeftGap,
                                                                           slice.getY() + MainEditorLayout::gap,
                                                                           juce::jlimit (0, rail, slice.getWidth() - MainEditorLayout::railLeftGap - MainEditorLayout::railRightGap),
                                                                           juce::jmax (0, slice.getHeight() - 2 * MainEditorLayout::gap));
        }

        // No left gap is cut, because the rail's slice already ends with one. An editor of 1200 by
        // 800 with both bars and a 180 px rail gives content at x 190, y 44, sized 1006 by 712.
        auto content = area;
        content.removeFromTop (MainEditorLayout::gap);
        content.removeFromBottom (MainEditorLayout::gap);
        content.removeFromRight (MainEditorLayout::gap);

        Rect column, divider;
        bool hasColumn = false;
        out.rightColumnAvailableWidth = 0;
        if (in.rightColumnOpen && content.getWidth() > 0)
        {
            // Recorded before the clamp, so it is non-zero even when the column turns out not to
            // fit.
            out.rightColumnAvailableWidth = content.getWidth();
            const auto columnWidth = MainEditorLayout::clampRightColumnWidth (content.getWidth(), in.rightColumnWidth);
            if (columnWidth > 0)
            {
                out.rightColumnWidth = columnWidth;
                // The column is cut first, so the divider lands on its left edge. Of 1006 px with
                // 600 wanted, the column takes 600, the divider 6, and 400 remain.
                column = content.removeFromRight (columnWidth);
                divider = content.removeFromRight (MainEditorLayout::dividerWidth);
                hasColumn = true;
            }
        }
        out.rightColumn = column;

        if (in.hasDivider)
        {
            if (hasColumn && hasArea (column) && hasArea (divider))
                place (Item::divider, divider, true);
            else
                place (Item::divider, {}, false);
        }

        // The rectangle is passed by reference and shrinks, so the inspector or the main panel
        // below gets only what the side items leave.
        if (hasColumn)
            layoutSideItems (column, true);
        else
            layoutSideItems (content, false);

        hide (Item::optimisationPanel);

        const auto primary = primaryPanel();
        for (auto panel : { Item::graphPanel, Item::eqPanel })
        {
            if (panel == Item::graphPanel ? !in.hasGraphPanel : !in.hasEqPanel)
                continue;
            if (primary == panel && hasArea (content))
            {
                place (panel, content, true);
                out.raised.push_back (panel);
            }
            else
            {
                hide (panel);
            }
        }
        out.content = content;

        if (in.hasInspector)
        {
            // An open column that did not fit leaves this rectangle empty, which hides the
            // inspector.
            if (in.rightColumnOpen && hasArea (column))
            {
                out.flushesInspectorLayout = true;
                place (Item::inspector, column, true);
                out.raised.push_back (Item::inspector);
            }
            else
            {
                hide (Item::inspector);
            }
        }

        // Later entries end up in front, so these lie above the main panel and the inspector. The
        // meter block is listed again here because the panels are raised after its first entry.
        for (auto item : { Item::meterRow, Item::meterColumn, Item::helpPanel, Item::divider })
            if (isShown (item))
                out.raised.push_back (item);
    }
};
} // namespace

MainEditorLayout::Result MainEditorLayout::compute (const Input& input)
{
    Result result;
    // Set before the pass, because run returns early for an editor without area and the wanted
    // width must survive that.
    result.rightColumnWidth = input.rightColumnWidth;
    LayoutPass{ input, result }.run();
    return result;
}

int MainEditorLayout::clampRightColumnWidth (int availableWidth, int wantedWidth) noexcept
{
    // With 1006 px offered the maximum is 685, which leaves 315 for the content after the 6 px
    // divider.
    const auto maximum = juce::jmin (juce::jmax (availableWidth - columnReserve, 0), maximumColumnWidth);
    if (maximum <= 0)
        return 0;
    // Lowering the minimum keeps jlimit's limits in order: with 500 px offered the maximum is 179,
    // so the column is 179 wide whatever was wanted.
    const auto minimum = juce::jmin (minimumColumnWidth, maximum);
    return juce::jlimit (minimum, maximum, wantedWidth);
}

int MainEditorLayout::dragRightColumnWidth (int dragStartWidth, int distance, int availableWidth) noexcept
{
    // The column lies to the right of the divider, so a start of 600 and a distance of -50 give
    // 650. Without an available width the result stays unclamped.
    const auto width = dragStartWidth - distance;
    return availableWidth > 0 ? clampRightColumnWidth (availableWidth, width) : width;
}
