/*
 * Puts correction curves on a grid evenly spaced in Hz, smooths them there, and turns finished
 * filters into dB curves for display. Resampling and smoothing both take the frequency of point k
 * from designGridFrequency, so a GridCurve carries gains only and its index serves as the
 * frequency axis. The response functions start from taps or coefficients instead and write their
 * own frequency axis beside the magnitudes. No state is kept between calls.
 */
#include "dsp/posteq/FilterDesignGrid.h"

#include "dsp/posteq/SosRuntime.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>

namespace posteq
{
namespace
{
    constexpr float gridStep = 2.44140625f;
    constexpr float logGuard = 1e-12f;
    constexpr double smoothingReach = 3.0; // kernel scales visited on each side
    constexpr double minimumSmoothingWidth = 1e-6;
    constexpr int sosDisplayPoints = 2048;
    constexpr double sosDisplayLowHz = 20.0;
    constexpr double sosDisplayHighHz = 20000.0;
    constexpr double denominatorGuard = 1e-30;
    constexpr int minimumDisplayFft = 2048;
    constexpr float magnitudeFloor = 1e-10f;
    constexpr std::array<int, 5> firSizes{ 4096, 8192, 16384, 32768, 65536 };
    constexpr int defaultFirSize = 16384;
} // namespace

float designGridFrequency (int k) noexcept
{
    return (float) k * gridStep;
}

int firTapsForSizeIndex (int index) noexcept
{
    return index >= 0 && index < (int) firSizes.size() ? firSizes[(size_t) index] : defaultFirSize;
}

void resampleCurveToGrid (const std::vector<float>& frequencyHz, const std::vector<float>& gainDb, GridCurve& out) noexcept
{
    const size_t n = std::min (frequencyHz.size(), gainDb.size());
    // Surplus entries of the longer vector are ignored. With no usable point the grid becomes a
    // flat 0 dB curve, which also protects the [0] and [n - 1] accesses below.
    if (n == 0)
    {
        out.fill (0.0);
        return;
    }
    for (int k = 0; k < designGridSize; ++k)
    {
        const float f = designGridFrequency (k);
        float value;
        if (frequencyHz[0] >= f)
            value = gainDb[0];
        else if (f >= frequencyHz[n - 1])
            value = gainDb[n - 1];
        else
        {
            // The first point lies below f and the last above it, so the first point not below f
            // has an index from 1 to n - 1, and j - 1 is valid.
            const auto j = (size_t) (std::lower_bound (frequencyHz.begin(), frequencyHz.begin() + (long) n, f)
                                     - frequencyHz.begin());
            const float lowLog = std::log10 (frequencyHz[j - 1]);
            // Between 100 Hz at 0 dB and 1000 Hz at 6 dB, k = 130 (317.4 Hz) gives t = 0.50 and
            // about 3.0 dB. Two points so close that their float logarithms are equal would give 0
            // / 0; the guard makes t 0 instead.
            const float t = (std::log10 (f) - lowLog) / (std::log10 (frequencyHz[j]) - lowLog + logGuard);
            value = gainDb[j - 1] + t * (gainDb[j] - gainDb[j - 1]);
        }
        out[(size_t) k] = (double) value;
    }
}

void smoothResponseLogFrequency (GridCurve& values, float widthPercent)
{
    if (widthPercent <= 0.0f)
        return;
    // A width of 10 gives a scale of 0.05 decade, where the weight has fallen to 1/e, and a reach
    // of 0.15 decade: around 1000 Hz the average covers about 708 to 1413 Hz.
    const double scale = (double) widthPercent / 100.0 * 0.5;
    if (scale < minimumSmoothingWidth)
        return;

    // Scratch of this call. Not kept per thread: objects with destructors in thread-local storage
    // of a plug-in library outlive the worker that used them, are torn down by the C library after
    // the thread has ended, and keep the host from unloading the library while the message thread
    // that also smooths is alive. The design itself allocates far more than this.
    std::vector<float> logFrequency ((size_t) designGridSize);
    // The averages are written back into values, so neighbours must come from an untouched copy;
    // otherwise results already smoothed would be averaged again.
    const std::vector<double> copy (values.begin(), values.end());
    for (int k = 0; k < designGridSize; ++k)
        logFrequency[(size_t) k] = std::log10 (std::max (designGridFrequency (k), 1.0f));

    const double reach = smoothingReach * scale;
    for (int j = 0; j < designGridSize; ++j)
    {
        double sum = copy[(size_t) j];
        double weight = 1.0;
        const double centre = (double) logFrequency[(size_t) j];
        for (int k = j + 1; k < designGridSize; ++k)
        {
            const double d = (double) logFrequency[(size_t) k] - centre;
            // The logarithms rise with k, so once one point is out of reach, the rest are too. The
            // weight left out there is at most e^-3, about 0.05.
            if (d > reach)
                break;
            const double w = std::exp (-d / scale);
            sum += w * copy[(size_t) k];
            weight += w;
        }
        for (int k = j - 1; k >= 0; --k)
        {
            const double d = centre - (double) logFrequency[(size_t) k];
            if (d > reach)
                break;
            const double w = std::exp (-d / scale);
            sum += w * copy[(size_t) k];
            weight += w;
        }
        // Dividing by the weights actually used keeps a constant curve constant, even near the
        // grid's ends where one side is cut short.
        values[(size_t) j] = sum / weight;
    }
}

void computeFirMagnitudeResponse (const float* samples, int count, float sampleRate, std::vector<float>& frequencyHz, std::vector<float>& magnitudeDb)
{
    frequencyHz.clear();
    magnitudeDb.clear();
    if (samples == nullptr || count <= 0 || sampleRate <= 0.0f)
        return;

    const int size = count < 2 ? minimumDisplayFft : std::max (nextPowerOfTwo (count), minimumDisplayFft);
    const int order = (int) std::lround (std::log2 ((double) size));
    // JUCE's real-only transform works in place and needs 2 * size floats: size real samples go
    // in, interleaved real and imaginary parts come out.
    std::vector<float> buffer ((size_t) (2 * size), 0.0f);
    std::copy (samples, samples + std::min (size, count), buffer.begin());
    juce::dsp::FFT fft (order);
    fft.performRealOnlyForwardTransform (buffer.data(), true);

    const int points = size / 2 + 1;
    frequencyHz.resize ((size_t) points);
    magnitudeDb.resize ((size_t) points);
    const float binWidth = sampleRate / (float) size;
    for (int k = 0; k < points; ++k)
    {
        const float re = buffer[(size_t) (2 * k)];
        const float im = buffer[(size_t) (2 * k + 1)];
        const float magnitude = (k == 0 || k == size / 2) ? std::abs (re) : std::hypot (re, im);
        frequencyHz[(size_t) k] = (float) k * binWidth;
        magnitudeDb[(size_t) k] = 20.0f * std::log10 (std::max (magnitude, magnitudeFloor));
    }
}

void computeSosMagnitudeResponse (const SosCoefficients& b, const SosCoefficients& a, double sampleRate, std::vector<float>& frequencyHz, std::vector<float>& magnitudeDb)
{
    constexpr int n = sosSectionCount;
    frequencyHz.resize ((size_t) sosDisplayPoints);
    magnitudeDb.resize ((size_t) sosDisplayPoints);
    const double lowLog = std::log10 (sosDisplayLowHz);
    const double span = std::log10 (sosDisplayHighHz) - lowLog;
    constexpr double twoPi = 6.283185307179586;

    for (int i = 0; i < sosDisplayPoints; ++i)
    {
        const double f = std::pow (10.0, lowLog + (double) i * span / (double) (sosDisplayPoints - 1));
        const double omega = twoPi * f / sampleRate;
        const double c1 = std::cos (omega), s1 = -std::sin (omega);
        const double c2 = std::cos (2.0 * omega), s2 = -std::sin (2.0 * omega);
        double db = 0.0;
        for (int s = 0; s < n; ++s)
        {
            // Coefficients are grouped by order, not by section: the b0 of all sections, then the
            // b1, then the b2. With 31 sections, b1 of section 3 is at 1 * 31 + 3 = 34.
            const auto coefficient = [s] (const SosCoefficients& c, int k)
            { return c[(size_t) (k * n + s)]; };
            const double nr = coefficient (b, 0) + coefficient (b, 1) * c1 + coefficient (b, 2) * c2;
            const double ni = coefficient (b, 1) * s1 + coefficient (b, 2) * s2;
            const double dr = coefficient (a, 0) + coefficient (a, 1) * c1 + coefficient (a, 2) * c2;
            const double di = coefficient (a, 1) * s1 + coefficient (a, 2) * s2;
            const double denominator = dr * dr + di * di;
            // Sections in series multiply, so their dB values add; the factor is 10 because the
            // ratio is one of squared magnitudes. A section whose denominator is practically zero
            // at this frequency is left out and adds 0 dB.
            if (denominator > denominatorGuard)
                db += 10.0 * std::log10 ((nr * nr + ni * ni) / denominator);
        }
        frequencyHz[(size_t) i] = (float) f;
        magnitudeDb[(size_t) i] = (float) db;
    }
}

int designLatencySamples (bool useSos, bool linearPhase, int firLength, double sampleRate, int oversample) noexcept
{
    // For example, 16384 linear-phase taps delay by 8192 samples. The section path ignores
    // firLength and only tests whether oversample is zero.
    if (!useSos)
        return linearPhase ? firLength / 2 : 0;
    if (oversample == 0)
        return 0;
    // Matched on the rounded rate; the factors are those of the section runtime.
    const auto rounded = (double) std::llround (sampleRate);
    return sosOversamplingLatency (rounded, 1.0);
}
} // namespace posteq
