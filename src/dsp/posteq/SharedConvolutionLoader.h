#pragma once

// The one background loader that every convolution engine of an EQ stage shares, so designs do
// not start (and later join) a loader thread per engine. It must outlive every engine made on it.
// JUCE's queue takes one producer at a time, so every call that posts to it (loading a response,
// resetting an engine) goes through here: blocking off the audio thread, by try-lock on it.

#include <juce_dsp/juce_dsp.h>

#include <memory>
#include <mutex>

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

private:
    // JUCE's default depth: far more than the few commands a stage has in flight.
    static constexpr int queueEntries = 1000;

    juce::dsp::ConvolutionMessageQueue queue{ queueEntries };
    std::mutex postMutex;

    JUCE_DECLARE_NON_COPYABLE (SharedConvolutionLoader)
};
