#include "analysis/LoudnessAnalyzer.h"

#include <cmath>
#include <system_error>

namespace
{
std::unique_ptr<std::thread> startStdThread (std::function<void()> body)
{
    return std::make_unique<std::thread> (std::move (body));
}

float finiteOrNoValue (double v) noexcept
{
    const auto f = (float) v;
    return std::isfinite (f) ? f : LoudnessAnalyzer::noValue;
}
} // namespace

LoudnessAnalyzer::LoudnessAnalyzer (WorkerStarter starter)
    : startWorker (starter ? std::move (starter) : WorkerStarter (startStdThread))
    , fifo ((size_t) fifoCapacity, 0.0f)
{
}

LoudnessAnalyzer::~LoudnessAnalyzer()
{
    stop();
}

void LoudnessAnalyzer::publishResetValues() noexcept
{
    publishedMomentary.store (resetLoudness, std::memory_order_relaxed);
    publishedShortTerm.store (resetLoudness, std::memory_order_relaxed);
    publishedIntegrated.store (resetLoudness, std::memory_order_relaxed);
    publishedRange.store (resetRange, std::memory_order_relaxed);
    publishedTruePeakLeft.store (resetTruePeak, std::memory_order_relaxed);
    publishedTruePeakRight.store (resetTruePeak, std::memory_order_relaxed);
}

void LoudnessAnalyzer::publishCore() noexcept
{
    publishedMomentary.store (finiteOrNoValue (core.getMomentaryLoudness()), std::memory_order_relaxed);
    publishedShortTerm.store (finiteOrNoValue (core.getShortTermLoudness()), std::memory_order_relaxed);
    publishedIntegrated.store (finiteOrNoValue (core.getIntegratedLoudness()), std::memory_order_relaxed);
    publishedRange.store (finiteOrNoValue (core.getLoudnessRange()), std::memory_order_relaxed);
    const auto peak = (float) core.getBlockTruePeak();
    publishedTruePeakLeft.store (peak, std::memory_order_relaxed);
    publishedTruePeakRight.store (peak, std::memory_order_relaxed);
}

void LoudnessAnalyzer::clearFifo() noexcept
{
    fifoReadIndex.store (0, std::memory_order_release);
    fifoWriteIndex.store (0, std::memory_order_release);
    std::fill (fifo.begin(), fifo.end(), 0.0f);
}

void LoudnessAnalyzer::wakeWorker() noexcept
{
    wakeSignal.fetch_add (1, std::memory_order_release);
    wakeSignal.notify_one();
}

void LoudnessAnalyzer::joinWorker()
{
    // The flag drops only once the worker is gone: until then it still uses the core and the
    // queue, which neither a reset on the interface thread nor the audio thread may take over.
    if (worker != nullptr)
    {
        stopRequested.store (true, std::memory_order_release);
        wakeWorker();
        if (worker->joinable())
            worker->join();
        worker.reset();
    }
    workerActive.store (false, std::memory_order_release);
}

void LoudnessAnalyzer::prepare (double newSampleRate, int newBlockSize)
{
    const std::lock_guard<std::mutex> setup (coreSetupLock);
    sampleRate = newSampleRate;
    blockSize = newBlockSize;

    joinWorker();

    if (!initialised)
    {
        core.initialise();
        initialised = true;
    }
    core.setSampleRate (newSampleRate);

    clearFifo();
    resetRequested.store (false, std::memory_order_release);
    publishResetValues();

    stopRequested.store (false, std::memory_order_release);
    try
    {
        worker = startWorker ([this]
                              { workerLoop(); });
        workerActive.store (worker != nullptr, std::memory_order_release);
    }
    catch (...)
    {
        // A host must never see an exception from prepareToPlay: the analyser stays without a
        // worker, keeps its reset values and the processor plays on.
        worker.reset();
    }
}

void LoudnessAnalyzer::stop()
{
    const std::lock_guard<std::mutex> setup (coreSetupLock);
    stopRequested.store (true, std::memory_order_release);
    joinWorker();
    if (initialised)
    {
        core.release();
        initialised = false;
    }
}

void LoudnessAnalyzer::reset()
{
    // Without a worker nothing else uses the core, so the measurement restarts here; the queue
    // belongs to the audio thread, which may be in pushBlock, so it drops the queued audio itself.
    // The worker's pointer belongs to the host's thread (prepare, stop), so this asks the flag,
    // and waits while that thread sets the core up: between one worker's join and the next one's
    // start the flag is down, yet the core is the host thread's.
    {
        const std::lock_guard<std::mutex> setup (coreSetupLock);
        if (!workerActive.load (std::memory_order_acquire))
        {
            if (initialised)
                core.reset();
            publishResetValues();
        }
    }
    resetRequested.store (true, std::memory_order_release);
    wakeWorker();
}

int LoudnessAnalyzer::getQueuedFrames() const noexcept
{
    const auto w = fifoWriteIndex.load (std::memory_order_acquire);
    const auto r = fifoReadIndex.load (std::memory_order_acquire);
    return ((w - r + fifoCapacity) % fifoCapacity) / 2;
}

void LoudnessAnalyzer::pushBlock (const float* left, const float* right, int numFrames) noexcept
{
    if (left == nullptr || numFrames <= 0)
        return;
    if (right == nullptr)
        right = left;

    // A reset asked for while no worker runs: with no reader, the queue is the writer's to empty.
    if (!workerActive.load (std::memory_order_acquire) && resetRequested.exchange (false, std::memory_order_acq_rel))
        fifoReadIndex.store (fifoWriteIndex.load (std::memory_order_relaxed), std::memory_order_release);

    const auto w = fifoWriteIndex.load (std::memory_order_relaxed);
    const auto r = fifoReadIndex.load (std::memory_order_acquire);
    auto freeSpace = (r - w + fifoCapacity) % fifoCapacity;
    if (freeSpace == 0)
        freeSpace = fifoCapacity;

    const auto floats = 2 * (long long) numFrames;
    if (floats > freeSpace - 1)
        return; // dropped whole: a partial block would misalign the channels

    auto index = w;
    for (int i = 0; i < numFrames; ++i)
    {
        fifo[(size_t) index] = left[i];
        fifo[(size_t) index + 1] = right[i];
        index += 2;
        if (index == fifoCapacity)
            index = 0;
    }
    fifoWriteIndex.store (index, std::memory_order_release);

    // Only a whole chunk is worth a wake-up; what is less waits for the next block. A read index
    // that moved on meanwhile only makes this wake-up early.
    if ((index - r + fifoCapacity) % fifoCapacity >= 2 * chunkFrames)
        wakeWorker();
}

void LoudnessAnalyzer::processPending()
{
    if (!initialised)
        return;

    if (resetRequested.exchange (false, std::memory_order_acq_rel))
    {
        core.reset();
        fifoReadIndex.store (fifoWriteIndex.load (std::memory_order_acquire), std::memory_order_release);
        publishResetValues();
        return;
    }

    // Every full chunk queued is measured now: at high rates one chunk per wake-up would fall
    // behind the audio and silently drop blocks from the integrated loudness and the range.
    constexpr int chunkFloats = 2 * chunkFrames;
    for (;;)
    {
        const auto w = fifoWriteIndex.load (std::memory_order_acquire);
        auto r = fifoReadIndex.load (std::memory_order_relaxed);
        if ((w - r + fifoCapacity) % fifoCapacity < chunkFloats)
            return;

        for (int k = 0; k < chunkFrames; ++k)
        {
            chunkLeft[(size_t) k] = (double) fifo[(size_t) r];
            chunkRight[(size_t) k] = (double) fifo[(size_t) r + 1];
            r += 2;
            if (r == fifoCapacity)
                r = 0;
        }
        // The space goes back to the audio thread before the (slower) measurement.
        fifoReadIndex.store (r, std::memory_order_release);

        core.step (chunkLeft.data(), chunkRight.data(), chunkFrames);
        publishCore();

        if (stopRequested.load (std::memory_order_acquire))
            return;
    }
}

void LoudnessAnalyzer::workerLoop()
{
    while (!stopRequested.load (std::memory_order_acquire))
    {
        // Taken before the work: a chunk, reset or stop that arrives after this read bumps the
        // signal, so the wait below returns at once instead of sleeping past it.
        const auto seen = wakeSignal.load (std::memory_order_acquire);
        try
        {
            processPending();
        }
        catch (...)
        {
            // The only thing the core can throw is a failed history allocation: keep the thread
            // alive and the last published values rather than take the host down.
        }
        if (stopRequested.load (std::memory_order_acquire))
            return;
        wakeSignal.wait (seen, std::memory_order_acquire);
        if (!stopRequested.load (std::memory_order_acquire))
            workerWakeUps.fetch_add (1, std::memory_order_relaxed);
    }
}
