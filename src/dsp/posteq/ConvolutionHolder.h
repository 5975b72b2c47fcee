#pragma once

// One ear's FIR engine slot of the EQ stage. The engine pointer is swapped atomically (the design
// hand-off installs new engines on the audio thread); processChannel runs on the audio thread and
// prepare on the preparing thread while audio is stopped.

#include "dsp/posteq/SharedConvolutionLoader.h"

#include <atomic>
#include <memory>

class ConvolutionHolder
{
public:
    /** Engines are made on, and reset through, the stage's loader, which outlives the holder. */
    explicit ConvolutionHolder (SharedConvolutionLoader& loaderToUse)
        : loader (loaderToUse)
    {
    }

    /** A fresh engine for the rate and block size (no response loaded yet: it passes audio). */
    void prepare (double sampleRate, int blockSize);

    /** Convolves n samples in place, in chunks of at most the prepared block size. A chunk that
        comes out non-finite is silenced and the engine reset. Audio thread. */
    void processChannel (float* samples, int n) noexcept;

    /** Clears the engine's history. Audio thread (the stage defers resets to it): false, with
        nothing done, when the loader is busy with another thread's post; try again next block. */
    bool resetConvolution() noexcept;

    void setEngine (std::shared_ptr<juce::dsp::Convolution> newEngine) noexcept;
    /** Installs a new engine and hands back the one it replaces. */
    std::shared_ptr<juce::dsp::Convolution> exchangeEngine (std::shared_ptr<juce::dsp::Convolution> newEngine) noexcept;
    std::shared_ptr<juce::dsp::Convolution> getEngine() const noexcept;

    /** Drops the engine and the work buffer (stage teardown). */
    void release();

private:
    SharedConvolutionLoader& loader;
    std::atomic<std::shared_ptr<juce::dsp::Convolution>> engine;
    juce::AudioBuffer<float> workBuffer;
    int maxBlockSize = 512;
    // A non-finite chunk whose engine could not be reset at once: reset before the next chunk.
    bool resetOwed = false;
};
