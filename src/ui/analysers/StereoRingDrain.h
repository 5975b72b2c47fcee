#pragma once

// Moving stereo pairs from an analysis ring into a view, shared by every host that drains a ring
// on the message thread. Takes any sequence-locked ring whose records carry left and right, so
// tests can drain a ring with their own hook or capacity.

#include "analysis/SequenceLockedRing.h"

/** Moves at most maxPairs unread pairs of readerKind, one pop per pair, into sink (left, right).
    A failed pop (nothing left, or a slot still torn on its second read) ends the drain there; the
    rest waits for the next call. Returns the number of pairs passed on. */
template <typename Record, int Capacity, int MaxReaders, typename Hook, typename Sink>
int drainStereoPairs (SequenceLockedRing<Record, Capacity, MaxReaders, Hook>& ring, int readerKind, int maxPairs, Sink&& sink)
{
    auto n = ring.available (readerKind);
    if (n <= 0)
        return 0;
    if (n > maxPairs)
        n = maxPairs;

    int moved = 0;
    for (; moved < n; ++moved)
    {
        Record pair{};
        if (!ring.pop (readerKind, &pair, 1))
            break;
        sink (pair.left, pair.right);
    }
    return moved;
}
