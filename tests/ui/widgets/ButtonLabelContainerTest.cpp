// The button with a caption: the fixed pair layout and the caption's fit.

#include "ui/widgets/ButtonLabelContainer.h"

#include <gtest/gtest.h>

// Checks that button and caption keep their sizes and spacing in a container too small for them,
// and that the caption's font height drops only as far as its width demands.
TEST (ButtonLabelContainer, ThePairIsNeverSqueezed)
{
    ButtonLabelContainer container ("Go", "Caption");
    container.setSize (60, 30);
    EXPECT_EQ (container.button.getBounds(), juce::Rectangle<int> (0, 0, 80, 30));
    EXPECT_EQ (container.caption.getBounds(), juce::Rectangle<int> (0, 36, 80, 10));

    container.setSize (200, 200);
    // The pair is 30 + 6 + 10 = 46 px high: (200 - 46) / 2 = 77, and the caption follows at 77 +
    // 36.
    EXPECT_EQ (container.button.getY(), 77);
    EXPECT_EQ (container.caption.getY(), 113);
}

TEST (ButtonLabelContainer, CaptionShrinksInHalfStepsDownTo8Point5)
{
    EXPECT_EQ (ButtonLabelContainer::fitCaptionHeight ("OK", 200), 14.0f);
    EXPECT_EQ (ButtonLabelContainer::fitCaptionHeight ("A caption much too long to fit at any height at all", 80), 8.5f);
    const auto middle = ButtonLabelContainer::fitCaptionHeight ("MEDIUM CAPTION", 100);
    EXPECT_LT (middle, 14.0f);
    EXPECT_GT (middle, 8.5f);
}
