#pragma once

// One read pass of a waveform view over the processor's waveform ring: at most 8,192 records or
// about 3 ms, whichever comes first, so a backlog is worked off over several ticks without
// holding up the message thread. A slot still torn on its second look ends the pass and leaves
// the cursor on it for the next tick. Written for any ring with the waveform ring's reader
// operations, so tests can use one whose writer they hold half-way.

#include "analysis/WaveformRing.h"

#include <juce_core/juce_core.h>

namespace WaveformRingReader
{
inline constexpr int maxRecordsPerPass = 8192;
inline constexpr double maxPassMs = 3.0;

/** The ring cursor a view reads: reader kinds 0 and 2 their own, anything else cursor 1. */
constexpr int cursorFor (int readerKind) noexcept { return readerKind == 0 ? 0 : (readerKind == 2 ? 2 : 1); }

struct PassResult
{
    int recordsRead = 0;
    bool endedOnTornSlot = false;
};

/** Reads records for a cursor and hands each to onRecord, in ring order. */
template <typename Ring, typename OnRecord>
PassResult readPass (Ring& ring, int cursor, OnRecord&& onRecord, int maxRecords = maxRecordsPerPass, double maxMs = maxPassMs)
{
    PassResult result;
    const auto start = juce::Time::getMillisecondCounterHiRes();
    WaveformRecord record;
    for (int i = 0; i < maxRecords; ++i)
    {
        if (juce::Time::getMillisecondCounterHiRes() - start > maxMs)
            break;
        if (ring.available (cursor) == 0)
            break;
        // With records waiting, a failed read means the slot stayed torn for both attempts.
        if (!ring.tryRead (cursor, record))
        {
            result.endedOnTornSlot = true;
            break;
        }
        ++result.recordsRead;
        onRecord (record);
    }
    return result;
}
} // namespace WaveformRingReader
