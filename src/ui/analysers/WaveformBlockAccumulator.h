#pragma once

// Reduces the waveform ring's records to history columns: one column per 1,024 records, holding
// the block's highest input and output levels and its deepest gain reduction, in dB. Levels are
// the mean of the two channels' magnitudes, limited to the scale (floor .. +2 dB); the gain
// reduction is that of the smaller of the two gains. Message thread.

#include "analysis/WaveformRing.h"

class WaveformBlockAccumulator
{
public:
    static constexpr int recordsPerColumn = 1024;
    static constexpr float startMaxDb = -100.0f;
    static constexpr float topDb = 2.0f;

    /** The level of a channel pair: floorDb for silence, else 20 log10 of the mean magnitude
        limited to floorDb..+2 dB. */
    static float levelDb (float left, float right, float floorDb) noexcept;

    /** 20 log10 of the smaller gain when it lies strictly between 0 and 1, else 0 dB. */
    static float gainReductionDb (float gain1, float gain2) noexcept;

    /** Adds one record; true when the block holds a full column (take it, then finishColumn). */
    bool add (const WaveformRecord& record, float floorDb) noexcept;

    /** Starts the next block after a column was taken. */
    void finishColumn() noexcept;

    /** Empties the block. */
    void reset() noexcept;

    int sampleCount = 0;
    float maxInputDb = startMaxDb;
    float maxOutputDb = startMaxDb;
    float minGainReductionDb = 0.0f;
};
