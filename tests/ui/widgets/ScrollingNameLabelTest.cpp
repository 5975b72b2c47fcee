// The marquee record and the scrolling label around it.

#include "WidgetTestSupport.h"

#include "ui/widgets/ScrollingNameLabel.h"

#include <gtest/gtest.h>

TEST (Marquee, APassOfAWideTextLasts290Ticks)
{
    MarqueeState m;
    m.textWidth = 200;
    // Activating loads the 30-tick pause. The pass is then 30 resting ticks plus 260 steps of one
    // pixel, 60 more than the text's width, which makes 290.
    m.setActive (true);
    EXPECT_EQ (m.pauseTicks, 30);

    int repaints = 0;
    for (int tick = 0; tick < 30; ++tick)
        repaints += advanceMarqueeOffset (m) ? 1 : 0;
    // Ticks spent in the pause ask for no repaint and leave the offset alone.
    EXPECT_EQ (repaints, 0);
    EXPECT_EQ (m.offset, 0.0f);

    for (int tick = 0; tick < 259; ++tick)
        advanceMarqueeOffset (m);
    EXPECT_EQ (m.offset, 259.0f);

    EXPECT_TRUE (advanceMarqueeOffset (m)); // the 260th step wraps and starts the next pause
    EXPECT_EQ (m.offset, 0.0f);
    EXPECT_EQ (m.pauseTicks, 30);

    m.active = false;
    EXPECT_FALSE (advanceMarqueeOffset (m));
}

TEST (ScrollingNameLabel, TextAreaAndMarqueeFollowTheSpace)
{
    ScrollingNameLabel label;
    label.setSize (100, 20);
    // The insets come off both sides: 100 - 10 - 10 leaves 80 pixels, starting at x = 10.
    label.setHorizontalInsets (10, 10);
    EXPECT_EQ (label.getTextArea(), juce::Rectangle<int> (10, 0, 80, 20));

    label.setText ("short");
    EXPECT_FALSE (label.getMarquee().active);
    EXPECT_FALSE (label.isScrollTimerRunning());

    label.setText ("a name far too long to fit into eighty pixels of room");
    EXPECT_TRUE (label.getMarquee().active);
    EXPECT_EQ (label.getMarquee().pauseTicks, 30);
    EXPECT_FALSE (label.isScrollTimerRunning()); // not showing anywhere

    label.setSize (15, 20); // narrower than the insets: nothing to scroll in
    EXPECT_FALSE (label.getMarquee().active);
}

TEST (ScrollingNameLabel, ATextChangeThatStillOverflowsKeepsTheOffset)
{
    ScrollingNameLabel label;
    label.setSize (60, 20);
    label.setText ("a long long long long text");
    ASSERT_TRUE (label.getMarquee().active);

    // The label hands out its marquee as const. The test casts that away to skip the pause and
    // take one step by hand, since an offset of 0 could not tell a kept position from a reset one.
    auto& marquee = const_cast<MarqueeState&> (label.getMarquee());
    marquee.pauseTicks = 0;
    advanceMarqueeOffset (marquee);
    const auto offset = marquee.offset;
    label.setText ("another long long long text");
    EXPECT_EQ (label.getMarquee().offset, offset);

    // This text fits into 60 pixels, so the marquee switches off.
    label.setText ("ok");
    EXPECT_FALSE (label.getMarquee().active);
}

TEST (ScrollingNameLabel, EmptyTextDrawsNothing)
{
    ScrollingNameLabel label;
    label.setSize (100, 20);
    EXPECT_EQ (WidgetTest::renderOwnPaint (label).getPixelAt (20, 10).getAlpha(), 0);
}

TEST (ScrollingNameLabel, CellFactoryReusesLabelsAndReplacesOtherComponents)
{
    // Ownership passes to the factory, which deletes a component that is not a scrolling label;
    // the safe pointer turning null shows it.
    auto* other = new juce::Component();
    juce::Component::SafePointer<juce::Component> watch (other);
    std::unique_ptr<ScrollingNameLabel> made (makeScrollingNameLabel (other, "name", juce::Font (juce::FontOptions (13.0f)), [] { return juce::Colours::orange; }, 33));
    EXPECT_EQ (watch.getComponent(), nullptr);
    EXPECT_EQ (made->getText(), "name");
    EXPECT_EQ (made->getTextColour(), juce::Colours::orange);

    // An existing label is updated and handed back as the same pointer. It still belongs to made,
    // so wrapping the result in a second owner would delete it twice.
    auto* again = makeScrollingNameLabel (made.get(), "renamed", juce::Font (juce::FontOptions (13.0f)), nullptr, 33);
    EXPECT_EQ (again, made.get());
    EXPECT_EQ (made->getText(), "renamed");
}
