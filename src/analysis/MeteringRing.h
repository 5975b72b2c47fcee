#pragma once

// Per-sample input/output/gain ring from the audio thread to the meters and the visualisation
// hub's metering threads. write() runs on the audio thread; each reader kind reads on one thread.

#include "analysis/SequenceLockedRing.h"

/** One frame of the metering ring: linear samples and linear gain factors (1.0 = no reduction). */
struct MeteringRecord
{
    float inputLeft = 0.0f;
    float inputRight = 0.0f;
    float outputLeft = 0.0f;
    float outputRight = 0.0f;
    float gainLeft = 0.0f;
    float gainRight = 0.0f;
};

class MeteringRing : public SequenceLockedRing<MeteringRecord, 65536, 8>
{
public:
    MeteringRing() noexcept
        : SequenceLockedRing (8)
    {
    }

    void write (float inputLeft, float inputRight, float outputLeft, float outputRight, float gainLeft, float gainRight) noexcept
    {
        writeRecord ({ inputLeft, inputRight, outputLeft, outputRight, gainLeft, gainRight });
    }
};
