#pragma once

// One trace of the waveform view: 240,000 columns in dB, allocated once and written in place as
// a ring. The push count only grows (also across clears), so the view knows how much history
// exists in total. Guarded by the view's history lock.

#include <vector>

class WaveformHistory
{
public:
    static constexpr int capacity = 240000;

    explicit WaveformHistory (float initialDb);

    /** Stores a column at the write index and moves on (wrapping), counting it. */
    void push (float db) noexcept;

    /** Every column becomes db and writing restarts at slot 0; the push count stays. */
    void fill (float db) noexcept;

    /** The n = min(count, pushCount) columns that end offset columns before the newest one,
        oldest first, into out (reused: no allocation once it is large enough). */
    void copySlice (int count, int offset, std::vector<float>& out) const;

    const std::vector<float>& getValues() const noexcept { return values; }
    int getWriteIndex() const noexcept { return writeIndex; }
    int getPushCount() const noexcept { return pushCount; }

private:
    std::vector<float> values;
    int writeIndex = 0;
    int pushCount = 0;
};
