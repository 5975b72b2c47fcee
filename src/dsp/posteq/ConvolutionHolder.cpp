#include "dsp/posteq/ConvolutionHolder.h"

#include <cmath>

void ConvolutionHolder::prepare (double sampleRate, int blockSize)
{
    const int n = blockSize < 2 ? 1 : blockSize;
    maxBlockSize = n;
    workBuffer.setSize (1, n);
    workBuffer.clear();

    resetOwed = false;
    setEngine (loader.makeEngine (sampleRate, n, nullptr));
}

void ConvolutionHolder::processChannel (float* samples, int n) noexcept
{
    if (samples == nullptr || n <= 0 || workBuffer.getNumSamples() == 0)
        return;
    const auto current = getEngine();
    if (current == nullptr)
        return;

    auto* work = workBuffer.getWritePointer (0);
    for (int start = 0; start < n;)
    {
        if (resetOwed)
            resetOwed = !loader.tryReset (*current);
        const int count = juce::jmin (maxBlockSize, n - start);
        juce::FloatVectorOperations::copy (work, samples + start, count);
        juce::dsp::AudioBlock<float> block (workBuffer.getArrayOfWritePointers(), 1, (size_t) count);
        current->process (juce::dsp::ProcessContextReplacing<float> (block));

        bool finite = true;
        for (int i = 0; i < count && finite; ++i)
            finite = std::isfinite (work[i]);

        if (finite)
            juce::FloatVectorOperations::copy (samples + start, work, count);
        else
        {
            juce::FloatVectorOperations::clear (samples + start, count);
            resetOwed = !loader.tryReset (*current);
        }
        start += count;
    }
}

bool ConvolutionHolder::resetConvolution() noexcept
{
    if (const auto current = getEngine())
        if (!loader.tryReset (*current))
            return false;
    resetOwed = false;
    workBuffer.clear();
    return true;
}

void ConvolutionHolder::setEngine (std::shared_ptr<juce::dsp::Convolution> newEngine) noexcept
{
    engine.store (std::move (newEngine));
}

std::shared_ptr<juce::dsp::Convolution> ConvolutionHolder::exchangeEngine (std::shared_ptr<juce::dsp::Convolution> newEngine) noexcept
{
    return engine.exchange (std::move (newEngine));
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
