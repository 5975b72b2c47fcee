/*
 * Turns a pair of tick readings into a load percentage of the block's period and keeps the latest
 * figure, the peak and a running mean. The figures are separate atomics, while the ring behind the
 * mean is guarded by historyLock, so a reset from another thread cannot fall between the write and
 * the sum.
 */
#include "processor/DspLoadStatistics.h"

void DspLoadStatistics::setTickSource (TickSource source, juce::int64 perSecond) noexcept
{
    tickSource = source;
    ticksPerSecond = perSecond;
}

void DspLoadStatistics::endCore (double periodMs) noexcept
{
    // 48000 ticks at 10000000 per second are 4.8 ms, which in a 10 ms block is a load of 48
    // percent.
    const auto elapsedMs = (double) (tickSource() - coreStartTicks) * 1000.0 / (double) ticksPerSecond;
    const auto load = elapsedMs / periodMs * 100.0;

    coreLoadPercent = load;
    coreMs = elapsedMs;
    if (load > corePeakLoadPercent.load())
        corePeakLoadPercent = load;
    latestLoadPercent = load;
    coreOverloaded = load >= overloadPercent;

    {
        // The only lock on the audio thread besides the EQ stage's: the history needs a
        // consistent write-and-sum against a clear from another thread.
        const std::lock_guard lock (historyLock);
        loadHistory[(size_t) historyIndex] = load;
        double sum = 0.0;
        for (const auto entry : loadHistory)
            sum += entry;
        // Divides by the full size even before the ring has filled, so after a clear one entry of
        // 50 gives a mean of 0.5.
        coreAverageLoadPercent = sum / historySize;
        historyIndex = (historyIndex + 1) % historySize;
    }
}

void DspLoadStatistics::clear() noexcept
{
    coreLoadPercent = 0.0;
    coreAverageLoadPercent = 0.0;
    corePeakLoadPercent = 0.0;
    latestLoadPercent = 0.0;
    coreMs = 0.0;
    coreOverloaded = false;

    const std::lock_guard lock (historyLock);
    loadHistory.fill (0.0);
    historyIndex = 0;
}

void DspLoadStatistics::clearPeakAndHistory() noexcept
{
    corePeakLoadPercent = 0.0;
    {
        const std::lock_guard lock (historyLock);
        historyIndex = 0;
        loadHistory.fill (0.0);
    }
    coreOverloaded = false;
}

double DspLoadStatistics::getHistoryEntry (int index) const noexcept
{
    const std::lock_guard lock (historyLock);
    return loadHistory[(size_t) index];
}
