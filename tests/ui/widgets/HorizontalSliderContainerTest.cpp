// The labelled horizontal slider: readouts, layout of the icon row, direct entry and the scroll
// guard inside a viewport.

#include "WidgetTestSupport.h"

#include "ui/widgets/HorizontalSliderContainer.h"

#include <gtest/gtest.h>

TEST (HorizontalSliderContainer, ReadoutShowsSignedPercentWhenBipolar)
{
    HorizontalSliderContainer slider ("Width");
    EXPECT_EQ (slider.readoutText (0.25), "0.25");

    // Bipolar readouts measure the distance from the middle of the range, with either end as 100
    // %: 0.75 gives (0.75 - 0.5) * 2 = +50 %, and 0.3 gives -40 %. The middle itself carries no
    // sign.
    slider.setBipolar (true);
    EXPECT_EQ (slider.readoutText (0.5), "0%");
    EXPECT_EQ (slider.readoutText (0.75), "+50%");
    EXPECT_EQ (slider.readoutText (0.3), "-40%");

    // The synchronous notification reaches the listeners before setValue returns, so the label can
    // be checked without running the message loop.
    slider.getSlider().setValue (0.75, juce::sendNotificationSync);
    EXPECT_EQ (slider.getValueReadout()->getText(), "+50%");
}

TEST (HorizontalSliderContainer, IconRowLayout)
{
    HorizontalSliderContainer slider ("Width");
    // Without the title the slider gets the full height of 30, and the 20-pixel icon is centred in
    // it at y = 5.
    slider.setShowTitle (false);
    slider.setIcon (R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path fill="white" d="M4 4h16v16H4z"/></svg>)", HorizontalSliderContainer::iconLeft);
    slider.setSize (200, 30);
    EXPECT_EQ (slider.getIconBounds(), juce::Rectangle<int> (1, 5, 20, 20));
    // The icon takes 1 + 20 pixels and a gap of 4 follows, so the slider starts at 25 and keeps
    // 175 of the 200. On the right the same numbers are mirrored: the icon is at 200 - 1 - 20 =
    // 179 and the slider ends at 175.
    EXPECT_EQ (slider.getSlider().getBounds(), juce::Rectangle<int> (25, 0, 175, 30));
    // The readout lies over the slider and has no space of its own, so both must share the same
    // bounds.
    EXPECT_EQ (slider.getValueReadout()->getBounds(), slider.getSlider().getBounds());

    slider.setIcon (R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path fill="white" d="M4 4h16v16H4z"/></svg>)", HorizontalSliderContainer::iconRight);
    EXPECT_EQ (slider.getIconBounds(), juce::Rectangle<int> (179, 5, 20, 20));
    EXPECT_EQ (slider.getSlider().getBounds(), juce::Rectangle<int> (0, 0, 175, 30));
}

TEST (HorizontalSliderContainer, DirectEntryClampsReturnCommitsOnceAndEscapeKeepsTheValue)
{
    HorizontalSliderContainer container ("Level");
    container.setSize (200, 40);
    auto& slider = container.getSlider();
    slider.setRange (0.0, 100.0, 0.0);
    slider.setValue (40.0, juce::dontSendNotification);
    // Runs the message loop for 20 ms, so that whatever the editor's callbacks post for later is
    // done before the checks.
    const auto pump = [] { juce::MessageManager::getInstance()->runDispatchLoopUntil (20); };

    container.openDirectEditor();
    auto* editor = container.getDirectEditor();
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getText(), "40.00");
    EXPECT_FALSE (container.getValueReadout()->isVisible());

    // The editor's callbacks are called directly, so no real key press or keyboard focus is
    // needed. 250 is above the range and must end up as 100.
    editor->setText ("250", false);
    editor->onReturnKey();
    pump();
    EXPECT_EQ (slider.getValue(), 100.0);
    EXPECT_TRUE (container.getValueReadout()->isVisible());

    // The focus loss that follows the editor's removal must not commit again.
    slider.setValue (10.0, juce::dontSendNotification);
    editor->setText ("55", false);
    editor->onFocusLost();
    pump();
    EXPECT_EQ (slider.getValue(), 10.0);

    // Escape leaves the value, even when the editor then loses its focus.
    container.openDirectEditor();
    editor = container.getDirectEditor();
    editor->setText ("70", false);
    // The focus loss is sent right after Escape, before the message loop runs, so cancelling has
    // to take effect immediately or 70 would be committed.
    editor->onEscapeKey();
    editor->onFocusLost();
    pump();
    EXPECT_EQ (slider.getValue(), 10.0);

    // Text without a number reads as 0, clamped into the range.
    slider.setRange (10.0, 20.0, 0.0);
    container.openDirectEditor();
    container.getDirectEditor()->setText ("abc", false);
    container.getDirectEditor()->onReturnKey();
    pump();
    EXPECT_EQ (slider.getValue(), 10.0);
}

TEST (HorizontalSliderContainer, ASecondDoubleClickReplacesTheEditor)
{
    HorizontalSliderContainer container ("Level");
    container.setSize (200, 40);
    container.openDirectEditor();
    // A SafePointer becomes null when its component is deleted, so the check below proves that the
    // first editor is destroyed, not merely hidden or covered by the second.
    const juce::Component::SafePointer<juce::TextEditor> first (container.getDirectEditor());
    container.openDirectEditor();
    EXPECT_EQ (first.getComponent(), nullptr);
    EXPECT_NE (container.getDirectEditor(), nullptr);
    EXPECT_EQ (container.getDirectEditor()->getName(), "SliderDirectEditor");
}

TEST (HorizontalSliderContainer, DragsInsideAViewportHoldTheScrolling)
{
    juce::Viewport viewport;
    juce::Component page;
    HorizontalSliderContainer container ("Level");
    page.setSize (300, 1000);
    page.addAndMakeVisible (container);
    container.setBounds (10, 10, 200, 40);
    // The false leaves ownership of the page with this test, where it is a local variable; the
    // viewport must not delete it.
    viewport.setViewedComponent (&page, false);
    // This is not the viewport's default mode, so finding it again after the release shows that
    // the earlier mode was restored rather than a fixed one set.
    viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);

    // The event comes from the inner slider but is handed to the container, which holds the
    // scrolling from the press until the release. Without that, a drag on the slider would also
    // scroll the page.
    container.mouseDown (WidgetTest::mouseEvent (container.getSlider(), { 5.0f, 5.0f }));
    EXPECT_EQ (viewport.getScrollOnDragMode(), juce::Viewport::ScrollOnDragMode::never);
    container.mouseUp (WidgetTest::mouseEvent (container.getSlider(), { 5.0f, 5.0f }));
    EXPECT_EQ (viewport.getScrollOnDragMode(), juce::Viewport::ScrollOnDragMode::all);
}

TEST (HorizontalSliderContainer, ZeroWidthRangeFillsNothingOrTheNegativeHalf)
{
    HorizontalSliderContainer container ("Flat", false);
    container.setShowTitle (false);
    container.setSize (200, 20);
    auto& slider = container.getSlider();
    // With equal ends, the value's position in the range would be 0 divided by 0. It has to be
    // taken as 0 instead, so that no invalid number reaches the drawing.
    slider.setRange (5.0, 5.0, 0.0);
    const auto fillAt = [&slider] (int x) { return WidgetTest::render (slider).getPixelAt (x, 10); };

    // x = 60 lies in the left half of the 200-pixel slider. Position 0 fills nothing when the fill
    // starts at the left end, but when it starts at the centre it covers this pixel.
    const auto trackOnly = fillAt (60);
    container.setBipolar (true);
    const auto left = fillAt (60);
    EXPECT_NE (left, trackOnly);             // p = 0: the left half gets the negative fill
    // The negative fill is recognised by being more blue than red, so the check does not depend on
    // its exact colour.
    EXPECT_GT (left.getBlue(), left.getRed());
}
