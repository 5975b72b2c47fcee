/*
 * Folds ring records into the running extremes of one block, whose owner calls add until it
 * returns true, reads the extremes and then calls finishColumn.
 */
#include "WaveformBlockAccumulator.h"

#include <algorithm>
#include <cmath>

float WaveformBlockAccumulator::levelDb (float left, float right, float floorDb) noexcept
{
    const auto mean = (std::abs (left) + std::abs (right)) * 0.5f;
    // Keeps zero away from log10; written negated, the test also sends a NaN mean to the floor.
    if (!(mean > 0.0f))
        return floorDb;
    // Two channels at 0.5 give about -6.02 dB.
    return std::clamp (20.0f * std::log10 (mean), floorDb, topDb);
}

float WaveformBlockAccumulator::gainReductionDb (float gain1, float gain2) noexcept
{
    // Gains of 0.5 and 0.8 give the 0.5 channel's -6.02 dB.
    const auto g = std::min (gain1, gain2);
    return g > 0.0f && g < 1.0f ? 20.0f * std::log10 (g) : 0.0f;
}

bool WaveformBlockAccumulator::add (const WaveformRecord& record, float floorDb) noexcept
{
    maxInputDb = std::max (maxInputDb, levelDb (record.inputLeft, record.inputRight, floorDb));
    maxOutputDb = std::max (maxOutputDb, levelDb (record.outputLeft, record.outputRight, floorDb));
    minGainReductionDb = std::min (minGainReductionDb, gainReductionDb (record.gainLeft, record.gainRight));
    ++sampleCount;
    return sampleCount >= recordsPerColumn;
}

void WaveformBlockAccumulator::finishColumn() noexcept
{
    sampleCount -= recordsPerColumn;
    maxInputDb = startMaxDb;
    maxOutputDb = startMaxDb;
    minGainReductionDb = 0.0f;
}

void WaveformBlockAccumulator::reset() noexcept
{
    sampleCount = 0;
    maxInputDb = startMaxDb;
    maxOutputDb = startMaxDb;
    minGainReductionDb = 0.0f;
}
