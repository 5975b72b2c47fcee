/*
 * Converts a named curve of frequency, left gain and right gain to base-64 text and back. Decoding
 * refuses bad input in stages: the declared size before anything is allocated for it, then the
 * version, the name, the point count, and finally each value against the end of the stream. Both
 * readable versions fill the same three columns and end in the same clean-up, which leaves
 * frequencies strictly ascending. Encoding does no clean-up, so it writes the rows in the order
 * given. The functions share no state.
 */
#include "dsp/posteq/CorrectionCurveBlob.h"

#include "dsp/posteq/TextDecoding.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace CorrectionCurveBlob
{
namespace
{
    // JUCE's base-64 text is "<byte count>.<one character per 6 bits>". The count is checked
    // against the characters that follow and the largest blob before MemoryBlock sizes itself to it.
    bool declaredSizeIsPlausible (const juce::String& text)
    {
        // A missing dot gives -1 and an empty count gives 0, so both are refused here. At most ten
        // digits remain, which fit a 64-bit integer.
        const int dot = text.indexOfChar ('.');
        if (dot <= 0 || dot > 10)
            return false;
        const auto digits = text.substring (0, dot);
        if (!digits.containsOnly ("0123456789"))
            return false;
        const auto declared = digits.getLargeIntValue();
        const auto characters = (juce::int64) text.length() - dot - 1;
        // Each character carries 6 bits: 24 declared bytes are 192 bits and need 32 characters, so
        // 31 (186 bits) are refused.
        return declared <= maxBlobBytes && declared * 8 <= characters * 6;
    }
} // namespace

bool normaliseCurvePoints (std::vector<float>& frequencyHz, std::vector<float>& leftDb, std::vector<float>& rightDb)
{
    const size_t n = frequencyHz.size();
    if (n < (size_t) minPoints || leftDb.size() != n || rightDb.size() != n)
        return false;

    std::vector<std::tuple<float, float, float>> rows;
    rows.reserve (n);
    for (size_t i = 0; i < n; ++i)
    {
        // One bad value drops the whole row, so the three columns stay aligned.
        const float f = frequencyHz[i], l = leftDb[i], r = rightDb[i];
        if (std::isfinite (f) && std::isfinite (l) && std::isfinite (r) && f > 0.0f)
            rows.emplace_back (f, l, r);
    }
    // The sort must be stable: rows of equal frequency keep their input order, which is what lets
    // the later gains win below.
    std::stable_sort (rows.begin(), rows.end(), [] (const auto& a, const auto& b)
                      { return std::get<0> (a) < std::get<0> (b); });

    frequencyHz.clear();
    leftDb.clear();
    rightDb.clear();
    for (const auto& [f, l, r] : rows)
    {
        // The comparison is with the first frequency of a merged group, so a chain of close points
        // cannot drift: of 100, 100.00006 and 100.00012 Hz the second joins the first and the
        // third stands alone.
        if (!frequencyHz.empty() && std::abs (f - frequencyHz.back()) < mergeDistanceHz)
        {
            leftDb.back() = l;
            rightDb.back() = r;
            continue;
        }
        frequencyHz.push_back (f);
        leftDb.push_back (l);
        rightDb.push_back (r);
    }
    return frequencyHz.size() >= (size_t) minPoints;
}

juce::String encodeCurveBlob (const std::vector<float>& frequencyHz, const std::vector<float>& leftDb, const std::vector<float>& rightDb, const juce::String& name)
{
    juce::MemoryOutputStream out;
    // The order of these writes is the stored format; decodeCurveBlob reads the fields back in the
    // same order.
    out.writeInt (currentVersion);
    out.writeString (name);
    const size_t n = std::min ({ frequencyHz.size(), leftDb.size(), rightDb.size() });
    out.writeInt ((int) n);
    for (size_t i = 0; i < n; ++i)
    {
        out.writeFloat (frequencyHz[i]);
        out.writeFloat (leftDb[i]);
        out.writeFloat (rightDb[i]);
    }
    return out.getMemoryBlock().toBase64Encoding();
}

bool decodeCurveBlob (const juce::String& text, std::vector<float>& frequencyHz, std::vector<float>& leftDb, std::vector<float>& rightDb, juce::String& name)
{
    if (!declaredSizeIsPlausible (text))
        return false;
    juce::MemoryBlock bytes;
    if (!bytes.fromBase64Encoding (text))
        return false;

    // The stream refers to the block instead of copying it, so the block must outlive the stream.
    juce::MemoryInputStream in (bytes, false);
    if (in.getNumBytesRemaining() < 4)
        return false;
    const int version = in.readInt();
    if (version != currentVersion && version != legacyVersion)
        return false;

    // The name's bytes are decoded here: the framework's own string reader trusts them to be UTF-8.
    juce::MemoryOutputStream nameBytes;
    // A name without its zero byte runs to the end of the stream, and the length check after it
    // then fails.
    while (!in.isExhausted())
    {
        const auto byte = in.readByte();
        if (byte == 0)
            break;
        nameBytes.writeByte (byte);
    }
    name = TextDecoding::decodeUtf8OrWindows1252 (nameBytes.getData(), nameBytes.getDataSize());
    if (in.getNumBytesRemaining() < 4)
        return false;
    const int count = in.readInt();
    // The range check comes before the casts to size_t, where a negative count would become a huge
    // reservation.
    if (count < minPoints || count > maxPoints)
        return false;

    frequencyHz.clear();
    leftDb.clear();
    rightDb.clear();
    frequencyHz.reserve ((size_t) count);
    leftDb.reserve ((size_t) count);
    rightDb.reserve ((size_t) count);
    for (int i = 0; i < count; ++i)
    {
        // A value with fewer than 4 bytes left reads as 0; only an exhausted stream fails.
        if (in.isExhausted())
            return false;
        const float f = in.readFloat();
        if (in.isExhausted())
            return false;
        const float left = in.readFloat();
        float right = left;
        if (version == currentVersion)
        {
            if (in.isExhausted())
                return false;
            right = in.readFloat();
        }
        frequencyHz.push_back (f);
        leftDb.push_back (left);
        rightDb.push_back (right);
    }
    return normaliseCurvePoints (frequencyHz, leftDb, rightDb);
}
} // namespace CorrectionCurveBlob
