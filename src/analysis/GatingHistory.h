#pragma once

// Gated integrated loudness (BS.1770: absolute gate -70 LUFS, relative gate 10 LU below the mean
// of the blocks above it) over every 400-ms gating block since the measurement began. Keeps the
// gated blocks in an ordered tree so each new block costs logarithmic, not linear, time.
// Owned by one thread (the loudness worker).

#include "analysis/OrderStatisticTree.h"

#include <cstdint>

class GatingHistory
{
public:
    static constexpr double absoluteGate = -70.0;
    static constexpr double relativeGateOffset = -10.0;

    GatingHistory() noexcept { clear(); }

    /** Empties the history: no blocks, relative gate +inf, integrated loudness -inf. */
    void clear() noexcept;

    /** Adds gating block j with mean square z and loudness l (LUFS), updates the relative gate and
        re-evaluates the integrated loudness over all blocks above both gates. */
    void addBlock (double z, double l);

    double getIntegratedLoudness() const noexcept { return integratedLoudness; }
    double getRelativeGate() const noexcept { return relativeGate; }
    std::int64_t getNumBlocks() const noexcept { return numBlocks; }

private:
    OrderStatisticTree gatedBlocks; // blocks above the absolute gate, keyed by loudness, weighted by z
    std::int64_t numBlocks = 0;
    double gatedPowerSum = 0.0;
    double gatedBlockCount = 0.0;
    double relativeGate = 0.0;
    double integratedLoudness = 0.0;
};
