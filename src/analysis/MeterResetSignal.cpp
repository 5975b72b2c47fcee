/*
 * Runs the action at most once per poll, however many raises preceded it.
 */
#include "analysis/MeterResetSignal.h"

MeterResetSignal::MeterResetSignal (std::function<void()> a)
    : action (std::move (a))
{
}

void MeterResetSignal::deliverPending()
{
    // The flag is cleared before the action runs, so a raise() during it waits for the next poll.
    if (pending.exchange (false, std::memory_order_acq_rel) && action)
        action();
}
