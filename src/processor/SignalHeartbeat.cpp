/*
 * Publishes one block's figures as separate atomics, so a reader may see values from two
 * neighbouring blocks.
 */
#include "processor/SignalHeartbeat.h"

void SignalHeartbeat::recordBlock (float blockOutputPeak, float blockInputPeak, std::uint64_t nowMs) noexcept
{
    ++blockCounter;
    lastBlockTimeMs = nowMs;
    outputPeak = blockOutputPeak;
    inputPeak = blockInputPeak;

    if (blockOutputPeak < silenceLevel)
    {
        // fetch_add returns the run length before this block, so only the first silent block of a
        // run can be captured as a glitch.
        const auto runBefore = silentRun.fetch_add (1);
        ++silentTotal;

        if (runBefore == 0 && blockInputPeak > audibleInputLevel && !glitchCaptured.load())
        {
            glitchCaptured = true;
            glitchInputPeak = blockInputPeak;
            glitchOutputPeak = blockOutputPeak;
            glitchBlockIndex = blockCounter.load();
        }
    }
    else
    {
        silentRun = 0;
    }
}
