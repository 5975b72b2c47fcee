#include "HexagonalGridBackgroundLabs.h"

#include "analysis/VisualizationDisplayRecord.h"

#include <cmath>

namespace
{
const HexagonalGridBackground::Colours hexagonSlateColours{
    BackgroundArt::fixed (0xFF000000),
    BackgroundArt::fixed (0xFF111827),
    { BackgroundArt::fixed (0xFF020617), BackgroundArt::fixed (0xFF9CA3AF), BackgroundArt::fixed (0xFF374151), BackgroundArt::fixed (0xFF4B5563) },
    BackgroundArt::fixed (0xFF020617),
    BackgroundArt::fixed (0xFF1E293B),
    true
};

// Smoothing per painted frame: quick to rise, slow to fall.
constexpr float hexRise = 0.3f;
constexpr float hexFall = 0.08f;

// Level flash: 0.1 at or below -20 dB, growing to 0.4 at -6 dB.
constexpr float hexQuietDb = -20.0f;
constexpr float hexLoudDb = -6.0f;
// Reduction flash: none at or below 0.01 dB; full width at 12 dB.
constexpr float hexReductionFloorDb = 0.01f;
constexpr float hexReductionFullDb = 12.0f;

constexpr float hexFlashRadius = 30.000002f;
constexpr float hexLevelFlashThreshold = 0.05f;
constexpr float hexReductionFlashThreshold = 0.02f;
} // namespace

HexagonalGridBackgroundLabs::HexagonalGridBackgroundLabs (bool startPaused)
    : HexagonalGridBackground (startPaused)
{
}

const HexagonalGridBackground::Colours& HexagonalGridBackgroundLabs::colours() const noexcept
{
    return hexagonSlateColours;
}

void HexagonalGridBackgroundLabs::beginCells()
{
    using namespace BackgroundArt;
    // Once per painted frame, so the smoothing follows the repaint rate; without a feed, or while
    // the hub has not published, the values stand.
    if (displayFeed == nullptr || !displayFeed->meteringB.isReady())
        return;

    const auto& block = displayFeed->meteringB;
    using V = MeteringDisplayBlock;

    const auto level = 0.5f * (block.get (V::rmsInputLeft) + block.get (V::rmsInputRight));
    smoothedLevelDb = smoothToward (smoothedLevelDb, level, hexRise, hexFall);
    levelGlow = smoothedLevelDb <= hexQuietDb ? 0.1f : (juce::jmin (smoothedLevelDb, hexLoudDb) - hexQuietDb) * 0.3f / (hexLoudDb - hexQuietDb) + 0.1f;

    const auto reduction = 0.5f * (block.get (V::reductionPeakLeft) + block.get (V::reductionPeakRight));
    smoothedReductionDb = smoothToward (smoothedReductionDb, reduction, hexRise, hexFall);
    const auto clamped = juce::jlimit (0.0f, hexReductionFullDb, smoothedReductionDb);
    reductionGlow = smoothedReductionDb <= hexReductionFloorDb ? 0.0f : clamped * 0.20000002f / hexReductionFullDb + 0.1f;
    reductionAmount = clamped / hexReductionFullDb;
}

void HexagonalGridBackgroundLabs::decorateCell (juce::Graphics& g, const Cell& cell, const juce::Path& hexagon, const juce::AffineTransform& place)
{
    using namespace BackgroundArt;
    if (!(levelGlow > hexLevelFlashThreshold))
        return;

    // Each cell has its own threshold, so the flashes scatter over the hot areas.
    const auto threshold = (std::sin ((float) (127 * cell.column + 311 * cell.row)) * 0.5f + 0.5f) * 0.25f + 0.35f;
    const auto lit = cell.wave * cell.heat;
    if (!(lit > threshold))
        return;

    const auto f = juce::jlimit (0.0f, 1.0f, (lit - threshold) / (1.0f - threshold));
    const auto x = cell.centre.x, y = cell.centre.y;

    g.setGradientFill (glow (alphaOf (BackgroundArt::Themed::xAA14F0.colour(), f * levelGlow * 0.8f), x, y, hexFlashRadius));
    g.fillPath (hexagon, place);

    if (reductionGlow > hexReductionFlashThreshold)
    {
        g.setGradientFill (glow (alphaOf (BackgroundArt::Themed::x5518FF.colour(), f * reductionGlow * 0.6f), x, y, (reductionAmount * 0.1f + 0.7f) * hexFlashRadius));
        g.fillPath (hexagon, place);
    }
}
