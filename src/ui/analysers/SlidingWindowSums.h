#pragma once

// Sums over the last Length entries of Count parallel windows, kept in double and updated in
// constant time per push. Each push adds (new entry - replaced entry) to its sum; the float
// differences of loud programme leave a residue in the sums that would stay after the signal
// stops, so every window is summed afresh once per Length pushes, and a window that holds only
// zeros reads exactly zero. Message thread only (owned by the side displays).

#include <array>
#include <cstddef>

#include <juce_core/juce_core.h>

namespace SharedMetering
{
template <int Length, int Count>
class SlidingWindowSums
{
public:
    static_assert (Length > 0 && Count > 0);

    static constexpr int length = Length;

    /** Adds one entry to each window, replacing the oldest. */
    void push (const std::array<float, (std::size_t) Count>& entries) noexcept
    {
        bool allZero = true;
        for (std::size_t c = 0; c < (std::size_t) Count; ++c)
        {
            auto& slot = windows[c][(std::size_t) writeIndex];
            sums[c] += (double) (entries[c] - slot);
            slot = entries[c];
            allZero = allZero && juce::exactlyEqual (entries[c], 0.0f);
        }

        writeIndex = (writeIndex + 1) % Length;

        if (!allZero)
            zeroRun = 0;
        else if (zeroRun < Length && ++zeroRun == Length)
            sums.fill (0.0); // every entry is zero now, so the exact sums are

        if (writeIndex == 0 && zeroRun < Length)
            resum();
    }

    double sum (int window) const noexcept { return sums[(std::size_t) window]; }

    /** Whether every entry of every window is zero (the sums then read exactly zero). */
    bool holdsOnlyZeros() const noexcept { return zeroRun >= Length; }

    int getWriteIndex() const noexcept { return writeIndex; }

private:
    void resum() noexcept
    {
        for (std::size_t c = 0; c < (std::size_t) Count; ++c)
        {
            double exact = 0.0;
            for (const auto entry : windows[c])
                exact += (double) entry;
            sums[c] = exact;
        }
    }

    std::array<std::array<float, (std::size_t) Length>, (std::size_t) Count> windows{};
    std::array<double, (std::size_t) Count> sums{};
    int writeIndex = 0;
    /** Pushes in a row whose entries were all zero, up to Length. */
    int zeroRun = 0;
};
} // namespace SharedMetering
