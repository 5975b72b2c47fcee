#include <gtest/gtest.h>

#include "analysis/MeterResetSignal.h"

#include <thread>

TEST (MeterResetSignal, RequestsFromOtherThreadsRunOnceOnTheMessageThread)
{
    int runs = 0;
    bool onMessageThread = false;
    MeterResetSignal signal ([&]
                             {
                                 ++runs;
                                 onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread(); });

    // Several requests before delivery collapse into one reset.
    std::thread ([&]
                 { signal.raise(); signal.raise(); })
        .join();
    EXPECT_TRUE (signal.isPending());
    EXPECT_EQ (runs, 0) << "raising does not run the action";

    for (int i = 0; i < 200 && runs == 0; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    EXPECT_EQ (runs, 1);
    EXPECT_TRUE (onMessageThread);
    EXPECT_FALSE (signal.isPending());

    signal.deliverPending();
    EXPECT_EQ (runs, 1) << "nothing pending, nothing runs";
}
