#include "dsp/posteq/ConvolutionHolder.h"

#include "dsp/posteq/ExactSilence.h"

#include <cmath>

namespace
{
/** The engine's head works in blocks of the block size raised to a power of two, its tail in
    blocks of the head size raised so: the longer is the period its partitions repeat with. */
int partitionPeriod (int blockSize) noexcept
{
    return juce::jmax (juce::nextPowerOfTwo (juce::jmax (1, blockSize)), juce::nextPowerOfTwo (SharedConvolutionLoader::headSizeSamples));
}

/** Zeros in, after which every buffer of an engine of this response length holds only zeros: its
    input segments span about the response, the overlaps and the tail's delay a few partitions
    more; twice that, to be sure. */
long long memoryOf (int responseLength, int period) noexcept
{
    return 2 * ((long long) responseLength + 4 * (long long) period);
}
} // namespace

void ConvolutionHolder::prepare (double, int blockSize)
{
    const int n = blockSize < 2 ? 1 : blockSize;
    maxBlockSize = n;
    workBuffer.setSize (1, n);
    workBuffer.clear();

    resetOwed = false;
    engineChanged.store (true);
}

void ConvolutionHolder::forgetSilence (const juce::dsp::Convolution* current) noexcept
{
    zerosIn = 0;
    zerosOut = 0;
    const auto made = engineBlock.load();
    partition = partitionPeriod (made > 0 ? made : maxBlockSize);
    memoryLength = current != nullptr ? memoryOf (current->getCurrentIRSize(), partition) : 0;
}

bool ConvolutionHolder::canPassAsSilence (int count) const noexcept
{
    // Whole partitions only, with the memory flushed and a stretch of exact zeros out since.
    return !resetOwed && count % partition == 0 && zerosIn >= memoryLength && zerosOut >= 2 * (long long) partition;
}

void ConvolutionHolder::processChannel (float* samples, int n) noexcept
{
    if (samples == nullptr || n <= 0 || workBuffer.getNumSamples() == 0)
        return;
    const auto current = getEngine();
    if (current == nullptr)
        return;
    if (engineChanged.exchange (false))
        forgetSilence (current.get());

    auto* work = workBuffer.getWritePointer (0);
    const int chunk = chunkSize();
    for (int start = 0; start < n;)
    {
        if (resetOwed)
        {
            resetOwed = !loader.tryReset (*current);
            if (!resetOwed)
                forgetSilence (current.get());
        }
        const int count = juce::jmin (chunk, n - start);
        const bool silentIn = ExactSilence::isSilent (samples + start, count);
        if (silentIn && canPassAsSilence (count))
        {
            // The samples are the zeros the engine would give.
            silentChunks.fetch_add (1, std::memory_order_relaxed);
            start += count;
            continue;
        }

        juce::FloatVectorOperations::copy (work, samples + start, count);
        juce::dsp::AudioBlock<float> block (workBuffer.getArrayOfWritePointers(), 1, (size_t) count);
        current->process (juce::dsp::ProcessContextReplacing<float> (block));

        bool finite = true;
        for (int i = 0; i < count && finite; ++i)
            finite = std::isfinite (work[i]);

        if (finite)
        {
            juce::FloatVectorOperations::copy (samples + start, work, count);
            zerosIn = silentIn ? zerosIn + count : 0;
            zerosOut = ExactSilence::isSilent (work, count) ? zerosOut + count : 0;
        }
        else
        {
            juce::FloatVectorOperations::clear (samples + start, count);
            resetOwed = !loader.tryReset (*current);
            forgetSilence (current.get());
        }
        start += count;
    }
}

bool ConvolutionHolder::resetConvolution() noexcept
{
    const auto current = getEngine();
    if (current != nullptr)
        if (!loader.tryReset (*current))
            return false;
    resetOwed = false;
    workBuffer.clear();
    forgetSilence (current.get());
    return true;
}

void ConvolutionHolder::setEngine (std::shared_ptr<juce::dsp::Convolution> newEngine, int engineBlockSize) noexcept
{
    engineBlock.store (juce::jmax (0, engineBlockSize));
    engine.store (std::move (newEngine));
    engineChanged.store (true);
}

std::shared_ptr<juce::dsp::Convolution> ConvolutionHolder::exchangeEngine (std::shared_ptr<juce::dsp::Convolution> newEngine, int engineBlockSize) noexcept
{
    engineBlock.store (juce::jmax (0, engineBlockSize));
    auto old = engine.exchange (std::move (newEngine));
    engineChanged.store (true);
    return old;
}

int ConvolutionHolder::chunkSize() const noexcept
{
    // An engine made before a prepare to longer blocks takes no more than it was made for.
    const auto made = engineBlock.load();
    return made > 0 ? juce::jmin (maxBlockSize, made) : maxBlockSize;
}

std::shared_ptr<juce::dsp::Convolution> ConvolutionHolder::getEngine() const noexcept
{
    return engine.load();
}

void ConvolutionHolder::release()
{
    setEngine (nullptr);
    workBuffer.setSize (0, 0);
}
