/*
 * Hands out the rail's height from top to bottom, with y as the next free position and avail as
 * the height left. Each part takes its share from both, so an early return leaves whatever did not
 * fit without bounds.
 */
#include "ui/editor/NavigationRailLayout.h"

namespace NavigationRailLayout
{
Result compute (const Input& input) noexcept
{
    Result result;
    const auto W = input.width;
    const auto innerWidth = juce::jmax (0, W - 10);
    auto avail = juce::jmax (0, input.height - 10);

    const auto m = juce::jmin (4, avail);
    auto y = 5 + m;
    avail -= m;

    // How many top cards go compact: a full card needs 54 and a gap, a compact one 40 and a gap,
    // the bottom group the separator, a gap and a row of tiles.
    const auto separatorSlot = (int) (separatorThickness + 0.5f);
    const auto bottomNeed = separatorSlot + 5 + tileHeight;
    result.compactCount = topCardCount;
    // Takes the smallest number of compact cards that fits. The group below needs 2 + 5 + 66 = 73,
    // so the totals are 191, 177 and 163 for none, one and two compact cards; below 163 both are
    // compact and the tiles shrink. Hover expansion is not counted.
    for (int k = 0; k <= topCardCount; ++k)
    {
        const auto need = (topCardCount - k) * (fullHeight + 5) + k * (compactHeight + 5) + bottomNeed;
        if (need <= avail)
        {
            result.compactCount = k;
            break;
        }
    }

    for (int i = 0; i < topCardCount; ++i)
    {
        result.compact[(size_t) i] = i >= topCardCount - result.compactCount;
        if (avail <= 0)
            continue;

        const auto compact = result.compact[(size_t) i];
        const auto expanded = !compact && input.expanded[(size_t) i];
        const auto h = juce::jmin (avail, compact ? compactHeight : (expanded ? fullExpandedHeight : fullHeight));
        result.topCards[(size_t) i] = juce::Rectangle<int> (5, y, innerWidth, h);
        const auto gap = juce::jmin (5, avail - h);
        y += h + gap;
        avail -= h + gap;
    }

    if (avail <= 0)
        return result;

    result.separatorY = (float) y;
    result.separatorWidth = (float) W;
    const auto s = juce::jmin (avail, separatorSlot);
    avail -= s;
    const auto gap = juce::jmin (5, avail);
    y += s + gap;
    avail -= gap;

    if (avail <= 0)
        return result;

    const auto th = juce::jmin (tileHeight, avail);
    // At width 180, innerWidth is 170 and tw is 53: the tiles start at 5, 63 and 121, and the last
    // takes the remaining 54, so rounding leaves no gap.
    const auto tw = juce::jmax (1, (innerWidth - 5 * tileCount + 5) / tileCount);
    auto x = 5;
    auto remaining = innerWidth;
    for (int i = 0; i < tileCount; ++i)
    {
        const auto last = i == tileCount - 1;
        const auto w = last ? remaining : juce::jmin (tw, remaining);
        result.tiles[(size_t) i] = juce::Rectangle<int> (x, y, w, th);
        if (!last)
        {
            const auto step = w + juce::jmin (5, remaining - w);
            x += step;
            remaining -= step;
        }
    }
    return result;
}
} // namespace NavigationRailLayout
