/*
 * Turns a button count and a bar size into row counts, heights and rectangles. computeRowLayout
 * decides the rows, and both preferredHeight and computeBarGeometry start from it, so they agree
 * on when the chevron takes up room. layoutButtonRows splits a count over rows and leaves each row
 * to layoutButtonRow. No state is kept between calls.
 */
#include "ui/graphs/GraphSelectorBarLayout.h"

namespace GraphSelectorBarLayout
{
namespace
{
    /** The most buttons of the minimum width (with their gaps) that a usable width holds; at least 1. */
    int buttonsPerRow (int numButtons, int usable) noexcept
    {
        // k buttons take 62 * k - 8, so a usable 284 holds 4 (240) but not 5 (302). Starting at 1
        // keeps ceilDiv from dividing by zero when not even one fits.
        int best = 1;
        for (int k = 1; k <= numButtons; ++k)
            if ((minButtonWidth + gap) * k - gap <= usable)
                best = k;
        return best;
    }

    int ceilDiv (int a, int b) noexcept { return (a + b - 1) / b; }
} // namespace

RowLayout computeRowLayout (int numButtons, int width) noexcept
{
    if (numButtons <= 0)
        return {};

    auto usable = juce::jmax (0, width - 2 * sideInset);
    RowLayout result;
    result.rows = ceilDiv (numButtons, buttonsPerRow (numButtons, usable));
    result.overflow = result.rows > 1;
    // Only an overflowing bar has a chevron, so its 32 comes off after the first count and the
    // rows are counted again. Eight buttons need 488: a bar 504 wide holds them in one row, while
    // at 503 the usable 487 drops to 455, seven fit and two rows result.
    if (result.overflow)
    {
        usable -= chevronRoom;
        result.rows = ceilDiv (numButtons, buttonsPerRow (numButtons, usable));
    }
    return result;
}

int preferredHeight (int numButtons, int width, bool collapsed) noexcept
{
    if (numButtons <= 0)
        return emptyBarHeight;
    const auto layout = computeRowLayout (numButtons, width);
    // Two rows give 12 + 60 + 8 = 80 when expanded and 42 when collapsed.
    const auto rows = collapsed && layout.overflow ? 1 : layout.rows;
    return 2 * verticalInset + rowHeight * rows + gap * juce::jmax (0, rows - 1);
}

BarGeometry computeBarGeometry (int numButtons, int width, int height) noexcept
{
    BarGeometry geometry;
    geometry.rowLayout = computeRowLayout (numButtons, width);
    auto c = juce::jmax (0, width - 2 * sideInset);
    const auto b = juce::jmax (0, height - 2 * verticalInset);

    if (geometry.rowLayout.overflow)
    {
        // At a width of 300, c is 284: the chevron starts at 268 and the buttons keep 284 - 24 - 8
        // = 252, the width computeRowLayout counted with.
        const auto taken = juce::jmin (c, chevronSize);
        auto x = sideInset + c - taken;
        // The chevron keeps its size in a narrower bar and is centred on the room there is: c = 10
        // gives x = 8 - 7 = 1.
        if (c < chevronSize)
            x += (c - chevronSize) / 2;
        geometry.chevron = { x, verticalInset + (b - chevronSize) / 2, chevronSize, chevronSize };
        c -= taken;
        c -= juce::jmin (c, gap);
    }
    geometry.buttonArea = { sideInset, verticalInset, c, b };
    return geometry;
}

std::vector<juce::Rectangle<int>> layoutButtonRow (juce::Rectangle<int> row, int k)
{
    std::vector<juce::Rectangle<int>> bounds;
    const auto width = row.getWidth();
    if (k <= 0 || width <= 0 || row.getHeight() <= 0)
        return bounds;

    // Four buttons in 600 would be 144 wide, are held to 120 and get a padding of 48 on the left.
    const auto buttonWidth = juce::jlimit (minButtonWidth, maxButtonWidth, (width - gap * (k - 1)) / k);
    const auto padding = juce::jlimit (0, width, (width - k * (buttonWidth + gap) + gap) / 2);
    auto x = row.getX() + padding;
    // When the minimum width does not fit, the later buttons are cut at the row's end: two in 100
    // become 54 and 38.
    auto remaining = width - padding;
    for (int i = 0; i < k; ++i)
    {
        const auto w = juce::jmin (remaining, buttonWidth);
        bounds.emplace_back (x, row.getY(), w, row.getHeight());
        x += w;
        remaining -= w;
        const auto g = juce::jmin (remaining, gap);
        x += g;
        remaining -= g;
    }
    return bounds;
}

std::vector<juce::Rectangle<int>> layoutButtonRows (juce::Rectangle<int> area, int numButtons, int rows)
{
    std::vector<juce::Rectangle<int>> bounds;
    if (numButtons <= 0 || rows <= 0)
        return bounds;

    // Eight buttons over three rows are split 3, 3 and 2.
    const auto perRow = ceilDiv (numButtons, rows);
    auto top = area.getY();
    auto remainingHeight = area.getHeight();
    auto remainingButtons = numButtons;
    for (int i = 0; remainingButtons > 0 && i < rows; ++i)
    {
        const auto h = juce::jmin (rowHeight, remainingHeight);
        const juce::Rectangle<int> row (area.getX(), top, area.getWidth(), h);
        top += h;
        remainingHeight -= h;
        if (i < rows - 1)
        {
            const auto g = juce::jmin (remainingHeight, gap);
            top += g;
            remainingHeight -= g;
        }
        const auto k = juce::jmin (remainingButtons, perRow);
        auto placed = layoutButtonRow (row, k);
        // A row with no room still accounts for its buttons, so every button gets a rectangle.
        placed.resize ((size_t) k, juce::Rectangle<int> (row.getX(), row.getY(), 0, 0));
        bounds.insert (bounds.end(), placed.begin(), placed.end());
        remainingButtons -= k;
    }
    bounds.resize ((size_t) numButtons);
    return bounds;
}

juce::Rectangle<int> collapsedRowBounds (juce::Rectangle<int> area) noexcept
{
    const auto h = juce::jlimit (0, rowHeight, area.getHeight());
    return { area.getX(), area.getY() + juce::jmax (0, (area.getHeight() - h) / 2), area.getWidth(), h };
}

bool useCompactLabel (int buttonWidth, int fullLabelWidth) noexcept
{
    // A label 60 wide needs a button of at least 72; at 71 the compact one is used.
    return buttonWidth < fullLabelWidth + 12;
}
} // namespace GraphSelectorBarLayout
