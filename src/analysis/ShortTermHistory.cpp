/*
 * Collects loudness values and derives the loudness range from them. append files each value that
 * passes the gate in the ordered tree and adds its power to a running sum. computeLoudnessRange
 * turns that sum into a relative gate, then reads two percentiles out of the tree by rank.
 */
#include "analysis/ShortTermHistory.h"

#include <cmath>

namespace
{
constexpr double relativeGateLU = -20.0;
constexpr double lowPercentile = 10.0;
constexpr double highPercentile = 95.0;
} // namespace

void ShortTermHistory::clear() noexcept
{
    gated.clear();
    count = 0;
    completedChunksTotal = 0.0;
    openChunkSum = 0.0;
    openChunkCount = 0;
}

void ShortTermHistory::append (double loudness)
{
    ++count;
    if (!(loudness >= absoluteGate)) // NaN and -inf fail too
        return;

    gated.insert (loudness, 0.0);
    openChunkSum += std::pow (10.0, loudness / 10.0);
    if (++openChunkCount == powerChunk)
    {
        completedChunksTotal += openChunkSum;
        openChunkSum = 0.0;
        openChunkCount = 0;
    }
}

double computeLoudnessRange (const ShortTermHistory& history, double previous) noexcept
{
    if (history.empty())
        return previous;

    const auto kept = history.gatedSize();
    if (kept == 0)
        return 0.0;

    // The values already carry the -0.691 offset, so none is applied to the gate.
    const auto mean = history.gatedPowerSum() / kept;
    const auto threshold = 10.0 * std::log10 (mean) + relativeGateLU;

    const auto& values = history.gatedValues();
    const auto below = values.countBelow (threshold);
    const auto n = kept - below;
    if (n <= 0)
        return 0.0;

    // hi and lo are one-based ranks among the n survivors: n = 101 gives hi = 96 and lo = 11.
    // Adding below and subtracting 1 turns them into zero-based positions in the whole tree.
    const auto hi = (int) std::round ((double) (n - 1) * highPercentile / 100.0 + 1.0);
    const auto lo = (int) std::round ((double) (n - 1) * lowPercentile / 100.0 + 1.0);
    return values.select (below + hi - 1) - values.select (below + lo - 1);
}
