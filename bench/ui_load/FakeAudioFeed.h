#pragma once

// Stands in for an audio device: a thread that calls the processor's processBlock at real-time pace
// (512-frame blocks at 48 kHz) with stereo pink noise or with silence, the way a device callback
// would. Started and stopped from the message thread; the blocks run on the feed's own thread.

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

class FakeAudioFeed : private juce::Thread
{
public:
    enum class Signal
    {
        silence,
        pinkNoise
    };

    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

    explicit FakeAudioFeed (juce::AudioProcessor& processor);
    ~FakeAudioFeed() override;

    /** Prepares the processor the first time, then runs blocks of this signal until stop. */
    void start (Signal signal);
    void stop();
    bool isRunning() const { return isThreadRunning(); }

    /** Blocks processed so far. */
    long long getBlockCount() const noexcept { return blocks.load(); }

private:
    void run() override;
    void fillPinkNoise (juce::AudioBuffer<float>& buffer);

    juce::AudioProcessor& processor;
    std::atomic<Signal> signal{ Signal::silence };
    std::atomic<long long> blocks{ 0 };
    bool prepared = false;
    juce::Random random{ 1234 };

    // Two pink-noise generators (three-pole filter of white noise), mixed so the channels are
    // partly correlated, as music is.
    struct PinkFilter
    {
        float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;
        float next (float white) noexcept;
    };
    PinkFilter pinkA, pinkB;
};
