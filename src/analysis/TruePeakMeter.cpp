#include "analysis/TruePeakMeter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Oversampled rate the meter reaches at least (ITU-R BS.1770-4 Annex 2 asks for 192 kHz).
constexpr double targetRate = 192000.0;
constexpr int maxBlockPiece = 4096;
} // namespace

TruePeakMeter::TruePeakMeter()
{
    for (size_t b = 0; b < bandFactors.size(); ++b)
    {
        const auto r = bandFactors[b];
        const auto length = tapsPerPhase * r;
        const auto centre = (double) (tapsPerPhase / 2 * r);
        const auto norm = besselI0 (kaiserBeta);
        auto& h = taps[b];
        h.resize ((size_t) length);
        for (int i = 0; i < length; ++i)
        {
            const auto t = ((double) i - centre) / (double) r;
            // Whole-sample offsets are exact zeros (and 1 at the centre), so phase 0 passes the
            // input through unchanged.
            const auto offset = i - tapsPerPhase / 2 * r;
            const auto sinc = offset % r == 0 ? (offset == 0 ? 1.0 : 0.0) : std::sin (M_PI * t) / (M_PI * t);
            const auto u = ((double) i - centre) / centre;
            h[(size_t) i] = sinc * besselI0 (kaiserBeta * std::sqrt (std::max (0.0, 1.0 - u * u))) / norm;
        }
        auto& phases = polyphase[b];
        phases.resize ((size_t) length);
        for (int p = 0; p < r; ++p)
            for (int j = 0; j < tapsPerPhase; ++j)
                phases[(size_t) (p * tapsPerPhase + j)] = h[(size_t) (p + r * j)];
    }
    work.resize ((size_t) (historyLength + maxBlockPiece));
}

double TruePeakMeter::besselI0 (double x) noexcept
{
    // Power series sum ((x/2)^k / k!)^2, converged to double precision.
    double sum = 1.0, term = 1.0;
    const auto half = x / 2.0;
    for (int k = 1; k < 500; ++k)
    {
        term *= half / (double) k;
        const auto add = term * term;
        sum += add;
        if (add < sum * 1e-17)
            break;
    }
    return sum;
}

int TruePeakMeter::factorForRate (double fs) noexcept
{
    if (!(fs < targetRate))
        return 1; // at or above 192 kHz, or NaN
    for (auto it = bandFactors.rbegin(); it != bandFactors.rend(); ++it)
        if (fs * (double) *it >= targetRate)
            return *it;
    return bandFactors.front();
}

int TruePeakMeter::bandIndex (int factor) noexcept
{
    for (size_t b = 0; b < bandFactors.size(); ++b)
        if (bandFactors[b] == factor)
            return (int) b;
    return -1;
}

const std::vector<double>& TruePeakMeter::tapsFor (int factor) const noexcept
{
    const auto b = bandIndex (factor);
    return taps[(size_t) (b < 0 ? 0 : b)];
}

void TruePeakMeter::clear() noexcept
{
    for (auto& band : history)
        for (auto& channel : band)
            channel.fill (0.0);
}

template <typename Sink>
void TruePeakMeter::runInterpolator (int channel, const double* samples, int n, int factor, Sink&& sink) noexcept
{
    const auto b = bandIndex (factor);
    if (b < 0)
    {
        for (int i = 0; i < n; ++i)
            sink ((size_t) i, samples[i]);
        return;
    }

    // y[R k + p] = sum over j of h[p + R j] x[k - j]: the polyphase form of filtering the
    // zero-stuffed signal, without the products that are exact zeros.
    const auto& phases = polyphase[(size_t) b];
    auto& hist = history[(size_t) b][(size_t) channel];
    for (int start = 0; start < n; start += maxBlockPiece)
    {
        const auto m = std::min (maxBlockPiece, n - start);
        // work holds the 23 previous samples followed by this piece: x[k - j] = work[23 + k - j].
        std::copy (hist.begin(), hist.end(), work.begin());
        std::copy (samples + start, samples + start + m, work.begin() + historyLength);

        for (int k = 0; k < m; ++k)
        {
            const auto* x = work.data() + historyLength + k;
            for (int p = 0; p < factor; ++p)
            {
                const auto* hp = phases.data() + (size_t) p * tapsPerPhase;
                double y = 0.0;
                for (int j = 0; j < tapsPerPhase; ++j)
                    y += hp[j] * x[-j];
                sink ((size_t) (start + k) * (size_t) factor + (size_t) p, y);
            }
        }
        std::copy (work.begin() + m, work.begin() + m + historyLength, hist.begin());
    }
}

void TruePeakMeter::interpolate (int channel, const double* samples, int n, int factor, double* out) noexcept
{
    runInterpolator (channel, samples, n, factor, [out] (size_t i, double y)
                     { out[i] = y; });
}

double TruePeakMeter::channelPeakMagnitude (int channel, const double* samples, int n, int factor) noexcept
{
    // NaN never replaces a number and a number always replaces NaN; all-NaN stays NaN.
    auto best = std::numeric_limits<double>::quiet_NaN();
    runInterpolator (channel, samples, n, factor, [&best] (size_t, double y)
                     {
                         const auto a = std::abs (y);
                         if (a > best || (std::isnan (best) && ! std::isnan (a)))
                             best = a; });
    return best;
}

bool TruePeakMeter::measureBlock (const double* left, const double* right, int n, double fs, double& truePeakDb) noexcept
{
    if (n <= 0)
        return false;

    const auto factor = factorForRate (fs);
    const auto l = channelPeakMagnitude (0, left, n, factor);
    const auto r = channelPeakMagnitude (1, right, n, factor);
    const auto peak = (r > l || (std::isnan (l) && !std::isnan (r))) ? r : l;
    truePeakDb = 20.0 * std::log10 (peak);
    return true;
}
