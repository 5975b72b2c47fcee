#include <gtest/gtest.h>

#include "RingTestHooks.h"

#include "analysis/MeteringRing.h"
#include "analysis/SampleRing.h"
#include "analysis/WaveformRing.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace
{
// Rings are large; the processor keeps them on the heap, and so do the tests.
template <typename Ring, typename... Args>
std::unique_ptr<Ring> makeRing (Args... args)
{
    return std::make_unique<Ring> (args...);
}

using RingTestHooks::InterruptingHook;
using HookedRing = SequenceLockedRing<StereoSample, 16, 2, InterruptingHook>;
} // namespace

TEST (AnalysisRings, EverySlotStartsStableWithSequenceTwo)
{
    auto ring = makeRing<SampleRing> (5);
    for (int i : { 0, 1, 4095, 8191 })
        EXPECT_EQ (ring->sequenceOf (i), 2u) << i;
    EXPECT_EQ (ring->getWriteIndex(), 0);
    EXPECT_EQ (ring->available (0), 0);

    ring->write (0.5f, -0.5f);
    EXPECT_EQ (ring->sequenceOf (0), 4u);
    EXPECT_EQ (ring->getWriteIndex(), 1);
}

TEST (AnalysisRings, ReaderKindsAdvanceIndependently)
{
    auto ring = makeRing<SampleRing> (5);
    for (int i = 0; i < 10; ++i)
        ring->write ((float) i, (float) -i);

    StereoSample s;
    ASSERT_TRUE (ring->tryRead (2, s));
    EXPECT_EQ (s.left, 0.0f);
    ASSERT_TRUE (ring->tryRead (2, s));
    EXPECT_EQ (s.right, -1.0f);
    EXPECT_EQ (ring->available (2), 8);
    EXPECT_EQ (ring->available (4), 10);

    // Kinds outside the instance's range share cursor 0.
    ASSERT_TRUE (ring->tryRead (9, s));
    EXPECT_EQ (ring->available (0), 9);
    EXPECT_EQ (ring->available (-1), 9);

    auto twoKinds = makeRing<SampleRing> (2);
    twoKinds->write (1.0f, 1.0f);
    ASSERT_TRUE (twoKinds->tryRead (3, s)); // kind 3 does not exist here: reader 0
    EXPECT_EQ (twoKinds->available (0), 0);
    EXPECT_EQ (twoKinds->available (1), 1);
}

TEST (AnalysisRings, WrapAroundAndOverrunKeepOnlyTheLagModuloCapacity)
{
    auto ring = makeRing<SampleRing> (5);
    constexpr int cap = SampleRing::capacity;

    // Exactly one capacity behind reads as empty.
    for (int i = 0; i < cap; ++i)
        ring->write ((float) i, 0.0f);
    EXPECT_EQ (ring->available (0), 0);

    // Ten more: the reader sees ten slots, the newest ones, at its cursor.
    for (int i = 0; i < 10; ++i)
        ring->write ((float) (cap + i), 0.0f);
    EXPECT_EQ (ring->available (0), 10);
    StereoSample s;
    ASSERT_TRUE (ring->tryRead (0, s));
    EXPECT_EQ (s.left, (float) cap);
    EXPECT_EQ (ring->getWriteIndex(), 10);
}

TEST (AnalysisRings, PopIsAllOrNothing)
{
    auto ring = makeRing<SampleRing> (5);
    for (int i = 0; i < 5; ++i)
        ring->write ((float) i, (float) (10 * i));

    std::vector<StereoSample> out (8);
    EXPECT_FALSE (ring->pop (1, out.data(), 6));
    EXPECT_EQ (ring->available (1), 5);

    EXPECT_TRUE (ring->pop (1, out.data(), 0));
    EXPECT_EQ (ring->available (1), 5);

    ASSERT_TRUE (ring->pop (1, out.data(), 5));
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (out[(size_t) i].left, (float) i);
        EXPECT_EQ (out[(size_t) i].right, (float) (10 * i));
    }
    EXPECT_EQ (ring->available (1), 0);
    EXPECT_EQ (ring->available (0), 5);
}

TEST (AnalysisRings, TornSlotIsNeverReturnedAndTheCursorStays)
{
    // Reader 1 lags the writer by a lap minus one slot, so the slot at its cursor is the next one
    // the writer overwrites after slot 0. Both single-slot and block reads must refuse it while
    // the writer is inside, leave the cursor there and read it once the write is complete.
    for (const bool usePop : { false, true })
    {
        SCOPED_TRACE (usePop ? "pop" : "tryRead");
        auto ring = std::make_unique<HookedRing>();
        StereoSample s;
        ring->writeRecord ({ 1.0f, 1.0f });
        ASSERT_TRUE (ring->tryRead (1, s));
        for (int i = 1; i < HookedRing::capacity; ++i)
            ring->writeRecord ({ 2.0f, 2.0f });
        ASSERT_EQ (ring->getWriteIndex(), 0);
        ASSERT_EQ (ring->available (1), HookedRing::capacity - 1);

        InterruptingHook::holdSlot = 1;
        InterruptingHook::writerInside = false;
        InterruptingHook::releaseWriter = false;
        std::thread writer;
        InterruptingHook::onBeforeRead = [&] (int slot)
        {
            if (slot != 1 || writer.joinable())
                return;
            // The writer fills slot 0, then is held half-way through slot 1.
            writer = std::thread ([&]
                                  {
                                      ring->writeRecord ({ 3.0f, 3.0f });
                                      ring->writeRecord ({ 4.0f, 4.0f }); });
            while (!InterruptingHook::writerInside.load())
                std::this_thread::yield();
        };

        StereoSample out[HookedRing::capacity]{};
        const auto ok = usePop ? ring->pop (1, out, 3) : ring->tryRead (1, out[0]);
        const auto sequenceWhileHeld = ring->sequenceOf (1);

        InterruptingHook::onBeforeRead = nullptr;
        InterruptingHook::releaseWriter = true;
        writer.join();
        InterruptingHook::holdSlot = -1;

        EXPECT_FALSE (ok);
        EXPECT_EQ (sequenceWhileHeld % 2u, 1u);
        EXPECT_EQ (out[0].left, 0.0f) << "nothing of the torn slot reaches the reader";
        EXPECT_EQ (ring->available (1), 1) << "cursor stayed on slot 1";
        ASSERT_TRUE (ring->tryRead (1, s));
        EXPECT_EQ (s.left, 4.0f);
    }
}

TEST (AnalysisRings, ConcurrentWriterAndReadersSeeOnlyWholeRecords)
{
    // One writer, three reader kinds on their own threads; every record's fields are derived from
    // one counter, so a record mixed from two writes would show. Run under ThreadSanitizer too.
    auto ring = makeRing<MeteringRing>();
    constexpr int records = 200000;
    std::atomic<bool> done{ false };
    std::atomic<int> inconsistent{ 0 }, readTotal{ 0 };

    auto reader = [&] (int kind, bool usePop)
    {
        MeteringRecord batch[64];
        while (!done.load() || ring->available (kind) > 0)
        {
            int got = 0;
            if (usePop)
            {
                const auto n = std::min (64, ring->available (kind));
                if (n > 0 && ring->pop (kind, batch, n))
                    got = n;
            }
            else if (ring->tryRead (kind, batch[0]))
            {
                got = 1;
            }
            for (int i = 0; i < got; ++i)
            {
                const auto& r = batch[i];
                if (r.inputRight != -r.inputLeft || r.outputLeft != 2.0f * r.inputLeft || r.gainRight != r.gainLeft)
                    ++inconsistent;
            }
            readTotal += got;
            if (got == 0)
                std::this_thread::yield();
        }
    };

    std::thread readers[] = { std::thread (reader, 0, false), std::thread (reader, 6, false), std::thread (reader, 7, true) };
    std::thread writer ([&]
                        {
                            for (int i = 0; i < records; ++i)
                            {
                                const auto v = (float) i;
                                ring->write (v, -v, 2.0f * v, 3.0f, 0.5f + (float) (i % 2), 0.5f + (float) (i % 2));
                            }
                            done = true; });
    writer.join();
    for (auto& t : readers)
        t.join();

    EXPECT_EQ (inconsistent.load(), 0);
    EXPECT_GT (readTotal.load(), 0);
    EXPECT_EQ (ring->available (0), 0);
    EXPECT_EQ (ring->available (6), 0);
}

TEST (AnalysisRings, RepeatedRecordsReadAsThoughWrittenOneByOne)
{
    // A ring that only moves on over repeats must give its readers exactly what writing each
    // record would: the same records, counts and positions, across runs shorter and longer than
    // the capacity, other records between them, and readers that lag.
    using SmallRing = SequenceLockedRing<StereoSample, 64, 2>;
    auto repeated = makeRing<SmallRing> (2), oneByOne = makeRing<SmallRing> (2);
    const StereoSample zero{}, other{ 0.25f, -0.25f };

    struct Step
    {
        StereoSample record;
        int count;
        bool distinct; // count different records (i, -i) instead of repeats
    };
    const Step steps[] = { { zero, 10, false }, { zero, 100, false }, { {}, 5, true }, { zero, 30, false }, { zero, 50, false }, { zero, 200, false }, { other, 70, false }, { other, 3, false }, { zero, 64, false }, { zero, 1, false }, { {}, 1, true }, { zero, 130, false } };
    int reads = 0;
    for (const auto& step : steps)
    {
        for (int i = 0; i < step.count; ++i)
        {
            const auto record = step.distinct ? StereoSample{ (float) i, (float) -i } : step.record;
            oneByOne->writeRecord (record);
            if (step.distinct)
                repeated->writeRecord (record);
        }
        if (!step.distinct)
            repeated->writeRepeated (step.record, step.count);

        ASSERT_EQ (repeated->getWriteIndex(), oneByOne->getWriteIndex());
        // Reader 0 keeps up; reader 1 reads only every third step and falls behind.
        for (int kind : { 0, 1 })
        {
            if (kind == 1 && ++reads % 3 != 0)
                continue;
            ASSERT_EQ (repeated->available (kind), oneByOne->available (kind));
            StereoSample a, b;
            while (oneByOne->tryRead (kind, b))
            {
                ASSERT_TRUE (repeated->tryRead (kind, a));
                ASSERT_EQ (a.left, b.left);
                ASSERT_EQ (a.right, b.right);
            }
            EXPECT_FALSE (repeated->tryRead (kind, a));
        }
    }

    // Every slot reads the same, whatever a reader that skips to the newest finds.
    for (int slot = 0; slot < SmallRing::capacity; ++slot)
        EXPECT_EQ (repeated->sequenceOf (slot) % 2, 0u) << "every slot stable";
    repeated->skipToNewest (0, 64 - 1);
    oneByOne->skipToNewest (0, 64 - 1);
    StereoSample a, b;
    while (oneByOne->tryRead (0, b))
    {
        ASSERT_TRUE (repeated->tryRead (0, a));
        EXPECT_EQ (a.left, b.left);
        EXPECT_EQ (a.right, b.right);
    }
}

TEST (AnalysisRings, AResumeAfterASleepStartsAtTheFirstSoundWrittenSinceTheMark)
{
    // A reader marks where it stands and sleeps; silence is written, then one block whose only
    // sound starts at soundAt. Resuming, it must read that block from its sound on, however
    // long the silence (laps of the ring included) and the block (up to a whole ring), and
    // never the older sound the ring may still hold from before the mark.
    using SmallRing = SequenceLockedRing<StereoSample, 64, 2>;
    constexpr int capacity = SmallRing::capacity;
    const auto quiet = [] (const StereoSample& s)
    { return s.left == 0.0f && s.right == 0.0f; };

    struct Case
    {
        int unreadAtMark; // quiet records the reader had not read when it marked
        int silence;      // then written in the sleep
        int block;        // the block that woke it
        int soundAt;      // its first record with sound
    };
    const Case cases[] = {
        { 0, 10, 16, 3 },          // a short sleep: the cursor is still good
        { 5, 20, 8, 0 },           // unread silence at the mark is skipped too
        { 0, 30, 8, 0 },           // older sound still in the ring behind the cursor
        { 0, 200, 16, 0 },         // lapped several times
        { 3, 50, 16, 5 },          // lapped once: the cursor's unread count wrapped
        { 0, 1000, capacity, 1 },  // a block as long as the ring (its first record is overwritten)
        { 0, 300, 0, 0 },          // no sound at all
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "silence " << c.silence << ", block " << c.block << ", sound at " << c.soundAt);
        auto ring = makeRing<SmallRing> (2);

        // Older sound the reader has read, then quiet.
        for (int i = 0; i < 20; ++i)
            ring->writeRecord ({ 0.9f, 0.9f });
        ring->writeRepeated ({}, 10);
        StereoSample s;
        while (ring->tryRead (0, s))
        {
        }
        ring->writeRepeated ({}, c.unreadAtMark);
        ring->markPosition (0);

        ring->writeRepeated ({}, c.silence);
        ring->writeEach (c.block, [&c] (int i)
                         { return i < c.soundAt ? StereoSample{} : StereoSample{ i == c.soundAt ? 0.5f : 0.0f, i == c.soundAt ? -0.5f : 0.0f }; });

        ring->resumeAtFirstSound (0, quiet);
        if (c.block == 0)
        {
            EXPECT_EQ (ring->available (0), 0) << "nothing but silence to read";
            continue;
        }
        EXPECT_EQ (ring->available (0), c.block - c.soundAt) << "the block from its sound on";
        ASSERT_TRUE (ring->tryRead (0, s));
        EXPECT_EQ (s.left, 0.5f);
        EXPECT_EQ (s.right, -0.5f);
        EXPECT_EQ (ring->available (1), (20 + 10 + c.unreadAtMark + c.silence + c.block) % capacity) << "the other reader is left alone";
    }
}
