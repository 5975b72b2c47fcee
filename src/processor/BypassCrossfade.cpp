#include "processor/BypassCrossfade.h"

void BypassCrossfade::prepare (int numChannels, int blockSize)
{
    scratchBuffer.setSize (juce::jmax (1, numChannels), juce::jmax (1, blockSize), false, false, true);
    scratchBuffer.clear();
}

void BypassCrossfade::resetCrossfade (bool bypassOfLastBlock) noexcept
{
    scratchBuffer.clear();
    previousBypass = bypassOfLastBlock;
    crossfadePosition = 0;
    crossfadeHoldSamples = 0;
    crossfadeFadeSamples = 0;
}

int BypassCrossfade::lengthInSamples (double seconds, double sampleRate) noexcept
{
    const auto rate = sampleRate > 0.0 ? sampleRate : fallbackSampleRate;
    return juce::jmax (1, (int) (rate * seconds + 0.5));
}

void BypassCrossfade::bypassedBlock() noexcept
{
    crossfadePosition = 0;
    crossfadeHoldSamples = 0;
    crossfadeFadeSamples = 0;
    previousBypass = true;
}

bool BypassCrossfade::setUpCrossfade (bool bypass, const juce::AudioBuffer<float>& working, const DryDelayLine& dryPath, double sampleRate, int resumeLatency) noexcept
{
    if (bypass)
    {
        crossfadePosition = 0;
        crossfadeHoldSamples = 0;
        crossfadeFadeSamples = 0;
        return false;
    }

    if (previousBypass)
    {
        crossfadeHoldSamples = juce::jmax (lengthInSamples (holdSeconds, sampleRate), resumeLatency);
        crossfadeFadeSamples = lengthInSamples (fadeSeconds, sampleRate);
        crossfadePosition = 0;
    }

    if (!isRunning())
        return false;

    const auto numChannels = working.getNumChannels();
    const auto numSamples = working.getNumSamples();
    if (scratchBuffer.getNumChannels() != numChannels || scratchBuffer.getNumSamples() != numSamples)
        scratchBuffer.setSize (numChannels, numSamples, false, false, true);

    const auto& source = dryPath.holdsBlock (numSamples) ? dryPath.getDelayedDry() : working;
    if (source.hasBeenCleared() || source.getNumChannels() == 0)
    {
        scratchBuffer.clear();
        return true;
    }

    for (int ch = 0; ch < numChannels; ++ch)
        scratchBuffer.copyFrom (ch, 0, source, juce::jmin (ch, source.getNumChannels() - 1), 0, numSamples);

    return true;
}

void BypassCrossfade::applyCrossfade (juce::AudioBuffer<float>& working, bool processedPathLive) noexcept
{
    const auto numSamples = working.getNumSamples();
    if (!isRunning() || scratchBuffer.getNumSamples() < numSamples)
        return;

    const auto channels = juce::jmin (scratchBuffer.getNumChannels(), working.getNumChannels());
    if (!processedPathLive)
    {
        for (int ch = 0; ch < channels; ++ch)
            working.copyFrom (ch, 0, scratchBuffer, ch, 0, numSamples);
        return;
    }

    const auto total = crossfadeHoldSamples + crossfadeFadeSamples;
    const auto count = juce::jmin (total - crossfadePosition, numSamples);

    for (int ch = 0; ch < channels; ++ch)
    {
        const auto* dry = scratchBuffer.getReadPointer (ch);
        auto* out = working.getWritePointer (ch);

        for (int j = 0; j < count; ++j)
        {
            const auto k = crossfadePosition + j;
            const auto gain = k < crossfadeHoldSamples
                                  ? 0.0f
                                  : juce::jlimit (0.0f, 1.0f, (float) (k - crossfadeHoldSamples + 1) / (float) crossfadeFadeSamples);
            out[j] = dry[j] + gain * (out[j] - dry[j]);
        }
    }

    crossfadePosition += count;
    if (crossfadePosition >= total)
    {
        crossfadePosition = 0;
        crossfadeHoldSamples = 0;
        crossfadeFadeSamples = 0;
    }
}
