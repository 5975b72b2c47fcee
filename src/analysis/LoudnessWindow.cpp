#include "analysis/LoudnessWindow.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Hop factors as the measurement has always used them: 0.1 plus two units in the last place for
// the momentary hop and 4 minus four units for its divisor; exact 0.1 and 30 for the short term.
constexpr double momentaryHopFactor = 0.10000000000000003;
constexpr double momentaryDivisorHops = 3.999999999999999;
constexpr double shortTermHopFactor = 0.1;
constexpr double shortTermDivisorHops = 30.0;
constexpr std::int64_t sumChunk = 1024;
} // namespace

void LoudnessWindow::clear (double fs) noexcept
{
    const auto momentaryKind = kind == Kind::momentary;
    auto h = std::floor (fs * (momentaryKind ? momentaryHopFactor : shortTermHopFactor));
    if (!(h >= 1.0)) // NaN rates and rates below 10 Hz
        h = 1.0;
    hopLength = h;
    divisor = h * (momentaryKind ? momentaryDivisorHops : shortTermDivisorHops);
    hopsPerWindow = (int) std::round (divisor / hopLength);

    slotLeft.fill (0.0);
    slotRight.fill (0.0);
    samplesInHop = 0.0;
    slotIndex = 1;
    hopsCompleted = 0.0;
    value = -std::numeric_limits<double>::infinity();
}

double LoudnessWindow::sumOfContributions (const double* x, std::int64_t n, double d) noexcept
{
    double total = 0.0;
    for (std::int64_t start = 0; start < n; start += sumChunk)
    {
        const auto end = std::min (n, start + sumChunk);
        double chunk = 0.0;
        for (auto i = start; i < end; ++i)
            chunk += x[i] * x[i] / d;
        total += chunk;
    }
    return total;
}

void LoudnessWindow::addToEverySlot (double left, double right) noexcept
{
    for (int k = 0; k < hopsPerWindow; ++k)
    {
        slotLeft[(size_t) k] += left;
        slotRight[(size_t) k] += right;
    }
}

bool LoudnessWindow::completeHop (double& z) noexcept
{
    // Every slot has received every hop since it was last emptied, so slot k now holds exactly
    // the last hopsPerWindow hops: the window's mean square.
    hopsCompleted += 1.0;
    const auto k = (size_t) (slotIndex - 1);
    const auto computed = hopsCompleted >= (double) hopsPerWindow;
    if (computed)
    {
        z = slotLeft[k] + slotRight[k]; // channel weights G_L = G_R = 1.0
        value = 10.0 * std::log10 (z) + loudnessOffset;
    }
    slotLeft[k] = 0.0;
    slotRight[k] = 0.0;
    slotIndex = slotIndex == hopsPerWindow ? 1 : slotIndex + 1;
    return computed;
}
