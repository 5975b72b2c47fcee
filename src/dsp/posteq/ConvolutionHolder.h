#pragma once

// One ear's FIR engine slot of the EQ stage. The engine pointer is swapped atomically (the design
// hand-off installs new engines on the audio thread); processChannel runs on the audio thread and
// prepare on the preparing thread while audio is stopped.

#include <juce_dsp/juce_dsp.h>

#include <atomic>
#include <memory>

class ConvolutionHolder
{
public:
    /** Non-uniform partitioning with this head: no latency added by the engine. */
    static constexpr int headSizeSamples = 128;

    /** A fresh engine for the rate and block size (no response loaded yet: it passes audio). */
    void prepare (double sampleRate, int blockSize);

    /** Convolves n samples in place, in chunks of at most the prepared block size. A chunk that
        comes out non-finite is silenced and the engine reset. Audio thread. */
    void processChannel (float* samples, int n) noexcept;

    /** Clears the engine's history. Audio thread (the stage defers resets to it). */
    void resetConvolution() noexcept;

    void setEngine (std::shared_ptr<juce::dsp::Convolution> newEngine) noexcept;
    /** Installs a new engine and hands back the one it replaces. */
    std::shared_ptr<juce::dsp::Convolution> exchangeEngine (std::shared_ptr<juce::dsp::Convolution> newEngine) noexcept;
    std::shared_ptr<juce::dsp::Convolution> getEngine() const noexcept;

    /** Drops the engine and the work buffer (stage teardown). */
    void release();

private:
    std::atomic<std::shared_ptr<juce::dsp::Convolution>> engine;
    juce::AudioBuffer<float> workBuffer;
    int maxBlockSize = 512;
};
