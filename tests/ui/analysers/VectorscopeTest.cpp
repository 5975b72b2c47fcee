// The vectorscope: where its diamond and dots lie, what it stores of the pushed pairs, when it
// clears, what it paints where, and its container's layout, timer and background.

#include "AnalyserTestSupport.h"
#include "ui/analysers/SharedVectorscopeContainer.h"
#include "ui/theme/DynamicBackgroundContainer.h"
#include "support/OnScreen.h"
#include "ui/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace
{
// The default of two pushes makes exactly one stored pair, because an active scope keeps every
// second one. A count of 200 therefore stores 100.
void pushVectorscopePair (VectorscopeComponent& scope, float l, float r, int times = 2)
{
    for (int i = 0; i < times; ++i)
        scope.pushSample (l, r);
}

/** The container with its timer state in view. */
struct VectorscopeContainerProbe : SharedVectorscopeContainer
{
    using juce::Timer::isTimerRunning;
    using SharedVectorscopeContainer::SharedVectorscopeContainer;
};
} // namespace

// The expected radii fit half the smaller side less one pixel, not below 0: 300x120 gives 60 - 1 =
// 59, and 1x1 gives 0 rather than -0.5.
TEST (Vectorscope, GeometryFollowsTheSmallerSide)
{
    struct Case
    {
        int w, h;
        float radius, dot;
    };
    // The dot grows as smaller side / 145 between two limits. 200 / 145 is about 1.38 and stands;
    // 400 / 145 is about 2.76 and is held at 1.85; 120 / 145 is about 0.83 and is raised to 1.15.
    const Case cases[] = {
        { 200, 200, 99.0f, 200.0f / 145.0f },
        { 400, 400, 199.0f, 1.85f },
        { 300, 120, 59.0f, 1.15f },
        { 1, 1, 0.0f, 1.15f },
    };
    for (const auto& c : cases)
    {
        const auto g = VectorscopeComponent::Geometry::forSize (c.w, c.h);
        EXPECT_FLOAT_EQ (g.radius, c.radius) << c.w << "x" << c.h;
        EXPECT_NEAR (g.dotDiameter, c.dot, 1.0e-5f) << c.w << "x" << c.h;
        // The centre is a float half, so an odd size keeps its half pixel: 201 gives 100.5.
        EXPECT_FLOAT_EQ (g.cx, (float) c.w / 2.0f);
        EXPECT_FLOAT_EQ (g.cy, (float) c.h / 2.0f);
    }
}

TEST (Vectorscope, StoresEverySecondPairClampedAndPlacesItTurnedBy45Degrees)
{
    // At 200x200 the centre is (100, 100) and the radius 99, so a half-scale mono pair belongs at
    // y = 100 + 49.5 = 149.5.
    const auto g = VectorscopeComponent::Geometry::forSize (200, 200);
    const auto r = g.radius;
    struct Case
    {
        float l, r;
        VectorscopeComponent::Point stored;
        juce::Point<float> centre;
    };
    // The centres fit x = cx + (l - r) / 2 * radius and y = cy + (l + r) / 2 * radius. The last
    // case shows that clamping comes before placing: (2, -3) becomes (1, -1) and lands on the
    // right-hand corner, x = 199, where the raw values would lie far outside the diamond.
    const Case cases[] = {
        { 0.5f, 0.5f, { 0.5f, 0.5f }, { g.cx, g.cy + 0.5f * r } }, // mono: straight down
        { -0.5f, -0.5f, { -0.5f, -0.5f }, { g.cx, g.cy - 0.5f * r } },
        { 0.5f, -0.5f, { 0.5f, -0.5f }, { g.cx + 0.5f * r, g.cy } }, // opposite: sideways
        { 2.0f, -3.0f, { 1.0f, -1.0f }, { g.cx + r, g.cy } },
    };
    for (const auto& c : cases)
    {
        // A new scope for each case starts the every-second count and the write index afresh, so
        // slot 0 holds this case's pair.
        VectorscopeComponent scope;
        scope.setActive (true);
        scope.pushSample (c.l, c.r);
        EXPECT_EQ (scope.getWriteIndex(), 0) << "the first pair of a fresh trace is not stored";
        scope.pushSample (c.l, c.r);
        ASSERT_EQ (scope.getWriteIndex(), 1);
        // The write index names the next slot to fill, so with the index at 1 the newest pair is
        // in slot 0.
        const auto p = scope.getTrace()[0];
        EXPECT_EQ (p.x, c.stored.x);
        EXPECT_EQ (p.y, c.stored.y);
        const auto at = g.pointCentre (p);
        EXPECT_NEAR (at.x, c.centre.x, 0.01f) << c.l << ", " << c.r;
        EXPECT_NEAR (at.y, c.centre.y, 0.01f) << c.l << ", " << c.r;
    }

    // The trace wraps after 2048 stored points.
    VectorscopeComponent scope;
    scope.setActive (true);
    // 4,098 pushes store the 2,049 pairs with odd i. The last of them, i = 4097, goes round to
    // slot 0 and replaces i = 1, which leaves the index at 1. Dividing by 8192 keeps each value
    // near 0.5 or below, clear of the clamp, so the value identifies its push.
    for (int i = 0; i < 2 * VectorscopeComponent::traceLength + 2; ++i)
        scope.pushSample ((float) i / 8192.0f, 0.0f);
    EXPECT_EQ (scope.getWriteIndex(), 1);
    EXPECT_FLOAT_EQ (scope.getTrace()[0].x, (float) (2 * VectorscopeComponent::traceLength + 1) / 8192.0f);
}

TEST (Vectorscope, ActivityDropsPairsWhileOffAndClearsOnlyOnAChange)
{
    VectorscopeComponent scope;
    EXPECT_FALSE (scope.isActive());
    pushVectorscopePair (scope, 0.3f, 0.3f);
    // Dropped pairs neither move the index nor touch the trace, which starts out zeroed.
    EXPECT_EQ (scope.getWriteIndex(), 0);
    EXPECT_EQ (scope.getTrace()[0].x, 0.0f);

    scope.setActive (true);
    pushVectorscopePair (scope, 0.3f, 0.3f);
    scope.pushSample (0.4f, 0.4f); // half-way to the next stored pair
    // Setting the state it already has must change nothing: a clear here would lose both the
    // stored 0.3 pair and the half-finished count.
    scope.setActive (true);
    EXPECT_EQ (scope.getWriteIndex(), 1);
    EXPECT_EQ (scope.getTrace()[0].x, 0.3f);
    // This push completes the pair begun before the repeated setActive. Had the count restarted,
    // the index would still be 1.
    scope.pushSample (0.4f, 0.4f);
    EXPECT_EQ (scope.getWriteIndex(), 2) << "the decimation count survived";

    // Going off and on again is a real change: the index returns to 0 and both filled slots read
    // zero, so no old dots come back with the new trace.
    scope.setActive (false);
    scope.setActive (true);
    EXPECT_EQ (scope.getWriteIndex(), 0);
    EXPECT_EQ (scope.getTrace()[0].x, 0.0f);
    EXPECT_EQ (scope.getTrace()[1].x, 0.0f);
    scope.pushSample (0.5f, 0.5f);
    EXPECT_EQ (scope.getWriteIndex(), 0) << "the decimation count restarted";
}

TEST (Vectorscope, PaintsDotsBelowTheCentreForMonoAndSkipsSilence)
{
    juce::Component parent;
    VectorscopeComponent scope;
    parent.addAndMakeVisible (scope);
    scope.setSize (201, 201);
    const auto g = VectorscopeComponent::Geometry::forSize (201, 201);
    // The picture of a scope that has been given nothing is the reference for the later
    // comparisons.
    const auto empty = WidgetTest::renderOwnPaint (scope);

    scope.setActive (true);
    // Silence and a NaN pair leave the picture unchanged.
    pushVectorscopePair (scope, 0.0f, 0.0f, 200);
    pushVectorscopePair (scope, std::numeric_limits<float>::quiet_NaN(), 0.2f, 20);
    const auto silent = WidgetTest::renderOwnPaint (scope);
    // Every fifth pixel each way makes 41 x 41 = 1,681 probes. ASSERT ends the test at the first
    // difference instead of reporting each one.
    for (int y = 0; y < 201; y += 5)
        for (int x = 0; x < 201; x += 5)
            ASSERT_EQ (silent.getPixelAt (x, y), empty.getPixelAt (x, y)) << x << ", " << y;

    pushVectorscopePair (scope, 0.5f, 0.5f, 200);
    const auto mono = WidgetTest::renderOwnPaint (scope);
    // With centre 100.5 and radius 99.5 the mono point lies at y = 150.25 and its mirror image at
    // 50.75. toInt cuts these to pixels (100, 150) and (100, 50).
    const auto below = g.pointCentre ({ 0.5f, 0.5f }).toInt();
    const auto above = g.pointCentre ({ -0.5f, -0.5f }).toInt();
    EXPECT_NE (mono.getPixelAt (below.x, below.y), empty.getPixelAt (below.x, below.y));
    // The mirrored pixel must stay as it was, so a change of the whole picture would not pass for
    // a dot.
    EXPECT_EQ (mono.getPixelAt (above.x, above.y), empty.getPixelAt (above.x, above.y));
}

TEST (VectorscopeContainer, LaysOutTitleSquareScopeAndSideDisplays)
{
    struct Case
    {
        int w, h;
        juce::Rectangle<int> title, scope, polarity, balance;
    };
    // The sizes add up from a 20 px title, 40 px polarity line, 36 px balance bar and gaps of 8.
    // 248x272 leaves 200 both ways. At 600x400 the height decides: 400 - 72 = 328, the block is
    // 328 + 48 = 376 wide, and (600 - 376) / 2 = 112 is its left edge.
    const Case cases[] = {
        { 248, 272, { 0, 0, 200, 20 }, { 0, 28, 200, 200 }, { 208, 28, 40, 200 }, { 0, 236, 200, 36 } },
        // Wider than needed: the block is centred across.
        { 600, 400, { 112, 0, 328, 20 }, { 112, 28, 328, 328 }, { 448, 28, 40, 328 }, { 112, 364, 328, 36 } },
        // Too small for a readable scope beside anything: the scope alone, the rest hidden.
        { 40, 60, {}, { 0, 10, 40, 40 }, {}, {} },
    };
    AnalyserTest::MainTree tree;
    for (const auto& c : cases)
    {
        const auto layout = SharedVectorscopeContainer::computeLayout (c.w, c.h);
        EXPECT_EQ (layout.title, c.title) << c.w << "x" << c.h;
        EXPECT_EQ (layout.view, c.scope) << c.w << "x" << c.h;
        EXPECT_EQ (layout.polarityLine, c.polarity) << c.w << "x" << c.h;
        EXPECT_EQ (layout.balance, c.balance) << c.w << "x" << c.h;

        // The pure calculation and the real children are checked against the same numbers, so
        // resizing must apply the computed layout unaltered.
        SharedVectorscopeContainer container (tree.state, false);
        container.setSize (c.w, c.h);
        EXPECT_EQ (container.getTitleLabel().getBounds(), c.title);
        EXPECT_EQ (container.vectorscopeComponent.getBounds(), c.scope);
        EXPECT_EQ (container.polarityLineDisplay.getBounds(), c.polarity);
        EXPECT_EQ (container.stereoBalanceDisplay.getBounds(), c.balance);
        // An empty rectangle stands for a part left out, and its component must then be hidden as
        // well as sized to nothing.
        EXPECT_EQ (container.getTitleLabel().isVisible(), !c.title.isEmpty());
        EXPECT_EQ (container.polarityLineDisplay.isVisible(), !c.polarity.isEmpty());
        EXPECT_EQ (container.stereoBalanceDisplay.isVisible(), !c.balance.isEmpty());
    }
}

TEST (StereoDisplayLayout, PartsDropOutWholeWhereTheViewWouldGetTooSmall)
{
    // The title goes first, then the side display whose room the view needs most, then the
    // other; each part is either whole or absent, and nothing lies over anything else.
    struct Case
    {
        int w, h, titleWidth;
        bool title, polarity, balance;
        int viewHeight;
    };
    // The view needs 56 px while other parts share the room. 300x120 with everything leaves 120 -
    // 72 = 48, so the title goes and 76 remain. At 300x90 even that leaves only 90 - 44 = 46, so
    // the balance bar goes instead, and 90 - 28 = 62 has room for the title again.
    const Case cases[] = {
        { 248, 272, 60, true, true, true, 200 },   // room for everything
        { 248, 272, 230, true, true, true, 200 },  // a title wider than the scope spans the block
        { 248, 272, 250, false, true, true, 200 }, // one wider than the block is left out
        { 300, 130, 60, true, true, true, 58 },    // low: still everything, a smaller scope
        { 300, 120, 60, false, true, true, 76 },   // lower: the title's 28 px give the scope 56 or more
        { 300, 90, 60, true, true, false, 62 },    // lower still: the balance bar goes, the title comes back
        { 100, 300, 60, true, false, true, 100 },  // narrow: the polarity line goes
        { 100, 110, 60, false, false, true, 66 },
        { 80, 80, 60, false, false, false, 80 },   // the scope alone
        { 30, 300, 60, false, false, false, 30 },
        { 0, 0, 0, false, false, false, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h));
        const auto layout = StereoDisplayLayout::squareView (c.w, c.h, c.titleWidth);
        EXPECT_EQ (!layout.title.isEmpty(), c.title);
        EXPECT_EQ (!layout.polarityLine.isEmpty(), c.polarity);
        EXPECT_EQ (!layout.balance.isEmpty(), c.balance);
        EXPECT_EQ (layout.view.getHeight(), c.viewHeight);
        EXPECT_EQ (layout.view.getWidth(), c.viewHeight);

        const juce::Rectangle<int> container (0, 0, c.w, c.h);
        // The checks below go by position: 0 is the title, 1 the view, 2 the polarity line and 3
        // the balance bar. Keep this order when adding a part.
        const std::vector<juce::Rectangle<int>> parts{ layout.title, layout.view, layout.polarityLine, layout.balance };
        for (size_t i = 0; i < parts.size(); ++i)
        {
            if (parts[i].isEmpty())
                continue;
            EXPECT_TRUE (container.contains (parts[i])) << parts[i].toString();
            // A title that fits the view takes the view's width; a wider one also spans the gap
            // and the polarity line, 8 + 40 = 48 px more.
            if (i == 0)
                EXPECT_EQ (parts[i].getWidth(), c.titleWidth <= layout.view.getWidth() ? layout.view.getWidth() : layout.view.getWidth() + (layout.polarityLine.isEmpty() ? 0 : 48));
            else if (i != 1)
                EXPECT_EQ (i == 3 ? parts[i].getHeight() : parts[i].getWidth(), i == 3 ? StereoDisplayLayout::balanceHeight : StereoDisplayLayout::sideWidth);
            // Starting at i + 1 compares each pair once. An absent part later in the list does no
            // harm, as an empty rectangle intersects nothing.
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE (parts[i].intersects (parts[j])) << parts[i].toString() << " " << parts[j].toString();
        }
    }
}

TEST (VectorscopeContainer, EveryPartStaysInsideEvenATinyContainer)
{
    const std::pair<int, int> sizes[] = { { 40, 60 }, { 100, 60 }, { 30, 300 }, { 300, 30 }, { 5, 5 }, { 0, 0 } };
    for (const auto& [w, h] : sizes)
        for (const auto& layout : { StereoDisplayLayout::squareView (w, h), StereoDisplayLayout::wideView (w, h) })
            for (const auto& part : { layout.title, layout.view, layout.polarityLine, layout.balance })
            {
                // Absent parts are checked too, so even an empty rectangle must have its position
                // inside the container. At 0x0 that forces each part to the origin with no size.
                EXPECT_GE (part.getX(), 0) << w << "x" << h << " " << part.toString();
                EXPECT_GE (part.getY(), 0) << w << "x" << h << " " << part.toString();
                EXPECT_LE (part.getRight(), w) << w << "x" << h << " " << part.toString();
                EXPECT_LE (part.getBottom(), h) << w << "x" << h << " " << part.toString();
            }
}

TEST (VectorscopeContainer, TimerFollowsVisibilityAndMovesTheSideDisplays)
{
    AnalyserTest::MainTree tree;
    VectorscopeContainerProbe container (tree.state, false);
    EXPECT_EQ (container.getTitleLabel().getText(), "Lissajous");
    EXPECT_FALSE (container.isTimerRunning()) << "nowhere on screen yet";
    EXPECT_EQ (container.getBackground(), nullptr);
    // Without a background the scope is the rearmost child.
    EXPECT_EQ (container.getIndexOfChildComponent (&container.vectorscopeComponent), 0);

    juce::Component window;
    window.setSize (248, 272);
    window.addAndMakeVisible (container);
    // The object is named so that it lives to the end of the test; a temporary would be gone
    // before the next line.
    const OnScreen shown (window);
    EXPECT_FALSE (container.isTimerRunning()) << "no pairs to follow";
    // Being on screen is not enough to start the timer; it also takes a pair to follow. This one
    // stays unread through the hiding and showing below, which is why the timer resumes each time.
    container.polarityLineDisplay.pushSample (0.5f, 0.5f);
    EXPECT_TRUE (container.isTimerRunning()) << "a pair wakes it";
    container.setVisible (false);
    EXPECT_FALSE (container.isTimerRunning());
    container.setVisible (true);
    EXPECT_TRUE (container.isTimerRunning());
    window.setVisible (false); // a parent hidden hides the container too
    EXPECT_FALSE (container.isTimerRunning());
    window.setVisible (true);
    EXPECT_TRUE (container.isTimerRunning());
    // The ticks are called by hand, so the result does not depend on real time. The first takes up
    // the waiting pair, the second finds nothing new, and after that the timer must be off.
    container.timerCallback(); // follows the pair
    container.timerCallback(); // nothing new
    EXPECT_FALSE (container.isTimerRunning()) << "asleep until pairs arrive";

    // A host's feed, then one tick: both side displays moved toward the mono signal.
    container.vectorscopeComponent.setActive (true);
    // 600 steps of 0.03 rad cover 18 rad, almost three full cycles, with both channels equal.
    for (int i = 0; i < 600; ++i)
    {
        const auto s = 0.5f * std::sin ((float) i * 0.03f);
        container.vectorscopeComponent.pushSample (s, s);
        container.polarityLineDisplay.pushSample (s, s);
        container.stereoBalanceDisplay.pushSample (s, s);
    }
    container.timerCallback();
    EXPECT_GT (container.polarityLineDisplay.getValue(), 0.4f);
    // The tick must also use up the pending state, or the displays would go on asking for work
    // with no new pairs.
    EXPECT_FALSE (container.polarityLineDisplay.isDirty());
    EXPECT_FALSE (container.stereoBalanceDisplay.isDirty());
}

TEST (VectorscopeContainer, WithBackgroundPutsAPausedBackgroundBehindEverything)
{
    AnalyserTest::MainTree tree;
    juce::Component parent;
    SharedVectorscopeContainer container (tree.state, true);
    parent.addAndMakeVisible (container);
    parent.setSize (248, 272);
    // Sizing the parent does not size its child, so the container needs a call of its own.
    container.setSize (248, 272);

    auto* background = container.getBackground();
    // ASSERT rather than EXPECT, because the lines below dereference the pointer, which is null
    // for a container built without a background.
    ASSERT_NE (background, nullptr);
    EXPECT_TRUE (background->isCreatedPaused());
    EXPECT_TRUE (background->isVisible());
    // Children are painted in index order, so index 0 puts the background behind the scope, which
    // holds that place when there is none.
    EXPECT_EQ (container.getIndexOfChildComponent (background), 0);
    EXPECT_EQ (background->getBounds(), container.getLocalBounds());

    // The container's own fill is black at a quarter.
    const auto own = WidgetTest::renderOwnPaint (container);
    // Alpha 0x40 is 64 of 255, about a quarter.
    EXPECT_EQ (own.getPixelAt (3, 3), juce::Colour (0x40000000));
}
