/*
 * Follows a few local peaks of a scrolling trace. Each update first ages the markers already held,
 * which frees the slots of expired ones, then searches the slice for new peaks and gives them free
 * slots. Both steps measure age in columns back from the newest shown one, so a marker's age stays
 * continuous from pick-up onwards.
 */
#include "WaveformPeakMarkers.h"

#include <algorithm>
#include <cmath>

void WaveformPeakMarkers::reset() noexcept
{
    markers.fill (PeakMarker{});
}

void WaveformPeakMarkers::age (const Frame& frame) noexcept
{
    if (frame.columnsPerSecond <= 0.0)
        return;

    // Absolute index of the newest shown column: 1000 pushed and an offset of 100 give 899.
    const auto newest = std::max (frame.pushCount - frame.offsetColumns - 1, 0);
    for (auto& m : markers)
    {
        if (!m.active)
            continue;
        m.ageSeconds = (double) (newest - m.column) / frame.columnsPerSecond;
        if (m.ageSeconds > frame.windowSeconds + dropAfterSeconds)
            m.active = false;
    }
}

void WaveformPeakMarkers::place (const Frame& frame, const std::vector<float>& slice)
{
    // Cleared before the early return, so a slice too short to hold a peak leaves no stale
    // candidates.
    candidates.clear();
    const auto c = frame.columnsPerSecond;
    const auto e = frame.windowSeconds;
    const auto n = (int) slice.size();
    if (c <= 0.0 || n < 3)
        return;

    const auto firstColumn = frame.pushCount - frame.offsetColumns - n;
    for (int i = 1; i <= n - 2; ++i)
    {
        const auto t = (double) (n - 1 - i) / c;
        const auto v = slice[(size_t) i];
        // Equal neighbours count, so a flat top yields several candidates and the spacing test
        // below thins them out. A 5 s window accepts ages 0.25 to 1.25 s.
        if (t >= pickUpStart * e && t <= pickUpEnd * e && v >= slice[(size_t) (i - 1)] && v >= slice[(size_t) (i + 1)])
            candidates.push_back ({ v, t, firstColumn + i });
    }

    // Loudest first, so the louder peak claims its place before a close neighbour; equal levels
    // stay oldest first.
    std::stable_sort (candidates.begin(), candidates.end(), [] (const Candidate& a, const Candidate& b)
                      { return a.valueDb > b.valueDb; });
    if ((int) candidates.size() > maxCandidates)
        candidates.resize ((size_t) maxCandidates);

    for (const auto& candidate : candidates)
    {
        // Markers placed earlier in this loop count too. A 5 s window needs 0.35 s between them.
        const auto tooClose = std::any_of (markers.begin(), markers.end(), [&] (const PeakMarker& m)
                                           { return m.active && std::abs (m.ageSeconds - candidate.ageSeconds) < minSpacing * e; });
        if (tooClose)
            continue;

        const auto fromCandidate = PeakMarker{ true, candidate.valueDb, candidate.ageSeconds, candidate.column };
        auto freeSlot = std::find_if (markers.begin(), markers.end(), [] (const PeakMarker& m)
                                      { return !m.active; });
        if (freeSlot != markers.end())
        {
            *freeSlot = fromCandidate;
            continue;
        }

        // All slots in use: the oldest (the lower slot on equal ages) gives way once it is near
        // the left edge.
        auto oldest = markers.begin();
        for (auto it = markers.begin() + 1; it != markers.end(); ++it)
            if (it->ageSeconds > oldest->ageSeconds)
                oldest = it;
        if (oldest->ageSeconds >= replaceAge * e)
            *oldest = fromCandidate;
    }
}

void WaveformPeakMarkers::update (const Frame& frame, const std::vector<float>& slice)
{
    age (frame);
    place (frame, slice);
}

float WaveformPeakMarkers::visibility (float x, float plotX, float plotWidth) noexcept
{
    const auto f = plotWidth > 0.0f ? (x - plotX) / plotWidth : 0.0f;
    if (f > 0.1f)
        return 1.0f;
    // Linear fade: f = 0.075 gives 0.5. Below 0.05 the result is negative, as it is for a plot
    // without width.
    return std::min (1.0f, (f - 0.05f) / 0.05f);
}
