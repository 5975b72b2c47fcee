/*
 * Holds level rows in one flat block, with ring row r starting at r * length. Appending cleans the
 * values, writes them at the write index and tracks how long the picture has stayed unchanged.
 * Readers count back from the write index under the same lock, so they see a row length that
 * matches the stored data.
 */
#include "SpectrogramHistory.h"

#include <algorithm>
#include <cmath>

SpectrogramHistory::SpectrogramHistory (int rowLength, float floorDb)
{
    clear (rowLength, floorDb);
}

void SpectrogramHistory::clear (int rowLength, float floorDb)
{
    const juce::ScopedLock sl (lock);
    length = juce::jmax (0, rowLength);
    values.assign ((size_t) capacity * (size_t) length, floorDb);
    writeIndex = 0;
    count = 0;
    repeats = 0;
}

void SpectrogramHistory::append (const float* levels, int levelCount, int rowLength, float floorDb, float topDb)
{
    if (levels == nullptr || levelCount <= 0)
        return;

    const juce::ScopedLock sl (lock);
    // A new row length makes the old offsets meaningless, so all rows return to the floor. As
    // count is kept, copyNewest still returns as many rows as before.
    if (rowLength != length || values.empty())
    {
        length = juce::jmax (0, rowLength);
        values.assign ((size_t) capacity * (size_t) length, floorDb);
        repeats = 0;
    }

    auto* row = values.data() + (size_t) writeIndex * (size_t) length;
    for (int i = 0; i < length; ++i)
    {
        const auto v = i < levelCount ? levels[i] : floorDb;
        row[i] = std::isfinite (v) ? juce::jlimit (floorDb, juce::jmax (floorDb, topDb), v) : floorDb;
    }

    // Adding capacity before the modulo keeps the index from going negative: at write index 0 the
    // previous row is 1079.
    const auto* previous = values.data() + (size_t) ((writeIndex + capacity - 1) % capacity) * (size_t) length;
    const auto same = count > 0 && repeats > 0 && std::equal (row, row + length, previous, [] (float a, float b)
                                                              { return juce::exactlyEqual (a, b); });
    // The cap is one above capacity, so the count can exceed even a picture of all 1080 rows
    // without growing forever.
    repeats = same ? juce::jmin (repeats + 1, capacity + 1) : 1;
    writeIndex = (writeIndex + 1) % capacity;
    count = juce::jmin (capacity, count + 1);
}

int SpectrogramHistory::copyNewest (int maxRows, std::vector<float>& rows) const
{
    const juce::ScopedLock sl (lock);
    const auto n = juce::jmax (0, juce::jmin (count, capacity, maxRows));
    rows.resize ((size_t) n * (size_t) length);
    for (int i = 0; i < n; ++i)
    {
        // With write index 2 and n = 5 this visits ring rows 1077, 1078, 1079, 0 and 1.
        const auto ring = (writeIndex + capacity - n + i) % capacity;
        const auto* source = values.data() + (size_t) ring * (size_t) length;
        std::copy (source, source + length, rows.data() + (size_t) i * (size_t) length);
    }
    return n;
}

int SpectrogramHistory::getCount() const
{
    const juce::ScopedLock sl (lock);
    return count;
}

int SpectrogramHistory::getRepeatCount() const
{
    const juce::ScopedLock sl (lock);
    return repeats;
}

int SpectrogramHistory::getWriteIndex() const
{
    const juce::ScopedLock sl (lock);
    return writeIndex;
}

int SpectrogramHistory::getRowLength() const
{
    const juce::ScopedLock sl (lock);
    return length;
}

float SpectrogramHistory::valueAt (int row, int bin) const
{
    const juce::ScopedLock sl (lock);
    if (row < 0 || row >= capacity || bin < 0 || bin >= length)
        return 0.0f;
    return values[(size_t) row * (size_t) length + (size_t) bin];
}
