#pragma once

// Every short-term loudness value of the measurement, kept in the form the loudness range needs:
// the values that pass the absolute gate in an ordered tree, and their power sum accumulated in
// production order. Owned by one thread (the loudness worker).

#include "analysis/OrderStatisticTree.h"

#include <cstdint>

class ShortTermHistory
{
public:
    /** EBU Tech 3342: short-term values below -70 LUFS never count towards the range. */
    static constexpr double absoluteGate = -70.0;

    ShortTermHistory() noexcept { clear(); }

    void clear() noexcept;
    void append (double loudness);

    /** All values appended, gated or not. */
    std::int64_t size() const noexcept { return count; }
    bool empty() const noexcept { return count == 0; }

    /** Values that passed the absolute gate (v >= -70). */
    int gatedSize() const noexcept { return gated.size(); }

    /** Sum of 10^(v/10) over the gated values, in production order, in chunks of 1024. */
    double gatedPowerSum() const noexcept { return completedChunksTotal + openChunkSum; }

    const OrderStatisticTree& gatedValues() const noexcept { return gated; }

private:
    static constexpr int powerChunk = 1024;

    OrderStatisticTree gated;
    std::int64_t count = 0;
    double completedChunksTotal = 0.0;
    double openChunkSum = 0.0;
    int openChunkCount = 0;
};

/** Loudness range (EBU Tech 3342) of the history: relative gate 20 LU below the power mean of the
    values above -70 LUFS, then the spread between the 10th and 95th percentiles of what remains.
    An empty history returns previous; a history with nothing above -70 LUFS returns 0. */
double computeLoudnessRange (const ShortTermHistory& history, double previous) noexcept;
