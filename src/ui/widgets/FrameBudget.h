#pragma once

// Keeps an expensive picture to a share of the time: after a drawing that took c milliseconds, the
// next may start only once c / share milliseconds have passed since that one started. A picture
// that costs less than its share of the refresh interval is drawn at every refresh; a costlier one
// (a large view on a slow or busy machine) is drawn at fewer refreshes, and what arrived meanwhile
// shows in the next drawing. Pure bookkeeping on times the caller reads; any thread, not shared.

class FrameBudget
{
public:
    /** share: how much of the time drawings may take, above 0 and at most 1. */
    explicit FrameBudget (double share);

    /** Whether a drawing may start at nowMs (always, before the first drawing). */
    bool mayDraw (double nowMs) const noexcept;

    /** A drawing ran from startMs to endMs. */
    void drew (double startMs, double endMs) noexcept;

    /** When the next drawing may start; for tests. */
    double nextDrawAllowedMs() const noexcept;

private:
    double share;
    double lastStartMs = 0.0;
    double lastCostMs = 0.0;
    bool hasDrawn = false;
};
