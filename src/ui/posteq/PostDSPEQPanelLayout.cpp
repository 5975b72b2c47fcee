#include "PostDSPEQPanelLayout.h"

namespace
{
using PanelRect = juce::Rectangle<int>;

int atLeastZero (int value) noexcept { return juce::jmax (0, value); }
} // namespace

PostDSPEQPanelLayout PostDSPEQPanelLayout::compute (int width, int height, bool hasToggle, bool hasHost, bool expanded)
{
    PostDSPEQPanelLayout result;
    const auto w = atLeastZero (width - 2 * inset);
    const auto h = atLeastZero (height - 2 * inset);

    // Header: the title block on the left, the status card on the right.
    const auto h0 = juce::jmin (h, headerHeight);
    const auto lw = juce::jmin (w, leftHeaderWidth);
    const auto gap = juce::jmin (w - lw, headerGap);
    const auto rightX = inset + lw + gap;
    const auto rw = w - lw - gap;

    const auto t = juce::jmin (h0, titleRowHeight);
    if (hasToggle)
    {
        const auto slice = juce::jmin (lw, toggleSize);
        result.powerToggle = { inset + (slice - toggleSize) / 2, inset + (t - toggleSize) / 2, toggleSize, toggleSize };
        const auto afterSlice = lw - slice;
        const auto titleX = inset + slice + juce::jmin (afterSlice, toggleGap);
        result.title = { titleX, inset, inset + lw - titleX, t };
    }
    else
    {
        result.title = { inset, inset, lw, t };
    }
    result.subtitle = { inset, inset + t, lw, h0 - t };

    result.statusCard = { rightX, inset, rw, h0 };
    const auto contentHeight = atLeastZero (h0 - 2 * cardPaddingY);
    const PanelRect content (rightX + cardPaddingX, inset + cardPaddingY, atLeastZero (rw - 2 * cardPaddingX), contentHeight);
    const auto captionHeight = juce::jmin (contentHeight, cardCaptionHeight);
    result.correctionState = content.withHeight (captionHeight);
    result.status = content.withTrimmedTop (captionHeight);

    // Body.
    const auto afterHeader = h - h0;
    const auto bodyTop = inset + h0 + juce::jmin (afterHeader, bodyGap);
    const auto body = atLeastZero (afterHeader - juce::jmin (afterHeader, bodyGap));

    if (hasHost && expanded)
    {
        const auto hostWidth = atLeastZero (w - expandedHostMargin);
        const auto left = w - hostWidth;
        result.host = { inset + left, bodyTop, hostWidth, body };
        result.controls = { inset, bodyTop, left - juce::jmin (left, headerGap), juce::jmin (body, controlsHeight) };
        const auto rest = body - result.controls.getHeight();
        const auto graphTop = result.controls.getBottom() + juce::jmin (rest, bodyGap);
        result.graph = { inset, graphTop, result.controls.getWidth(), rest - juce::jmin (rest, bodyGap) };
    }
    else
    {
        result.controls = { inset, bodyTop, lw, juce::jmin (body, controlsHeight) };
        if (hasHost)
            result.host = { rightX, bodyTop, rw, result.controls.getHeight() };
        const auto rest = body - result.controls.getHeight();
        result.graph = { inset, result.controls.getBottom() + juce::jmin (rest, bodyGap), w, rest - juce::jmin (rest, bodyGap) };
    }

    result.rows = layoutControlRows (result.controls);
    return result;
}

PostDSPEQPanelLayout::Rows PostDSPEQPanelLayout::layoutControlRows (juce::Rectangle<int> controls)
{
    Rows rows;
    auto y = controls.getY();
    auto rest = controls.getHeight();
    const auto take = [&y, &rest] (int wanted)
    {
        const auto taken = juce::jmin (rest, wanted);
        const auto top = y;
        y += taken;
        rest -= taken;
        return std::pair{ top, taken };
    };

    const auto [actionY, actionH] = take (actionRowHeight);
    rows.action = { controls.getX(), actionY, rowWidth, actionH };
    take (rowGap);
    const auto [knobY, knobH] = take (knobRowHeight);
    rows.knob = { controls.getX() - knobRowShift, knobY, rowWidth, knobH };
    take (rowGap);
    const auto [slotY, slotH] = take (slotRowHeight);
    rows.slot = { controls.getX(), slotY, rowWidth, slotH };
    return rows;
}
