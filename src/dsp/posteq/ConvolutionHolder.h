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

    /** Sizes the work buffer for the block size. The engine stays (the stage decides whether its
        design still holds at the rate); its history is the stage's to clear. */
    void prepare (double sampleRate, int blockSize);

    /** Convolves n samples in place, in chunks of at most the prepared block size and of the
        block size the engine was made for. A chunk that comes out non-finite is silenced and the
        engine reset. Without an engine the samples stay as they are. Audio thread. */
    void processChannel (float* samples, int n) noexcept;

    /** Clears the engine's history. Audio thread (the stage defers resets to it): false, with
        nothing done, when the loader is busy with another thread's post; try again next block. */
    bool resetConvolution() noexcept;

    /** Installs an engine made for blocks of up to engineBlockSize samples (0: the prepared size). */
    void setEngine (std::shared_ptr<juce::dsp::Convolution> newEngine, int engineBlockSize = 0) noexcept;
    /** Installs a new engine and hands back the one it replaces. */
    std::shared_ptr<juce::dsp::Convolution> exchangeEngine (std::shared_ptr<juce::dsp::Convolution> newEngine, int engineBlockSize = 0) noexcept;
    std::shared_ptr<juce::dsp::Convolution> getEngine() const noexcept;

    /** Drops the engine and the work buffer (stage teardown). */
    void release();

    /** Chunks passed as silence without running the engine, since the start (any thread). */
    long long getSilentChunkCount() const noexcept { return silentChunks.load (std::memory_order_relaxed); }

private:
    /** Restarts the count of silence for a new engine, or one whose history was cleared. */
    void forgetSilence (const juce::dsp::Convolution* current) noexcept;
    bool canPassAsSilence (int count) const noexcept;
    int chunkSize() const noexcept;

    SharedConvolutionLoader& loader;
    std::atomic<std::shared_ptr<juce::dsp::Convolution>> engine;
    juce::AudioBuffer<float> workBuffer;
    int maxBlockSize = 512;
    // The longest block the installed engine takes (0: as prepared).
    std::atomic<int> engineBlock{ 0 };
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
