#pragma once

// The spectrogram's history: a ring of 1080 preallocated rows of display-bin levels in dB, one
// row per analysis frame of the channel on show. Appending overwrites the oldest row in place;
// painting copies only the rows it shows. Every operation takes the history lock (re-entrant), so
// a copy never sees a half-written row; the spectrogram takes its sample lock first when it
// appends.

#include <juce_core/juce_core.h>

#include <vector>

class SpectrogramHistory
{
public:
    static constexpr int capacity = 1080;

    /** Room for rows of rowLength values, all at floorDb. */
    SpectrogramHistory (int rowLength, float floorDb);

    /** Every row becomes rowLength values of floorDb; the ring starts empty. */
    void clear (int rowLength, float floorDb);

    /** Writes the next row from levels (count values; floorDb past their end), clamped to
        floorDb..topDb, non-finite values becoming floorDb. Rows of another length than
        rowLength are first refilled with the floor (the ring keeps its place). */
    void append (const float* levels, int count, int rowLength, float floorDb, float topDb);

    /** Copies the newest min(count, capacity, maxRows) rows, oldest first, into rows (rowLength
        values each, one after another); returns how many. */
    int copyNewest (int maxRows, std::vector<float>& rows) const;

    int getCount() const;
    /** How many of the newest rows hold the same values as the newest one (0 when empty). A
        picture of the newest n rows is the same before and after an append when this is above n. */
    int getRepeatCount() const;
    int getWriteIndex() const;
    int getRowLength() const;

    /** The level at a row of the ring (0..capacity - 1) and bin. */
    float valueAt (int row, int bin) const;

private:
    juce::CriticalSection lock;
    std::vector<float> values; // capacity rows of rowLength values
    int length = 0;
    int writeIndex = 0;
    int count = 0;
    int repeats = 0;
};
