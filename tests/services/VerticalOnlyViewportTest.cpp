/*
 * Scrolls a viewport nested in another one and checks that it moves only vertically, reports the
 * scrolling and its end, and keeps the outer viewport from being dragged meanwhile. The rig builds
 * the nesting; the tests set a view position, read the outer drag mode at once, and then pump
 * messages until the settled callback arrives. What matters throughout is that the outer viewport
 * gets back exactly the mode it had, including when the inner one is destroyed before settling or
 * when something else holds the dragging too.
 */
#include "services/VerticalOnlyViewport.h"
#include "support/MessagePump.h"
#include "ui/widgets/ViewportDragScroll.h"

#include <gtest/gtest.h>

namespace
{
/** A vertical-only viewport inside an outer viewport's tall page, as the update dialog's notes
    sit in a scrolling page. */
struct NestedViewportRig
{
    explicit NestedViewportRig (int contentWidth)
    {
        // False here and below means the viewport does not delete the component: the rig owns them
        // all as members.
        outer.setViewedComponent (&page, false);
        outer.setBounds (0, 0, 300, 300);
        page.setBounds (0, 0, 300, 800);
        inner.setViewedComponent (&content, false);
        inner.setBounds (0, 0, 200, 100);
        // Four times the inner height, so there is room to scroll. A width above the viewport's
        // 200 also gives it something to scroll sideways.
        content.setBounds (0, 0, contentWidth, 400);
        page.addAndMakeVisible (inner);
    }

    /** Scrolls a second inner viewport that is deleted mid-scroll; returns the outer viewport's
        drag mode while it scrolled. */
    juce::Viewport::ScrollOnDragMode scrollAViewportThatGoesMidScroll()
    {
        VerticalOnlyViewport transient;
        juce::Component tall;
        transient.setViewedComponent (&tall, false);
        transient.setBounds (0, 200, 200, 100);
        tall.setBounds (0, 0, 200, 400);
        page.addAndMakeVisible (transient);
        transient.setViewPosition (0, 50);
        const auto modeWhileScrolling = outer.getScrollOnDragMode();
        // The content is declared after the viewport and so destroyed first; detaching it keeps
        // the viewport from holding a dead component. The viewport itself goes at the closing
        // brace, before its scroll has settled.
        transient.setViewedComponent (nullptr, false);
        return modeWhileScrolling;
    }

    // Members are destroyed in reverse order: content, inner, page, outer. The inner viewport
    // therefore still finds the outer one alive when it goes.
    juce::Viewport outer;
    juce::Component page;
    VerticalOnlyViewport inner;
    juce::Component content;
};
} // namespace

TEST (VerticalOnlyViewport, ScrollsOnlyUpAndDownAndHoldsTheOuterDragWhileScrolling)
{
    NestedViewportRig rig (260);
    auto& outer = rig.outer;
    auto& inner = rig.inner;
    auto& content = rig.content;
    outer.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);

    std::vector<int> scrolled, settled;
    inner.onScrolled = [&] (int y)
    { scrolled.push_back (y); };
    inner.onScrollSettled = [&] (int y)
    { settled.push_back (y); };

    // Asks for 40 pixels sideways, which the 260 wide content in a 200 wide view would allow. The
    // x part is dropped and only y = 120 takes effect.
    inner.setViewPosition (40, 120);
    EXPECT_EQ (content.getX(), 0) << "never left scrolled sideways";
    EXPECT_EQ (content.getY(), -120);
    EXPECT_EQ (inner.getViewPositionY(), 120);
    ASSERT_FALSE (scrolled.empty());
    EXPECT_EQ (scrolled.back(), 120);
    EXPECT_TRUE (inner.isOuterDragSuppressed());
    EXPECT_EQ (outer.getScrollOnDragMode(), juce::Viewport::ScrollOnDragMode::never);
    // Settling is reported later through the message loop, which has not run since the scroll.
    EXPECT_TRUE (settled.empty());

    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return !settled.empty(); },
                                    2000));
    // One report with the final position, not one for each step.
    EXPECT_EQ (settled, std::vector<int>{ 120 });
    EXPECT_FALSE (inner.isOuterDragSuppressed());
    EXPECT_EQ (outer.getScrollOnDragMode(), juce::Viewport::ScrollOnDragMode::all);

    // Deleted mid-scroll, it gives the outer viewport its dragging back.
    EXPECT_EQ (rig.scrollAViewportThatGoesMidScroll(), juce::Viewport::ScrollOnDragMode::never);
    EXPECT_EQ (outer.getScrollOnDragMode(), juce::Viewport::ScrollOnDragMode::all);
}

// The mode must come back as it was, not as a fixed value: a viewport set to never stays at never,
// and one left alone returns to its default.
TEST (VerticalOnlyViewport, GivesTheOuterViewportBackTheDragModeItHad)
{
    using Mode = juce::Viewport::ScrollOnDragMode;
    struct ModeCase
    {
        const char* label;
        bool setMode;
        Mode mode;
        bool otherGesture; // a slider in the outer viewport holds its dragging too
    };
    const ModeCase cases[] = {
        { "the default", false, Mode::nonHover, false },
        { "never", true, Mode::never, false },
        { "all", true, Mode::all, false },
        { "the default, with a slider gesture spanning the scroll", false, Mode::nonHover, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        NestedViewportRig rig (200);
        auto& outer = rig.outer;
        auto& inner = rig.inner;
        if (c.setMode)
            outer.setScrollOnDragMode (c.mode);
        ASSERT_EQ (outer.getScrollOnDragMode(), c.mode);

        bool settled = false;
        inner.onScrollSettled = [&] (int)
        { settled = true; };

        // The gesture starts before the scroll and ends after it, so two holders overlap and the
        // mode may return only when the last one lets go.
        if (c.otherGesture)
            ViewportDragScroll::suspend (outer);
        inner.setViewPosition (0, 60);
        EXPECT_EQ (outer.getScrollOnDragMode(), Mode::never);
        ASSERT_TRUE (pumpMessagesUntil ([&]
                                        { return settled; },
                                        2000));
        if (c.otherGesture)
        {
            EXPECT_EQ (outer.getScrollOnDragMode(), Mode::never) << "the slider still holds it";
            ViewportDragScroll::resume (outer);
        }
        EXPECT_EQ (outer.getScrollOnDragMode(), c.mode);

        // A second scroll, and one cut short by the inner viewport going, end the same way.
        settled = false;
        inner.setViewPosition (0, 120);
        EXPECT_EQ (outer.getScrollOnDragMode(), Mode::never);
        // Takes the inner viewport out of the page while its scroll is still pending, then lets a
        // second one scroll and disappear. The settled callback must still come, and the holds of
        // both must be released, for the original mode to return.
        inner.setViewedComponent (nullptr, false);
        rig.page.removeChildComponent (&inner);
        rig.scrollAViewportThatGoesMidScroll();
        ASSERT_TRUE (pumpMessagesUntil ([&]
                                        { return settled; },
                                        2000));
        EXPECT_EQ (outer.getScrollOnDragMode(), c.mode);
    }
}
