#pragma once

// The filter graph's automatic dB range: from the lowest and highest value of a new curve, decides
// whether the plot's range should move, and to what. A curve that grows past its range gets just
// under 1 dB of room, a steady or shrinking one 2 dB; a shrinking curve keeps its range until its
// margins differ by more than 0.5 dB or one exceeds 2 dB, so small changes do not make the plot
// jump. A locked range is never moved. Plain maths on its own state; any thread.

#include <optional>
#include <utility>

class CurveRangeFitter
{
public:
    /** The padding above and below a curve that grew, and below and above one that did not. */
    static constexpr float grownPadding = 0.99999988f;
    static constexpr float steadyPadding = 2.0f;

    /** Notes a curve spanning lo..hi and returns the range (unsnapped minimum, maximum) the plot
        should take, or nothing when it should stay. locked: the user locked the range;
        userRanged: a range has been set since the last unlock (without one the curve is always
        fitted). The highest value is remembered even when nothing moves. */
    std::optional<std::pair<float, float>> fit (float lo, float hi, bool locked, bool userRanged);

    float autoRangeMin = -2.0f; // the last range the fit chose
    float autoRangeMax = 10.0f;
    float lastDataMax = 0.0f; // the highest value of the last curve seen
};
