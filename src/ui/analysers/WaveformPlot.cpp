/*
 * Maps levels and history slices to pixel positions. A long slice is first reduced by decimateMax
 * or decimateMin, which share one loop and differ only in the comparison, and tracePoints then
 * spreads the result over the plot width, using dbToY for the heights.
 */
#include "WaveformPlot.h"

#include <algorithm>
#include <cmath>

namespace WaveformPlot
{
namespace
{
    template <typename Pick>
    void waveformDecimate (const std::vector<float>& series, int pixels, std::vector<float>& out, Pick pick)
    {
        const auto n = (int) series.size();
        // The output is emptied before the series is read, so the two must be different vectors.
        out.clear();
        if (n == 0)
            return;

        const auto p = pixels <= 0 ? 1 : std::min (n, pixels);
        if (p == n)
        {
            out = series;
            return;
        }

        out.resize ((size_t) p);
        // Fractional shares spread the remainder: 10 values on 4 pixels start at 0, 2, 5 and 7,
        // and the last share runs to the end.
        const auto share = (double) n / (double) p;
        for (int i = 0; i < p; ++i)
        {
            const auto start = (int) std::floor (share * i);
            auto end = i == p - 1 ? n : (int) std::floor (share * (i + 1));
            if (end <= start)
                end = std::min (n, start + 1);
            auto v = series[(size_t) start];
            for (int k = start + 1; k < end; ++k)
                v = pick (v, series[(size_t) k]);
            out[(size_t) i] = v;
        }
    }
} // namespace

juce::Rectangle<int> plotBounds (int w, int h) noexcept
{
    return { left, top, w - left - right, h - top - bottom };
}

float cornerRadius (juce::Rectangle<float> r) noexcept
{
    return std::min (std::min (r.getWidth(), r.getHeight()) * 0.5f, 15.0f);
}

float dbToY (float db, int componentHeight, float floorDb) noexcept
{
    const auto ph = (float) (componentHeight - top - bottom);
    // With height 270 and a floor of -18 dB, -8 dB lands at 40 + 200 * 10 / 20 = 140. Levels
    // outside the scale are not clamped, and the floor must differ from topDb.
    return (float) top + ph * (topDb - db) / (topDb - floorDb);
}

std::vector<int> labelLevels (float floorDb)
{
    std::vector<int> levels;
    // A floor between steps is not labelled itself: -5 dB ends the list at -4.
    for (auto v = (int) topDb; (float) v >= floorDb; v -= (int) labelStepDb)
        levels.push_back (v);
    return levels;
}

juce::String labelText (int db)
{
    return juce::String (db) + " dB";
}

void decimateMax (const std::vector<float>& series, int pixels, std::vector<float>& out)
{
    waveformDecimate (series, pixels, out, [] (float a, float b)
                      { return std::max (a, b); });
}

void decimateMin (const std::vector<float>& series, int pixels, std::vector<float>& out)
{
    waveformDecimate (series, pixels, out, [] (float a, float b)
                      { return std::min (a, b); });
}

void tracePoints (const std::vector<float>& values, int componentWidth, int componentHeight, float floorDb, std::vector<juce::Point<float>>& out)
{
    out.clear();
    const auto m = (int) values.size();
    const auto pw = (float) (componentWidth - left - right);
    // Dividing by the count leaves the last point one step short of the right edge: 200 values on
    // 200 pixels end at 65 + 199.
    const auto divisor = (float) (m == 1 ? 1 : m);
    for (int j = 0; j < m; ++j)
        out.push_back ({ (float) left + (float) j * pw / divisor, dbToY (values[(size_t) j], componentHeight, floorDb) });
}
} // namespace WaveformPlot
