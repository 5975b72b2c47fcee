/*
 * Owns the polar feed, the display record and the five worker threads, and starts, feeds and stops
 * them. prepare resets the shared state, gives the threads their inputs, display targets and
 * watch, and then raises the flags that let pushPolarSample in. pushPolarSample queues stereo
 * pairs in a ring buffer for the polar thread. stop closes that gate first, ends the threads and
 * clears the state again, after which prepare can start over.
 */
#include "analysis/VisualizationHub.h"

using namespace OVELVisualization;

VisualizationHub::VisualizationHub()
    : polarFeed (std::make_unique<PolarFeed>())
    , displayRecord (std::make_unique<VisualizationDisplayRecord>())
    , polarThread (std::make_unique<PolarProcessingThread>())
{
}

VisualizationHub::~VisualizationHub()
{
    // The threads hold references into the record and the feed, so they must be gone before those
    // members are destroyed.
    stop();
    for (auto& t : waveformThreads)
        t.reset();
    for (auto& t : meteringThreads)
        t.reset();
    polarThread.reset();
}

void VisualizationHub::setMeteringRing (MeteringRing* ring) noexcept
{
    // Stored even when no thread exists yet; prepare reads it back for the threads it creates.
    meteringRing.store (ring, std::memory_order_release);
    for (auto& t : meteringThreads)
        if (t != nullptr)
            t->setRing (ring);
}

void VisualizationHub::setWaveformRing (WaveformRing* ring) noexcept
{
    waveformRing.store (ring, std::memory_order_release);
    for (auto& t : waveformThreads)
        if (t != nullptr)
            t->setRing (ring);
}

bool VisualizationHub::prepare (double rate)
{
    if (prepared.load (std::memory_order_acquire))
    {
        // Nothing restarts, but the threads measure their windows in samples of the new rate.
        sampleRate.store (rate, std::memory_order_release);
        polarThread->setSampleRate (rate);
        for (auto& t : meteringThreads)
            t->setSampleRate (rate);
        for (auto& t : waveformThreads)
            t->setSampleRate (rate);
        return true;
    }

    sampleRate.store (rate, std::memory_order_release);
    sampleCounter.store (0, std::memory_order_relaxed);
    polarFeed->clear();
    displayRecord->clearReadyFlags();

    auto* watch = quietWatch.load();
    polarThread->rest.setWatch (watch);
    polarThread->prepare (polarFeed.get(), displayRecord.get(), rate);

    MeteringDisplayBlock* blocks[] = { &displayRecord->meteringB, &displayRecord->meteringC };
    for (size_t i = 0; i < meteringThreads.size(); ++i)
    {
        // Thread objects outlive stop, so a prepare after it reuses them and only renews ring,
        // watch and rate.
        if (meteringThreads[i] == nullptr)
            meteringThreads[i] = MeteringProcessingThread::create (meteringReaderKinds[i], *blocks[i]);
        meteringThreads[i]->setRing (meteringRing.load (std::memory_order_acquire));
        meteringThreads[i]->rest.setWatch (watch);
        meteringThreads[i]->prepare (rate);
    }

    for (size_t i = 0; i < waveformThreads.size(); ++i)
    {
        if (waveformThreads[i] == nullptr)
            waveformThreads[i] = std::make_unique<WaveformProcessingThread> (waveformReaderKinds[i], displayRecord->waveform[i]);
        waveformThreads[i]->setRing (waveformRing.load (std::memory_order_acquire));
        waveformThreads[i]->rest.setWatch (watch);
        waveformThreads[i]->prepare (rate);
    }

    // Raised last: a pusher that sees both flags set also sees the cleared feed and the reset
    // counter.
    prepared.store (true, std::memory_order_release);
    accepting.store (true, std::memory_order_release);
    return true;
}

void VisualizationHub::stop()
{
    if (!prepared.load (std::memory_order_acquire))
        return;

    accepting.store (false, std::memory_order_release);

    // A thread asleep in silence is woken to see its flag.
    polarThread->active = false;
    polarThread->rest.wakeForStop();
    polarThread->stopThread (threadStopTimeoutMs);
    for (auto& t : meteringThreads)
    {
        if (t == nullptr)
            continue;
        t->running = false;
        t->rest.wakeForStop();
        t->stopThread (threadStopTimeoutMs);
    }
    for (auto& t : waveformThreads)
    {
        if (t == nullptr)
            continue;
        t->running = false;
        t->rest.wakeForStop();
        t->stopThread (threadStopTimeoutMs);
    }

    // Cleared only once the threads have ended, or a last pass could raise a ready flag again.
    polarFeed->clear();
    displayRecord->clearReadyFlags();
    prepared.store (false, std::memory_order_release);
}

bool VisualizationHub::pushPolarSample (float left, float right) noexcept
{
    if (!accepting.load (std::memory_order_acquire) || !prepared.load (std::memory_order_acquire))
        return false;

    // Counted before the checks below, so a pair dropped for silence or a full feed leaves a gap
    // in the numbering.
    const auto n = sampleCounter.fetch_add (1, std::memory_order_relaxed);
    auto& feed = *polarFeed;
    if (feed.readerResting.load (std::memory_order_relaxed))
    {
        // Silence would only be skipped by the sleeping reader; the first sound wakes it.
        if (AudioQuietWatch::isQuietSample (left) && AudioQuietWatch::isQuietSample (right))
            return false;
        feed.readerResting.store (false, std::memory_order_relaxed);
    }
    const auto w = feed.writeIndex.load (std::memory_order_relaxed);
    // One slot stays free to tell full from empty: with w at capacity - 1 and readIndex at 0, next
    // wraps to 0 and the pair is dropped.
    const auto next = (w + 1) % PolarFeed::capacity;
    if (next == feed.readIndex.load (std::memory_order_acquire))
        return false; // full: the pair is lost

    feed.entries[(size_t) w] = { left, right, n };
    // Stored after the entry with release, so a reader that acquires the index finds the pair
    // complete.
    feed.writeIndex.store (next, std::memory_order_release);
    return true;
}
