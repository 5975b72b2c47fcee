/*
 * Lets a viewport scroll vertically with no visible bars: the viewport's own settings go first,
 * then each of its two bars passes through the single-bar helper, which can also be used alone.
 */
#include "ui/editor/ScrollBarHiding.h"

void hideViewportScrollBars (juce::Viewport& viewport)
{
    viewport.setScrollBarsShown (false, false, true, false);
    viewport.setScrollBarThickness (0);
    hideScrollBar (viewport.getVerticalScrollBar());
    hideScrollBar (viewport.getHorizontalScrollBar());
}

void hideScrollBar (juce::ScrollBar& scrollBar)
{
    scrollBar.setAutoHide (true);
    scrollBar.setVisible (false);
    scrollBar.setInterceptsMouseClicks (false, false);
    for (auto id : { juce::ScrollBar::thumbColourId, juce::ScrollBar::trackColourId, juce::ScrollBar::backgroundColourId })
        scrollBar.setColour (id, juce::Colour (0x00000000));
    scrollBar.repaint();
}
