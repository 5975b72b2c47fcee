#pragma once

// Layout of the stereo analyser containers: a title on top, the view below it, the polarity line
// to the view's right and the balance bar under the view, as one block centred in the container.
// The vectorscope's block holds a square view, the polar views' a view twice as wide as high.
// Where the container is too small for the whole block with a useful view, parts drop out
// whole, never squeezed over one another: the title first (the tile above names the graph
// anyway), then whichever side display frees the room the view lacks, then the other. Pure
// functions (sizes in, rectangles out).

#include <juce_graphics/juce_graphics.h>

struct StereoDisplayLayout
{
    static constexpr int titleHeight = 20;
    static constexpr int gap = 8;
    static constexpr int sideWidth = 40;
    static constexpr int balanceHeight = 36;
    /** The smallest view height kept beside the side parts: what the polar views' smallest
        tile gives them with every part. Below it the view is too small to read, and the polarity
        line, as high as the view, soon could no longer label its middle. */
    static constexpr int minimumViewHeight = 56;

    /** Empty where a part is not shown. */
    juce::Rectangle<int> title, view, polarityLine, balance;

    /** A square view of the largest side that fits a w x h container. titleWidth is what the
        title's text needs across: the title lies over the view where that is wide enough, else
        over the whole block where that is, else it is left out. */
    static StereoDisplayLayout squareView (int w, int h, int titleWidth = 0);

    /** A view twice as wide as high, the largest that fits a w x h container. */
    static StereoDisplayLayout wideView (int w, int h, int titleWidth = 0);

private:
    struct Parts
    {
        bool title, polarityLine, balance;
    };

    /** A view viewAspect times as wide as high. */
    static StereoDisplayLayout forView (int w, int h, int viewAspect, int titleWidth);
    static int viewHeightFor (int w, int h, int viewAspect, Parts parts) noexcept;
    static int blockWidthFor (int viewAspect, int viewHeight, Parts parts) noexcept;
    static StereoDisplayLayout place (int w, int h, int viewAspect, int viewHeight, Parts parts, int titleWidth);
};
