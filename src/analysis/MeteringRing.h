#pragma once

// Per-sample input/output/gain ring from the audio thread to the meters and the visualisation
// hub's metering threads. write() runs on the audio thread; each reader kind reads on one thread.

#include "analysis/SequenceLockedRing.h"

#include <array>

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

class MeteringRing : public SequenceLockedRing<MeteringRecord, 65536, 16>
{
public:
    /** Reader kinds the main editor's meters and the visualisation hub hold for good (column 0,
        row 1, hub 6 and 7); every other kind is lent to window meters. */
    static constexpr int kindsHeldForGood = (1 << 0) | (1 << 1) | (1 << 6) | (1 << 7);

    /** What window meters share once every kind of their own is lent out. */
    static constexpr int sharedWindowKind = 2;

    MeteringRing() noexcept
        : SequenceLockedRing (16)
    {
    }

    /** Message thread: lends a window meter a reader kind of its own, so two open windows do not
        take each other's slots, starting at the newest slot. When all are lent out it gives the
        shared kind, whose readers then split the slots between them. */
    int acquireWindowReaderKind() noexcept
    {
        for (int kind = 0; kind < getNumReaders(); ++kind)
        {
            if ((kindsHeldForGood & (1 << kind)) == 0 && borrowers[(size_t) kind] == 0)
            {
                ++borrowers[(size_t) kind];
                skipToLatest (kind);
                return kind;
            }
        }
        ++borrowers[(size_t) sharedWindowKind];
        return sharedWindowKind;
    }

    /** Message thread: gives back a kind from acquireWindowReaderKind. */
    void releaseWindowReaderKind (int kind) noexcept
    {
        if (kind >= 0 && kind < getNumReaders() && borrowers[(size_t) kind] > 0)
            --borrowers[(size_t) kind];
    }

    void write (float inputLeft, float inputRight, float outputLeft, float outputRight, float gainLeft, float gainRight) noexcept
    {
        writeRecord ({ inputLeft, inputRight, outputLeft, outputRight, gainLeft, gainRight });
    }

private:
    std::array<int, 16> borrowers{};
};
