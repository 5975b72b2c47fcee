/*
 * Measures a new curve's margins against the last chosen range, then recentres the range on the
 * curve if needed.
 */
#include "CurveRangeFitter.h"

#include <algorithm>
#include <cmath>

namespace
{
namespace FitRule
{
    constexpr float unevenMargins = 0.5f;
} // namespace FitRule
} // namespace

std::optional<std::pair<float, float>> CurveRangeFitter::fit (float lo, float hi, bool locked, bool userRanged)
{
    const auto grew = hi > lastDataMax;
    const auto bottomMargin = lo - autoRangeMin;
    const auto topMargin = autoRangeMax - hi;
    const auto uneven = std::abs (topMargin - bottomMargin) > FitRule::unevenMargins;

    bool refit;
    if (grew)
        refit = hi + grownPadding > autoRangeMax || autoRangeMin > lo - grownPadding || uneven;
    else
        refit = uneven || std::max (topMargin, bottomMargin) > steadyPadding;

    // Stored before the early return, so growth is judged against the previous curve even while
    // locked.
    lastDataMax = hi;

    if (locked || !(refit || !userRanged))
        return std::nullopt;

    // From the initial -2..10, a curve of 0..6 has margins 2 and 4, so it refits to about -1..7.
    const auto centre = 0.5f * (hi + lo);
    const auto half = 0.5f * (hi - lo) + (grew ? grownPadding : steadyPadding);
    autoRangeMin = centre - half;
    autoRangeMax = centre + half;
    return std::make_pair (autoRangeMin, autoRangeMax);
}
