#include "ui/editor/BottomBarLayout.h"

namespace
{
/** Takes up to amount from the free width and returns what was taken. */
int takeFromFreeWidth (int& free, int amount)
{
    const auto taken = juce::jmin (free, amount);
    free -= taken;
    return taken;
}
} // namespace

BottomBarLayout::Output BottomBarLayout::compute (const Input& in)
{
    Output out;
    out.area = { inset, inset, juce::jmax (in.width - 2 * inset, 0), juce::jmax (in.height - 2 * inset, 0) };
    const auto& a = out.area;
    const auto h = a.getHeight();
    auto x = a.getX();
    auto r = a.getWidth();

    // One left-hand control of nominal size w × ch: it keeps its size when the slot is short,
    // shifted left by half the shortfall; then up to one gap.
    const auto placeLeft = [&] (int w, int ch)
    {
        const auto t = juce::jmin (r, w);
        const juce::Rectangle<int> bounds (x + (t - w) / 2, a.getY() + (h - ch) / 2, w, ch);
        const auto g = juce::jmin (r - t, gap);
        x += t + g;
        r -= t + g;
        return bounds;
    };

    if (in.hasMenu)
        out.menu = placeLeft (menuWidth, controlHeight);
    if (in.hasLanguage)
        out.language = placeLeft (languageWidth, controlHeight);
    if (in.hasBlackout)
    {
        const auto s = juce::jmin (h, largestBlackoutSize);
        out.blackout = placeLeft (s, s);
    }

    // The right end, taken from the end of the free span [x, x + r) towards the left.
    takeFromFreeWidth (r, rightMargin);
    takeFromFreeWidth (r, rightReserve);
    takeFromFreeWidth (r, rightMargin);
    if (in.pillShown)
    {
        const auto w = takeFromFreeWidth (r, pillWidth);
        out.pill = { x + r, a.getY() + 2, juce::jmax (w, 0), juce::jmax (h - 4, 0) };
        takeFromFreeWidth (r, pillGap);
    }
    takeFromFreeWidth (r, middleReserve);
    takeFromFreeWidth (r, middleGap);

    out.middle = { x + middleInset, a.getY(), juce::jmax (r - 2 * middleInset, 0), h };

    if (in.statusShown)
    {
        const auto& m = out.middle;
        const auto w = juce::jlimit (0, m.getWidth(), (int) std::ceil (in.statusTextWidth) + statusPadding);
        const auto centred = a.getX() + (a.getWidth() - w) / 2;
        const auto sx = juce::jlimit (m.getX(), juce::jmax (m.getX(), m.getX() + m.getWidth() - w), centred);
        out.status = { sx, m.getY(), w, m.getHeight() };
    }
    return out;
}
