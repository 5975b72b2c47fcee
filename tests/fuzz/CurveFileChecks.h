#pragma once

// What the curve import promises for any bytes a user's file may hold, checked for one input at a
// time. Shared by the curve-file fuzz target and the unit test that replays its saved corpus.
// Any thread.

#include "dsp/posteq/CorrectionCurveBlob.h"
#include "dsp/posteq/CurveFileParsers.h"
#include "dsp/posteq/TextDecoding.h"

#include <cmath>
#include <cstring>

namespace CurveFileChecks
{
/** The bytes read as a curve file, both as a csv file (columns only) and as any other file, and
    the first rule broken, or an empty string. Every accepted curve:
    - holds 2 .. 65536 points, its three vectors of one length;
    - has finite frequencies in (0, 24000] Hz, strictly rising, and gains within -100 .. +60 dB;
    - survives the trip through its stored blob exactly, named after the bytes' first line. */
inline juce::String checkBytes (const void* data, size_t size)
{
    // The name stands for a file name: any text, decoded the way the import decodes files.
    const auto* bytes = static_cast<const char*> (data);
    const auto* newline = size > 0 ? static_cast<const char*> (std::memchr (bytes, '\n', juce::jmin (size, (size_t) 64))) : nullptr;
    const auto name = TextDecoding::decodeUtf8OrWindows1252 (data, newline != nullptr ? (size_t) (newline - bytes) : juce::jmin (size, (size_t) 64));

    for (const bool columnsOnly : { false, true })
    {
        const juce::String mode = columnsOnly ? "as columns: " : "as text: ";
        CurveFileParsers::CurvePoints points;
        if (!CurveFileParsers::readCurveBytes (data, size, columnsOnly, points))
            continue;

        const auto n = points.frequencyHz.size();
        if (n < (size_t) CorrectionCurveBlob::minPoints || n > (size_t) CorrectionCurveBlob::maxPoints)
            return mode + "accepted " + juce::String ((juce::int64) n) + " points";
        if (points.leftDb.size() != n || points.rightDb.size() != n)
            return mode + "vectors of different lengths";
        for (size_t i = 0; i < n; ++i)
        {
            const float f = points.frequencyHz[i], l = points.leftDb[i], r = points.rightDb[i];
            if (!std::isfinite (f) || !std::isfinite (l) || !std::isfinite (r))
                return mode + "a non-finite value at point " + juce::String ((juce::int64) i);
            if (f <= 0.0f || f > CurveFileParsers::maxPointFrequencyHz || (i > 0 && !(f > points.frequencyHz[i - 1])))
                return mode + "frequency " + juce::String (f) + " out of order or range at point " + juce::String ((juce::int64) i);
            for (const float gain : { l, r })
                if (gain < CurveFileParsers::minPointGainDb || gain > CurveFileParsers::maxPointGainDb)
                    return mode + "gain " + juce::String (gain) + " out of range at point " + juce::String ((juce::int64) i);
        }

        std::vector<float> f, l, r;
        juce::String storedName;
        const auto blob = CorrectionCurveBlob::encodeCurveBlob (points.frequencyHz, points.leftDb, points.rightDb, name);
        if (!CorrectionCurveBlob::decodeCurveBlob (blob, f, l, r, storedName))
            return mode + "the stored blob does not load";
        if (f != points.frequencyHz || l != points.leftDb || r != points.rightDb || storedName != name)
            return mode + "the stored blob loads a different curve";
    }
    return {};
}
} // namespace CurveFileChecks
