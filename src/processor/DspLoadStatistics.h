#pragma once

// How long the processing core takes, as a share of the block's period, with a 100-block history.
// Measured on the audio thread only while the diagnostics drawer is open; read field by field by
// the diagnostics panel on the message thread. clear may run on any thread.

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <mutex>

class DspLoadStatistics
{
public:
    static constexpr int historySize = 100;

    /** A core at this share of the period or more counts as overloaded. */
    static constexpr double overloadPercent = 90.0;

    /** High-resolution tick source; replaceable so tests can drive time. */
    using TickSource = juce::int64 (*)() noexcept;

    std::atomic<double> coreLoadPercent{ 0.0 };
    std::atomic<double> corePeakLoadPercent{ 0.0 };
    std::atomic<double> coreAverageLoadPercent{ 0.0 }; // mean of the 100-entry history
    std::atomic<double> coreMs{ 0.0 };
    std::atomic<double> latestLoadPercent{ 0.0 };
    std::atomic<bool> coreOverloaded{ false };

    /** Audio thread, start of the core. */
    void beginCore() noexcept { coreStartTicks = tickSource(); }

    /** Audio thread, end of the core: stores the load of a core that ran since beginCore in a
        block of periodMs, and its place in the history. Takes the history lock. */
    void endCore (double periodMs) noexcept;

    /** Zeroes the core figures and the history. Any thread; takes the history lock. */
    void clear() noexcept;

    /** The diagnostics panel's reset: the peak, the history and its index, and the overload
        flag; the current and mean loads stay until the next measured block. Any thread. */
    void clearPeakAndHistory() noexcept;

    void setTickSource (TickSource source, juce::int64 ticksPerSecond) noexcept;

    double getHistoryEntry (int index) const noexcept;

private:
    TickSource tickSource = &juce::Time::getHighResolutionTicks;
    juce::int64 ticksPerSecond = juce::Time::getHighResolutionTicksPerSecond();
    juce::int64 coreStartTicks = 0;

    mutable std::mutex historyLock;
    std::array<double, historySize> loadHistory{};
    int historyIndex = 0;
};
