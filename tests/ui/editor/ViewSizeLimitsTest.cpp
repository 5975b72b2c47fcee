/*
 * Pins the size rules of the editor's views with tables of cases. A stored main size is kept or
 * replaced by 960 x 780 as a pair, so one bad side discards both. A separate clamp fits a wanted
 * size to the display's user area, leaving a margin and giving the minimum the last word.
 */
#include "ui/editor/ViewSizeLimits.h"

#include <gtest/gtest.h>

TEST (ViewSizeLimits, StoredMainSizeIsUsedOnlyWithinTheLimits)
{
    struct Case
    {
        int width, height;
        int expectedWidth, expectedHeight;
        const char* why;
    };
    const Case cases[] = {
        { 1200, 800, 1200, 800, "valid: kept" },
        { 899, 700, 960, 780, "one pixel too narrow" },
        { 2000, 700, 960, 780, "wider than 2.4 : 1" },
        { 2551, 1200, 960, 780, "wider than the maximum" },
        { 0, 0, 960, 780, "missing" },
        { 900, 560, 900, 560, "the smallest main size" },
        { 2550, 2040, 2550, 2040, "the largest main size" },
        { 900, 901, 960, 780, "taller than wide" },
        { 1344, 560, 1344, 560, "exactly 2.4 : 1" },
        { 1200, 2041, 960, 780, "taller than the maximum" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        const auto size = ViewSizeLimits::chooseMainSize (c.width, c.height);
        EXPECT_EQ (size, juce::Point<int> (c.expectedWidth, c.expectedHeight));
        // Validity is read off the row: a size that comes back unchanged counts as valid. A
        // rejected case must therefore not itself be 960 x 780.
        EXPECT_EQ (ViewSizeLimits::isValidStoredMainSize (c.width, c.height), c.width == c.expectedWidth && c.height == c.expectedHeight);
    }
}

TEST (ViewSizeLimits, SizesAreKeptInsideTheDisplayButNeverBelowTheMinimum)
{
    const auto main = ViewSizeLimits::forMainView();
    struct Case
    {
        std::optional<juce::Rectangle<int>> userArea;
        int width, height;
        int expectedWidth, expectedHeight;
        const char* why;
    };
    // The clamp takes 40 off the display's width and height, then raises the result to the
    // minimum: 800 x 600 leaves 760 x 560, and the main view's minimum lifts the width to 900.
    const Case cases[] = {
        { juce::Rectangle<int> (0, 0, 1280, 720), 2550, 2040, 1240, 680, "the largest size on a 1280 x 720 display" },
        { juce::Rectangle<int> (0, 0, 1280, 720), 1200, 800, 1200, 680, "a stored 1200 x 800 on that display" },
        { juce::Rectangle<int> (0, 0, 800, 600), 960, 780, 900, 560, "a display smaller than the minimum" },
        { juce::Rectangle<int> (0, 0, 800, 600), 2550, 2040, 900, 560, "so the main view cannot be resized there" },
        { juce::Rectangle<int> (1920, 0, 1920, 1040), 960, 780, 960, 780, "a second display with room" },
        { std::nullopt, 400, 300, 900, 560, "no display: only the minimum" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (ViewSizeLimits::clampToUserArea (c.userArea, c.width, c.height, main.minimumWidth, main.minimumHeight),
                   juce::Point<int> (c.expectedWidth, c.expectedHeight));
    }

    const auto blackout = ViewSizeLimits::forBlackoutView();
    // Here 760 x 560 comes back as it is, so the blackout view's minimum is no larger than that.
    EXPECT_EQ (ViewSizeLimits::clampToUserArea (juce::Rectangle<int> (0, 0, 800, 600), 2550, 2040, blackout.minimumWidth, blackout.minimumHeight),
               juce::Point<int> (760, 560));
}
