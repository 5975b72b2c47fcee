#pragma once

// Per-sample ring for the waveform views and the hub's waveform threads: the metering frame plus
// its running frame number. write() runs on the audio thread; each reader kind reads on one thread.

#include "analysis/SequenceLockedRing.h"

#include <cstdint>

struct WaveformRecord
{
    float inputLeft = 0.0f;
    float inputRight = 0.0f;
    float outputLeft = 0.0f;
    float outputRight = 0.0f;
    float gainLeft = 0.0f;
    float gainRight = 0.0f;
    std::uint64_t sampleIndex = 0;
};

class WaveformRing : public SequenceLockedRing<WaveformRecord, 262144, 5>
{
public:
    WaveformRing() noexcept
        : SequenceLockedRing (5)
    {
    }

    void write (float inputLeft, float inputRight, float outputLeft, float outputRight, float gainLeft, float gainRight, std::uint64_t sampleIndex) noexcept
    {
        writeRecord ({ inputLeft, inputRight, outputLeft, outputRight, gainLeft, gainRight, sampleIndex });
    }
};
