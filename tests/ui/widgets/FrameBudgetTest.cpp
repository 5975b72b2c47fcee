// A picture kept to a share of the time is drawn at every refresh while it is cheap, at fewer
// refreshes when it costs more than its share of the interval, and never held back by a clock
// read from before its last drawing.

#include "ui/widgets/FrameBudget.h"

#include <gtest/gtest.h>

TEST (FrameBudget, ADrawingWaitsItsCostDividedByTheShareAfterTheLastOneStarted)
{
    struct Case
    {
        double share, startMs, costMs, askedMs;
        bool allowed;
    };
    const Case cases[] = {
        { 0.25, 1000.0, 10.0, 1040.0, true },  // 10 ms of a 55-ms tick: every tick
        { 0.25, 1000.0, 10.0, 1039.0, false }, // but not sooner than 40 ms after
        { 0.25, 1000.0, 20.0, 1055.0, false }, // 20 ms: the next tick waits ...
        { 0.25, 1000.0, 20.0, 1080.0, true },  // ... until 80 ms have passed
        { 0.5, 1000.0, 20.0, 1040.0, true },   // a larger share lets it draw sooner
        { 1.0, 1000.0, 0.0, 1000.0, true },    // a free drawing may follow at once
        { 0.25, 1000.0, 30.0, 990.0, true },   // a clock from before the last start
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "share " << c.share << ", cost " << c.costMs << ", asked at +" << c.askedMs - c.startMs);
        FrameBudget budget (c.share);
        EXPECT_TRUE (budget.mayDraw (c.startMs)) << "nothing drawn yet";
        budget.drew (c.startMs, c.startMs + c.costMs);
        EXPECT_EQ (budget.mayDraw (c.askedMs), c.allowed);
        EXPECT_DOUBLE_EQ (budget.nextDrawAllowedMs(), c.startMs + c.costMs / c.share);
    }
}

TEST (FrameBudget, OnlyTheLastDrawingCounts)
{
    FrameBudget budget (0.25);
    budget.drew (0.0, 40.0); // a slow one, say while the machine was busy
    EXPECT_FALSE (budget.mayDraw (100.0));
    budget.drew (160.0, 165.0);
    EXPECT_TRUE (budget.mayDraw (185.0)) << "cheap again: 20 ms later";
    budget.drew (200.0, 190.0); // an end read before the start counts as free
    EXPECT_TRUE (budget.mayDraw (200.0));
}
