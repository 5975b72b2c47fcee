/*
 * Checks that a viewport whose bars were hidden still scrolls down by wheel, but not sideways. The
 * test gives the viewport content that is too large both ways, hides the bars, inspects both of
 * them and the view area, and repeats the call before sending wheel moves. The helpers count area
 * changes and build the wheel events by hand, so no user input is needed.
 */
#include "ui/editor/ScrollBarHiding.h"

#include <gtest/gtest.h>

namespace
{
struct CountingViewport : juce::Viewport
{
    void visibleAreaChanged (const juce::Rectangle<int>&) override { ++areaChanges; }
    int areaChanges = 0;
};

juce::MouseWheelDetails wheel (float deltaX, float deltaY)
{
    // The braces zero the remaining fields, such as the reversed and inertial flags, so the event
    // carries just the two deltas.
    juce::MouseWheelDetails details{};
    details.deltaX = deltaX;
    details.deltaY = deltaY;
    return details;
}

void scroll (juce::Viewport& viewport, float deltaX, float deltaY)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    const juce::MouseEvent event (source, { 10.0f, 10.0f }, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &viewport, &viewport, now, { 10.0f, 10.0f }, now, 0, false);
    viewport.mouseWheelMove (event, wheel (deltaX, deltaY));
}
} // namespace

TEST (ScrollBarHiding, ContentScrollsVerticallyWithoutAnyBarShown)
{
    CountingViewport viewport;
    viewport.setBounds (0, 0, 200, 100);
    juce::Component content;
    content.setSize (400, 1000);
    // Passing false leaves ownership with the test, since content is a local the viewport must not
    // delete.
    viewport.setViewedComponent (&content, false);
    viewport.setScrollBarThickness (25);

    hideViewportScrollBars (viewport);

    for (auto* bar : { &viewport.getVerticalScrollBar(), &viewport.getHorizontalScrollBar() })
    {
        EXPECT_FALSE (bar->isVisible());
        EXPECT_TRUE (bar->autoHides());
        // Both start as true, so a call that left them untouched would fail the checks below.
        bool childrenClick = true, selfClicks = true;
        bar->getInterceptsMouseClicks (selfClicks, childrenClick);
        EXPECT_FALSE (selfClicks);
        EXPECT_FALSE (childrenClick);
        for (auto id : { juce::ScrollBar::thumbColourId, juce::ScrollBar::trackColourId, juce::ScrollBar::backgroundColourId })
            EXPECT_EQ (bar->findColour (id), juce::Colour (0x00000000));
    }
    EXPECT_FALSE (viewport.isVerticalScrollBarShown());
    EXPECT_FALSE (viewport.isHorizontalScrollBarShown());
    EXPECT_EQ (viewport.getScrollBarThickness(), viewport.getLookAndFeel().getDefaultScrollbarWidth());
    EXPECT_EQ (viewport.getViewArea(), juce::Rectangle<int> (0, 0, 200, 100)) << "no room is kept for a bar";

    const auto changes = viewport.areaChanges;
    hideViewportScrollBars (viewport);
    EXPECT_EQ (viewport.areaChanges, changes) << "a second call changes nothing";
    EXPECT_EQ (viewport.getViewArea(), juce::Rectangle<int> (0, 0, 200, 100));

    scroll (viewport, 0.0f, -1.0f);
    EXPECT_GT (viewport.getViewPositionY(), 0) << "the wheel still scrolls down";
    scroll (viewport, -1.0f, 0.0f);
    EXPECT_EQ (viewport.getViewPositionX(), 0) << "wide content does not scroll sideways";
}
