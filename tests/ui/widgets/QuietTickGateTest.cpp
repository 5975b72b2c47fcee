// When a view's tick may sleep: only after a whole quiet time without sound and with the picture
// at rest; sound or an owner's wake restarts the quiet time; the first sound after the gate slept
// wakes it once through the watch. The clock is the test's own, so nothing depends on timing.

#include "ui/widgets/QuietTickGate.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

namespace
{
struct GateUnderTest
{
    AudioQuietWatch watch;
    std::uint32_t nowMs = 5000;
    int wakes = 0;
    QuietTickGate gate{ watch, [this]
                        { ++wakes; },
                        QuietTickGate::defaultQuietMs,
                        [this]
                        { return nowMs; } };

    /** Ticks every 16 ms for ms, with one block per tick; returns whether the last tick slept. */
    bool run (std::uint32_t ms, float level, bool atRest = true)
    {
        auto slept = false;
        for (std::uint32_t t = 0; t < ms; t += 16)
        {
            nowMs += 16;
            watch.noteBlock (level, level);
            slept = gate.tickMaySleep (atRest);
        }
        return slept;
    }
};
} // namespace

TEST (QuietTickGate, SleepsOnlyAfterAWholeQuietTimeAtRestAndWakesOnceForSound)
{
    GateUnderTest t;
    EXPECT_FALSE (t.run (QuietTickGate::defaultQuietMs - 32, 0.0f)) << "not yet a whole quiet time";
    EXPECT_FALSE (t.run (2000, 0.0f, false)) << "a picture still moving keeps the tick";
    EXPECT_TRUE (t.run (32, 0.0f));
    EXPECT_TRUE (t.gate.isAsleep());
    EXPECT_EQ (t.wakes, 0);

    // Silence goes on: nothing wakes it.
    t.run (3000, 0.0f);
    pumpMessagesFor (50);
    EXPECT_EQ (t.wakes, 0);

    // The first sound wakes it, through the watch's hand-over to the message thread.
    t.watch.noteBlock (0.3f, 0.3f);
    ASSERT_TRUE (pumpMessagesUntil ([&]
                                    { return t.wakes == 1; }));
    EXPECT_FALSE (t.gate.isAsleep());

    // Sound in the quiet time starts it again.
    EXPECT_FALSE (t.run (2000, 0.2f));
    EXPECT_FALSE (t.run (QuietTickGate::defaultQuietMs - 32, 0.0f));
    EXPECT_TRUE (t.run (48, 0.0f));
    pumpMessagesFor (50);
    EXPECT_EQ (t.wakes, 1) << "no sound, no second wake";

    // The owner wakes it (shown again): one call, then a whole quiet time before it sleeps.
    t.gate.wake();
    EXPECT_EQ (t.wakes, 2);
    t.gate.wake();
    EXPECT_EQ (t.wakes, 2) << "a gate awake is not woken again";
    EXPECT_FALSE (t.run (QuietTickGate::defaultQuietMs - 32, 0.0f));
    EXPECT_TRUE (t.run (48, 0.0f));
}

TEST (QuietTickGate, SoundSinceTheLastTickStartsTheQuietTimeAgain)
{
    GateUnderTest t;
    t.run (QuietTickGate::defaultQuietMs + 32, 0.0f, false);
    // One block of sound since the last tick, just as the picture comes to rest: the tick stays
    // and a whole quiet time starts again.
    t.watch.noteBlock (0.5f, 0.5f);
    t.nowMs += 16;
    EXPECT_FALSE (t.gate.tickMaySleep (true));
    EXPECT_FALSE (t.gate.isAsleep());
    EXPECT_FALSE (t.run (QuietTickGate::defaultQuietMs - 32, 0.0f));
}

TEST (QuietTickGate, TheQuietTimeStartsAtTheFirstTickAfterTheGateIsMadeOrWoken)
{
    // A busy message thread: the first tick comes long after the gate was made, and long after
    // the owner woke it. Neither first tick may sleep before its views were fed a quiet time.
    GateUnderTest t;
    t.nowMs += 5 * QuietTickGate::defaultQuietMs;
    EXPECT_FALSE (t.gate.tickMaySleep (true));
    EXPECT_FALSE (t.run (QuietTickGate::defaultQuietMs - 16, 0.0f));
    EXPECT_TRUE (t.run (16, 0.0f));

    t.gate.wake();
    t.nowMs += 5 * QuietTickGate::defaultQuietMs;
    EXPECT_FALSE (t.gate.tickMaySleep (true));
    EXPECT_FALSE (t.run (QuietTickGate::defaultQuietMs - 16, 0.0f));
    EXPECT_TRUE (t.run (16, 0.0f));
}
