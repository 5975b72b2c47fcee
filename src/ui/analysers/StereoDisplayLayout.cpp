/*
 * Fits a view and its optional title, polarity line and balance bar into a container by trying
 * sets of parts from the fullest to the barest. forView asks viewHeightFor how high the view could
 * be with each set and hands the first set that fits to place, which turns that height into
 * centred rectangles. The helpers must charge the same sizes and gaps for a part, or the placed
 * block would outgrow the height computed for it.
 */
#include "StereoDisplayLayout.h"

#include <array>

int StereoDisplayLayout::viewHeightFor (int w, int h, int viewAspect, Parts parts) noexcept
{
    const auto across = w - (parts.polarityLine ? sideWidth + gap : 0);
    // For 300 x 200, aspect 2 and every part, across is 252 and down is 128, so the view is
    // min(126, 128) = 126 high.
    const auto down = h - (parts.title ? titleHeight + gap : 0) - (parts.balance ? balanceHeight + gap : 0);
    return juce::jmax (0, juce::jmin (across / viewAspect, down));
}

int StereoDisplayLayout::blockWidthFor (int viewAspect, int viewHeight, Parts parts) noexcept
{
    return viewAspect * viewHeight + (parts.polarityLine ? sideWidth + gap : 0);
}

StereoDisplayLayout StereoDisplayLayout::place (int w, int h, int viewAspect, int s, Parts parts, int titleWidth)
{
    const auto vw = viewAspect * s;
    const auto bw = blockWidthFor (viewAspect, s, parts);
    const auto bh = s + (parts.title ? titleHeight + gap : 0) + (parts.balance ? balanceHeight + gap : 0);
    const auto x0 = (w - bw) / 2;
    const auto y0 = (h - bh) / 2;

    StereoDisplayLayout layout;
    auto y = y0;
    if (parts.title)
    {
        // Over the view; a longer title (a translation) spans the whole block.
        layout.title = { x0, y, titleWidth <= vw ? vw : bw, titleHeight };
        y += titleHeight + gap;
    }
    layout.view = { x0, y, vw, s };
    if (parts.polarityLine)
        layout.polarityLine = { x0 + vw + gap, y, sideWidth, s };
    if (parts.balance)
        layout.balance = { x0, y + s + gap, vw, balanceHeight };
    // With no height left the view would keep a width and a position; clearing it makes it plainly
    // empty.
    if (s <= 0)
        layout.view = {};
    return layout;
}

StereoDisplayLayout StereoDisplayLayout::forView (int w, int h, int viewAspect, int titleWidth)
{
    const auto fits = [&] (Parts parts)
    {
        const auto s = viewHeightFor (w, h, viewAspect, parts);
        // The title may use the whole block's width, so it is measured against that and not
        // against the view.
        return s >= minimumViewHeight && (!parts.title || blockWidthFor (viewAspect, s, parts) >= titleWidth);
    };

    // Both side displays, then the one that leaves the larger view, then neither; each with the
    // title where it still fits.
    auto polarityOnly = Parts{ false, true, false };
    auto balanceOnly = Parts{ false, false, true };
    // The comparison is strict, so on a tie the polarity line is tried before the balance bar.
    if (viewHeightFor (w, h, viewAspect, balanceOnly) > viewHeightFor (w, h, viewAspect, polarityOnly))
        std::swap (polarityOnly, balanceOnly);
    const std::array<Parts, 4> sides{ Parts{ false, true, true }, polarityOnly, balanceOnly, Parts{ false, false, false } };

    for (auto parts : sides)
        for (const auto titled : { true, false })
        {
            parts.title = titled;
            if (fits (parts))
                return place (w, h, viewAspect, viewHeightFor (w, h, viewAspect, parts), parts, titleWidth);
        }

    // Too small for a useful view beside anything: the view alone, as large as it gets.
    const Parts bare{ false, false, false };
    return place (w, h, viewAspect, viewHeightFor (w, h, viewAspect, bare), bare, titleWidth);
}

StereoDisplayLayout StereoDisplayLayout::squareView (int w, int h, int titleWidth)
{
    return forView (w, h, 1, titleWidth);
}

StereoDisplayLayout StereoDisplayLayout::wideView (int w, int h, int titleWidth)
{
    return forView (w, h, 2, titleWidth);
}
