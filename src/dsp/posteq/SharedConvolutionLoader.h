#pragma once

// The one background loader that every convolution engine of an EQ stage shares, so designs do
// not start (and later join) a loader thread per engine. It must outlive every engine made on it.
// The loader's thread polls its queue every 10 ms for as long as it lives, so it is started with
// the first engine: a stage that never filters with a FIR (no curve, or second-order sections)
// keeps no such thread awake.
// JUCE's queue takes one producer at a time, so every call that posts to it (loading a response,
// resetting an engine) goes through here: blocking off the audio thread, by try-lock on it.

#include <juce_dsp/juce_dsp.h>

#include <atomic>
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

    /** Whether the loader thread has been started (by the first engine). */
    bool isLoaderStarted() const noexcept { return loaderStarted.load (std::memory_order_acquire); }

private:
    // JUCE's default depth: far more than the few commands a stage has in flight.
    static constexpr int queueEntries = 1000;

    // Created under postMutex by the first makeEngine; engines never exist without it.
    std::optional<juce::dsp::ConvolutionMessageQueue> queue;
    std::atomic<bool> loaderStarted{ false };
    std::mutex postMutex;

    JUCE_DECLARE_NON_COPYABLE (SharedConvolutionLoader)
};
