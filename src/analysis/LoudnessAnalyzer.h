#pragma once

// Runs the BS.1770 measurement of one stereo signal off the audio thread. pushBlock (audio thread)
// queues frames in a lock-free FIFO and wakes the worker once a whole chunk waits; the worker drains
// it in 512-frame chunks through a LoudnessMeterCore, publishes six float results that the audio
// thread reads once per block, and sleeps until the next chunk, reset or stop (so it never wakes
// while nothing is pushed, as with metering off). prepare, stop and reset run on the message thread.

#include "analysis/LoudnessMeterCore.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class LoudnessAnalyzer
{
public:
    /** Starts the worker: returns the running thread, or throws as std::thread does. Tests replace
        it to drive the worker by hand (return nullptr) or to simulate a failed start. */
    using WorkerStarter = std::function<std::unique_ptr<std::thread> (std::function<void()>)>;

    static constexpr int fifoCapacity = 96000; // floats: one second of stereo audio at 48 kHz
    static constexpr int chunkFrames = 512;

    static constexpr float resetLoudness = -60.0f;
    static constexpr float resetRange = 0.0f;
    static constexpr float resetTruePeak = -100.0f;
    static constexpr float noValue = -100.0f;

    explicit LoudnessAnalyzer (WorkerStarter starter = {});
    ~LoudnessAnalyzer();

    LoudnessAnalyzer (const LoudnessAnalyzer&) = delete;
    LoudnessAnalyzer& operator= (const LoudnessAnalyzer&) = delete;

    /** Joins any worker, initialises the core when needed, applies the rate (the integrated
        history survives), clears the FIFO and results and starts a worker. A worker that cannot
        start leaves the analyser without one and the reset values published; nothing is thrown. */
    void prepare (double sampleRate, int blockSize);

    /** Audio thread: queues n frames or, when they do not fit, drops the whole block. right may
        equal left for a mono signal. */
    void pushBlock (const float* left, const float* right, int numFrames) noexcept;

    /** Joins the worker and releases the core; the next prepare starts a new measurement. */
    void stop();

    /** Clears the measurement. With a worker running the worker does it before its next chunk;
        without one the results are reset at once and the next pushBlock drops the queued audio. */
    void reset();

    /** The worker's body for one wake-up: a pending reset, then every full chunk queued. */
    void processPending();

    bool isWorkerRunning() const noexcept { return worker != nullptr; }
    bool isInitialised() const noexcept { return initialised; }
    double getSampleRate() const noexcept { return sampleRate; }
    int getBlockSize() const noexcept { return blockSize; }

    /** Frames queued and not yet measured. */
    int getQueuedFrames() const noexcept;

    /** Times the worker woke from its sleep for work (not to stop) since construction. */
    int getWorkerWakeUps() const noexcept { return workerWakeUps.load (std::memory_order_relaxed); }

    float getMomentary() const noexcept { return publishedMomentary.load (std::memory_order_relaxed); }
    float getShortTerm() const noexcept { return publishedShortTerm.load (std::memory_order_relaxed); }
    float getIntegrated() const noexcept { return publishedIntegrated.load (std::memory_order_relaxed); }
    float getLoudnessRange() const noexcept { return publishedRange.load (std::memory_order_relaxed); }
    /** True peaks are published unfiltered: -inf for silence. */
    float getTruePeakLeft() const noexcept { return publishedTruePeakLeft.load (std::memory_order_relaxed); }
    float getTruePeakRight() const noexcept { return publishedTruePeakRight.load (std::memory_order_relaxed); }

private:
    void workerLoop();
    void publishResetValues() noexcept;
    void publishCore() noexcept;
    void clearFifo() noexcept;
    void joinWorker();
    void wakeWorker() noexcept;

    LoudnessMeterCore core;
    bool initialised = false;
    WorkerStarter startWorker;
    std::unique_ptr<std::thread> worker;
    std::atomic<bool> workerActive{ false }; // worker != nullptr, for the audio thread

    // Held by prepare and stop while they set the core up, start or join the worker, and by a
    // reset that restarts the core itself: never on the audio thread.
    std::mutex coreSetupLock;
    std::atomic<bool> stopRequested{ false };

    std::atomic<int> fifoReadIndex{ 0 }, fifoWriteIndex{ 0 };
    std::vector<float> fifo;
    std::array<double, chunkFrames> chunkLeft{}, chunkRight{};

    std::atomic<float> publishedMomentary{ resetLoudness }, publishedShortTerm{ resetLoudness },
        publishedIntegrated{ resetLoudness }, publishedRange{ resetRange },
        publishedTruePeakLeft{ resetTruePeak }, publishedTruePeakRight{ resetTruePeak };

    std::atomic<bool> resetRequested{ false };

    // Bumped, with a notify, whenever the worker has something to do; it sleeps on it otherwise.
    // A wait on an atomic word: lock-free and allocation-free on the pushing (audio) thread.
    std::atomic<std::uint32_t> wakeSignal{ 0 };
    std::atomic<int> workerWakeUps{ 0 };
    double sampleRate = 48000.0;
    int blockSize = 512;
};
