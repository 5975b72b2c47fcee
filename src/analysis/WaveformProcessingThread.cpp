/*
 * Reduces the records waiting in the waveform ring to one triple of decibel levels per pass and
 * writes it into a rolling display block. run repeats runPass, then marks the read position and
 * either sleeps through silence or waits 16 ms. The ring pointer and the running flag are atomics,
 * so other threads can swap the ring or end the loop while it runs.
 */
#include "analysis/WaveformProcessingThread.h"
#include "analysis/VisualizationHub.h"

#include <cmath>

namespace OVELVisualization
{
namespace
{
    constexpr float floorDb = -100.0f;

    float meanLevelDb (float a, float b) noexcept
    {
        const auto mean = (std::abs (a) + std::abs (b)) * 0.5f;
        // Zero has no finite logarithm and takes the floor; 0.5 and 0.5 give about -6 dB.
        return mean > 0.0f ? 20.0f * std::log10 (mean) : floorDb;
    }
} // namespace

WaveformProcessingThread::WaveformProcessingThread (int kind, WaveformDisplayBlock& block)
    : juce::Thread ("WaveformProcessing")
    , readerKind (kind)
    , displayBlock (block)
{
}

WaveformProcessingThread::~WaveformProcessingThread()
{
    // run uses this object's members, so it must have ended before they are destroyed.
    running = false;
    rest.wakeForStop();
    stopThread (VisualizationHub::threadStopTimeoutMs);
}

void WaveformProcessingThread::configure (double rate) noexcept
{
    sampleRate.store (rate, std::memory_order_release);
    running = true;
}

void WaveformProcessingThread::prepare (double rate)
{
    // running must be set before the start, or run would leave its loop at once.
    configure (rate);
    if (!isThreadRunning())
        startThread();
}

bool WaveformProcessingThread::runPass()
{
    auto* ring = waveformRing.load (std::memory_order_acquire);
    if (ring == nullptr)
        return false;

    float maxIn = floorDb, maxOut = floorDb, maxGain = floorDb;
    int read = 0;
    WaveformRecord rec;
    while (read < maxSlotsPerPass && ring->tryRead (readerKind, rec))
    {
        ++read;
        maxIn = std::max (maxIn, meanLevelDb (rec.inputLeft, rec.inputRight));
        maxOut = std::max (maxOut, meanLevelDb (rec.outputLeft, rec.outputRight));
        const auto g = (rec.gainLeft + rec.gainRight) * 0.5f;
        // A mean gain not strictly between 0 and 1 counts as 0 dB, and the maximum keeps the least
        // reduction: 0.5 and 1.0 in one pass publish 0 dB, not -6.
        maxGain = std::max (maxGain, g > 0.0f && g < 1.0f ? 20.0f * std::log10 (g) : 0.0f);
    }
    if (read == 0)
        return false;

    const auto pos = displayBlock.writePosition.load (std::memory_order_relaxed);
    displayBlock.inputLevel[(size_t) pos].store (maxIn, std::memory_order_relaxed);
    displayBlock.outputLevel[(size_t) pos].store (maxOut, std::memory_order_relaxed);
    displayBlock.gain[(size_t) pos].store (maxGain, std::memory_order_relaxed);
    displayBlock.writePosition.store ((pos + 1) % WaveformDisplayBlock::length, std::memory_order_relaxed);
    displayBlock.count.fetch_add (1, std::memory_order_relaxed);
    displayBlock.ready.store (true, std::memory_order_release);
    return true;
}

void WaveformProcessingThread::run()
{
    // Without a ring the thread ends at once, so the ring has to be set before prepare starts it.
    if (waveformRing.load (std::memory_order_acquire) == nullptr)
        return;
    while (running.load (std::memory_order_acquire) && !threadShouldExit())
    {
        runPass();
        // In silence the levels it publishes stay at the floor; after the sleep the silence
        // before the sound that woke it is skipped and the sound is read whole.
        if (auto* ring = waveformRing.load (std::memory_order_acquire))
            ring->markPosition (readerKind);
        if (rest.restIfQuiet (true, [this]
                              { return running.load() && !threadShouldExit(); }))
        {
            if (auto* ring = waveformRing.load (std::memory_order_acquire))
                ring->resumeAtFirstSound (readerKind, QuietWorkerRest::isQuietRecord<WaveformRecord>);
            continue;
        }
        wait (passSleepMs);
    }
}
} // namespace OVELVisualization
