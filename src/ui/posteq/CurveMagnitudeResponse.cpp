#include "ui/posteq/CurveMagnitudeResponse.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>

namespace
{
// Short responses are padded so the curve keeps a useful resolution at the low end.
constexpr int minimumMagnitudeFftSize = 2048;
// -200 dB: silence draws at the graph's floor instead of as minus infinity.
constexpr float magnitudeResponseFloor = 1e-10f;

float magnitudeToDb (float magnitude)
{
    return 20.0f * std::log10 (std::max (magnitudeResponseFloor, magnitude));
}
} // namespace

void computeMagnitudeResponse (const std::vector<float>& impulseResponse, double sampleRate,
                               std::vector<float>& frequencies, std::vector<float>& magnitudesDb)
{
    frequencies.clear();
    magnitudesDb.clear();
    if (impulseResponse.empty() || !(sampleRate > 0.0))
        return;

    int order = 1;
    while ((size_t) 1 << order < impulseResponse.size())
        ++order;
    const int size = std::max (minimumMagnitudeFftSize, 1 << order);
    order = juce::roundToInt (std::log2 ((double) size));

    // The real-only transform works in place on 2N floats and leaves bin i as (re, im) at 2i, 2i + 1.
    std::vector<float> buffer ((size_t) size * 2, 0.0f);
    std::copy_n (impulseResponse.begin(), std::min (impulseResponse.size(), (size_t) size), buffer.begin());
    juce::dsp::FFT (order).performRealOnlyForwardTransform (buffer.data(), true);

    const int half = size / 2;
    const double spacing = sampleRate / (double) size;
    frequencies.resize ((size_t) half + 1);
    magnitudesDb.resize ((size_t) half + 1);
    for (int i = 0; i <= half; ++i)
    {
        const float re = buffer[(size_t) (2 * i)], im = buffer[(size_t) (2 * i + 1)];
        // DC and Nyquist are real for a real input; only their real part is meaningful.
        const float magnitude = (i == 0 || i == half) ? std::abs (re) : std::sqrt (re * re + im * im);
        frequencies[(size_t) i] = (float) (i * spacing);
        magnitudesDb[(size_t) i] = magnitudeToDb (magnitude);
    }
}
