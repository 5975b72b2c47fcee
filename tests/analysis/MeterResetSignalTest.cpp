/*
 * Checks that raise only marks a reset as pending, even from another thread, and that
 * deliverPending runs the action once and clears the mark.
 */
#include <gtest/gtest.h>

#include "analysis/MeterResetSignal.h"

#include <thread>

TEST (MeterResetSignal, RequestsFromOtherThreadsRunOnceWhenDelivered)
{
    // A plain int is enough, as the raising thread is joined before the count is read.
    int runs = 0;
    MeterResetSignal signal ([&]
                             { ++runs; });

    // Several requests before delivery collapse into one reset.
    std::thread ([&]
                 { signal.raise(); signal.raise(); })
        .join();
    EXPECT_TRUE (signal.isPending());
    EXPECT_EQ (runs, 0) << "raising does not run the action";

    signal.deliverPending();
    EXPECT_EQ (runs, 1);
    EXPECT_FALSE (signal.isPending());

    signal.deliverPending();
    EXPECT_EQ (runs, 1) << "nothing pending, nothing runs";
}
