// The drawer host: the easing curve, its geometry in the parent and the slide animation driven by
// an injected clock.

#include "WidgetTestSupport.h"

#include "ui/widgets/Easing.h"
#include "ui/widgets/RightSlidePanelHost.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
    // The drawer's curve, with control points (0.4, 0) and (0.2, 1): quick to leave, slow to
    // settle.
    float ease (float t) { return cubicBezierEase (t, 0.4f, 0.0f, 0.2f, 1.0f); }

    // A host in an 800 x 600 parent with a clock that moves only when a test moves it. The host is
    // added hidden, so its visibility comes from show() alone. visibleWhenHidden starts true, so
    // only an onHidden call made after the host went invisible can turn it false.
    struct SlideHostFixture
    {
        juce::Component parent;
        RightSlidePanelHost host;
        juce::int64 now = 1000;
        int shown = 0, hidden = 0;
        bool visibleWhenHidden = true;

        SlideHostFixture()
        {
            parent.setSize (800, 600);
            parent.addChildComponent (host);
            host.setClock ([this] { return now; });
            host.onShown = [this] { ++shown; };
            host.onHidden = [this] { ++hidden; visibleWhenHidden = host.isVisible(); };
            host.updateBoundsInParent();
        }

        // Moves the clock, then draws one frame. Progress comes from elapsed time, not from the
        // number of frames, so one step of 150 ms lands halfway through the 300 ms slide.
        void step (int ms)
        {
            now += ms;
            host.advanceAnimation();
        }
    };
} // namespace

TEST (CubicBezierEase, MatchesTheDrawerCurve)
{
    const std::pair<float, float> points[] = { { 0.1f, 0.0259f }, { 0.25f, 0.2366f }, { 0.5f, 0.7756f }, { 0.75f, 0.9594f }, { 0.9f, 0.9944f } };
    for (const auto& [t, e] : points)
        EXPECT_NEAR (ease (t), e, 0.0005f) << t;
    // Time outside 0 to 1 gives exactly the end values, so a late frame cannot overshoot.
    EXPECT_EQ (ease (-0.5f), 0.0f);
    EXPECT_EQ (ease (1.5f), 1.0f);
}

TEST (RightSlidePanelHost, GeometryFollowsTheParent)
{
    RightSlidePanelHost host;
    // 420 wide against the right edge, so x = 800 - 420 = 380; 40 down from the top leaves 600 -
    // 40 = 560 of height.
    EXPECT_EQ (host.getOpenBounds (800, 600), juce::Rectangle<int> (380, 40, 420, 560));
    EXPECT_EQ (host.getOpenBounds (300, 600).getWidth(), 300);
    // A width of zero still yields one pixel, so the bounds are never empty.
    host.panelWidth = 0;
    EXPECT_EQ (host.getOpenBounds (300, 600).getWidth(), 1);
    host.panelWidth = 420;
    host.topInset = 900;
    // The inset of 900 is held to the parent's 600, which leaves no height, and the height is then
    // raised to 1.
    EXPECT_EQ (host.getOpenBounds (800, 600), juce::Rectangle<int> (380, 600, 420, 1));
}

TEST (RightSlidePanelHost, SlidesInWithTheCurveAndReportsOnce)
{
    SlideHostFixture f;
    f.host.show();
    EXPECT_TRUE (f.host.isVisible());
    EXPECT_TRUE (f.host.isOpen());

    f.step (150);
    EXPECT_NEAR (f.host.getProgress(), 0.7756f, 0.001f);
    // 0.7756 of 420 is 325.75, cut to 325, so the left edge stands at 475.
    EXPECT_EQ (f.host.getX(), 800 - (int) (0.7756f * 420.0f));

    f.step (150);
    EXPECT_EQ (f.host.getProgress(), 1.0f);
    EXPECT_FALSE (f.host.isAnimating());
    EXPECT_EQ (f.shown, 1);
    EXPECT_EQ (f.host.getBounds(), juce::Rectangle<int> (380, 40, 420, 560));

    f.host.show(); // already fully shown: no restart, no second callback
    EXPECT_FALSE (f.host.isAnimating());
    EXPECT_EQ (f.shown, 1);
}

TEST (RightSlidePanelHost, HidingHalfwaySlidesOutFromWhereItWas)
{
    SlideHostFixture f;
    f.host.show();
    f.step (120); // t = 0.4
    const auto reached = f.host.getProgress();
    ASSERT_GT (reached, 0.5f);
    ASSERT_LT (reached, 0.7f);

    // Sliding out takes a full 300 ms from the progress reached. Halfway through, 1 - 0.7756 of it
    // remains: from 0.6 that would be about 0.135. Starting from 1 instead would make the panel
    // jump.
    f.host.hide();
    EXPECT_FALSE (f.host.isOpen());
    f.step (150);
    EXPECT_NEAR (f.host.getProgress(), reached * (1.0f - 0.7756f), 0.001f);
    EXPECT_TRUE (f.host.isVisible());

    f.step (150);
    EXPECT_EQ (f.host.getProgress(), 0.0f);
    EXPECT_FALSE (f.host.isVisible());
    // The slide in was cut short, so onShown must not have fired at all.
    EXPECT_EQ (f.shown, 0);
    EXPECT_EQ (f.hidden, 1);
    EXPECT_FALSE (f.visibleWhenHidden);

    f.host.hide();
    EXPECT_FALSE (f.host.isAnimating());
}

// Without a parent there is no edge to slide from: the first frame ends the animation with
// progress still 0 and does not count it as shown, although the host is visible.
TEST (RightSlidePanelHost, WithoutAParentNothingMovesAndNothingIsReported)
{
    RightSlidePanelHost host;
    int calls = 0;
    host.onShown = [&calls] { ++calls; };
    host.show();
    EXPECT_TRUE (host.isVisible());
    host.advanceAnimation();
    EXPECT_FALSE (host.isAnimating());
    EXPECT_EQ (host.getProgress(), 0.0f);
    EXPECT_EQ (calls, 0);
}

TEST (RightSlidePanelHost, CapturesOnlyTheCoveredPartOfTheParent)
{
    SlideHostFixture f;
    f.host.show();
    f.step (150);
    // The card spans the whole panel although only part of it lies over the parent.
    EXPECT_TRUE (f.host.getGlassCard().hasBackdropImage());
    EXPECT_EQ (f.host.getGlassCard().getWidth(), 420);
    // At x = 475 the panel covers 325 px of the parent. The backdrop is captured at a quarter of
    // the size, so it is about 81 px wide, while the card keeps its full 420.
    const auto covered = 800 - f.host.getX();
    EXPECT_NEAR (f.host.getGlassCard().getBackdrop().getWidth(), juce::roundToInt (covered * 0.25f), 1);
}

TEST (RightSlidePanelHost, ShowFromAnotherThreadForADeletedHostDoesNothing)
{
    auto host = std::make_unique<RightSlidePanelHost>();
    // The raw pointer is still valid while show() runs, because the worker is joined before the
    // host is deleted. Only what show() handed to the message thread is left over.
    std::thread worker ([h = host.get()] { h->show(); });
    worker.join();
    host.reset();
    // Running the loop delivers that leftover call after the host is gone, so it has to find out
    // that the host no longer exists before touching it.
    EXPECT_NO_FATAL_FAILURE (juce::MessageManager::getInstance()->runDispatchLoopUntil (20));
}
