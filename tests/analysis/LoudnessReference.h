/*
 * Computes integrated loudness and loudness range by going through all stored values again on each
 * call, so the cost grows with the history. Gating is fed block by block and keeps its results
 * between calls, while loudnessRange holds no state and returns the given previous value for an
 * empty history. Their absolute gates differ at the edge: exactly -70 is left out by Gating but
 * kept by loudnessRange.
 */
#pragma once

// Straightforward evaluations of the gating and loudness-range rules over a whole history, as the
// measurement defines them. The incremental structures must agree with these at every hop.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace LoudnessReference
{
struct Gating
{
    std::vector<double> powers, loudness;
    double gatedSum = 0.0, gatedCount = 0.0;
    // Infinite until a block above -70 arrives, so nothing can pass the second test before then.
    double relativeGate = std::numeric_limits<double>::infinity();
    double integrated = -std::numeric_limits<double>::infinity();

    void addBlock (double z, double l)
    {
        powers.push_back (z);
        loudness.push_back (l);
        if (l > -70.0)
        {
            gatedSum += z;
            gatedCount += 1.0;
            relativeGate = 10.0 * std::log10 (gatedSum / gatedCount) - 0.691 - 10.0;
        }
        // Summed afresh because a moved gate can drop blocks that counted before or let earlier
        // ones back in. If none passes, integrated keeps its last value.
        double sum = 0.0;
        int m = 0;
        for (size_t j = 0; j < powers.size(); ++j)
            if (loudness[j] > -70.0 && loudness[j] > relativeGate)
            {
                sum += powers[j];
                ++m;
            }
        if (m > 0)
            integrated = 10.0 * std::log10 (sum / m) - 0.691;
    }
};

inline double loudnessRange (const std::vector<double>& history, double previous)
{
    if (history.empty())
        return previous;
    std::vector<double> kept;
    for (auto v : history)
        if (v >= -70.0)
            kept.push_back (v);
    if (kept.empty())
        return 0.0;
    // Floating-point sums depend on the order of addition. Grouping the kept values differently
    // could shift the threshold in its last bits and flip a value lying right on it.
    double chunkTotal = 0.0, chunk = 0.0;
    for (size_t i = 0; i < kept.size(); ++i)
    {
        chunk += std::pow (10.0, kept[i] / 10.0);
        if ((i + 1) % 1024 == 0)
        {
            chunkTotal += chunk;
            chunk = 0.0;
        }
    }
    const auto threshold = 10.0 * std::log10 ((chunkTotal + chunk) / (double) kept.size()) - 20.0;
    std::vector<double> remaining;
    for (auto v : kept)
        if (v >= threshold)
            remaining.push_back (v);
    std::sort (remaining.begin(), remaining.end());
    const auto n = (double) remaining.size();
    // Positions count from one and halves round up; with n = 1 both are 1 and the range is 0. The
    // largest kept value cannot lie below the power mean, so n is at least 1.
    const auto hi = (size_t) std::round ((n - 1.0) * 95.0 / 100.0 + 1.0);
    const auto lo = (size_t) std::round ((n - 1.0) * 10.0 / 100.0 + 1.0);
    return remaining[hi - 1] - remaining[lo - 1];
}
} // namespace LoudnessReference
