#include "processor/DryDelayLine.h"

#include "dsp/posteq/ExactSilence.h"

#include <cmath>

namespace
{
/** Resizes without giving memory back, and clears the content. */
void sizeAndClear (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples)
{
    buffer.setSize (numChannels, numSamples, false, false, true);
    buffer.clear();
}
} // namespace

void DryDelayLine::prepare (int numChannels, int blockSize, double sampleRate)
{
    const auto channels = juce::jmax (1, numChannels);
    const auto samples = juce::jmax (1, blockSize);
    const auto rateHeadroom = sampleRate > 0.0 ? (int) std::ceil (sampleRate * rateHeadroomMs / 1000.0) : 0;

    const auto newLength = samples + designLatencyHeadroom + rateHeadroom;
    const auto keepsAudio = isPrepared() && delayBuffer.getNumChannels() == channels && juce::exactlyEqual (preparedRate, sampleRate);
    if (keepsAudio && newLength == delayLength)
    {
        // The same memory: it goes on as it is.
    }
    else if (keepsAudio)
    {
        // The newest min (old, new) samples, oldest first, from the start of the new memory.
        juce::AudioBuffer<float> kept (channels, newLength);
        kept.clear();
        const auto count = juce::jmin (delayLength, newLength);
        for (int ch = 0; ch < channels; ++ch)
        {
            const auto* memory = delayBuffer.getReadPointer (ch);
            auto* out = kept.getWritePointer (ch);
            for (int i = 0; i < count; ++i)
                out[i] = memory[(delayWritePosition - count + i + 2 * delayLength) % delayLength];
        }
        delayBuffer = std::move (kept);
        delayWritePosition = count % newLength;
    }
    else
    {
        sizeAndClear (delayBuffer, channels, newLength);
        delayWritePosition = 0;
    }
    delayLength = newLength;
    preparedRate = sampleRate;
    sizeAndClear (delayedDry, channels, samples);
    lastTap = 0;
    // The silence shortcut starts counting again: the memory may hold sound.
    zerosWritten = 0;
}

void DryDelayLine::process (const juce::AudioBuffer<float>& input, int tapSamples) noexcept
{
    const auto numSamples = input.getNumSamples();
    if (!isPrepared() || numSamples <= 0)
        return;

    const auto tap = juce::jlimit (0, delayLength - 1, tapSamples);
    lastTap = tap;
    const auto delayChannels = delayBuffer.getNumChannels();
    const auto channels = juce::jmin (delayChannels, input.getNumChannels());
    const auto sameShape = delayedDry.getNumChannels() == delayChannels && delayedDry.getNumSamples() == numSamples;
    bool silentIn = true;
    for (int ch = 0; ch < channels && silentIn; ++ch)
        silentIn = ExactSilence::isSilent (input.getReadPointer (ch), numSamples);

    // Zeros written over the whole memory, and for as long before the last block as any tap
    // reaches: the memory holds only zeros, and the last block read from it (of this shape) was
    // zeros too. Writing and reading more zeros would change nothing but the position.
    if (silentIn && sameShape && channels == lastChannels && zerosWritten >= (long long) delayLength + numSamples)
    {
        delayWritePosition = (delayWritePosition + numSamples) % delayLength;
        silentBlocks.fetch_add (1, std::memory_order_relaxed);
        return;
    }

    if (!sameShape)
        delayedDry.setSize (delayChannels, numSamples, false, false, true);

    for (int ch = 0; ch < channels; ++ch)
    {
        const auto* in = input.getReadPointer (ch);
        auto* memory = delayBuffer.getWritePointer (ch);
        auto* out = delayedDry.getWritePointer (ch);
        auto write = delayWritePosition;
        auto read = (write - tap + delayLength) % delayLength;

        for (int i = 0; i < numSamples; ++i)
        {
            memory[write] = in[i];
            out[i] = memory[read];
            write = write + 1 == delayLength ? 0 : write + 1;
            read = read + 1 == delayLength ? 0 : read + 1;
        }
    }

    for (int ch = channels; ch < delayChannels; ++ch)
        delayedDry.clear (ch, 0, numSamples);

    delayWritePosition = (delayWritePosition + numSamples) % delayLength;
    zerosWritten = silentIn ? zerosWritten + numSamples : 0;
    lastChannels = channels;
}

bool DryDelayLine::holdsBlock (int numSamples) const noexcept
{
    return delayLength >= 1 && delayedDry.getNumSamples() >= numSamples;
}

void DryDelayLine::copyDelayedTo (juce::AudioBuffer<float>& destination, int maxChannels) const noexcept
{
    const auto channels = juce::jmin (delayedDry.getNumChannels(), destination.getNumChannels(), maxChannels);
    const auto numSamples = destination.getNumSamples();

    for (int ch = 0; ch < channels; ++ch)
    {
        if (delayedDry.hasBeenCleared())
            destination.clear (ch, 0, numSamples);
        else
            destination.copyFrom (ch, 0, delayedDry, ch, 0, numSamples);
    }
}
