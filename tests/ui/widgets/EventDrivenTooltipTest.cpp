// The event-driven tooltip: where its texts come from, its size and placement, and what the
// mouse events of the watched tree do to it.

#include "WidgetTestSupport.h"

#include "ui/widgets/EventDrivenTooltip.h"

#include <gtest/gtest.h>

using WidgetTest::mouseEvent;

namespace
{
    struct Tipped : juce::Component, juce::SettableTooltipClient
    {
    };

    /** A component whose tooltip depends on where the mouse is, like a button with parts. */
    struct PerPart : juce::Component, juce::TooltipClient
    {
        juce::String getTooltip() override { return text; }
        juce::String text = "left part";
    };
} // namespace

TEST (EventDrivenTooltip, TextComesFromTheNearestAncestorThatHasOne)
{
    Tipped parent;
    juce::Component child;
    parent.addChildComponent (child);
    EXPECT_EQ (EventDrivenTooltip::findTooltipText (&child), "");
    parent.setTooltip ("Parent tip");
    EXPECT_EQ (EventDrivenTooltip::findTooltipText (&child), "Parent tip");
    EXPECT_EQ (EventDrivenTooltip::findTooltipText (nullptr), "");
}

TEST (EventDrivenTooltip, SizeLimits)
{
    const auto word = EventDrivenTooltip::tipSize ("Hi");
    EXPECT_EQ (word.getWidth(), 100);
    EXPECT_GE (word.getHeight(), 30);
    EXPECT_LT (word.getHeight(), 45);

    const auto longText = EventDrivenTooltip::tipSize (juce::String::repeatedString ("many words ", 40));
    EXPECT_LE (longText.getWidth(), 400);
    EXPECT_GT (longText.getWidth(), 300);
    EXPECT_GT (longText.getHeight(), 60); // wrapped onto several lines
}

TEST (EventDrivenTooltip, PlacementStaysInsideTheWindow)
{
    const juce::Rectangle<int> size (0, 0, 120, 40);
    const juce::Rectangle<int> window (100, 100, 800, 600);
    struct Case
    {
        juce::Rectangle<int> target;
        juce::Point<int> expected;
    };
    const Case cases[] = {
        { { 400, 300, 60, 20 }, { 370, 325 } }, // centred 5 px below
        { { 400, 680, 60, 20 }, { 370, 635 } }, // at the bottom edge: above the target
        { { 90, 300, 40, 20 }, { 105, 325 } },  // would start left of the window
        { { 870, 300, 40, 20 }, { 775, 325 } }, // would end right of it
    };
    for (const auto& c : cases)
        EXPECT_EQ (EventDrivenTooltip::tipPosition (size, c.target, window), c.expected) << c.target.toString();

    EXPECT_EQ (EventDrivenTooltip::tipPosition (size, { 400, 300, 60, 20 }, {}), juce::Point<int> (370, 325));
}

TEST (EventDrivenTooltip, FollowsTheMouseThroughTheTree)
{
    Tipped root;
    root.setSize (300, 200);
    PerPart part;
    juce::Component blank;
    root.addAndMakeVisible (part);
    root.addAndMakeVisible (blank);
    part.setBounds (10, 10, 100, 30);
    blank.setBounds (10, 100, 100, 30);

    EventDrivenTooltip tip;
    tip.setUsesDesktopWindow (false); // no window manager under the test display
    tip.delayMs = 900;
    tip.attachToComponent (&root);

    tip.handleMouseEnter (mouseEvent (part, { 5.0f, 5.0f }));
    EXPECT_TRUE (tip.isWaiting());
    EXPECT_EQ (tip.getTipText(), "left part");
    EXPECT_FALSE (tip.isTipShowing());

    tip.delayElapsed();
    ASSERT_TRUE (tip.isTipShowing());
    EXPECT_EQ (tip.getTarget(), &part);

    // A new text under the same component while showing: re-shown at once, no new delay.
    part.text = "right part, with a rather longer explanation";
    tip.handleMouseMove (mouseEvent (part, { 80.0f, 5.0f }));
    EXPECT_TRUE (tip.isTipShowing());
    EXPECT_FALSE (tip.isWaiting());
    EXPECT_EQ (tip.getTipText(), part.text);
    EXPECT_EQ (tip.getWidth(), EventDrivenTooltip::tipSize (part.text).getWidth());

    tip.handleMouseDown (mouseEvent (part, { 80.0f, 5.0f }));
    EXPECT_FALSE (tip.isTipShowing());
    EXPECT_EQ (tip.getTipText(), "");

    // Nothing to show over a component without a tooltip, up to a root that has none.
    tip.handleMouseEnter (mouseEvent (blank, { 5.0f, 5.0f }));
    EXPECT_FALSE (tip.isWaiting());

    tip.detachFromComponent (&root);
    EXPECT_EQ (tip.getAttachedComponent(), nullptr);
}

TEST (EventDrivenTooltip, TextColourStaysReadableOnTheDarkBody)
{
    EXPECT_EQ (EventDrivenTooltip::pickTooltipTextColour().getARGB(), 0xFFFFFFFFu);

    ThemeSeeds light;
    light.backgroundBase = juce::Colour (0xFFF4F4F4);
    const WidgetTest::ScopedSeeds seeds (light);
    EXPECT_EQ (EventDrivenTooltip::pickTooltipTextColour().getARGB(), 0xFFFFFFFFu);
}
