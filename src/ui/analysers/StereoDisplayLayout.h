#pragma once

// Layout of the stereo analyser containers: a title on top, the view below it, the polarity line
// to the view's right and the balance bar under the view, as one block centred in the container.
// The vectorscope's block holds a square view, the polar views' a view twice as wide as high.
// Pure functions (rectangles in, rectangles out).

#include <juce_graphics/juce_graphics.h>

struct StereoDisplayLayout
{
    static constexpr int titleHeight = 20;
    static constexpr int gap = 8;
    static constexpr int sideWidth = 40;
    static constexpr int balanceHeight = 36;
    /** What the block adds around the view: the side column and its gap across, the title, the
        balance bar and their gaps down. */
    static constexpr int extraWidth = sideWidth + gap;
    static constexpr int extraHeight = titleHeight + gap + balanceHeight + gap;

    juce::Rectangle<int> title, view, polarityLine, balance;

    /** The block of bw x bh at (x0, y0); each part takes what is left of its fixed size. */
    static StereoDisplayLayout forBlock (int x0, int y0, int bw, int bh);

    /** A square view of the largest side that fits a w x h container. In a container too small
        for the fixed parts the block shrinks to it, so no part lies outside. */
    static StereoDisplayLayout squareView (int w, int h);

    /** A view twice as wide as high, the largest that fits a w x h container (shrunk like the
        square one). */
    static StereoDisplayLayout wideView (int w, int h);
};
