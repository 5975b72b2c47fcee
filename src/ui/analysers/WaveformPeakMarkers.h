#pragma once

// The waveform view's peak callouts: up to three recent peaks of the output trace. A peak is
// picked up once it has moved 5 % to 25 % of the window in from the right edge, travels left with
// the trace, fades between 10 % and 5 % of the plot width from the left edge and is dropped
// 0.25 s after leaving the window. Ages count in columns, so they follow the scroll offset of a
// paused view. Message thread; no allocation once the scratch list has grown.

#include <array>
#include <vector>

struct PeakMarker
{
    bool active = false;
    float valueDb = -1000.0f;
    double ageSeconds = 0.0;
    int column = -1; // position among all output columns ever pushed (newest: pushCount - 1)
};

class WaveformPeakMarkers
{
public:
    static constexpr int slotCount = 3;
    static constexpr int maxCandidates = 5;
    static constexpr double pickUpStart = 0.05; // of the window, from the right edge
    static constexpr double pickUpEnd = 0.25;
    static constexpr double minSpacing = 0.07; // of the window, between a candidate and a marker
    static constexpr double replaceAge = 0.95; // of the window: the oldest marker may be replaced
    static constexpr double dropAfterSeconds = 0.25;
    static constexpr float neverDrawnBelowDb = -900.0f;

    struct Candidate
    {
        float valueDb = 0.0f;
        double ageSeconds = 0.0;
        int column = 0;
    };

    /** Where the newest shown column stands: the output push count, the scroll offset in columns
        (0 while live), columns per second and the clamped window in seconds. */
    struct Frame
    {
        int pushCount = 0;
        int offsetColumns = 0;
        double columnsPerSecond = 0.0;
        double windowSeconds = 4.98;
    };

    /** Every slot back to its initial state (inactive, -1000 dB, age 0, column -1). */
    void reset() noexcept;

    /** Ages the active markers for the frame and drops those older than the window + 0.25 s. */
    void age (const Frame& frame) noexcept;

    /** Picks candidates from the visible output slice (oldest first, ending offsetColumns before
        the newest column) and places the best of them. */
    void place (const Frame& frame, const std::vector<float>& slice);

    /** age then place. */
    void update (const Frame& frame, const std::vector<float>& slice);

    /** Opacity of a marker anchored at x on a plot starting at plotX, plotWidth wide: 1 beyond
        10 % of the width, falling to 0 at 5 % (not drawn at 0 or below). */
    static float visibility (float x, float plotX, float plotWidth) noexcept;

    const std::array<PeakMarker, slotCount>& slots() const noexcept { return markers; }
    std::array<PeakMarker, slotCount>& slots() noexcept { return markers; }

    /** The candidates of the last place, best first (at most five). */
    const std::vector<Candidate>& lastCandidates() const noexcept { return candidates; }

private:
    std::array<PeakMarker, slotCount> markers;
    std::vector<Candidate> candidates;
};
