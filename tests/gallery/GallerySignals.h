#pragma once

// Test signals of the analyser gallery pages: what a listener would play through the analysers.

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <cmath>
#include <utility>

/** Pink noise (a sum of first-order filters over white noise) and a sine sweeping 40 Hz to 12 kHz
    and back every 16 seconds; the right channel a little quieter, with less of the tone. */
struct GalleryPinkSweepSignal
{
    explicit GalleryPinkSweepSignal (double rateToUse, juce::int64 seed = 1234)
        : rate (rateToUse)
        , random (seed)
    {
    }

    std::pair<float, float> next()
    {
        const auto white = random.nextDouble() * 2.0 - 1.0;
        b0 = 0.99886 * b0 + white * 0.0555179;
        b1 = 0.99332 * b1 + white * 0.0750759;
        b2 = 0.96900 * b2 + white * 0.1538520;
        b3 = 0.86650 * b3 + white * 0.3104856;
        b4 = 0.55000 * b4 + white * 0.5329522;
        b5 = -0.7616 * b5 - white * 0.0168980;
        const auto pink = (b0 + b1 + b2 + b3 + b4 + b5 + b6 + white * 0.5362) * 0.05;
        b6 = white * 0.115926;

        const auto t = std::fmod ((double) n++ / rate, 16.0);
        const auto sweep = t < 8.0 ? t / 8.0 : (16.0 - t) / 8.0;
        const auto frequency = 40.0 * std::pow (300.0, sweep);
        phase = std::fmod (phase + 2.0 * juce::MathConstants<double>::pi * frequency / rate, 2.0 * juce::MathConstants<double>::pi);
        const auto tone = 0.25 * std::sin (phase);
        return { (float) (pink + tone), (float) (0.8 * pink + 0.5 * tone) };
    }

private:
    double rate;
    juce::Random random;
    double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
    double phase = 0;
    long long n = 0;
};

/** Runs one block of the signal through a processor, as the pages that show live analysers do on
    their 10 ms timers. */
template <typename Processor>
void playGalleryBlock (Processor& processor, GalleryPinkSweepSignal& signal, int blockSize)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    for (int i = 0; i < blockSize; ++i)
    {
        const auto [left, right] = signal.next();
        buffer.setSample (0, i, left);
        buffer.setSample (1, i, right);
    }
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}
