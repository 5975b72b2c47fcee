// The spectrogram's history ring: what a row keeps, the order painting reads rows in across the
// wrap, and a row length change.

#include "ui/analysers/SpectrogramHistory.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (SpectrogramHistory, RowsAreClampedAndInvalidLevelsBecomeTheFloor)
{
    SpectrogramHistory history (4, -100.0f);
    const float levels[] = { -140.0f, std::nanf (""), 3.0f, -42.5f };
    history.append (levels, 4, 4, -80.0f, 0.0f);

    std::vector<float> rows;
    ASSERT_EQ (history.copyNewest (360, rows), 1);
    EXPECT_EQ (rows, (std::vector<float>{ -80.0f, -80.0f, 0.0f, -42.5f }));

    // A short source fills the rest of the row with the floor.
    history.append (levels + 3, 1, 4, -80.0f, 0.0f);
    ASSERT_EQ (history.copyNewest (1, rows), 1);
    EXPECT_EQ (rows, (std::vector<float>{ -42.5f, -80.0f, -80.0f, -80.0f }));
}

TEST (SpectrogramHistory, PaintingReadsTheNewestRowsOldestFirstAcrossTheWrap)
{
    SpectrogramHistory history (2, -100.0f);
    const auto total = SpectrogramHistory::capacity + 20;
    for (int i = 0; i < total; ++i)
    {
        const float row[] = { (float) -i / 100.0f, 0.0f };
        history.append (row, 2, 2, -100.0f, 0.0f);
    }
    EXPECT_EQ (history.getCount(), SpectrogramHistory::capacity);
    EXPECT_EQ (history.getWriteIndex(), 20);

    std::vector<float> rows;
    ASSERT_EQ (history.copyNewest (360, rows), 360);
    ASSERT_EQ (rows.size(), 720u);
    for (int i = 0; i < 360; ++i)
        ASSERT_FLOAT_EQ (rows[(size_t) (2 * i)], (float) -(total - 360 + i) / 100.0f) << i;

    EXPECT_EQ (history.copyNewest (5000, rows), SpectrogramHistory::capacity);
}

TEST (SpectrogramHistory, ANewRowLengthRefillsTheRingAndClearEmptiesIt)
{
    SpectrogramHistory history (3, -100.0f);
    const float row[] = { -1.0f, -2.0f, -3.0f, -4.0f, -5.0f };
    history.append (row, 3, 3, -100.0f, 0.0f);
    history.append (row, 3, 3, -100.0f, 0.0f);

    // Longer rows: the old rows become floor rows, the ring keeps its place.
    history.append (row, 5, 5, -60.0f, 0.0f);
    EXPECT_EQ (history.getRowLength(), 5);
    EXPECT_EQ (history.getCount(), 3);
    std::vector<float> rows;
    ASSERT_EQ (history.copyNewest (3, rows), 3);
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ (rows[(size_t) i], -60.0f) << i;
    EXPECT_EQ (rows[10], -1.0f);

    history.clear (4, -90.0f);
    EXPECT_EQ (history.getCount(), 0);
    EXPECT_EQ (history.getWriteIndex(), 0);
    EXPECT_EQ (history.copyNewest (360, rows), 0);
    EXPECT_EQ (history.valueAt (SpectrogramHistory::capacity - 1, 3), -90.0f);
}
