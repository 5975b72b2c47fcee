/*
 * Computes the panel's rectangles by cutting strips from the top of a shrinking area, so the order
 * of the cuts is the order on screen. The header is placed in panel coordinates, and everything
 * below it in the scroll content's own coordinates, starting at y = 0. Compact and normal mode
 * share the cuts down to the circles and differ in their metrics and in where the buttons go.
 * Sizes are clamped to what is left, so a small panel gives small or empty rectangles instead of
 * negative ones.
 */
#include "ui/theme/ColorPanelLayout.h"

namespace
{
// Cuts from the top of the remaining area, never more than is left.
juce::Rectangle<int> takeTop (juce::Rectangle<int>& area, int height) { return area.removeFromTop (juce::jmin (height, area.getHeight())); }

void skipTop (juce::Rectangle<int>& area, int gap) { area.removeFromTop (juce::jmin (gap, area.getHeight())); }

// Cards span the full content width, ignoring the side padding, and are at least 1 pixel high.
juce::Rectangle<int> sectionCard (int top, int bottom, int width) { return { 0, top, width, juce::jmax (1, bottom - top) }; }

constexpr int colorPanelSystemTitleFreeWidth = 38;
constexpr int colorPanelCloseWidth = 30;
constexpr int colorPanelCircleGap = 6;
constexpr int colorPanelColumnGap = 12;
constexpr int colorPanelButtonRowGap = 8;
constexpr int colorPanelButtonRowHeight = 32;
} // namespace

const ColorPanelLayout::Metrics& ColorPanelLayout::metricsFor (bool compact) noexcept
{
    // Values are matched to the fields of Metrics by position, so a field added in the middle
    // shifts all that follow. The last value must cover the header band, every strip and the
    // bottom padding: the normal strips end at 739 of the 754 pixels available. In normal mode it
    // also has to equal scrollFreeHeight.
    static const Metrics normal{ 16, 30, 12, 30, 5, 32, 26, 30, 8, 52, 6, 18, 4, 34, 816 };
    static const Metrics compactMetrics{ 12, 28, 8, 28, 4, 30, 24, 32, 6, 50, 5, 18, 3, 32, 820 };
    return compact ? compactMetrics : normal;
}

bool ColorPanelLayout::scrollBarAllowed (bool compact, int panelHeight) noexcept
{
    // At 816 the normal viewport is 816 - 46 = 770 pixels high, just the minimum content height;
    // one pixel less and the content has to scroll.
    return compact || panelHeight < scrollFreeHeight;
}

int ColorPanelLayout::headerBand (juce::Rectangle<int> panel, bool compact) noexcept
{
    const auto& m = metricsFor (compact);
    // The inner jmax keeps jlimit's upper bound from falling below its lower one. A panel 20
    // pixels high is all header band, which leaves the viewport empty.
    return juce::jlimit (0, juce::jmax (0, panel.getHeight()), m.padding + m.header);
}

juce::Rectangle<int> ColorPanelLayout::viewportArea (juce::Rectangle<int> panel, bool compact) noexcept
{
    return panel.withTrimmedTop (headerBand (panel, compact));
}

std::array<juce::Rectangle<int>, 7> ColorPanelLayout::presetRow (juce::Rectangle<int> area, int s) noexcept
{
    const auto rowWidth = 7 * s + 6 * colorPanelCircleGap;
    // Seven 34-pixel circles and six gaps take 274 pixels. An area 300 wide puts the first circle
    // 13 pixels in; one 250 wide puts it 12 pixels left of the area.
    const auto x0 = area.getX() + (area.getWidth() - rowWidth) / 2;
    const auto y0 = area.getY() + (area.getHeight() - s) / 2;

    std::array<juce::Rectangle<int>, 7> result;
    for (int k = 0; k < 7; ++k)
        result[(size_t) k] = { x0 + k * (s + colorPanelCircleGap), y0, s, s };
    return result;
}

ColorPanelLayout ColorPanelLayout::compute (juce::Rectangle<int> panel, int contentWidth, bool compact)
{
    const auto& m = metricsFor (compact);
    ColorPanelLayout l;
    const auto band = headerBand (panel, compact);
    l.viewport = viewportArea (panel, compact);

    // The header row of the panel's inner area; the system title keeps the close button's room free.
    auto inner = panel.reduced (m.padding);
    inner.setSize (juce::jmax (0, inner.getWidth()), juce::jmax (0, inner.getHeight()));
    const auto header = inner.withHeight (juce::jmin (inner.getHeight(), m.header));
    // The 38 pixels kept free are the close button's 30 and a gap of 8.
    l.systemTitle = header.withTrimmedRight (juce::jmin (header.getWidth(), colorPanelSystemTitleFreeWidth));
    const auto closeWidth = juce::jmin (inner.getWidth(), colorPanelCloseWidth);
    l.closeButton = header.withLeft (header.getRight() - closeWidth);

    // The content holds what lay below the header: its own top padding is the header band's.
    l.contentHeight = juce::jmax (l.viewport.getHeight(), m.minimumContentHeight - band);
    auto area = juce::Rectangle<int> (0, 0, contentWidth, l.contentHeight).withTrimmedLeft (m.padding).withTrimmedRight (m.padding).withTrimmedBottom (m.padding);
    // Trimming the right and bottom can leave a negative size, and takeTop and skipTop rely on a
    // height of at least 0. A content width of 20 with 16 pixels of padding ends up as 0.
    area.setSize (juce::jmax (0, area.getWidth()), juce::jmax (0, area.getHeight()));
    l.remainingWidth = area.getWidth();

    skipTop (area, m.sectionGap);
    const auto section1 = area.getY();
    l.backgroundLabel = takeTop (area, m.sectionLabel);
    skipTop (area, m.sectionLabelGap);
    l.styleChooser = takeTop (area, m.dropDown);
    l.sectionCards[0] = sectionCard (section1, area.getY(), contentWidth);

    skipTop (area, m.sectionGap);
    const auto section2 = area.getY();
    l.title = takeTop (area, m.title);
    l.subtitle = takeTop (area, m.subtitle);
    skipTop (area, m.subtitleGap);
    auto takeRows = [&] (size_t first)
    {
        for (auto i = first; i < first + 4; ++i)
        {
            l.rows[i] = takeTop (area, m.row);
            // The gap also follows the fourth row, so the section's card reaches one row gap below
            // it.
            skipTop (area, m.rowGap);
        }
    };
    takeRows (0);
    l.sectionCards[1] = sectionCard (section2, area.getY(), contentWidth);

    skipTop (area, m.sectionGap);
    const auto section3 = area.getY();
    takeRows (4);
    l.sectionCards[2] = sectionCard (section3, area.getY(), contentWidth);

    skipTop (area, m.sectionGap);
    const auto section4 = area.getY();
    l.presetsLabel = takeTop (area, m.presetsLabel);
    skipTop (area, m.presetsLabelGap);
    auto presets = takeTop (area, 2 * m.circle + colorPanelCircleGap);

    const auto s = m.circle;
    // The area is taken by value, so the caller's rectangle stays whole for placing the buttons.
    // Indices 0 to 6 fill the first row and 7 to 13 the second, which puts the last three factory
    // themes beside the four user slots.
    auto placeCircleRows = [&l, s] (juce::Rectangle<int> circleArea)
    {
        auto rowA = takeTop (circleArea, s);
        skipTop (circleArea, colorPanelCircleGap);
        auto rowB = takeTop (circleArea, s);
        const auto a = presetRow (rowA, s);
        const auto b = presetRow (rowB, s);
        for (size_t k = 0; k < 7; ++k)
        {
            l.circles[k] = a[k];
            l.circles[k + 7] = b[k];
        }
        return std::pair{ rowA, rowB };
    };

    int section4End = presets.getBottom();
    if (compact)
    {
        placeCircleRows (presets);
        skipTop (area, colorPanelButtonRowGap);
        auto buttons = takeTop (area, colorPanelButtonRowHeight);
        // The 20 is two 10-pixel gaps: a width of 320 gives three buttons of 100. At 150 the
        // minimum of 60 applies, and Done, cut last, gets only the 20 pixels left.
        const auto bw = juce::jmax (60, (buttons.getWidth() - 20) / 3);
        l.undo = buttons.removeFromLeft (juce::jmin (bw, buttons.getWidth()));
        buttons.removeFromLeft (juce::jmin (10, buttons.getWidth()));
        l.save = buttons.removeFromLeft (juce::jmin (bw, buttons.getWidth()));
        l.done = buttons.removeFromRight (juce::jmin (bw, buttons.getWidth()));
        section4End = l.undo.getBottom();
    }
    else
    {
        // The 48 is the six circle gaps plus the column gap, so the column takes what the circle
        // row leaves. A width of 368 gives 82 and exactly 274 for the circles; at 340 the minimum
        // of 72 holds and the circles start 9 pixels left of their part.
        const auto columnWidth = juce::jlimit (72, 112, area.getWidth() - 7 * s - 48);
        auto circlePart = presets;
        const auto column = circlePart.removeFromRight (juce::jmin (columnWidth, circlePart.getWidth()));
        circlePart.removeFromRight (juce::jmin (colorPanelColumnGap, circlePart.getWidth()));
        const auto [rowA, rowB] = placeCircleRows (circlePart);
        juce::ignoreUnused (rowB);
        l.undo = { column.getX(), presets.getY(), column.getWidth(), rowA.getHeight() };
        const auto rest = presets.getBottom() - rowA.getBottom();
        const auto gap = juce::jmin (rest, colorPanelCircleGap);
        // Lines Done up with the second circle row: of the 40 pixels below the first row, 6 are
        // the gap and 34 the button.
        l.done = { column.getX(), rowA.getBottom() + gap, column.getWidth(), juce::jmax (0, juce::jmin (rest - gap, s)) };
        // Only the compact layout gives Save a place; here its rectangle is empty.
        l.save = {};
    }
    l.sectionCards[3] = sectionCard (section4, section4End, contentWidth);
    return l;
}
