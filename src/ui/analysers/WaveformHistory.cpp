/*
 * Keeps a fixed-size ring of dB values. A push overwrites the slot at the write index, and a slice
 * is found by counting back from that index.
 */
#include "WaveformHistory.h"

#include <algorithm>

WaveformHistory::WaveformHistory (float initialDb)
    : values ((size_t) capacity, initialDb)
{
}

void WaveformHistory::push (float db) noexcept
{
    values[(size_t) writeIndex] = db;
    writeIndex = (writeIndex + 1) % capacity;
    ++pushCount;
}

void WaveformHistory::fill (float db) noexcept
{
    std::fill (values.begin(), values.end(), db);
    writeIndex = 0;
}

void WaveformHistory::copySlice (int count, int offset, std::vector<float>& out) const
{
    const auto n = std::max (0, std::min (count, pushCount));
    out.resize ((size_t) n);
    // Start index of the slice, brought into 0..capacity-1 whatever the offset.
    auto start = (writeIndex - std::max (0, offset) - n) % capacity;
    // The remainder keeps its sign: write index 2, offset 0 and n 5 give -3, which becomes slot
    // 239997.
    if (start < 0)
        start += capacity;
    for (int k = 0; k < n; ++k)
        out[(size_t) k] = values[(size_t) ((start + k) % capacity)];
}
