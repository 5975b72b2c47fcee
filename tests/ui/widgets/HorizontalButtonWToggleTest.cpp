// The pill with a circular toggle: the label fit, the toggle's own clicks, presses that end over
// the toggle, rotation and the setters' notifications.

#include "WidgetTestSupport.h"

#include "ui/widgets/HorizontalButtonWToggle.h"

#include <gtest/gtest.h>

using WidgetTest::mouseEvent;

namespace
{
struct Fixture
{
    HorizontalButtonWToggle button{ "LOUD" };
    int clicks = 0, toggles = 0, chevrons = 0;

    Fixture()
    {
        button.setSize (160, 30);
        button.setToggleVisible (true);
        button.setVisible (true); // hidden buttons ignore presses
        button.onClick = [this]
        { ++clicks; };
        button.onToggle = [this] (bool)
        { ++toggles; };
        button.onChevronToggle = [this] (bool)
        { ++chevrons; };
        WidgetTest::render (button); // the toggle's bounds come from painting
    }

    juce::Point<float> toggleCentre() const { return button.getToggleBounds().getCentre(); }
};
} // namespace

TEST (FitFontHeightToWidth, ShrinksInHalfStepsWithAFloorOfNine)
{
    EXPECT_EQ (fitFontHeightToWidth ("ANY", 1000.0f, 9.0f), 9.0f);
    EXPECT_EQ (fitFontHeightToWidth ("ANY", 1000.0f, 7.0f), 9.0f);
    EXPECT_EQ (fitFontHeightToWidth ("SHORT", 1000.0f, 16.0f), 16.0f);
    EXPECT_EQ (fitFontHeightToWidth ("A LABEL FAR TOO LONG FOR ITS BOX", 30.0f, 16.0f), 9.0f);

    const auto h = fitFontHeightToWidth ("SPECTROGRAM", 80.0f, 16.0f);
    EXPECT_LT (h, 16.0f);
    EXPECT_EQ (std::fmod (h, 0.5f), 0.0f);
}

TEST (HorizontalButtonWToggle, APressOnTheToggleFlipsOnlyTheToggle)
{
    Fixture f;
    EXPECT_EQ (f.button.getToggleBounds(), juce::Rectangle<float> (132.0f, 3.0f, 24.0f, 24.0f));

    f.button.mouseDown (mouseEvent (f.button, f.toggleCentre(), f.toggleCentre()));
    f.button.mouseUp (mouseEvent (f.button, f.toggleCentre(), f.toggleCentre()));
    EXPECT_TRUE (f.button.isToggleOn());
    EXPECT_EQ (f.toggles, 1);
    EXPECT_EQ (f.chevrons, 0);
    EXPECT_EQ (f.clicks, 0);
    EXPECT_FALSE (f.button.getToggleState());
    EXPECT_FALSE (f.button.isDown());

    f.button.setToggleKind (HorizontalButtonWToggle::chevronToggle);
    f.button.mouseDown (mouseEvent (f.button, f.toggleCentre(), f.toggleCentre()));
    EXPECT_EQ (f.chevrons, 1);
    EXPECT_EQ (f.toggles, 1);
}

TEST (HorizontalButtonWToggle, TheToggleStaysInsideTheOutlineOfALowPill)
{
    // The 24-px toggle and the dark disc a pixel around it fit a 30-px pill; a lower pill draws a
    // smaller toggle, still round, that leaves the outline (1.4 px at the edge) uncovered.
    for (int height = 16; height <= 40; height += 2)
    {
        SCOPED_TRACE (height);
        HorizontalButtonWToggle button ("");
        button.setSize (120, height);
        const auto hidden = WidgetTest::render (button);
        button.setToggleVisible (true);
        const auto shown = WidgetTest::render (button);

        const auto toggle = button.getToggleBounds();
        EXPECT_FLOAT_EQ (toggle.getWidth(), toggle.getHeight());
        EXPECT_FLOAT_EQ (toggle.getCentreY(), (float) height / 2.0f);
        if (height >= 30)
            EXPECT_FLOAT_EQ (toggle.getWidth(), 24.0f);
        else
            EXPECT_GE (toggle.getWidth(), (float) height - 7.0f) << "as large as the pill allows";

        // The disc, half a pixel clear of the outline's inner edge: within the pill's round-ended
        // middle band, narrowed by the outline.
        const auto radius = (float) height / 2.0f;
        const auto innerRadius = radius - 1.4f;
        const juce::Line<float> spine (radius, radius, 120.0f - radius, radius);
        const auto disc = toggle.expanded (1.0f);
        juce::Point<float> nearest;
        const auto fromSpine = spine.getDistanceFromPoint (disc.getCentre(), nearest);
        EXPECT_LE (fromSpine + disc.getWidth() / 2.0f, innerRadius - 0.5f + 0.001f);

        // No pixel of the outline's outer ring changes when the toggle is drawn.
        for (int x = 0; x < 120; ++x)
            for (const auto y : { 0, height - 1 })
                ASSERT_EQ (shown.getPixelAt (x, y), hidden.getPixelAt (x, y)) << x << ", " << y;
        for (int y = 0; y < height; ++y)
            ASSERT_EQ (shown.getPixelAt (119, y), hidden.getPixelAt (119, y)) << y;
    }
}

TEST (HorizontalButtonWToggle, APressReleasedOverTheToggleNeitherClicksNorStaysPressed)
{
    Fixture f;
    const juce::Point<float> body (40.0f, 15.0f);
    f.button.mouseDown (mouseEvent (f.button, body, body));
    EXPECT_TRUE (f.button.isDown());

    f.button.mouseUp (mouseEvent (f.button, f.toggleCentre(), body));
    EXPECT_FALSE (f.button.isDown());
    EXPECT_EQ (f.clicks, 0);
    EXPECT_FALSE (f.button.isToggleOn());
}

TEST (HorizontalButtonWToggle, SettersNotifyOnlyRealChanges)
{
    Fixture f;
    f.button.setToggleOn (false, true);
    EXPECT_EQ (f.toggles, 0);
    f.button.setToggleOn (true, false);
    EXPECT_EQ (f.toggles, 0);
    f.button.setToggleOn (false, true);
    EXPECT_EQ (f.toggles, 1);
}

TEST (HorizontalButtonWToggle, ARotatedButtonStillHitsItsDrawnToggle)
{
    HorizontalButtonWToggle button ("SIDE");
    button.setSize (30, 160);
    button.setToggleVisible (true);
    button.setRotation (juce::MathConstants<float>::halfPi);
    WidgetTest::render (button);

    // The toggle sits at the far end of the unrotated frame; turned a quarter clockwise about
    // the centre, that end is the bottom of the tall component.
    const auto drawn = button.getToggleBounds().getCentre().transformedBy (juce::AffineTransform::rotation (juce::MathConstants<float>::halfPi, 15.0f, 80.0f));
    EXPECT_GT (drawn.y, 120.0f);
    EXPECT_TRUE (button.isOnToggle (drawn));
    EXPECT_FALSE (button.isOnToggle ({ 15.0f, 20.0f }));
    EXPECT_TRUE (button.hitTest (29, 159));
    EXPECT_FALSE (button.hitTest (30, 10));
}
