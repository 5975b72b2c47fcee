#pragma once

// Where the level meters get their numbers: a ready metering block that the visualisation hub
// publishes, or, until it has, the peaks the meter reads from the metering ring itself through a
// reader kind of its own. Message thread (each reader kind is read by one thread only).

#include "analysis/MeteringRing.h"
#include "analysis/VisualizationDisplayRecord.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

class OVELLimiterAudioProcessor;

/** Levels one meter section shows: dBFS (floor -100) for input and output, reduction in dB as a
    positive amount (0 = none) for drive. */
struct MeterLevelGroup
{
    float peakLeft = 0.0f;
    float peakRight = 0.0f;
    float rmsLeft = 0.0f;
    float rmsRight = 0.0f;
};

namespace MeterLevelReading
{
/** A meter section's six value sources over a level group, in the order its constructor takes
    them: peak left, peak right, RMS left, RMS right, then RMS left and right again (so each
    bar's peak, body and readout come from peak, RMS and RMS). Each reads the group when
    called; the group must outlive the sources. */
inline std::array<std::function<float()>, 6> sectionSources (const MeterLevelGroup& group)
{
    const auto* g = &group;
    return { [g]
             { return g->peakLeft; },
             [g]
             { return g->peakRight; },
             [g]
             { return g->rmsLeft; },
             [g]
             { return g->rmsRight; },
             [g]
             { return g->rmsLeft; },
             [g]
             { return g->rmsRight; } };
}

static constexpr float floorDb = -100.0f;

/** At most this many ring slots are read per update. */
static constexpr int maxRingSlotsPerUpdate = 1024;

/** 20 log10 |x|, not below -100; silence (and NaN) give -100. */
inline float levelFromSample (float x) noexcept
{
    const auto magnitude = std::abs (x);
    return magnitude > 0.0f ? std::max (20.0f * std::log10 (magnitude), floorDb) : floorDb;
}

/** Copies the twelve values of a ready block (input, output, then gain reduction, each as
    peak left, peak right, average left, average right); false, copying nothing, when the
    block is not ready. Drive may be null. */
bool copyReadyBlock (const MeteringDisplayBlock& block, MeterLevelGroup& input, MeterLevelGroup& output, MeterLevelGroup* drive) noexcept;

/** Reads up to the newest 1024 unread slots of the reader kind and stores the peak of each
    input and output channel (-100 when nothing was read) into the groups' peak fields; everything
    else is left alone. Older unread slots are skipped: at high sample rates, after a pause or
    after reading the hub's block, a reader that worked through them would fall ever further
    behind and, once the writer lapped it, show peaks from the wrong time. A slot that stays torn
    ends the pass; it is read again next time. */
template <typename Ring>
void readRingPeaks (Ring& ring, int readerKind, MeterLevelGroup& input, MeterLevelGroup& output) noexcept
{
    float inputLeft = floorDb, inputRight = floorDb, outputLeft = floorDb, outputRight = floorDb;

    ring.skipToNewest (readerKind, maxRingSlotsPerUpdate);
    const auto n = std::min (ring.available (readerKind), maxRingSlotsPerUpdate);
    for (int i = 0; i < n; ++i)
    {
        MeteringRecord record;
        if (!ring.tryRead (readerKind, record))
            break;
        inputLeft = std::max (inputLeft, levelFromSample (record.inputLeft));
        inputRight = std::max (inputRight, levelFromSample (record.inputRight));
        outputLeft = std::max (outputLeft, levelFromSample (record.outputLeft));
        outputRight = std::max (outputRight, levelFromSample (record.outputRight));
    }

    input.peakLeft = inputLeft;
    input.peakRight = inputRight;
    output.peakLeft = outputLeft;
    output.peakRight = outputRight;
}

/** One meter update: block C (useBlockC) or B of the processor's hub when ready, else the
    ring's peaks through the reader kind. */
void update (OVELLimiterAudioProcessor& processor, bool useBlockC, int readerKind, MeterLevelGroup& input, MeterLevelGroup& output, MeterLevelGroup* drive) noexcept;
} // namespace MeterLevelReading
