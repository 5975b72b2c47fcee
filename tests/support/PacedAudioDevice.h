#pragma once

// Plays through the real processor the way an audio device does: a thread of its own renders
// blocks at about real-time pace at 48 kHz, a -6 dBFS 1 kHz sine on both channels while loud is
// set and silence otherwise. The processor is prepared for the block size first and released once
// the thread has ended.

#include "processor/OVELLimiterAudioProcessor.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

struct PacedAudioDevice
{
    static constexpr double sampleRate = 48000.0;

    explicit PacedAudioDevice (OVELLimiterAudioProcessor& p, int blockSizeToUse = 512)
        : processor (p)
        , blockSize (blockSizeToUse)
    {
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
        thread = std::thread ([this]
                              {
            juce::AudioBuffer<float> block (2, blockSize);
            juce::MidiBuffer midi;
            // Whole milliseconds, rounded down: a little faster than the audio's own time.
            const auto period = std::chrono::milliseconds ((int) (blockSize * 1000 / (int) sampleRate));
            double phase = 0.0;
            while (running.load())
            {
                for (int i = 0; i < blockSize; ++i, phase += 2.0 * juce::MathConstants<double>::pi * 1000.0 / sampleRate)
                {
                    const auto x = loud.load() ? 0.5f * (float) std::sin (phase) : 0.0f;
                    block.setSample (0, i, x);
                    block.setSample (1, i, x);
                }
                processor.processBlock (block, midi);
                std::this_thread::sleep_for (period);
            } });
    }

    ~PacedAudioDevice()
    {
        running = false;
        thread.join();
        processor.releaseResources();
    }

    OVELLimiterAudioProcessor& processor;
    const int blockSize;
    std::atomic<bool> loud{ false };
    std::atomic<bool> running{ true };
    std::thread thread;

    JUCE_DECLARE_NON_COPYABLE (PacedAudioDevice)
};
