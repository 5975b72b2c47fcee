#pragma once

// Hub thread that reduces the waveform ring to one (input, output, gain) level triple per pass,
// kept in a rolling display block. Reads through its own reader kind.

#include "analysis/QuietWorkerRest.h"
#include "analysis/VisualizationDisplayRecord.h"
#include "analysis/WaveformRing.h"

#include <juce_core/juce_core.h>

#include <atomic>

namespace OVELVisualization
{
class WaveformProcessingThread : public juce::Thread
{
public:
    static constexpr int maxSlotsPerPass = 16384;
    static constexpr int passSleepMs = 16;

    WaveformProcessingThread (int readerKind, WaveformDisplayBlock& block);
    ~WaveformProcessingThread() override;

    void setRing (WaveformRing* ring) noexcept { waveformRing.store (ring, std::memory_order_release); }
    void prepare (double rate);
    void configure (double rate) noexcept;
    void setSampleRate (double rate) noexcept { sampleRate.store (rate, std::memory_order_release); }

    /** One pass; returns true when at least one slot was read and published. */
    bool runPass();

    std::atomic<bool> running{ false };
    /** Sleeps the thread while the audio is silent. */
    QuietWorkerRest rest;

    void run() override;

private:
    const int readerKind;
    WaveformDisplayBlock& displayBlock;
    std::atomic<WaveformRing*> waveformRing{ nullptr };
    std::atomic<double> sampleRate{ 48000.0 };
};
} // namespace OVELVisualization
