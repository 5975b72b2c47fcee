/*
 * Turns a stream of stereo samples into smoothed dB levels on a logarithmic frequency axis, for
 * four signals: half-sum, left, right and half-difference. pushSample gathers samples until a hop
 * is complete, then runs the window, the FFT, the interpolation onto display bins and the level
 * smoothing. Changing the transform size resizes the buffers and places the display bins again, as
 * a new sample rate does. Smoothing starts from the levels the previous frame left, so they are
 * state as well as output.
 */
#include "SpectrogramAnalysis.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int analysisLastWindowType = juce::dsp::WindowingFunction<float>::kaiser;
// The window gain's reference: N² / 1024 over (1 + overlap)² times the window energy.
constexpr float analysisGainReference = 1024.0f;
constexpr double analysisLowestDisplayFrequency = 20.0;
constexpr double analysisDisplayDecades = 1000.0;   // 20 Hz to 20 kHz
constexpr float analysisDbPerNeper = 8.6858896f;    // 20 / ln 10
constexpr float analysisSilenceAmplitude = 1.0e-5f; // -100 dB

} // namespace

// The share of a frame that is kept for the next one; hopFor turns the rest into new samples, and
// getWindowGain lowers the gain as the share grows.
float SpectrogramAnalysis::overlapFor (int n) noexcept
{
    switch (n)
    {
        case 4096:
            return 0.6f;
        case 8192:
            return 0.65f;
        case 16384:
            return 0.85f;
        default:
            return 0.25f;
    }
}

// Extra factor that analyseSignal applies to the magnitudes, on top of the window gain.
float SpectrogramAnalysis::binLiftFor (int n) noexcept
{
    if (n == 4096 || n == 8192)
        return 2.0f;
    if (n > 8192)
        return 12.0f;
    return 1.0f;
}

int SpectrogramAnalysis::hopFor (int n) noexcept
{
    // Worked out in single precision: 0.4f * 4096 = 1638.4 gives 1638, 0.15f * 16384 gives 2458.
    return (int) std::nearbyint ((1.0f - overlapFor (n)) * (float) n);
}

// The transform starts at minOrder whatever highest says; highest only caps what setFftOrder
// accepts later.
SpectrogramAnalysis::SpectrogramAnalysis (int highest)
    : highestOrder (juce::jlimit (minOrder, widestOrder, highest))
    , fft (std::make_unique<juce::dsp::FFT> (minOrder))
{
    window.resize ((size_t) fftSize);
    fillWindow (juce::dsp::WindowingFunction<float>::hann);
    averagingCoeff = smoothingCoefficient (averagingTime);
    attackCoeff = smoothingCoefficient (attackTime);
    releaseCoeff = smoothingCoefficient (releaseTime);

    for (size_t s = 0; s < numSignals; ++s)
    {
        channelBuffers[s].assign ((size_t) fftSize, 0.0f);
        frameBuffers[s].assign ((size_t) (2 * fftSize), 0.0f);
        levels[s].assign ((size_t) displayBins, silenceDb);
    }
    hopSize = hopFor (fftSize);
    placeDisplayBins();
}

// Weight of the new value in one frame, worked out for 60 frames a second: 0.1 s gives 1 -
// exp(-1/6), about 0.154. Zero, negative or NaN seconds give 1, so the new value replaces the old
// at once.
float SpectrogramAnalysis::smoothingCoefficient (float seconds) noexcept
{
    if (!(seconds > 0.0f))
        return 1.0f;
    return 1.0f - std::exp (-1.0f / (60.0f * seconds));
}

// Returns false when the clamped order is already in use, and type is then ignored. Otherwise old
// samples and levels are kept as far as they fit, and added entries start silent.
bool SpectrogramAnalysis::setFftOrder (int order, int type)
{
    order = juce::jlimit (minOrder, highestOrder, order);
    if (order == fftOrder)
        return false;

    fftOrder = order;
    fftSize = 1 << order;
    fft = std::make_unique<juce::dsp::FFT> (order);
    window.resize ((size_t) fftSize);
    fillWindow (type);

    displayBins = fftSize / 2;
    for (size_t s = 0; s < numSignals; ++s)
    {
        channelBuffers[s].resize ((size_t) fftSize, 0.0f);
        frameBuffers[s].resize ((size_t) (2 * fftSize), 0.0f);
        levels[s].resize ((size_t) displayBins, silenceDb);
    }
    // The levels kept may have lost or gained bins.
    levelsOnFloor = std::all_of (levels.begin(), levels.end(), [] (const std::vector<float>& signal)
                                 { return std::all_of (signal.begin(), signal.end(), [] (float v)
                                                       { return juce::exactlyEqual (v, silenceDb); }); });
    // pushSample adds this count to n - hop, so a count from a longer hop could write past the
    // buffer: 2000 samples gathered at 8192 would land at 4096 - 1638 + 2000 = 4458 in a 4096
    // buffer.
    samplesSinceFrame = 0;
    hopSize = hopFor (fftSize);
    placeDisplayBins();
    return true;
}

void SpectrogramAnalysis::setWindowType (int type)
{
    fillWindow (type);
}

void SpectrogramAnalysis::fillWindow (int type)
{
    // An index outside the method list would leave the window unwritten.
    windowType = juce::jlimit (0, analysisLastWindowType, type);
    // Normalising makes the window average 1, so a Hann window's energy comes to about 1.5 times
    // its length.
    juce::dsp::WindowingFunction<float>::fillWindowingTables (window.data(), (size_t) fftSize, (juce::dsp::WindowingFunction<float>::WindowingMethod) windowType, true, 0.0f);

    double energy = 0.0;
    for (const auto w : window)
        energy += (double) w * (double) w;
    windowEnergy = (float) energy;
}

// Relies on the energy fillWindow stored for the current size. For 4096 and Hann: 16384 / (2.56 *
// 6144), about 1.04.
float SpectrogramAnalysis::getWindowGain() const noexcept
{
    const auto n = (float) fftSize;
    const auto overlapFactor = (1.0f + overlapFor (fftSize)) * (1.0f + overlapFor (fftSize));
    return (n * n / analysisGainReference) / (overlapFactor * windowEnergy);
}

void SpectrogramAnalysis::setSampleRate (double rate)
{
    // Written as a negated comparison so that NaN is refused too; the previous rate then stays in
    // force.
    if (!(rate > 0.0) || !std::isfinite (rate))
        return;
    sampleRate = rate;
    placeDisplayBins();
}

void SpectrogramAnalysis::setAveragingTime (float seconds)
{
    averagingTime = seconds;
    averagingCoeff = smoothingCoefficient (seconds);
}

// Sets the weight apart from the time; a later setAveragingTime replaces it with the one derived
// from its seconds.
void SpectrogramAnalysis::setAveraging (float seconds, float weight)
{
    averagingTime = seconds;
    averagingCoeff = juce::jlimit (0.0f, 1.0f, weight);
}

void SpectrogramAnalysis::setAttackTime (float seconds)
{
    attackTime = seconds;
    attackCoeff = smoothingCoefficient (seconds);
}

void SpectrogramAnalysis::setReleaseTime (float seconds)
{
    releaseTime = seconds;
    releaseCoeff = smoothingCoefficient (seconds);
}

// Clears signal history and levels but keeps size, window, rate and time constants.
void SpectrogramAnalysis::reset()
{
    for (size_t s = 0; s < numSignals; ++s)
    {
        std::fill (channelBuffers[s].begin(), channelBuffers[s].end(), 0.0f);
        std::fill (frameBuffers[s].begin(), frameBuffers[s].end(), 0.0f);
        std::fill (levels[s].begin(), levels[s].end(), silenceDb);
    }
    channelHasData.fill (false);
    samplesSinceFrame = 0;
    levelsOnFloor = true;
}

bool SpectrogramAnalysis::anyChannelHasData() const noexcept
{
    return std::any_of (channelHasData.begin(), channelHasData.end(), [] (bool b)
                        { return b; });
}

// Equal steps in bin are equal frequency ratios: the middle bin is 20 * sqrt(1000), about 632 Hz.
float SpectrogramAnalysis::displayFrequency (int bin, int numBins) noexcept
{
    return (float) (analysisLowestDisplayFrequency * std::pow (analysisDisplayDecades, (double) bin / (double) numBins));
}

void SpectrogramAnalysis::placeDisplayBins()
{
    if (juce::exactlyEqual (placedRate, sampleRate) && placedSize == fftSize)
        return;
    placedRate = sampleRate;
    placedSize = fftSize;

    const auto m = (size_t) displayBins;
    displayFrequencies.resize (m);
    binIndex.resize (m);
    binFraction.resize (m);

    // The bin width is worked out in double precision and used as a float.
    const auto binWidth = (float) (sampleRate / (double) fftSize);
    const auto nyquist = sampleRate / 2.0;
    const auto lastBin = fftSize / 2 - 1;
    // Frequencies rise with j, so the bins below half the rate form an unbroken run from 0 and one
    // count describes them.
    audibleBins = 0;
    for (size_t j = 0; j < m; ++j)
    {
        const auto f = displayFrequency ((int) j, (int) m);
        displayFrequencies[j] = f;
        if ((double) f >= nyquist)
            continue;

        // At 48 kHz and 4096 points a bin is 11.72 Hz wide, so 1000 Hz gives p = 85.33: bin 85, a
        // third of the way to bin 86.
        const auto p = f / binWidth;
        auto k = (int) p;
        auto r = p - (float) k;
        if (k > lastBin) // rounding just under half the rate: read the top bin itself
        {
            k = lastBin;
            r = 1.0f;
        }
        binIndex[j] = k;
        binFraction[j] = r;
        audibleBins = (int) j + 1;
    }
}

bool SpectrogramAnalysis::pushSample (float leftSample, float rightSample) noexcept
{
    const auto n = (size_t) fftSize;
    const auto hop = (size_t) hopSize;
    // New samples fill the last hop places behind the kept history. At 4096 with a hop of 1638
    // they run from 2458 to 4095.
    const auto position = n - hop + (size_t) samplesSinceFrame;
    channelBuffers[signalOf (stereo)][position] = (leftSample + rightSample) / 2.0f;
    channelBuffers[signalOf (left)][position] = leftSample;
    channelBuffers[signalOf (right)][position] = rightSample;
    channelBuffers[signalOf (sides)][position] = (leftSample - rightSample) / 2.0f;

    if (++samplesSinceFrame < hopSize)
        return false;

    analyseFrame();
    samplesSinceFrame = 0;
    // Must follow the analysis: it moves the newest n - hop samples to the front as the next
    // frame's history.
    for (auto& buffer : channelBuffers)
    {
        std::copy (buffer.begin() + (std::ptrdiff_t) hop, buffer.end(), buffer.begin());
        std::fill (buffer.end() - (std::ptrdiff_t) hop, buffer.end(), 0.0f);
    }
    return true;
}

void SpectrogramAnalysis::analyseFrame() noexcept
{
    // Both flags are reset here because analyseSignal folds the bins of all signals into them.
    levelsMoved = false;
    levelsOnFloor = true;
    for (size_t s = 0; s < numSignals; ++s)
    {
        analyseSignal (s);
        channelHasData[s] = true;
    }
}

void SpectrogramAnalysis::analyseSignal (size_t signal) noexcept
{
    const auto n = fftSize;
    auto* frame = frameBuffers[signal].data();
    const auto* samples = channelBuffers[signal].data();
    const auto gain = getWindowGain();
    for (int k = 0; k < n; ++k)
        frame[k] = samples[k] * window[(size_t) k] * gain;

    // Works in place and needs room for twice the transform size, hence the length of the frame
    // buffers.
    fft->performFrequencyOnlyForwardTransform (frame, true);

    // One-sided magnitudes: the DC and half-rate bins have no mirror image, every other bin
    // carries its negative-frequency twin, so it counts twice.
    const auto half = n / 2;
    const auto lift = binLiftFor (n);
    const auto single = lift / (float) n;
    const auto doubled = 2.0f * lift / (float) n;
    frame[0] *= single;
    frame[half] *= single;
    for (int k = 1; k < half; ++k)
        frame[k] *= doubled;

    auto* level = levels[signal].data();
    const auto a = averagingCoeff;
    for (int j = 0; j < displayBins; ++j)
    {
        // Display bins at or above half the rate keep this zero and sink to the floor.
        auto t = 0.0f;
        if (j < audibleBins)
        {
            const auto k = binIndex[(size_t) j];
            const auto r = binFraction[(size_t) j];
            t = (1.0f - r) * frame[k] + r * frame[k + 1];
        }

        // The floor reads as its own amplitude (1e-5), not as silence, so a quiet component can
        // lift a bin off it; in a steady state the level is the magnitude in dB.
        const auto current = level[j];
        const auto v = current > silenceDb ? std::exp (current / analysisDbPerNeper) : analysisSilenceAmplitude;
        // Averaging works on amplitudes, attack and release on dB. From -40 dB (0.01) with a
        // magnitude of 0.1 and a = 0.5, u is 0.055 or -25.2 dB; an attack weight of 0.5 then gives
        // -32.6 dB.
        const auto u = (1.0f - a) * v + a * t;
        const auto d = u > 0.0f ? juce::jlimit (silenceDb, 0.0f, analysisDbPerNeper * std::log (u)) : silenceDb;
        auto next = current + (d - current) * (d > current ? attackCoeff : releaseCoeff);
        // Falling towards the floor, a level ends a hair above it, where its step is lost in
        // rounding; it then settles on the floor itself, so that silence ends where it starts.
        if (juce::exactlyEqual (d, silenceDb) && juce::exactlyEqual (next, current))
            next = silenceDb;
        levelsMoved = levelsMoved || !juce::exactlyEqual (next, current);
        levelsOnFloor = levelsOnFloor && juce::exactlyEqual (next, silenceDb);
        level[j] = next;
    }
}
