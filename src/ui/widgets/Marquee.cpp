/*
 * Steps a scrolling text by timer ticks, first using up the pause and then moving the offset,
 * while drawing only reads the record.
 */
#include "Marquee.h"

void MarqueeState::setActive (bool shouldScroll) noexcept
{
    // Repeated calls with the same value must not restart a running scroll.
    if (shouldScroll == active)
        return;
    active = shouldScroll;
    offset = 0.0f;
    pauseTicks = pauseLengthInTicks();
}

bool advanceMarqueeOffset (MarqueeState& marquee) noexcept
{
    if (! marquee.active)
        return false;

    if (marquee.pauseTicks > 0)
    {
        --marquee.pauseTicks;
        return false;
    }

    // 30 px per second at 30 frames moves 1 px a tick; a frame rate of 0 counts as 1, which avoids
    // a division by zero.
    marquee.offset += marquee.pixelsPerSecond / (float) juce::jmax (marquee.framesPerSecond, 1);

    // With a text width of 100 and a gap of 60, the second copy stands at the start once the
    // offset is 160, so going back to 0 there shows no jump.
    if (marquee.offset >= (float) marquee.textWidth + marquee.gapPixels)
    {
        marquee.offset = 0.0f;
        marquee.pauseTicks = marquee.pauseLengthInTicks();
    }

    return true;
}

void drawMarqueeText (const MarqueeState& marquee, juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, juce::Justification justification)
{
    if (text.isEmpty() || area.getWidth() <= 0 || area.getHeight() <= 0)
        return;

    if (! marquee.active)
    {
        g.drawText (text, area, justification, true);
        return;
    }

    const juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (area);

    const auto copyWidth = (float) juce::jmax (marquee.textWidth + 10, 0);
    const auto first = (float) area.getX() - marquee.offset;
    const auto second = first + (float) marquee.textWidth + marquee.gapPixels;
    for (const auto x : { first, second })
        g.drawText (text, juce::Rectangle<float> (x, (float) area.getY(), copyWidth, (float) area.getHeight()), juce::Justification::centredLeft, false);
}
