#include "analysis/GatingHistory.h"

#include "analysis/LoudnessWindow.h"

#include <cmath>
#include <limits>

void GatingHistory::clear() noexcept
{
    gatedBlocks.clear();
    numBlocks = 0;
    gatedPowerSum = 0.0;
    gatedBlockCount = 0.0;
    relativeGate = std::numeric_limits<double>::infinity();
    integratedLoudness = -std::numeric_limits<double>::infinity();
}

void GatingHistory::addBlock (double z, double l)
{
    ++numBlocks;

    // Silent (-inf) and non-finite (NaN) blocks fail the absolute gate here and can never be
    // selected later, so they need no place in the tree.
    if (l > absoluteGate)
    {
        gatedPowerSum += z;
        gatedBlockCount += 1.0;
        relativeGate = 10.0 * std::log10 (gatedPowerSum / gatedBlockCount) + LoudnessWindow::loudnessOffset
                       + relativeGateOffset;
        gatedBlocks.insert (l, z);
    }

    // Every block in the tree already passed the absolute gate, so both strict gates reduce to
    // l > relativeGate (which may lie below -70 when the gated mean is very quiet).
    const auto selected = gatedBlocks.above (relativeGate);
    if (selected.count > 0)
        integratedLoudness = 10.0 * std::log10 (selected.weightSum / selected.count) + LoudnessWindow::loudnessOffset;
}
