// The filter graph's automatic dB range: when a new curve moves the range and to where.

#include "ui/posteq/CurveRangeFitter.h"

#include <gtest/gtest.h>

namespace
{
using FitterTestRange = std::optional<std::pair<float, float>>;

void expectFitterTestRange (const FitterTestRange& range, float minimum, float maximum)
{
    ASSERT_TRUE (range.has_value());
    EXPECT_FLOAT_EQ (range->first, minimum);
    EXPECT_FLOAT_EQ (range->second, maximum);
}
} // namespace

TEST (CurveRangeFitter, GrowingCurveGetsJustUnderOneDecibelOfRoomThenStays)
{
    CurveRangeFitter fitter;
    // From -2..10 with last maximum 0: grew, margins -1 and 6 are uneven.
    expectFitterTestRange (fitter.fit (-3.0f, 4.0f, false, true), -3.99999988f, 4.99999988f);
    EXPECT_EQ (fitter.lastDataMax, 4.0f);

    // The same curve again: not grown, equal margins below 2 dB.
    EXPECT_FALSE (fitter.fit (-3.0f, 4.0f, false, true).has_value());
}

TEST (CurveRangeFitter, ShrinkingCurveKeepsItsRangeUntilMarginsAreUnevenOrWide)
{
    const struct
    {
        float lo, hi;
        bool moves;
        float minimum, maximum;
    } cases[] = {
        { -2.5f, 3.5f, false, 0, 0 },       // margins 1.5 and 1.5
        { -3.0f, 3.0f, true, -5.0f, 5.0f }, // margins 1 and 2: uneven, refit with 2 dB
        { -1.0f, 2.0f, true, -3.0f, 4.0f }, // margins 3 and 3: too wide
    };
    for (const auto& c : cases)
    {
        CurveRangeFitter fitter;
        fitter.fit (-3.0f, 4.0f, false, true);
        const auto range = fitter.fit (c.lo, c.hi, false, true);
        EXPECT_EQ (range.has_value(), c.moves) << c.lo << ".." << c.hi;
        if (c.moves)
            expectFitterTestRange (range, c.minimum, c.maximum);
    }
}

TEST (CurveRangeFitter, LockedRangeNeverMovesButTheMaximumIsNoted)
{
    CurveRangeFitter fitter;
    EXPECT_FALSE (fitter.fit (-30.0f, 40.0f, true, true).has_value());
    EXPECT_EQ (fitter.lastDataMax, 40.0f);
    EXPECT_EQ (fitter.autoRangeMin, -2.0f);

    // Unlocked but no range set since: fitted even when no rule asks for it (not grown here).
    expectFitterTestRange (fitter.fit (-3.0f, 4.0f, false, false), -5.0f, 6.0f);
}
