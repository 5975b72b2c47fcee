/*
 * Fills a meter panel's level groups from the hub's block when that is ready and otherwise from
 * the ring, whose reader position is left untouched whenever the block could be used.
 */
#include "analysis/MeterLevelReading.h"

#include "processor/OVELLimiterAudioProcessor.h"

namespace MeterLevelReading
{
bool copyReadyBlock (const MeteringDisplayBlock& block, MeterLevelGroup& input, MeterLevelGroup& output, MeterLevelGroup* drive) noexcept
{
    if (!block.isReady())
        return false;

    // The hub's threads may write while this copies; a copy can mix two passes, which a
    // display shrugs off.
    const auto fill = [&block] (MeterLevelGroup& group, int first)
    {
        // Relies on each group's four values having consecutive indices in the block, starting at
        // first, in the order peak left, peak right, RMS left, RMS right.
        group.peakLeft = block.get (first);
        group.peakRight = block.get (first + 1);
        group.rmsLeft = block.get (first + 2);
        group.rmsRight = block.get (first + 3);
    };
    fill (input, MeteringDisplayBlock::peakInputLeft);
    fill (output, MeteringDisplayBlock::peakOutputLeft);
    if (drive != nullptr)
        fill (*drive, MeteringDisplayBlock::reductionPeakLeft);
    return true;
}

void update (OVELLimiterAudioProcessor& processor, bool useBlockC, int readerKind, MeterLevelGroup& input, MeterLevelGroup& output, MeterLevelGroup* drive) noexcept
{
    // Without a hub the ring is read, just as when the block is not ready.
    if (auto* hub = processor.visualizationHub.get())
    {
        const auto& record = hub->getDisplayRecord();
        if (copyReadyBlock (useBlockC ? record.meteringC : record.meteringB, input, output, drive))
            return;
    }
    readRingPeaks (processor.meteringRing, readerKind, input, output);
}
} // namespace MeterLevelReading
