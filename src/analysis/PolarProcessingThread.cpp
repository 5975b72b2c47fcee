/*
 * Drains the polar feed on a worker thread and publishes peaks, RMS and the latest pair to the
 * record's polar block. prepare hands over the pointers and starts the thread; run then alternates
 * runPass with a chance to sleep through silence, and waits briefly when a pass found nothing.
 * Peaks, sums and count carry over from batch to batch until configure clears them.
 */
#include "analysis/PolarProcessingThread.h"
#include "analysis/VisualizationHub.h"

#include <cmath>

namespace OVELVisualization
{
PolarProcessingThread::PolarProcessingThread()
    : juce::Thread ("PolarProcessing")
{
}

PolarProcessingThread::~PolarProcessingThread()
{
    // active falls before the wake because the worker tests it before sleeping; the wake then ends
    // a sleep on the quiet watch, so that stopThread finds the loop able to leave.
    active = false;
    rest.wakeForStop();
    stopThread (VisualizationHub::threadStopTimeoutMs);
}

void PolarProcessingThread::configure (PolarFeed* newFeed, VisualizationDisplayRecord* newRecord, double rate) noexcept
{
    feed.store (newFeed, std::memory_order_release);
    record.store (newRecord, std::memory_order_release);
    sampleRate.store (rate, std::memory_order_release);
    active = true;
    peakLeft = peakRight = 0.0f;
    sumLeft = sumRight = 0.0;
    count = 0;
}

void PolarProcessingThread::prepare (PolarFeed* newFeed, VisualizationDisplayRecord* newRecord, double rate)
{
    // Must come before startThread: run returns at once while active is false.
    configure (newFeed, newRecord, rate);
    if (!isThreadRunning())
        startThread();
}

bool PolarProcessingThread::runPass()
{
    auto* f = feed.load (std::memory_order_acquire);
    auto* rec = record.load (std::memory_order_acquire);
    if (f == nullptr || rec == nullptr)
        return false;

    const auto w = f->writeIndex.load (std::memory_order_acquire);
    auto r = f->readIndex.load (std::memory_order_relaxed);
    // Adding the capacity keeps the unsigned difference from going below zero: w = 5 and r = 8190
    // give 7 queued.
    const auto queued = (int) ((w + PolarFeed::capacity - r) % PolarFeed::capacity);
    if (queued == 0)
        return false;

    auto& block = rec->polar;
    const auto take = std::min (queued, maxPerBatch);
    for (int i = 0; i < take; ++i)
    {
        const auto e = f->entries[(size_t) r];
        r = (r + 1) % PolarFeed::capacity;

        // The decay applies per pair, so a peak of 1.0 falls to about 0.37 after 1000 silent
        // pairs.
        peakLeft = std::max (peakLeft * peakDecay, std::abs (e.left));
        peakRight = std::max (peakRight * peakDecay, std::abs (e.right));
        sumLeft += (double) e.left * e.left;
        sumRight += (double) e.right * e.right;
        ++count;

        const auto audible = (std::abs (e.left) > silence || std::abs (e.right) > silence)
                             && std::sqrt (e.left * e.left + e.right * e.right) > silence;
        block.mid.store (audible ? (e.left + e.right) * 0.5f : 0.0f, std::memory_order_relaxed);
        block.lastLeft.store (audible ? e.left : 0.0f, std::memory_order_relaxed);
        block.lastRight.store (audible ? e.right : 0.0f, std::memory_order_relaxed);
    }
    // Moved only after the entries are copied, because the new index gives their slots back to the
    // writer.
    f->readIndex.store (r, std::memory_order_release);

    block.peakLeft.store (peakLeft, std::memory_order_relaxed);
    block.peakRight.store (peakRight, std::memory_order_relaxed);
    // Tested once per batch, so the window can exceed 1024 pairs: six batches of 200 give 1200,
    // hence the division by count.
    if (count >= rmsSamples)
    {
        const auto rmsL = (float) std::sqrt (sumLeft / count);
        const auto rmsR = (float) std::sqrt (sumRight / count);
        block.rmsLeft.store (rmsL, std::memory_order_relaxed);
        block.rmsRight.store (rmsR, std::memory_order_relaxed);
        block.meanRms.store (rmsL > silence && rmsR > silence ? (rmsL + rmsR) * 0.5f : 0.0f, std::memory_order_relaxed);
        sumLeft = sumRight = 0.0;
        count = 0;
    }
    block.ready.store (true, std::memory_order_release);
    return true;
}

void PolarProcessingThread::run()
{
    while (!threadShouldExit() && active.load (std::memory_order_acquire))
    {
        const auto took = runPass();
        // While it sleeps through silence the feed queues only sound, so the block that wakes it
        // finds room and is read from its first pair with sound on; the silence before is
        // skipped.
        auto* f = feed.load (std::memory_order_acquire);
        // Captures the f loaded above, so the same feed has its flag raised and lowered even if
        // configure swaps feeds during the sleep.
        const auto beforeSleep = [f]
        {
            if (f == nullptr)
                return;
            f->readerResting.store (true, std::memory_order_relaxed);
            f->skipQuietHead();
        };
        if (rest.restIfQuiet (
                true, [this]
                { return active.load() && !threadShouldExit(); },
                beforeSleep))
        {
            if (f != nullptr)
            {
                f->readerResting.store (false, std::memory_order_relaxed);
                f->skipQuietHead();
            }
            continue;
        }
        // A pass that took entries is followed by the next without a pause, so a backlog drains
        // quickly in batches of up to 256.
        if (!took)
            wait (idleSleepMs);
    }
}
} // namespace OVELVisualization
