// The clock, pause and clip contract that every background style keeps, checked on the style base
// (through a style that paints white) and on the two orbs styles, which keep it without the base.

#include "ui/theme/BackgroundStyleBase.h"
#include "BackgroundTestSupport.h"
#include "ui/theme/AtmosphericBackground.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

using namespace BackgroundTest;

namespace
{
// Paints solid white through the base's clip, so a pixel that stays transparent was cut off by the
// clip. The inherited constructor lets the typed tests build it from one flag, like the orbs
// styles.
struct WhiteContractStyle : BackgroundStyleBase
{
    using BackgroundStyleBase::BackgroundStyleBase;
    void paint (juce::Graphics& g) override
    {
        // A clip limits what is drawn after it, so it has to come before the fill.
        applyRoundedClip (g);
        g.fillAll (juce::Colours::white);
    }
};

// These overloads give the typed tests one name for flags that the two families keep under
// different member names. The orbs B style derives from the first orbs style and takes the same
// overload.
bool contractPausedFlag (const BackgroundStyleBase& s) { return s.isPaused.load(); }
bool contractPausedFlag (const AtmosphericBackground& s) { return s.paused.load(); }
bool contractStaticFlag (const BackgroundStyleBase& s) { return s.isStatic.load(); }
bool contractStaticFlag (const AtmosphericBackground& s) { return s.staticFrame.load(); }

void contractSetClip (BackgroundStyleBase& s, bool enabled, float radius)
{
    s.roundedClipEnabled = enabled;
    s.cornerRadius = radius;
}
void contractSetClip (AtmosphericBackground& s, bool enabled, float radius)
{
    s.roundedClip = enabled;
    s.cornerRadius = radius;
}
} // namespace

template <typename Style>
class BackgroundStyleContract : public ::testing::Test
{
};

using ContractStyleTypes = ::testing::Types<WhiteContractStyle, AtmosphericBackground, AtmosphericBackgroundLabs>;
TYPED_TEST_SUITE (BackgroundStyleContract, ContractStyleTypes);

TYPED_TEST (BackgroundStyleContract, ClockCountsMinutesSinceConstructionAndWrapsAtOneHundred)
{
    // Built just before the 32-bit millisecond counter wraps: the elapsed time still counts on.
    constexpr juce::uint32 start = 0xFFFF0000u;
    // The clock must be in place before the style is built, because the style takes its starting
    // moment from it. The start lies 65,536 ms before the counter wraps: after 90,000 ms the
    // counter reads 24,464, and unsigned subtraction still gives 90,000 ms, or 1.5 minutes.
    ScopedClock clock (start);
    TypeParam style (false);

    struct Case
    {
        juce::uint32 elapsedMs;
        float expectedMinutes;
    };
    // The last two cases pass one hundred minutes: 100.5 wraps to 0.5, and 250 wraps twice to 50.
    for (const auto& c : { Case{ 0, 0.0f }, Case{ 90'000, 1.5f }, Case{ minutes (99.5), 99.5f }, Case{ minutes (100) + 30'000, 0.5f }, Case{ minutes (250), 50.0f } })
    {
        clock.set (start + c.elapsedMs);
        EXPECT_NEAR (style.getAnimationMinutes(), c.expectedMinutes, 1e-3f) << c.elapsedMs << " ms";
    }

    clock.set (start + minutes (100) + 30'000);
    style.timerCallback();
    EXPECT_NEAR (style.animationMinutes, 0.5f, 1e-3f) << "a tick stores the wrapped clock";
}

TYPED_TEST (BackgroundStyleContract, CreatedPausedNeverStartsItsTimerAndIgnoresPauseAndResume)
{
    ScopedClock clock;
    juce::Component parent;
    TypeParam style (true);
    parent.addAndMakeVisible (style);

    EXPECT_TRUE (contractStaticFlag (style));
    EXPECT_TRUE (contractPausedFlag (style));
    EXPECT_FALSE (style.isTimerRunning());

    // With the clock five minutes on, a tick that was wrongly let through would store 5 instead of
    // 0.
    clock.advance (minutes (5));
    style.resumeAnimation();
    pumpMessagesFor (20);
    style.timerCallback();
    EXPECT_TRUE (contractPausedFlag (style)) << "resume does nothing to a static style";
    EXPECT_FALSE (style.isTimerRunning());
    EXPECT_EQ (style.animationMinutes, 0.0f);

    style.pauseAnimation();
    EXPECT_FALSE (style.isTimerRunning());
}

TYPED_TEST (BackgroundStyleContract, PauseHoldsTheClockAndResumeRestartsAStoppedTimer)
{
    ScopedClock clock;
    juce::Component parent;
    TypeParam style (false);
    parent.addAndMakeVisible (style);
    EXPECT_FALSE (contractStaticFlag (style));
    EXPECT_FALSE (contractPausedFlag (style));
    EXPECT_TRUE (style.isTimerRunning());

    clock.set (minutes (1));
    style.timerCallback();
    EXPECT_NEAR (style.animationMinutes, 1.0f, 1e-4f);

    style.pauseAnimation();
    EXPECT_TRUE (contractPausedFlag (style));
    EXPECT_TRUE (style.isTimerRunning()) << "the timer keeps running while paused";
    // Pausing holds the stored minutes, not the clock. The tick after the resume below therefore
    // jumps from 1 to 2; the paused minute is not taken off.
    clock.set (minutes (2));
    style.timerCallback();
    EXPECT_NEAR (style.animationMinutes, 1.0f, 1e-4f) << "ticks do nothing while paused";

    // A pause leaves the timer running, so it is stopped by hand here to show that resuming starts
    // it again.
    style.stopTimer();
    style.resumeAnimation();
    EXPECT_FALSE (contractPausedFlag (style));
    EXPECT_TRUE (style.isTimerRunning());
    style.timerCallback();
    EXPECT_NEAR (style.animationMinutes, 2.0f, 1e-4f);
}

TYPED_TEST (BackgroundStyleContract, PostedRepaintsSkipAStyleThatIsGone)
{
    juce::Component parent;
    auto style = std::make_unique<TypeParam> (false);
    parent.addAndMakeVisible (*style);
    style->pauseAnimation();
    style->resumeAnimation();
    // The style dies before any message has been delivered, so the calls posted by the pause and
    // the resume run later without it. They must not hold a plain pointer to it.
    style.reset();
    pumpMessagesFor (30); // the two posted calls find nothing to repaint
    EXPECT_EQ (parent.getNumChildComponents(), 0);
}

TYPED_TEST (BackgroundStyleContract, RoundedClipOnlyWhenEnabledWithARadius)
{
    struct Case
    {
        bool enabled;
        float radius;
        bool cornerPainted;
    };
    // Of the four combinations, just the one with the flag set and a radius above zero may cut the
    // corners; the other three paint the full rectangle.
    for (const auto& c : { Case{ false, 15.0f, true }, Case{ true, 0.0f, true }, Case{ false, 0.0f, true }, Case{ true, 15.0f, false } })
    {
        TypeParam style (true);
        style.setSize (80, 50);
        contractSetClip (style, c.enabled, c.radius);
        const auto image = WidgetTest::renderOwnPaint (style);

        const auto describe = juce::String (c.enabled ? "on" : "off") + ", radius " + juce::String (c.radius);
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha() == 255, c.cornerPainted) << describe;
        EXPECT_EQ (image.getPixelAt (79, 49).getAlpha() == 255, c.cornerPainted) << describe;
        EXPECT_EQ (image.getPixelAt (40, 25).getAlpha(), 255) << describe;
        // Halfway along the top edge, x 40 is well clear of the 15-pixel corner arcs, so the clip
        // must leave it painted.
        EXPECT_EQ (image.getPixelAt (40, 0).getAlpha(), 255) << describe << ": edges stay";
    }
}
