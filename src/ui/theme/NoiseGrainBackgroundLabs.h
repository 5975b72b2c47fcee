#pragma once

// The "grain B" background: a live spectrum of the processed signal as mirrored columns of rounded
// cells in slate greys on black, lit with violet accents. Its own timer takes the samples from the
// sample ring its host hands over (reader kind 1), runs a 1024-point FFT and smooths the bins;
// each paint turns them into 64 logarithmic bands between 120 Hz and 12 kHz. Without a ring, or
// in silence, the cells show as outlines and the timer slows from 100 to 500 ms.
//
// Message thread only; the ring is written by the audio thread and read lock-free. Nothing here
// allocates after construction: the samples are popped into a buffer of its own.

#include "BackgroundArt.h"
#include "analysis/SampleRing.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

struct VisualizationDisplayRecord;

class NoiseGrainBackgroundLabs : public BackgroundStyleBase
{
public:
    static constexpr int fftOrder = 10;
    static constexpr int fftSize = 1 << fftOrder;
    static constexpr int binCount = fftSize / 2;
    static constexpr int maxBands = 64;
    /** At most this many frames are taken from the ring per tick. */
    static constexpr int maxFramesPerTick = 512;
    /** The ring's reader kind that belongs to this style. */
    static constexpr int readerKind = 1;
    static constexpr int activeIntervalMs = 100;
    static constexpr int idleIntervalMs = 500;

    explicit NoiseGrainBackgroundLabs (bool startPaused);
    ~NoiseGrainBackgroundLabs() override;

    void paint (juce::Graphics& g) override;

    /** Takes new samples (unless paused), picks the timer rate from the spectrum, repaints. */
    void timerCallback() override;

    /** Written by the container; not read by this style. */
    const VisualizationDisplayRecord* displayFeed = nullptr;
    /** Written by the container: the ring this style reads; not owned. */
    SampleRing* sampleFeed = nullptr;
    /** Strength of the violet accents; the container sets 0.38. */
    float feedGain = 1.0f;

    /** Targets of the bands from the last paint, 0..0.8. */
    std::array<float, maxBands> bandTargets{};
    /** Smoothed band levels that the cells show. */
    std::array<float, maxBands> bandLevels{};
    /** Smoothed bin levels in dB, -100..0. */
    std::array<float, binCount> binLevelsDb{};
    /** Set by the first FFT and never cleared. */
    bool spectrumReady = false;
    /** The interval the timer was last started with. */
    int timerIntervalMs = activeIntervalMs;

private:
    void drawGlows (juce::Graphics& g, const BackgroundArt::Frame& frame);
    void pullAudio();
    void performFft();
    void computeBandTargets (int bandCount);
    void drawSpectrumCells (juce::Graphics& g, const BackgroundArt::Frame& frame);

    juce::dsp::FFT fft{ fftOrder };
    juce::dsp::WindowingFunction<float> window{ (size_t) fftSize, juce::dsp::WindowingFunction<float>::hann, true };
    std::array<float, 2 * fftSize> fftData{};
    std::array<float, fftSize> fifo{};
    int fifoFill = 0;
    std::array<StereoSample, maxFramesPerTick> popped{};
    // Every cell has the same size: its shapes are built once and moved into place.
    juce::Path litCell;  // a lit cell's rounded rectangle at the origin
    juce::Path idleCell; // an unlit cell's outline, already stroked, at the origin
};
