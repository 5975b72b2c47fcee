#include "StereoDisplayLayout.h"

StereoDisplayLayout StereoDisplayLayout::forBlock (int x0, int y0, int bw, int bh)
{
    const auto th = juce::jmin (bh, titleHeight);
    const auto g1 = juce::jmin (bh - th, gap);
    const auto sy = y0 + th + g1;

    const auto cw = juce::jmin (bw, sideWidth);
    const auto g2 = juce::jmin (bw - cw, gap);
    const auto sw = bw - cw - g2;

    auto lh = bh - th - g1;
    const auto bb = juce::jmin (lh, balanceHeight);
    lh -= bb;
    const auto g3 = juce::jmin (lh, gap);
    const auto sh = lh - g3;

    StereoDisplayLayout layout;
    layout.view = { x0, sy, sw, sh };
    layout.title = { x0, y0, sw, th };
    layout.polarityLine = { x0 + bw - cw, sy, cw, sh };
    layout.balance = { x0, sy + sh + g3, sw, bb };
    return layout;
}

StereoDisplayLayout StereoDisplayLayout::squareView (int w, int h)
{
    const auto s = juce::jmax (juce::jmin (w - extraWidth, h - extraHeight), 0);
    const auto bw = juce::jmax (juce::jmin (s + extraWidth, w), 0);
    const auto bh = juce::jmax (juce::jmin (s + extraHeight, h), 0);
    return forBlock ((w - bw) / 2, (h - bh) / 2, bw, bh);
}

StereoDisplayLayout StereoDisplayLayout::wideView (int w, int h)
{
    const auto s = juce::jmax (0, juce::jmin ((w - extraWidth) / 2, h - extraHeight));
    const auto bw = juce::jmax (juce::jmin (2 * s + extraWidth, w), 0);
    const auto bh = juce::jmax (juce::jmin (s + extraHeight, h), 0);
    return forBlock ((w - bw) / 2, (h - bh) / 2, bw, bh);
}
