#pragma once

// What a graph panel's timer moves from the processor's sample rings into the analysers of its
// tiles on one tick. Takes any sequence-locked stereo ring, so tests can feed from a ring whose
// writer tears slots. Message thread.

#include "ui/analysers/SharedPolarLevelContainer.h"
#include "ui/analysers/SharedPolarSampleContainer.h"
#include "ui/analysers/SharedVectorscopeContainer.h"
#include "ui/analysers/StereoRingDrain.h"

namespace GraphTileFeeding
{
/** At most this many pairs per ring and tile on one tick (about 43 ms at 48 kHz against a 16 ms
    tick, so a busy message thread catches up without stalling). */
inline constexpr int maxPairsPerTick = 2048;

/** The reader kinds the graph panels use on each ring (shared by every graph panel). */
inline constexpr int vectorscopeReaderKind = 1;
inline constexpr int polarReaderKind = 2;
inline constexpr int spectrumReaderKind = 2;
inline constexpr int spectrogramReaderKind = 4;

template <typename Ring>
int feedVectorscope (Ring& ring, SharedVectorscopeContainer& container)
{
    container.vectorscopeComponent.setActive (true);
    return drainStereoPairs (ring, vectorscopeReaderKind, maxPairsPerTick, [&container] (float left, float right)
                             {
        container.vectorscopeComponent.pushSample (left, right);
        container.polarityLineDisplay.pushSample (left, right);
        container.stereoBalanceDisplay.pushSample (left, right); });
}

template <typename Ring>
int feedPolarSample (Ring& ring, SharedPolarSampleContainer& container)
{
    return drainStereoPairs (ring, polarReaderKind, maxPairsPerTick, [&container] (float left, float right)
                             { container.pushSample (left, right); });
}

template <typename Ring>
int feedPolarLevel (Ring& ring, SharedPolarLevelContainer& container)
{
    return drainStereoPairs (ring, polarReaderKind, maxPairsPerTick, [&container] (float left, float right)
                             {
        container.polarLevelComponent.pushSample (left, right);
        container.polarityLineDisplay.pushSample (left, right);
        container.stereoBalanceDisplay.pushSample (left, right); });
}

template <typename Ring, typename Fft>
int feedSpectrum (Ring& ring, Fft& fft)
{
    fft.setActive (true);
    return drainStereoPairs (ring, spectrumReaderKind, maxPairsPerTick, [&fft] (float left, float right)
                             { fft.pushSample (left, right); });
}
} // namespace GraphTileFeeding
