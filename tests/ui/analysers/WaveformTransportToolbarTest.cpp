// The waveform view's transport bar: its layout, the fade and when it stops taking clicks, the
// press-and-hold repeat of the step buttons, pause reports, the disabled step forward, and the
// divider.

#include "ui/analysers/WaveformTransportToolbar.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Pairs one toolbar with a tick counter that the tests advance by hand. Calling timerCallback
// directly makes each tick count exact, with no message loop or real time involved.
struct ToolbarTestRig
{
    // The handlers capture this and write into the rig's own vectors, so the rig has to stay where
    // it was built for as long as its toolbar can call them.
    ToolbarTestRig()
    {
        toolbar.onStepBack = [this]
        { steps.push_back (-tick); };
        toolbar.onStepForward = [this]
        { steps.push_back (tick); };
        toolbar.onPauseChanged = [this] (bool p)
        { pauses.push_back (p); };
    }

    void runTicks (int n)
    {
        for (int i = 0; i < n; ++i)
        {
            // The counter goes up before the callback, so a step fired by the eighteenth callback
            // is recorded as 18, not 17.
            ++tick;
            toolbar.timerCallback();
        }
    }

    WaveformTransportToolbar toolbar;
    // Counts from the rig's construction, not from a press, so the recorded numbers equal the hold
    // time only when the button goes down at tick 0.
    int tick = 0;
    // A step at tick 0 is stored as 0 in both directions, since -0 is 0; only later entries tell
    // back from forward.
    std::vector<int> steps; // tick of each step: negative back, positive forward
    std::vector<bool> pauses;
};
} // namespace

TEST (WaveformToolbar, ButtonsSitInTwoGroupsWithTheirLooks)
{
    // No setSize call here: the size checked below is the one the toolbar gives itself.
    WaveformTransportToolbar toolbar;
    EXPECT_EQ (toolbar.getBounds().getWidth(), 192);
    EXPECT_EQ (toolbar.getBounds().getHeight(), 38);

    struct Row
    {
        ToggleIconButtonComponent* button;
        juce::Rectangle<int> bounds;
        int style;
    };
    // Buttons are 26 px wide with 3 px between neighbours: 7 + 26 + 3 = 36, then 65. The gap
    // between the groups is 10 px (91 to 101), with the divider at x = 96 inside it, and the last
    // button ends at 185, 7 px short of the 192 px width.
    const Row rows[] = {
        { &toolbar.getRewindButton(), { 7, 6, 26, 26 }, ToggleIconButtonComponent::ringedDisc },
        { &toolbar.getPauseButton(), { 36, 6, 26, 26 }, ToggleIconButtonComponent::accentDisc },
        { &toolbar.getFastForwardButton(), { 65, 6, 26, 26 }, ToggleIconButtonComponent::ringedDisc },
        { &toolbar.getZoomOutButton(), { 101, 6, 26, 26 }, ToggleIconButtonComponent::flat },
        { &toolbar.getZoomInButton(), { 130, 6, 26, 26 }, ToggleIconButtonComponent::flat },
        { &toolbar.getResetButton(), { 159, 6, 26, 26 }, ToggleIconButtonComponent::flat },
    };
    for (const auto& r : rows)
    {
        EXPECT_EQ (r.button->getBounds(), r.bounds);
        EXPECT_EQ (r.button->getDisplayStyle(), r.style);
        EXPECT_TRUE (r.button->hasIcon()) << "every icon parses";
        // A click must not flip a button's toggle state by itself; the toolbar keeps the paused
        // state and shows it through the icon.
        EXPECT_FALSE (r.button->getClickingTogglesState());
    }
    for (const auto& icon : { WaveformTransportToolbar::playIcon(), WaveformTransportToolbar::pauseIcon() })
        EXPECT_NE (juce::XmlDocument::parse (icon), nullptr);

    // Step forward starts out disabled and dimmed. The exact float comparison works because JUCE
    // stores alpha in 8 bits and 0.4 is exactly 102/255.
    EXPECT_FALSE (toolbar.getFastForwardButton().isEnabled());
    EXPECT_FLOAT_EQ (toolbar.getFastForwardButton().getAlpha(), 0.4f);
    toolbar.setCanStepForward (true);
    EXPECT_TRUE (toolbar.getFastForwardButton().isEnabled());
    EXPECT_FLOAT_EQ (toolbar.getFastForwardButton().getAlpha(), 1.0f);
}

TEST (WaveformToolbar, FadingOutTakesNineTicksAndStopsClicksAtTheSixth)
{
    ToolbarTestRig rig;
    auto& toolbar = rig.toolbar;
    toolbar.setShown (false);
    EXPECT_TRUE (toolbar.isTimerRunning());

    // Each tick takes off 0.12. After eight ticks 1 - 0.96 = 0.04 is left, and the ninth stops at
    // 0 instead of going negative.
    const float expected[] = { 0.88f, 0.76f, 0.64f, 0.52f, 0.40f, 0.28f, 0.16f, 0.04f, 0.0f };
    for (int i = 0; i < 9; ++i)
    {
        rig.runTicks (1);
        EXPECT_NEAR (toolbar.getCurrentAlpha(), expected[i], 1.0e-5f) << "tick " << i + 1;
        // The component's own alpha is rounded to 8 bits, so it gets a wider tolerance than the
        // toolbar's float value.
        EXPECT_NEAR (toolbar.getAlpha(), expected[i], 1.0e-2f);
        bool self = false, children = false;
        toolbar.getInterceptsMouseClicks (self, children);
        // Ticks 1 to 5 (i = 0 to 4, alpha down to 0.40) still take clicks; at tick 6 the alpha is
        // 0.28 and both the bar and its buttons let the mouse through.
        EXPECT_EQ (self, i < 5) << "tick " << i + 1;
        EXPECT_EQ (children, i < 5) << "tick " << i + 1;
    }
    // Alpha reached 0 on the ninth tick; the timer is expected to have stopped once one more tick
    // has passed.
    rig.runTicks (1);
    EXPECT_FALSE (toolbar.isTimerRunning()) << "the fade is done";

    // Fading in takes the same nine ticks, the last of them capped at 1.
    toolbar.setShown (true);
    rig.runTicks (9);
    EXPECT_FLOAT_EQ (toolbar.getCurrentAlpha(), 1.0f);
}

TEST (WaveformToolbar, HoldingAStepButtonRepeatsAfterEighteenTicksThenEveryThree)
{
    {
        ToolbarTestRig rig;
        auto& back = rig.toolbar.getRewindButton();
        // setState notifies at once, so the first step is recorded before any tick has run and
        // does not wait for the release.
        back.setState (juce::Button::buttonDown);
        EXPECT_EQ (rig.steps, std::vector<int>{ 0 }) << "one step at the press";
        // Repeats fall on 18 + 3k: 18, 21, 24, 27 and 30 fit into 31 ticks, while 33 does not. The
        // 20 ticks after the release would expose a repeat that kept going.
        rig.runTicks (31); // about half a second
        back.setState (juce::Button::buttonNormal);
        rig.runTicks (20);
        // At the press, at 18 ticks (about 288 ms), then every 3 ticks (48 ms).
        EXPECT_EQ (rig.steps, (std::vector<int>{ 0, -18, -21, -24, -27, -30 }));
        // With the button released and no fade under way, nothing needs the timer, so it must not
        // keep running.
        EXPECT_FALSE (rig.toolbar.isTimerRunning());
    }
    {
        ToolbarTestRig rig;
        auto& back = rig.toolbar.getRewindButton();
        back.setState (juce::Button::buttonDown);
        rig.runTicks (5);
        // buttonOver is a release with the pointer still on the button. Leaving the down state is
        // what ends the hold, and the 30 ticks that follow run well past tick 18, where a repeat
        // would have started.
        back.setState (juce::Button::buttonOver);
        rig.runTicks (30);
        EXPECT_EQ (rig.steps, std::vector<int>{ 0 }) << "a short click steps once";
    }
    {
        ToolbarTestRig rig;
        auto& forward = rig.toolbar.getFastForwardButton();
        forward.setState (juce::Button::buttonDown);
        EXPECT_TRUE (rig.steps.empty()) << "a disabled step forward does nothing";
        // setState reports only changes of state, so the button has to go back to normal before
        // the next press can count.
        forward.setState (juce::Button::buttonNormal);

        rig.toolbar.setCanStepForward (true);
        forward.setState (juce::Button::buttonDown);
        rig.runTicks (18);
        EXPECT_EQ (rig.steps, (std::vector<int>{ 0, 18 }));
        // The button is still down at this point. Without the cut-off the next 10 ticks would add
        // steps at 21, 24 and 27.
        rig.toolbar.setCanStepForward (false);
        EXPECT_FALSE (rig.toolbar.isRepeating()) << "disabling it while held ends the repeat";
        rig.runTicks (10);
        EXPECT_EQ (rig.steps.size(), 2u);
    }
}

TEST (WaveformToolbar, PauseFlipsItsIconAndReports)
{
    ToolbarTestRig rig;
    auto& pause = rig.toolbar.getPauseButton();
    const auto builds = pause.getIconBuildCount();
    // Calls the handler directly, so no mouse event or button state takes part in the flip.
    pause.onClick();
    EXPECT_TRUE (rig.toolbar.isPausedDisplay());
    EXPECT_GT (pause.getIconBuildCount(), builds) << "the play icon replaces the bars";
    pause.onClick();
    EXPECT_EQ (rig.pauses, (std::vector<bool>{ true, false }));

    // The owner's word wins over the button's own state.
    rig.toolbar.setPausedDisplay (true);
    EXPECT_TRUE (rig.toolbar.isPausedDisplay());
    EXPECT_EQ (rig.pauses.size(), 2u) << "setting the display reports nothing";
}

TEST (WaveformToolbar, DividerOnlyAboveTenPixels)
{
    // The divider keeps 5 px free above and below, so its height is the bar's height minus 10: 28
    // at 38 px, 1 at 11 px and nothing at 10 px.
    EXPECT_EQ (WaveformTransportToolbar::dividerBounds (38), juce::Rectangle<int> (96, 5, 1, 28));
    EXPECT_EQ (WaveformTransportToolbar::dividerBounds (11), juce::Rectangle<int> (96, 5, 1, 1));
    EXPECT_TRUE (WaveformTransportToolbar::dividerBounds (10).isEmpty());

    WaveformTransportToolbar toolbar;
    toolbar.setSize (192, 10);
    const auto image = WidgetTest::renderOwnPaint (toolbar);
    toolbar.setSize (192, 38);
    const auto tall = WidgetTest::renderOwnPaint (toolbar);
    // Compares the divider's column with one 2 px to its left in the same row, so the bar's own
    // background cancels out.
    EXPECT_GT (tall.getPixelAt (96, 19).getAlpha(), tall.getPixelAt (94, 19).getAlpha()) << "the divider shows at 38 px";
    EXPECT_EQ (image.getPixelAt (96, 5).getAlpha(), image.getPixelAt (94, 5).getAlpha()) << "none at 10 px";
}

TEST (WaveformTransportToolbar, NarrowsToTheTransportGroupThenThePauseButton)
{
    // Each width is the right edge of the last button kept plus a 7 px margin: 159 + 26 + 7 = 192,
    // 65 + 26 + 7 = 98 and 7 + 26 + 7 = 40. One pixel less falls to the next smaller form, and
    // below 40 there is no bar at all.
    const std::pair<int, int> widths[] = { { 300, 192 }, { 192, 192 }, { 191, 98 }, { 98, 98 }, { 97, 40 }, { 40, 40 }, { 39, 0 } };
    for (const auto& [room, width] : widths)
        EXPECT_EQ (WaveformTransportToolbar::widthFor (room), width) << room;

    const auto count = [] (int width)
    {
        int shown = 0;
        // A button that is left out keeps its place in the array with empty bounds, so the indices
        // used below hold at every width.
        for (const auto& b : WaveformTransportToolbar::buttonBoundsFor (width))
            shown += b.isEmpty() ? 0 : 1;
        return shown;
    };
    EXPECT_EQ (count (192), 6);
    EXPECT_EQ (count (98), 3);
    EXPECT_EQ (WaveformTransportToolbar::buttonBoundsFor (98)[2], juce::Rectangle<int> (65, 6, 26, 26));
    EXPECT_EQ (count (40), 1);
    // On its own, pause moves from x = 36 to the left margin at 7.
    EXPECT_EQ (WaveformTransportToolbar::buttonBoundsFor (40)[1], juce::Rectangle<int> (7, 6, 26, 26)) << "pause, alone";

    // A narrow bar really hides what it leaves out.
    WaveformTransportToolbar bar;
    bar.setSize (98, 38);
    EXPECT_TRUE (bar.getFastForwardButton().isVisible());
    EXPECT_FALSE (bar.getZoomInButton().isVisible());
    // Growing again must bring the hidden buttons back, not only shrinking hide them.
    bar.setSize (192, 38);
    EXPECT_TRUE (bar.getResetButton().isVisible());
}
