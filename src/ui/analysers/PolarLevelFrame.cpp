#include "PolarLevelFrame.h"

#include <cmath>

namespace
{
constexpr float polarFramePi = juce::MathConstants<float>::pi;
constexpr float polarFrameQuarterPi = polarFramePi / 4.0f;
/** Points this far out are the result of an overflow, not of a sample. */
constexpr float polarFrameCoordinateLimit = 1073741824.0f; // 2^30
/** The core ray of a bin reaches its full share of the hold only when the bin holds at least
    this part of the loudest bin; quieter bins shrink with the square of their share. */
constexpr float polarFrameSideLimit = 0.35f;
constexpr float polarFrameCentreLimit = 0.45f;
/** The glow reaches this part of a bin's maximum. */
constexpr float polarFrameGlowReach = 0.8f;

bool polarFramePointUsable (juce::Point<float> p) noexcept
{
    return std::isfinite (p.x) && std::isfinite (p.y) && std::abs (p.x) < polarFrameCoordinateLimit && std::abs (p.y) < polarFrameCoordinateLimit;
}

int polarFrameLevel (float amount) noexcept
{
    if (!std::isfinite (amount))
        return 0;
    return juce::jlimit (0, PolarLevelFrame::numLevels - 1, (int) (8.0f * juce::jlimit (0.0f, 1.0f, amount)));
}

/** fraction x 255 to the nearest byte, ties to even. */
std::uint8_t polarFrameAlphaByte (float fraction) noexcept
{
    if (!(fraction > 0.0f))
        return 0;
    if (fraction >= 1.0f)
        return 255;
    return (std::uint8_t) std::nearbyint (fraction * 255.0f);
}
} // namespace

PolarLevelGeometry PolarLevelGeometry::forSize (int w, int h) noexcept
{
    PolarLevelGeometry g;
    g.cx = 0.5f * (float) w;
    g.cy = 0.85f * (float) h;
    g.radius = juce::jmin (g.cy - 10.0f, 0.45f * (float) w);
    return g;
}

PolarLevelFrame::TrigTables PolarLevelFrame::TrigTables::build() noexcept
{
    TrigTables t;
    for (std::size_t i = 0; i < (std::size_t) PolarLevelHistory::numBins; ++i)
    {
        // The divisor 179 puts the first and last bins exactly on the baseline.
        const auto alpha = (float) i * polarFramePi / 179.0f - polarFramePi / 2.0f;
        const auto beta = (float) i * 2.0f * polarFramePi / 179.0f - polarFramePi;
        t.sinAlpha[i] = std::sin (alpha);
        t.cosAlpha[i] = std::cos (alpha);
        t.sinBeta[i] = std::sin (beta);
        t.cosBeta[i] = std::cos (beta);
        t.centreFlag[i] = std::abs (beta) <= polarFrameQuarterPi;
    }
    return t;
}

std::uint8_t PolarLevelFrame::glowAlpha (int level) noexcept
{
    return polarFrameAlphaByte (0.035f + 0.085f * ((float) level + 0.5f) / (float) numLevels);
}

std::uint8_t PolarLevelFrame::coreAlpha (int level) noexcept
{
    return polarFrameAlphaByte (0.22f + 0.5f * ((float) level + 0.5f) / (float) numLevels);
}

PolarLevelFrame PolarLevelFrame::build (const PolarLevelHistory::Records& history, PolarLevelHolds& holds, const TrigTables& trig, PolarLevelGeometry geometry) noexcept
{
    PolarLevelFrame frame;
    const auto cx = geometry.cx;
    const auto cy = geometry.cy;
    const auto R = geometry.radius;

    // This paint's maxima per bin, and the holds raised to them.
    PolarLevelHistory::Bins binMax{}, binAngle{};
    float overallMax = 0.0f;
    for (const auto& record : history)
    {
        if (!record.valid)
            continue;
        const auto b = (std::size_t) juce::jlimit (0, PolarLevelHistory::numBins - 1, record.bin);
        const auto rho = record.radius;
        if (!(rho > binMax[b]))
            continue;
        binMax[b] = rho;
        binAngle[b] = record.angle;
        auto& hold = std::abs (record.angle) <= polarFrameQuarterPi ? holds.centre : (record.angle < 0.0f ? holds.negativeSide : holds.positiveSide);
        hold[b] = juce::jmax (hold[b], rho);
        overallMax = juce::jmax (overallMax, rho);
    }

    // Hold outlines, decaying each bin once it is drawn.
    PolarLevelHistory::Bins* const holdBins[numOutlines] = { &holds.centre, &holds.negativeSide, &holds.positiveSide };
    for (std::size_t i = 0; i < (std::size_t) PolarLevelHistory::numBins; ++i)
    {
        for (int o = 0; o < numOutlines; ++o)
        {
            const auto value = (*holdBins[o])[i];
            if (!(value > minimumRadius))
                continue;
            const juce::Point<float> p{ cx + trig.sinAlpha[i] * value * R, cy - trig.cosAlpha[i] * value * R };
            if (polarFramePointUsable (p))
                frame.outlines[(std::size_t) o][(std::size_t) frame.outlineLengths[(std::size_t) o]++] = p;
        }
        for (auto* bins : holdBins)
            (*bins)[i] *= holdDecay;
    }

    const bool centreUsable = polarFramePointUsable ({ cx, cy });
    for (std::size_t i = 0; i < (std::size_t) PolarLevelHistory::numBins; ++i)
    {
        const auto u = binMax[i];
        if (!(u > minimumRadius))
            continue;

        // Glow: spread over twice the angle, kept above the baseline.
        const auto f = juce::jlimit (0.0f, 1.0f, polarFrameGlowReach * u);
        const juce::Point<float> glowEnd{ cx + f * R * trig.sinBeta[i], cy - f * R * trig.cosBeta[i] };
        if (glowEnd.y <= cy)
            frame.glowRays[(std::size_t) frame.numGlowRays++] = { trig.centreFlag[i] ? 0 : 1, polarFrameLevel (f), glowEnd };

        // Core: toward the loudest angle of the bin, as long as its hold, shortened when the bin
        // is quiet against the loudest one.
        const auto phi = binAngle[i];
        const bool side = std::abs (phi) > polarFrameQuarterPi;
        const auto limit = overallMax * (side ? polarFrameSideLimit : polarFrameCentreLimit);
        const auto share = u < limit ? (u / limit) * (u / limit) : 1.0f;
        const auto holdValue = side ? (phi < 0.0f ? holds.negativeSide[i] : holds.positiveSide[i]) : holds.centre[i];
        const auto length = juce::jmin (holdValue, u) * R * share;
        const juce::Point<float> coreEnd{ cx + std::sin (phi) * length, cy - std::cos (phi) * length };
        if (centreUsable && polarFramePointUsable (coreEnd))
            frame.coreRays[(std::size_t) frame.numCoreRays++] = { side ? 1 : 0, polarFrameLevel (u), coreEnd };
    }

    return frame;
}

bool PolarLevelFrame::drawsLike (const PolarLevelFrame& other, float tolerance) const noexcept
{
    const auto near = [tolerance] (juce::Point<float> a, juce::Point<float> b)
    { return std::abs (a.x - b.x) <= tolerance && std::abs (a.y - b.y) <= tolerance; };
    const auto sameRays = [&near] (const auto& a, const auto& b, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            const auto& x = a[(std::size_t) i];
            const auto& y = b[(std::size_t) i];
            if (x.group != y.group || x.level != y.level || !near (x.end, y.end))
                return false;
        }
        return true;
    };

    if (outlineLengths != other.outlineLengths || numGlowRays != other.numGlowRays || numCoreRays != other.numCoreRays)
        return false;
    for (std::size_t o = 0; o < (std::size_t) numOutlines; ++o)
        for (int i = 0; i < outlineLengths[o]; ++i)
            if (!near (outlines[o][(std::size_t) i], other.outlines[o][(std::size_t) i]))
                return false;
    return sameRays (glowRays, other.glowRays, numGlowRays) && sameRays (coreRays, other.coreRays, numCoreRays);
}
