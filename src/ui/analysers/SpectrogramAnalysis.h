#pragma once

// The spectrogram's analysis: five channels derived from each stereo pair (stereo and mid are
// (L + R) / 2, then left, right, and sides (L - R) / 2; stereo and mid being the same signal, it
// is analysed once and both read its levels), an overlapping windowed FFT every
// three quarters of a window, and per channel a smoothed spectrum on a logarithmic scale of N / 2
// display bins from 20 Hz to just under 20 kHz, in dB within -100..0. Levels move by linear
// averaging, then by rise and fall ballistics; all coefficients are 1 - exp(-1 / (60 t)), tuned
// for a 60-Hz display whatever the real frame rate.
//
// The FFT spectrum view runs the same analysis over a wider range of sizes (up to order 14):
// larger windows overlap more (0.6, 0.65, 0.85 at N 4096, 8192, 16384) and their bins carry an
// extra lift (2 at N 4096 and 8192, 12 above), so their levels line up with the small sizes' as
// that view has always shown them. At the spectrogram's sizes both rules give overlap 0.25 and no
// lift.
//
// Not thread-safe: its owner serialises every call (the spectrogram runs it on the message thread
// under its sample lock). Buffers change size only in setFftOrder.

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <memory>
#include <vector>

class SpectrogramAnalysis
{
public:
    static constexpr int numChannels = 5;
    static constexpr int minOrder = 10;
    static constexpr int maxOrder = 11;    // the spectrogram's largest size
    static constexpr int widestOrder = 14; // the FFT view's largest size
    static constexpr float silenceDb = -100.0f;

    enum Channel
    {
        stereo = 0,
        left = 1,
        right = 2,
        mid = 3,
        sides = 4
    };

    /** Order 10 (N 1024) with a Hann window, 44.1 kHz; orders up to highestOrder (at most
        widestOrder) are accepted later. */
    explicit SpectrogramAnalysis (int highestOrder = maxOrder);

    /** Moves to an order of 10 up to the highest one (anything else is clamped) with that window, keeping what the
        buffers and levels hold where they overlap; frame counting restarts. False, with nothing
        changed (not even the window), when the order is already in use. */
    bool setFftOrder (int order, int windowType);

    /** Refills the window (a juce::dsp::WindowingFunction method index, clamped to 0..7;
        Kaiser with beta 0) normalised to sum N. */
    void setWindowType (int windowType);

    /** Places the display bins from the next frame on; rates of 0 or below are ignored. */
    void setSampleRate (double rate);

    void setAveragingTime (float seconds);
    /** An averaging time with a per-frame weight of its own instead of the one derived from it. */
    void setAveraging (float seconds, float weight);
    void setAttackTime (float seconds);
    void setReleaseTime (float seconds);

    /** Empties the channel windows and work areas and sets every level to -100 dB. */
    void reset();

    /** Takes one pair; true when it completed a frame (the levels then hold the new spectra). */
    bool pushSample (float leftSample, float rightSample) noexcept;

    /** Whether the last frame moved any level. In steady silence the levels come to rest on the
        floor, and frames stop moving them. */
    bool lastFrameMovedLevels() const noexcept { return levelsMoved; }

    /** Whether every level of every channel is on the floor, as before any sound: where steady
        silence leaves them, and where more silence leaves them too. */
    bool levelsRestOnFloor() const noexcept { return levelsOnFloor; }

    /** 1 - exp(-1 / (60 seconds)); 1 (immediate) for times of 0 or below. */
    static float smoothingCoefficient (float seconds) noexcept;

    int getFftOrder() const noexcept { return fftOrder; }
    int getFftSize() const noexcept { return fftSize; }
    int getDisplayBins() const noexcept { return displayBins; }
    int getHopSize() const noexcept { return hopSize; }
    int getWindowType() const noexcept { return windowType; }
    int getSamplesSinceFrame() const noexcept { return samplesSinceFrame; }
    double getSampleRate() const noexcept { return sampleRate; }
    float getAveragingTime() const noexcept { return averagingTime; }
    float getAttackTime() const noexcept { return attackTime; }
    float getReleaseTime() const noexcept { return releaseTime; }
    float getAveragingCoeff() const noexcept { return averagingCoeff; }
    float getAttackCoeff() const noexcept { return attackCoeff; }
    float getReleaseCoeff() const noexcept { return releaseCoeff; }

    /** Fraction of a window that consecutive frames share at size n: 0.25 up to 2048, then 0.6,
        0.65 and 0.85; 0.25 for any size not listed. */
    static float overlapFor (int n) noexcept;

    /** Extra lift of the bins at size n: 1 up to 2048, 2 at 4096 and 8192, 12 above. */
    static float binLiftFor (int n) noexcept;

    /** Samples between frames at size n: (1 - overlap) * n rounded to nearest. */
    static int hopFor (int n) noexcept;

    /** G: scales a frame so that a full-scale sine reads the same whatever the window energy. */
    float getWindowGain() const noexcept;

    /** The analysis window of a channel: the newest N samples, zero where none arrived yet. */
    const std::vector<float>& getChannelBuffer (int channel) const { return channelBuffers[signalOf (channel)]; }

    /** Smoothed levels in dB of a channel, one per display bin. */
    const std::vector<float>& getLevels (int channel) const { return levels[signalOf (channel)]; }

    /** Centre frequency of a display bin: 20 * 1000^(j / M) Hz. */
    float displayFrequency (int bin) const noexcept { return displayFrequencies[(size_t) bin]; }

    /** Centre frequency of display bin j of M: 20 * 1000^(j / M) Hz. The drawing places a row's
        values with it too, so each bin is drawn where it was analysed. */
    static float displayFrequency (int bin, int numBins) noexcept;

    bool hasData (int channel) const noexcept { return channelHasData[signalOf (channel)]; }
    bool anyChannelHasData() const noexcept;

private:
    /** The signals analysed: (L + R) / 2 for stereo and mid, left, right, sides. */
    static constexpr int numSignals = 4;
    static size_t signalOf (int channel) noexcept
    {
        constexpr size_t signals[numChannels] = { 0, 1, 2, 0, 3 };
        return signals[(size_t) juce::jlimit (0, numChannels - 1, channel)];
    }

    void analyseFrame() noexcept;
    void analyseSignal (size_t signal) noexcept;
    void fillWindow (int type);
    void placeDisplayBins();

    int highestOrder = maxOrder;
    int fftOrder = minOrder;
    int fftSize = 1 << minOrder;
    int displayBins = fftSize / 2;
    int hopSize = 768;
    int windowType = juce::dsp::WindowingFunction<float>::hann;
    std::unique_ptr<juce::dsp::FFT> fft;
    std::vector<float> window;
    float windowEnergy = 0.0f; // sum of the squared window values

    std::array<std::vector<float>, numSignals> channelBuffers;
    std::array<std::vector<float>, numSignals> frameBuffers;
    std::array<std::vector<float>, numSignals> levels;
    std::array<bool, numSignals> channelHasData{};
    int samplesSinceFrame = 0;
    bool levelsMoved = false;
    bool levelsOnFloor = true;

    double sampleRate = 44100.0;
    float averagingTime = 0.3f, attackTime = 0.01f, releaseTime = 0.05f;
    float averagingCoeff = 0.0f, attackCoeff = 0.0f, releaseCoeff = 0.0f;

    // Where each display bin reads the spectrum: FFT bin and fraction towards the next one;
    // bins at or above half the sample rate read nothing.
    std::vector<float> displayFrequencies;
    std::vector<int> binIndex;
    std::vector<float> binFraction;
    int audibleBins = 0; // display bins below half the sample rate
    double placedRate = 0.0;
    int placedSize = 0;
};
