// The preset selector: part layout, part hits, action presses, presses released over parts and
// the marquee of its label.

#include "WidgetTestSupport.h"

#include "ui/widgets/HorizontalButtonWDualToggle.h"

#include <gtest/gtest.h>

using WidgetTest::mouseEvent;

namespace
{
    // A 400 by 30 selector with every optional part shown, recording what each callback reports.
    // Actions are stored as the plain index of the action, so 2 stands for slotC.
    struct DualToggleFixture
    {
        HorizontalButtonWDualToggle button { "Preset" };
        int clicks = 0;
        std::vector<int> actions;
        std::vector<bool> menu;

        DualToggleFixture()
        {
            button.setSize (400, 30);
            // The four setters have the same signature, so one loop over member pointers can
            // switch them all on.
            for (auto set : { &HorizontalButtonWDualToggle::setMenuToggleVisible, &HorizontalButtonWDualToggle::setUpToggleVisible, &HorizontalButtonWDualToggle::setDownToggleVisible, &HorizontalButtonWDualToggle::setActionRowVisible })
                (button.*set) (true);
            button.setVisible (true); // hidden buttons ignore presses
            button.onClick = [this] { ++clicks; };
            button.onActionButton = [this] (auto which) { actions.push_back ((int) which); };
            button.onMenuToggle = [this] (bool on) { menu.push_back (on); };
            // The part bounds must exist before a test asks for them or presses on them, and
            // nothing has been painted yet.
            button.layoutParts();
        }
    };
} // namespace

TEST (HorizontalButtonWDualToggle, PartsFrameTheLabelBox)
{
    DualToggleFixture f;
    // The label box takes what the parts leave: it starts at 61, after the toggles, and its width
    // of 213 ends it at 274, exactly where slotA begins.
    EXPECT_EQ (f.button.getTextBox(), juce::Rectangle<int> (61, 0, 213, 30));
    EXPECT_EQ (f.button.getMenuBounds(), juce::Rectangle<float> (4.0f, 5.0f, 20.0f, 20.0f));
    EXPECT_EQ (f.button.getActionBounds (HorizontalButtonWDualToggle::redo).getX(), 379.0f);
    EXPECT_EQ (f.button.getActionBounds (HorizontalButtonWDualToggle::slotA).getX(), 274.0f);

    struct Case
    {
        float x;
        int part;
    };
    // Part codes are 0 to 2 for the toggles from left to right, 10 plus the action index for the
    // action row, and -1 for the body. The 397 case lies past the end of the row, so it counts as
    // body too.
    for (const auto& c : { Case { 10.0f, 0 }, Case { 30.0f, 1 }, Case { 50.0f, 2 }, Case { 150.0f, -1 }, Case { 280.0f, 10 }, Case { 330.0f, 13 }, Case { 385.0f, 16 }, Case { 397.0f, -1 } })
        EXPECT_EQ (f.button.partAt ({ c.x, 15.0f }), c.part) << c.x;

    // An absent action gets empty bounds and its gap closes. The row stays against the right end,
    // so the slots move right: x = 330 was inside slotD above, but now slotD starts at 341.
    f.button.setActionPresent (HorizontalButtonWDualToggle::copy, false);
    f.button.layoutParts();
    EXPECT_TRUE (f.button.getActionBounds (HorizontalButtonWDualToggle::copy).isEmpty());
    EXPECT_EQ (f.button.getActionBounds (HorizontalButtonWDualToggle::slotD).getX(), 341.0f);
}

TEST (HorizontalButtonWDualToggle, PartsHandleTheirPressesThemselves)
{
    DualToggleFixture f;
    const juce::Point<float> slotC (315.0f, 15.0f), menuCentre (14.0f, 15.0f);

    // The second point given to mouseEvent is where the press began. Here both are the same, so
    // this is a plain press and release on one slot: one action and no click of the button.
    f.button.mouseDown (mouseEvent (f.button, slotC, slotC));
    f.button.mouseUp (mouseEvent (f.button, slotC, slotC));
    EXPECT_EQ (f.actions, std::vector<int> { 2 });
    EXPECT_EQ (f.clicks, 0);

    // The menu toggle acts on the press itself; no release is sent before the checks.
    f.button.mouseDown (mouseEvent (f.button, menuCentre, menuCentre));
    EXPECT_TRUE (f.button.isMenuToggleOn());
    EXPECT_EQ (f.menu, std::vector<bool> { true });

    // A press on the body released over a part: no click, and not left pressed.
    const juce::Point<float> body (150.0f, 15.0f);
    f.button.mouseDown (mouseEvent (f.button, body, body));
    EXPECT_TRUE (f.button.isDown());
    f.button.mouseUp (mouseEvent (f.button, slotC, body));
    EXPECT_FALSE (f.button.isDown());
    EXPECT_EQ (f.clicks, 0);
    // The count is still 1 from the first press: a release over a slot does not trigger it when
    // the press began elsewhere.
    EXPECT_EQ (f.actions.size(), 1u);
}

TEST (HorizontalButtonWDualToggle, OutOfRangeSlotsAndTooltipsAreIgnored)
{
    DualToggleFixture f;
    // Only the four slots, 0 to 3, can hold content. Indices on either side are dropped, and
    // asking for slot 4 answers false.
    f.button.setSlotHasContent (4, true);
    f.button.setSlotHasContent (-1, true);
    f.button.setSlotHasContent (2, true);
    EXPECT_TRUE (f.button.getSlotHasContent (2));
    EXPECT_FALSE (f.button.getSlotHasContent (4));

    // Tooltips cover all seven actions, 0 to 6, so index 4 is valid here although it is out of
    // range for slots.
    f.button.setActionTooltip (7, "nope");
    f.button.setActionTooltip (4, "Copy");
    EXPECT_EQ (f.button.getActionTooltip (7), "");
    EXPECT_EQ (f.button.getActionTooltip (4), "Copy");
}

TEST (HorizontalButtonWDualToggle, OnlyALabelWiderThanItsBoxScrolls)
{
    DualToggleFixture f;
    f.button.setButtonText ("Short");
    // Each new text is rendered before the marquee is read, so the checks see the state after a
    // full paint.
    WidgetTest::render (f.button);
    EXPECT_FALSE (f.button.getMarquee().active);
    EXPECT_FALSE (f.button.isMarqueeTimerRunning());

    f.button.setButtonText ("A much longer preset name than the box can hold");
    WidgetTest::render (f.button);
    EXPECT_TRUE (f.button.getMarquee().active);
    EXPECT_EQ (f.button.getMarquee().pauseTicks, 30);

    // The long name left the marquee active, so an empty text has to reset the measured width and
    // stop it, not just skip drawing.
    f.button.setButtonText ({});
    WidgetTest::render (f.button);
    EXPECT_EQ (f.button.getMarquee().textWidth, 0);
    EXPECT_FALSE (f.button.getMarquee().active);
}
