#pragma once

// One ear's FIR engine slot of the EQ stage. The engine pointer is swapped atomically (the design
// hand-off installs new engines on the audio thread); processChannel runs on the audio thread and
// prepare on the preparing thread while audio is stopped.
//
// Silence is cheap: once the engine has taken in exact zeros for longer than its memory and given
// out nothing but exact zeros for a while, a further chunk of exact zeros passes without running
// it, since running it would only give those zeros again and leave its memory as it is. Only
// chunks that span whole partitions of the engine are passed so, so that the engine resumes with
// its partitions where they would have been; the first sample of sound runs the engine again.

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

    /** Sets the chunk size for the rate and block size and drops the engine: the stage filters
        only through an engine made for its design, which arrives after the prepare. */
    void prepare (double sampleRate, int blockSize);

    /** Convolves n samples in place, in chunks of at most the prepared block size. A chunk that
        comes out non-finite is silenced and the engine reset. Without an engine the samples stay
        as they are. Audio thread. */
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

    /** Chunks passed as silence without running the engine, since the start (any thread). */
    long long getSilentChunkCount() const noexcept { return silentChunks.load (std::memory_order_relaxed); }

private:
    /** Restarts the count of silence for a new engine, or one whose history was cleared. */
    void forgetSilence (const juce::dsp::Convolution* current) noexcept;
    bool canPassAsSilence (int count) const noexcept;

    SharedConvolutionLoader& loader;
    std::atomic<std::shared_ptr<juce::dsp::Convolution>> engine;
    juce::AudioBuffer<float> workBuffer;
    int maxBlockSize = 512;
    // A non-finite chunk whose engine could not be reset at once: reset before the next chunk.
    bool resetOwed = false;

    // Silence (audio thread): raised by every engine change, so the counts start again; exact
    // zeros that went in and came out in a row, the engine's longest partition and how long
    // zeros must go in before its memory holds nothing but zeros.
    std::atomic<bool> engineChanged{ true };
    long long zerosIn = 0, zerosOut = 0;
    int partition = 0;
    long long memoryLength = 0;
    std::atomic<long long> silentChunks{ 0 };
};
