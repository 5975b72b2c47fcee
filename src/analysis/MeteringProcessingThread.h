#pragma once

// Hub thread that reduces the metering ring to peak, 300-ms RMS and gain-reduction values with
// smoothing, about 60 times a second, into one metering block of the display record. Reads the
// ring through its own reader kind; prepare and setSampleRate are called on the message thread.

#include "analysis/LevelSmoother.h"
#include "analysis/MeteringRing.h"
#include "analysis/QuietWorkerRest.h"
#include "analysis/VisualizationDisplayRecord.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace OVELVisualization
{
class MeteringProcessingThread : public juce::Thread
{
public:
    static constexpr double windowSeconds = 0.3;
    static constexpr int maxSlotsPerPass = 2048;
    static constexpr int idleSleepMs = 10;
    static constexpr int passSleepMs = 16;
    static constexpr int peakRampSteps = 3;
    static constexpr int averageRampSteps = 6;
    static constexpr float rmsFloor = 1e-6f;
    /** Added to the mean gain so a fully closed gain reads as a finite, large reduction. */
    static constexpr double gainOffset = 1e-6;
    static constexpr float maxReduction = 100.0f;

    static std::unique_ptr<MeteringProcessingThread> create (int readerKind, MeteringDisplayBlock& block);
    ~MeteringProcessingThread() override;

    void setRing (MeteringRing* ring) noexcept { meteringRing.store (ring, std::memory_order_release); }
    MeteringRing* getRing() const noexcept { return meteringRing.load (std::memory_order_acquire); }

    /** Stores the rate, resets the smoothers, marks the thread running and starts it if needed. */
    void prepare (double rate);

    /** The prepare steps without starting the thread (tests drive passes by hand). */
    void configure (double rate) noexcept;

    /** A new rate while running: the window is rebuilt to 300 ms of it at the next pass. */
    void setSampleRate (double rate) noexcept { sampleRate.store (rate, std::memory_order_release); }
    double getSampleRate() const noexcept { return sampleRate.load (std::memory_order_acquire); }

    /** One reduction pass. Returns false when nothing was available to read. */
    bool runPass();

    /** Window length in samples for a rate: 300 ms rounded, at least 1. */
    static int windowLengthFor (double rate) noexcept;
    int getWindowLength() const noexcept { return windowLength; }
    int getReaderKind() const noexcept { return readerKind; }

    std::atomic<bool> running{ false };
    /** Sleeps the thread while the audio is silent and its values rest. */
    QuietWorkerRest rest;

    void run() override;

private:
    MeteringProcessingThread (int kind, MeteringDisplayBlock& block);
    void rebuildWindows (int length);

    enum Window
    {
        inputLeft,
        inputRight,
        outputLeft,
        outputRight,
        gainLeft,
        gainRight,
        numWindows
    };

    const int readerKind;
    MeteringDisplayBlock& displayBlock;
    std::atomic<MeteringRing*> meteringRing{ nullptr };
    std::atomic<double> sampleRate{ 48000.0 };

    int windowLength = 0;
    int windowPosition = 0;
    std::array<std::vector<float>, numWindows> windows;
    std::array<double, numWindows> sums{};
    std::array<LevelSmoother, MeteringDisplayBlock::numValues> smoothers;
};
} // namespace OVELVisualization
