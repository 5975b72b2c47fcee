// The arrow toggle's direction and the captioned toggle's layout and tooltips.

#include "ui/widgets/ArrowButtonComponent.h"
#include "ui/widgets/ToggleButtonContainer.h"

#include <gtest/gtest.h>

// Reads the arrow's direction from its toggle until a direction is forced, then checks that the
// captioned container places its toggle and label at fixed offsets and passes one tooltip to both.
TEST (ArrowButton, FollowsTheToggleUntilADirectionIsForced)
{
    ArrowButtonComponent arrow;
    EXPECT_FALSE (arrow.pointsUp()); // off: down
    arrow.arrowToggle.setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (arrow.pointsUp());

    arrow.setArrowPointsDown (true);
    EXPECT_FALSE (arrow.pointsUp());
    // Goes off and on again because a forced direction has to outlast later toggle changes, not
    // just the state it was set in.
    arrow.arrowToggle.setToggleState (false, juce::dontSendNotification);
    arrow.arrowToggle.setToggleState (true, juce::dontSendNotification);
    EXPECT_FALSE (arrow.pointsUp());
}

TEST (ToggleButtonContainer, LaysOutToggleAndCaptionAndSharesTheTooltip)
{
    ToggleButtonContainer container ("loud");
    EXPECT_EQ (container.label.getText(), "LOUD");
    EXPECT_EQ (container.label.getName(), "ButtonLabel");

    container.setSize (120, 20);
    // Centring 25 px in a height of 20 gives (20 - 25) / 2 = -2 in whole pixels, so the toggle
    // overhangs both edges.
    EXPECT_EQ (container.toggle.getBounds(), juce::Rectangle<int> (2, -2, 25, 25));
    EXPECT_EQ (container.label.getBounds(), juce::Rectangle<int> (30, 0, 90, 20));

    container.setTooltip ("Enable/disable loudness metering");
    EXPECT_EQ (container.toggle.getTooltip(), "Enable/disable loudness metering");
    EXPECT_EQ (container.label.getTooltip(), "Enable/disable loudness metering");
    EXPECT_EQ (container.getTooltip(), "Enable/disable loudness metering");
}
