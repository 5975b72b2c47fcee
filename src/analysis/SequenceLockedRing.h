#pragma once

// Fixed-capacity single-writer ring shared by every analysis ring. The audio thread writes; each
// reader kind owns one cursor and may run on any one thread at a time. No locks, no allocation.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace AnalysisRingDetail
{
/** Default hook: does nothing. Tests substitute one that interrupts a write half-way or acts
    just before a reader looks at a slot. */
struct NoRingHook
{
    static void midWrite (int) noexcept {}
    static void beforeRead (int) noexcept {}
};
} // namespace AnalysisRingDetail

/** A ring of sequence-locked slots. Each slot carries a sequence word that is odd while the writer
    is inside it, so a reader can tell a torn slot from a stable one and retry. The payload is kept
    as 32-bit atomic words (release stores, acquire loads: plain moves on x86), so concurrent reads
    are defined behaviour and need no standalone fences.

    Record must be trivially copyable with a size that is a multiple of four bytes. */
template <typename Record, int Capacity, int MaxReaders, typename Hook = AnalysisRingDetail::NoRingHook>
class SequenceLockedRing
{
public:
    static_assert (std::is_trivially_copyable_v<Record>);
    static_assert (sizeof (Record) % sizeof (std::uint32_t) == 0);
    static_assert (Capacity > 1 && MaxReaders > 0);

    static constexpr int capacity = Capacity;
    static constexpr int maxReaders = MaxReaders;

    /** A reader retries a torn slot once before giving up for this read. */
    static constexpr int readAttempts = 2;

    explicit SequenceLockedRing (int readerKinds = MaxReaders) noexcept
        : numReaders (readerKinds > 0 && readerKinds <= MaxReaders ? readerKinds : MaxReaders)
    {
        // Every slot passes once through the write protocol with a zero payload, so each starts
        // stable with sequence 2 and a reader never sees an uninitialised slot.
        for (auto& slot : slots)
        {
            slot.sequence.store (0, std::memory_order_relaxed);
            for (auto& w : slot.words)
                w.store (0, std::memory_order_relaxed);
        }
        const Record zero{};
        for (int i = 0; i < Capacity; ++i)
            storeSlot (zero);
        writeIndex.store (0, std::memory_order_release);
        written.store (0, std::memory_order_release);
        repeatedRecord = zero;
        repeats = Capacity;
        for (auto& c : cursors)
            c.value.store (0, std::memory_order_release);
    }

    SequenceLockedRing (const SequenceLockedRing&) = delete;
    SequenceLockedRing& operator= (const SequenceLockedRing&) = delete;

    int getNumReaders() const noexcept { return numReaders; }

    /** Audio thread: stores one record; never fails, never waits for a reader. */
    void writeRecord (const Record& record) noexcept
    {
        storeSlot (record);
        repeats = 0;
    }

    /** Audio thread: stores count records, record i made by make (i), and then publishes them
        together (readers see the write position move once). Each slot keeps its own protocol. */
    template <typename Make>
    void writeEach (int count, Make&& make) noexcept
    {
        auto index = writeIndex.load (std::memory_order_relaxed);
        for (int i = 0; i < count; ++i)
        {
            storeAt (index, make (i));
            index = index + 1 == Capacity ? 0 : index + 1;
        }
        countWritten (count);
        writeIndex.store (index, std::memory_order_release);
        repeats = 0;
    }

    /** Audio thread: stores count copies of one record. Once a whole capacity of the same record
        has been written this way, every slot holds it: further copies only move the write
        position, and readers find exactly the records they would have found (silence costs a
        ring nothing but the move). */
    void writeRepeated (const Record& record, int count) noexcept
    {
        if (count <= 0)
            return;
        const bool same = std::memcmp (&record, &repeatedRecord, sizeof (Record)) == 0;
        if (same && repeats >= Capacity)
        {
            const auto index = writeIndex.load (std::memory_order_relaxed);
            countWritten (count);
            writeIndex.store ((index + count % Capacity) % Capacity, std::memory_order_release);
            return;
        }
        if (!same)
        {
            repeatedRecord = record;
            repeats = 0;
        }
        const auto kept = std::min ((long long) Capacity, (long long) repeats + count);
        writeEach (count, [&record] (int)
                   { return record; });
        repeats = (int) kept;
    }

    /** Unread slots of a reader kind, in 0 .. capacity - 1. A reader that fell a whole capacity
        behind sees only its lag modulo the capacity. */
    int available (int readerKind) const noexcept
    {
        const auto w = writeIndex.load (std::memory_order_acquire);
        const auto r = cursorOf (readerKind).load (std::memory_order_acquire);
        return (w - r + Capacity) % Capacity;
    }

    /** Reads the slot at the reader's cursor and advances the cursor on success. Returns false when
        the ring is empty for this reader or the slot stayed torn for both attempts. */
    bool tryRead (int readerKind, Record& out) noexcept
    {
        if (available (readerKind) == 0)
            return false;

        auto& cursor = cursorOf (readerKind);
        const auto r = cursor.load (std::memory_order_relaxed);
        if (!readSlot (r, out))
            return false;

        cursor.store ((r + 1) % Capacity, std::memory_order_release);
        return true;
    }

    /** All-or-nothing read of count records: nothing moves unless every slot reads stable. Slots
        copied before a failure stay in the output. A count of 0 succeeds. */
    bool pop (int readerKind, Record* out, int count) noexcept
    {
        if (count < 0 || available (readerKind) < count)
            return false;

        auto& cursor = cursorOf (readerKind);
        const auto r = cursor.load (std::memory_order_relaxed);
        for (int j = 0; j < count; ++j)
            if (!readSlot ((r + j) % Capacity, out[j]))
                return false;

        cursor.store ((r + count) % Capacity, std::memory_order_release);
        return true;
    }

    /** A reader that restarts skips what it has not seen and continues from the newest slot. */
    void skipToLatest (int readerKind) noexcept
    {
        cursorOf (readerKind).store (writeIndex.load (std::memory_order_acquire), std::memory_order_release);
    }

    /** A reader that has fallen more than keep slots behind moves on so that only the newest
        keep slots stay unread; a reader closer than that is left where it is. */
    void skipToNewest (int readerKind, int keep) noexcept
    {
        auto& cursor = cursorOf (readerKind);
        const auto w = writeIndex.load (std::memory_order_acquire);
        const auto r = cursor.load (std::memory_order_relaxed);
        if (keep >= 0 && (w - r + Capacity) % Capacity > keep)
            cursor.store ((w - keep % Capacity + Capacity) % Capacity, std::memory_order_release);
    }

    int getWriteIndex() const noexcept { return writeIndex.load (std::memory_order_acquire); }

    /** Reader: notes how far behind the writer this reader kind is, for a reader that may sleep
        next (call it after reading, before going to sleep). resumeAtFirstSound then knows whether
        the writer went a whole ring past the cursor meanwhile. Readers sharing a kind share the
        note. */
    void markPosition (int readerKind) noexcept
    {
        auto& c = cursorRecord (readerKind);
        // The count before the lag: a record written in between is counted twice, which can only
        // make a resume think itself lapped a little early.
        const auto count = written.load (std::memory_order_acquire);
        c.markedUnread.store (available (readerKind), std::memory_order_relaxed);
        c.markedWritten.store (count, std::memory_order_relaxed);
    }

    /** Reader, after a sleep that began at its last markPosition, in which everything written was
        quiet until sound woke it: moves the cursor to the first record since then for which
        isQuiet (record) is false, so that nothing of the sound is lost and none of the silence
        before it is read. A reader the writer lapped starts from the oldest record the ring holds
        (all of it written in the sleep). With no such record, or a record that stays torn, the
        cursor stops at the write position or at that record. */
    template <typename IsQuiet>
    void resumeAtFirstSound (int readerKind, IsQuiet&& isQuiet) noexcept
    {
        auto& c = cursorRecord (readerKind);
        const auto w = writeIndex.load (std::memory_order_acquire);
        const auto count = written.load (std::memory_order_acquire); // at least what w shows
        const auto lag = (std::uint64_t) c.markedUnread.load (std::memory_order_relaxed) + (count - c.markedWritten.load (std::memory_order_relaxed));

        auto r = c.value.load (std::memory_order_relaxed);
        if (lag >= (std::uint64_t) Capacity - 1)
            r = (w + 1) % Capacity;

        for (Record record; r != w; r = (r + 1) % Capacity)
            if (!readSlot (r, record) || !isQuiet (record))
                break;
        c.value.store (r, std::memory_order_release);
    }

    /** Sequence word of a slot; for tests of the write protocol. */
    std::uint32_t sequenceOf (int slotIndex) const noexcept
    {
        return slots[(size_t) slotIndex].sequence.load (std::memory_order_acquire);
    }

private:
    static constexpr size_t wordCount = sizeof (Record) / sizeof (std::uint32_t);

    struct Slot
    {
        std::atomic<std::uint32_t> sequence;
        std::array<std::atomic<std::uint32_t>, wordCount> words;
    };

    struct alignas (64) Cursor
    {
        std::atomic<int> value{ 0 };
        // The reader's last markPosition.
        std::atomic<int> markedUnread{ 0 };
        std::atomic<std::uint64_t> markedWritten{ 0 };
    };

    /** The write protocol for one slot, at the write position, which it then moves on. */
    void storeSlot (const Record& record) noexcept
    {
        const auto index = writeIndex.load (std::memory_order_relaxed);
        storeAt (index, record);
        countWritten (1);
        writeIndex.store ((index + 1) % Capacity, std::memory_order_release);
    }

    /** Before the write position moves, so that a reader that sees the new position sees the
        count that goes with it (or a larger one). */
    void countWritten (int count) noexcept
    {
        written.store (written.load (std::memory_order_relaxed) + (std::uint64_t) count, std::memory_order_relaxed);
    }

    /** The write protocol for the slot at index: odd sequence, payload, even sequence. */
    void storeAt (int index, const Record& record) noexcept
    {
        auto& slot = slots[(size_t) index];
        const auto s = slot.sequence.load (std::memory_order_relaxed);
        slot.sequence.store (s + 1, std::memory_order_relaxed);

        Hook::midWrite (index);

        std::uint32_t words[wordCount];
        std::memcpy (words, &record, sizeof (Record));
        for (size_t i = 0; i < wordCount; ++i)
            slot.words[i].store (words[i], std::memory_order_release); // keeps the odd sequence ahead of it

        slot.sequence.store (s + 2, std::memory_order_release);
    }

    Cursor& cursorRecord (int readerKind) noexcept
    {
        return cursors[(size_t) (readerKind >= 0 && readerKind < numReaders ? readerKind : 0)];
    }

    std::atomic<int>& cursorOf (int readerKind) noexcept
    {
        return cursorRecord (readerKind).value;
    }

    const std::atomic<int>& cursorOf (int readerKind) const noexcept
    {
        return cursors[(size_t) (readerKind >= 0 && readerKind < numReaders ? readerKind : 0)].value;
    }

    bool readSlot (int index, Record& out) const noexcept
    {
        Hook::beforeRead (index);
        const auto& slot = slots[(size_t) index];
        for (int attempt = 0; attempt < readAttempts; ++attempt)
        {
            const auto s1 = slot.sequence.load (std::memory_order_acquire);
            if ((s1 & 1u) != 0)
                continue;

            std::uint32_t words[wordCount];
            for (size_t i = 0; i < wordCount; ++i)
                words[i] = slot.words[i].load (std::memory_order_acquire); // keeps the second sequence load behind it
            const auto s2 = slot.sequence.load (std::memory_order_relaxed);

            if (s1 == s2)
            {
                std::memcpy (&out, words, sizeof (Record));
                return true;
            }
        }
        return false;
    }

    const int numReaders;
    // Writer only: the record writeRepeated last stored and how many of it in a row (at most
    // the capacity); writeRecord breaks the row.
    Record repeatedRecord{};
    int repeats = 0;
    alignas (64) std::atomic<int> writeIndex{ 0 };
    // Records written since construction, which the write position alone cannot tell once a
    // reader has been lapped; written by the writer only.
    std::atomic<std::uint64_t> written{ 0 };
    std::array<Cursor, (size_t) MaxReaders> cursors;
    alignas (64) std::array<Slot, (size_t) Capacity> slots;
};
