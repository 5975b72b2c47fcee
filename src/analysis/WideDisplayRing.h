#pragma once

// Reserved display ring that the processor hands to the waveform container next to the waveform
// ring. Nothing writes or reads its records, so it keeps only its indices and no slot storage.

#include <array>
#include <atomic>

class WideDisplayRing
{
public:
    static constexpr int capacity = 262144;
    static constexpr int maxReaders = 5;

    /** Always 0: no writer exists. */
    int available (int readerKind) const noexcept
    {
        const auto& cursor = cursors[(size_t) (readerKind >= 0 && readerKind < maxReaders ? readerKind : 0)];
        return (writeIndex.load (std::memory_order_acquire) - cursor.load (std::memory_order_acquire) + capacity) % capacity;
    }

private:
    std::atomic<int> writeIndex{ 0 };
    std::array<std::atomic<int>, maxReaders> cursors{};
};
