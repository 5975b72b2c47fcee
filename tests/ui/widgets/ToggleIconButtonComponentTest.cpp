// The icon toggle: pulse timing on its tick, icon rebuilding and the icon area.

#include "WidgetTestSupport.h"

#include "support/ShowingWindow.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <gtest/gtest.h>

// Drives an icon button without user input: ticks are called by hand to check the pulse's phase
// and hold, a shown window checks when its timer runs, and rendered pixels check the icon and
// body. Each test builds its own button, so no pulse state passes between them.
TEST (ToggleIconButton, OnePulseIsSixtyTicksThenThirtyQuietOnes)
{
    ToggleIconButtonComponent button;
    button.setPulsing (true);

    for (int i = 0; i < 59; ++i)
        button.tick();
    EXPECT_NEAR (button.getPulsePhase(), 59 * 0.0167f, 1.0e-4f);

    // The 59 steps came to 0.9853; the sixtieth, which would make 1.002, puts the phase back to
    // zero and starts the hold.
    button.tick();
    EXPECT_EQ (button.getPulsePhase(), 0.0f);
    EXPECT_EQ (button.getPulseHoldTicks(), 30);

    // These ticks only use up the hold, so the phase first moves again on the thirty-first.
    for (int i = 0; i < 30; ++i)
        button.tick();
    EXPECT_EQ (button.getPulsePhase(), 0.0f);
    button.tick();
    EXPECT_GT (button.getPulsePhase(), 0.0f);

    button.setPulsing (true); // already pulsing: nothing restarts
    EXPECT_GT (button.getPulsePhase(), 0.0f);
}

TEST (ToggleIconButton, ThePulseTimerRunsOnlyWhilePulsingAndShowing)
{
    ToggleIconButtonComponent button;
    button.setSize (24, 24);
    button.setPulsing (true);
    EXPECT_FALSE (button.isPulseTimerRunning()) << "not in a window";

    ShowingWindow window;
    juce::Component row;
    row.setSize (100, 40);
    row.addAndMakeVisible (button);
    window.show (row);
    EXPECT_TRUE (button.isPulseTimerRunning());
    row.setVisible (false);
    EXPECT_FALSE (button.isPulseTimerRunning()) << "a hidden parent hides the pulse";
    row.setVisible (true);
    EXPECT_TRUE (button.isPulseTimerRunning());
    button.setPulsing (false);
    EXPECT_FALSE (button.isPulseTimerRunning());
    // Pulsing has to be on again before the removal, or the timer would already be stopped and the
    // last check would prove nothing.
    button.setPulsing (true);
    window.removeChildComponent (&row);
    EXPECT_FALSE (button.isPulseTimerRunning()) << "taken out of the window";
}

TEST (ToggleIconButton, AHoldLeftFromBeforeRunsDownFirst)
{
    ToggleIconButtonComponent button;
    button.setPulsing (true);
    for (int i = 0; i < 65; ++i)
        button.tick(); // 60 to end the pulse, 5 into the hold
    button.setPulsing (false);
    EXPECT_EQ (button.getPulsePhase(), 0.0f);

    button.setPulsing (true);
    // Five of the 30 hold ticks were used before the stop, leaving 25: switching pulsing off and
    // on neither clears nor refills the hold.
    EXPECT_EQ (button.getPulseHoldTicks(), 25);
    for (int i = 0; i < 25; ++i)
        button.tick();
    EXPECT_EQ (button.getPulsePhase(), 0.0f);
}

TEST (ToggleIconButton, SameSvgRebuildsOnceAndBrokenSvgLeavesNoIcon)
{
    ToggleIconButtonComponent button;
    // Builds are counted from here, so any made while constructing the button do not matter.
    const auto builds = button.getIconBuildCount();
    const juce::String box = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path fill="white" d="M4 4h16v16H4z"/></svg>)";
    button.setIconSvg (box);
    button.setIconSvg (box);
    EXPECT_EQ (button.getIconBuildCount(), builds + 1);
    EXPECT_TRUE (button.hasIcon());

    button.setIconSvg ("not svg at all");
    EXPECT_FALSE (button.hasIcon());
    button.setSize (30, 30);
    EXPECT_GT (WidgetTest::render (button).getPixelAt (15, 15).getAlpha(), 0); // the body still paints

    button.setIconSvg ({});
    EXPECT_FALSE (button.hasIcon()); // an empty text is ignored and keeps what was there
}

TEST (ToggleIconButton, IconShowsOnlyWhereThereIsRoomForIt)
{
    ToggleIconButtonComponent button;
    button.setSize (40, 40);
    // The power symbol's bar crosses (20, 12) in a 40 px button with the default 5 px inset.
    const auto withIcon = WidgetTest::render (button).getPixelAt (20, 12);
    EXPECT_GT (withIcon.getBrightness(), 0.8f);

    // An inset of 20 px on both sides of a 40 px button leaves 40 - 2 * 20 = 0 px for the icon, so
    // the same pixel now shows the dark body.
    button.setIconPadding (20.0f);
    const auto noRoom = WidgetTest::render (button).getPixelAt (20, 12);
    EXPECT_LT (noRoom.getBrightness(), 0.3f);
}

TEST (ToggleIconButton, FlatStyleDrawsNoBody)
{
    ToggleIconButtonComponent button;
    button.setDisplayStyle (ToggleIconButtonComponent::flat);
    button.setIconSvg (R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M0 0h24v24H0z" fill="none"/><path fill="white" d="M11 11h2v2h-2z"/></svg>)");
    button.setSize (40, 40);
    const auto image = WidgetTest::render (button);
    // The white square spans only units 11 to 13 of 24, around the button's middle. It covers (20,
    // 20), while (8, 20) lies well to its left, where only a body could leave colour.
    EXPECT_EQ (image.getPixelAt (8, 20).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (20, 20).getAlpha(), 0);
}
