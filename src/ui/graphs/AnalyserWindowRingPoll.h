#pragma once

// One poll of an analyser window on its own reader kind of a stereo ring. Takes any sequence-locked
// ring, so tests can poll a ring whose writer tears slots.

#include "ui/analysers/StereoRingDrain.h"

/** Moves the pairs of readerKind that are unread when the poll starts (and no more), one pop per
    pair, into sink (left, right), after calling activate. With nothing unread it returns at once
    and calls neither: an idle tick leaves the analyser untouched. A slot that stays torn ends the
    poll with the cursor on it, so the next poll reads it again. Returns the pairs moved. */
template <typename Ring, typename Activate, typename Sink>
int pollUnreadPairs (Ring& ring, int readerKind, Activate&& activate, Sink&& sink)
{
    const auto unread = ring.available (readerKind);
    if (unread < 1)
        return 0;

    activate();
    return drainStereoPairs (ring, readerKind, unread, sink);
}
