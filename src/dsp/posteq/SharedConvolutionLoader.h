#pragma once

// The one background loader that every convolution engine of an EQ stage shares, so designs do
// not start (and later join) a loader thread per engine. It must outlive every engine made on it.
// The loader's thread polls its queue every 10 ms for as long as it lives, so it runs only while
// an engine made on it exists: started with the first engine, stopped (by stopIfUnused, off the
// audio thread) once the last one is gone. A stage that does not filter with a FIR (no curve, or
// second-order sections) keeps no such thread awake.
// JUCE's queue takes one producer at a time, so every call that posts to it (loading a response,
// resetting an engine) goes through here: blocking off the audio thread, by try-lock on it.

#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class SharedConvolutionLoader
{
public:
    /** Non-uniform partitioning with this head: no latency added by the engine. */
    static constexpr int headSizeSamples = 128;

    SharedConvolutionLoader();
    ~SharedConvolutionLoader();

    /** A new engine (non-uniform, head 128) for the rate and block size. With a response, it is
        loaded as it is (no trim, no normalisation) and already in use when this returns, so the
        first block it filters is fully filtered; null when the response is empty or could not be
        loaded. Not the audio thread: waits while another thread posts. */
    std::shared_ptr<juce::dsp::Convolution> makeEngine (double sampleRate, int blockSize, const juce::AudioBuffer<float>* response);

    /** Clears an engine's history; waits while another thread posts. Not the audio thread. */
    void reset (juce::dsp::Convolution& engine);

    /** Audio thread: clears the history unless another thread is posting this instant, in which
        case nothing is done and false comes back (the caller tries again later). */
    bool tryReset (juce::dsp::Convolution& engine) noexcept;

    /** Stops the loader's thread when no engine made on it is left (joining it, which takes up
        to one poll of 10 ms); true when it stopped it. Not the audio thread. The next engine
        starts a new one. */
    bool stopIfUnused();

    /** Called on whichever thread drops the last engine (the audio thread included), so that
        the owner can have stopIfUnused run where it may wait: it must not block. Set before the
        first engine is made. */
    void setLastEngineGoneCallback (std::function<void()> callback) { lastEngineGone = std::move (callback); }

    /** Whether the loader's thread runs (an engine made on it exists, or stopIfUnused has not run
        since the last one went). */
    bool isLoaderRunning() const noexcept { return loaderRunning.load (std::memory_order_acquire); }

    /** Engines made on this loader that still exist. */
    int getEngineCount() const noexcept { return liveEngines.load(); }

private:
    // JUCE's default depth: far more than the few commands a stage has in flight.
    static constexpr int queueEntries = 1000;

    void engineDestroyed() noexcept;

    // Created under postMutex by the first makeEngine, destroyed under it by stopIfUnused; an
    // engine never exists without it.
    std::optional<juce::dsp::ConvolutionMessageQueue> queue;
    std::atomic<bool> loaderRunning{ false };
    std::atomic<int> liveEngines{ 0 };
    std::function<void()> lastEngineGone;
    std::mutex postMutex;

    JUCE_DECLARE_NON_COPYABLE (SharedConvolutionLoader)
};
