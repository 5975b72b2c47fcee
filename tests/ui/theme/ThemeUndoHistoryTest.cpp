// The colour panel's undo list: unchanged edits add nothing, the list keeps the newest 32, and
// undoing walks back exactly through the earlier seeds.

#include "ui/theme/ThemeUndoHistory.h"

#include <gtest/gtest.h>

namespace
{
ThemeSeeds undoTestSeeds (int n)
{
    ThemeSeeds seeds;
    seeds.accentPrimary = juce::Colour ((juce::uint32) (0xFF000000u | (juce::uint32) n));
    seeds.pastelAmount = (float) n / 100.0f;
    return seeds;
}
} // namespace

TEST (ThemeUndoHistory, UnchangedEditAddsNothing)
{
    ThemeUndoHistory history;
    auto almostSame = undoTestSeeds (1);
    almostSame.pastelAmount += 5.0e-5f;
    EXPECT_FALSE (history.push (undoTestSeeds (1), almostSame));
    EXPECT_FALSE (history.canUndo());
    EXPECT_FALSE (history.pop().has_value());
}

TEST (ThemeUndoHistory, KeepsNewestThirtyTwoAndRestoresExactly)
{
    ThemeUndoHistory history;
    // Edit k turns seeds k - 1 into seeds k; 33 edits leave the 32 newest "before" states.
    for (int k = 1; k <= 33; ++k)
        EXPECT_TRUE (history.push (undoTestSeeds (k - 1), undoTestSeeds (k)));
    EXPECT_EQ (history.size(), ThemeUndoHistory::maximumEntries);

    ThemeSeeds restored;
    for (int i = 0; i < 32; ++i)
    {
        auto seeds = history.pop();
        ASSERT_TRUE (seeds.has_value());
        restored = *seeds;
    }
    // The state before edit 2 (seeds 1), not the very first one, which was dropped.
    EXPECT_TRUE (seedsEqual (restored, undoTestSeeds (1)));
    EXPECT_EQ (restored.accentPrimary, undoTestSeeds (1).accentPrimary);
    EXPECT_EQ (restored.pastelAmount, undoTestSeeds (1).pastelAmount);
    EXPECT_FALSE (history.canUndo());
}
