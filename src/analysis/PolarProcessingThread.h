#pragma once

// Hub thread that turns the polar feed (stereo pairs pushed by the audio thread) into decaying
// peaks, RMS and the latest mid sample of the polar display block.

#include "analysis/QuietWorkerRest.h"
#include "analysis/VisualizationDisplayRecord.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace OVELVisualization
{
/** Single-producer single-consumer queue of stereo pairs from the audio thread to the polar thread. */
struct PolarFeed
{
    static constexpr int capacity = 8192;

    struct Entry
    {
        float left = 0.0f, right = 0.0f;
        std::uint64_t sampleIndex = 0;
    };

    std::array<Entry, capacity> entries{};
    std::atomic<std::uint64_t> writeIndex{ 0 };
    std::atomic<std::uint64_t> readIndex{ 0 };
    /** Raised by the reader while it sleeps through silence: the writer then queues no silence
        (which would fill the feed and leave no room for the sound that wakes the reader), and
        lowers it at the first pair with sound. */
    std::atomic<bool> readerResting{ false };

    void clear() noexcept
    {
        writeIndex.store (0, std::memory_order_release);
        readIndex.store (0, std::memory_order_release);
        readerResting.store (false, std::memory_order_relaxed);
    }

    /** Unread entries (any thread). */
    int queued() const noexcept
    {
        return (int) ((writeIndex.load (std::memory_order_acquire) + capacity - readIndex.load (std::memory_order_acquire)) % capacity);
    }

    /** Reader only: moves past the silent entries at the head, up to the first with sound. */
    void skipQuietHead() noexcept
    {
        const auto w = writeIndex.load (std::memory_order_acquire);
        auto r = readIndex.load (std::memory_order_relaxed);
        while (r != w && AudioQuietWatch::isQuietSample (entries[(size_t) r].left) && AudioQuietWatch::isQuietSample (entries[(size_t) r].right))
            r = (r + 1) % capacity;
        readIndex.store (r, std::memory_order_release);
    }
};

class PolarProcessingThread : public juce::Thread
{
public:
    static constexpr int maxPerBatch = 256;
    static constexpr int idleSleepMs = 10;
    static constexpr float peakDecay = 0.999f; // per sample
    static constexpr float silence = 1e-4f;
    static constexpr int rmsSamples = 1024;

    PolarProcessingThread();
    ~PolarProcessingThread() override;

    /** Hands over feed, record and rate, clears the accumulators and marks the thread active. */
    void configure (PolarFeed* feed, VisualizationDisplayRecord* record, double rate) noexcept;
    void prepare (PolarFeed* feed, VisualizationDisplayRecord* record, double rate);
    void setSampleRate (double rate) noexcept { sampleRate.store (rate, std::memory_order_release); }

    /** One batch; returns false when there was nothing to take. */
    bool runPass();

    std::atomic<bool> active{ false };
    /** Sleeps the thread while the audio is silent. */
    QuietWorkerRest rest;

    void run() override;

private:
    std::atomic<PolarFeed*> feed{ nullptr };
    std::atomic<VisualizationDisplayRecord*> record{ nullptr };
    std::atomic<double> sampleRate{ 48000.0 };
    float peakLeft = 0.0f, peakRight = 0.0f;
    double sumLeft = 0.0, sumRight = 0.0;
    int count = 0;
};
} // namespace OVELVisualization
