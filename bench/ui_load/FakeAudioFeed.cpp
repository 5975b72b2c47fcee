#include "FakeAudioFeed.h"

namespace
{
/** Pink noise at about -18 dBFS RMS: a level that moves every meter and analyser. */
constexpr float feedNoiseGain = 0.12f;
/** The share of the left channel's noise in the right one. */
constexpr float feedChannelCorrelation = 0.7f;
} // namespace

float FakeAudioFeed::PinkFilter::next (float white) noexcept
{
    // Paul Kellet's economy pink filter: three leaky integrators spanning the audio band.
    b0 = 0.99765f * b0 + white * 0.0990460f;
    b1 = 0.96300f * b1 + white * 0.2965164f;
    b2 = 0.57000f * b2 + white * 1.0526913f;
    return (b0 + b1 + b2 + white * 0.1848f) * 0.25f;
}

FakeAudioFeed::FakeAudioFeed (juce::AudioProcessor& processorToFeed)
    : juce::Thread ("FakeAudioFeed")
    , processor (processorToFeed)
{
}

FakeAudioFeed::~FakeAudioFeed()
{
    stop();
}

void FakeAudioFeed::start (Signal newSignal)
{
    signal = newSignal;
    if (isThreadRunning())
        return;

    if (!prepared)
    {
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
        prepared = true;
    }
    startThread (juce::Thread::Priority::highest);
}

void FakeAudioFeed::stop()
{
    stopThread (2000);
}

void FakeAudioFeed::fillPinkNoise (juce::AudioBuffer<float>& buffer)
{
    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const auto a = pinkA.next (random.nextFloat() * 2.0f - 1.0f);
        const auto b = pinkB.next (random.nextFloat() * 2.0f - 1.0f);
        left[i] = feedNoiseGain * a;
        right[i] = feedNoiseGain * (feedChannelCorrelation * a + (1.0f - feedChannelCorrelation) * b);
    }
}

void FakeAudioFeed::run()
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    const auto blockMs = 1000.0 * blockSize / sampleRate;
    auto due = juce::Time::getMillisecondCounterHiRes();

    while (!threadShouldExit())
    {
        if (signal.load() == Signal::pinkNoise)
            fillPinkNoise (buffer);
        else
            buffer.clear();

        processor.processBlock (buffer, midi);
        midi.clear();
        ++blocks;

        due += blockMs;
        const auto now = juce::Time::getMillisecondCounterHiRes();
        if (now - due > 100.0)
            due = now; // fell far behind (a stalled machine): carry on from now, as a device would
        else if (due > now)
            wait ((int) (due - now));
    }
}
