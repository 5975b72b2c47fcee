#include "ui/graphs/GraphPanelGeometry.h"

namespace GraphPanelGeometry
{
int innerWidth (int panelWidth) noexcept
{
    return juce::jmax (0, panelWidth - 2 * panelInset);
}

PanelAreas computePanelAreas (int panelWidth, int panelHeight, int barPreferredHeight, bool withPicker) noexcept
{
    const auto w = innerWidth (panelWidth);
    const auto h = juce::jmax (0, panelHeight - 2 * panelInset);
    PanelAreas areas;
    if (barPreferredHeight < 0)
    {
        areas.content = { panelInset, panelInset, w, h };
    }
    else
    {
        const auto b = juce::jmin (h, barPreferredHeight);
        const auto g = juce::jmin (h - b, barGap);
        areas.bar = { panelInset, panelInset, w, b };
        areas.content = { panelInset, panelInset + b + g, w, h - b - g };
    }

    if (withPicker && hasRoomForPicker (areas.content))
    {
        areas.picker = pickerBounds (areas.content);
        areas.content.removeFromBottom (pickerHeight + pickerGap);
    }
    return areas;
}

juce::Rectangle<int> pickerBounds (juce::Rectangle<int> area) noexcept
{
    return { area.getX() + pickerInset, area.getBottom() - pickerHeight, pickerWidth, pickerHeight };
}

bool hasRoomForPicker (juce::Rectangle<int> area) noexcept
{
    return area.getWidth() > pickerMinAreaWidth && area.getHeight() > pickerMinAreaHeight;
}

juce::Rectangle<int> emptyMessageArea (int panelWidth, int panelHeight, int barHeight, bool hasBar) noexcept
{
    const auto h = juce::jmax (0, panelHeight - 2 * panelInset);
    const auto b = hasBar ? juce::jmin (h, juce::jmax (0, barHeight)) : 0;
    const auto g = hasBar ? juce::jmin (h - b, barGap) : 0;
    const auto inset = panelInset + messageInset;
    return { inset, inset + b + g, juce::jmax (0, panelWidth - 2 * inset), juce::jmax (0, h - b - g - 2 * messageInset) };
}

TileGeometry computeTileGeometry (int tileWidth, int tileHeight, int lockWidth) noexcept
{
    const auto a = juce::jmax (0, tileWidth - 2 * tileInset);
    const auto b = juce::jmax (0, tileHeight - 2 * tileInset);
    const auto c = juce::jmin (b, tileHeaderHeight);
    const auto d = juce::jmin (b - c, tileHeaderGap);

    TileGeometry geometry;
    auto right = tileInset + a;
    auto rest = a;
    const auto take = [&] (int wanted)
    {
        const auto w = juce::jmin (rest, wanted);
        right -= w;
        rest -= w;
        return juce::Rectangle<int> (right, tileInset, w, c);
    };
    geometry.removeButton = take (removeButtonWidth);
    take (tileHeaderGap);
    geometry.openButton = take (openButtonWidth);
    take (tileHeaderGap);
    geometry.lockButton = take (lockWidth);
    geometry.title = { tileInset, tileInset, rest - juce::jmin (rest, tileInset), c };
    geometry.content = { tileInset, tileInset + c + d, a, b - c - d };
    return geometry;
}

bool isInDragBand (int y) noexcept
{
    return y >= dragBandTop && y <= dragBandBottom;
}
} // namespace GraphPanelGeometry
