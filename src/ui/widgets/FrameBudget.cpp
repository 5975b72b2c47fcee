#include "ui/widgets/FrameBudget.h"

#include <algorithm>

FrameBudget::FrameBudget (double shareOfTime)
    : share (std::clamp (shareOfTime, 0.01, 1.0))
{
}

bool FrameBudget::mayDraw (double nowMs) const noexcept
{
    // A clock read earlier than the last start (another origin) does not hold drawings back.
    return !hasDrawn || nowMs < lastStartMs || nowMs >= nextDrawAllowedMs();
}

void FrameBudget::drew (double startMs, double endMs) noexcept
{
    lastStartMs = startMs;
    lastCostMs = std::max (0.0, endMs - startMs);
    hasDrawn = true;
}

double FrameBudget::nextDrawAllowedMs() const noexcept
{
    return lastStartMs + lastCostMs / share;
}
