#pragma once

// The "hexagons B" background: the hexagon grid in fixed slate greys on black with a third hot spot,
// whose cells flash with the input level and the gain reduction that the visualisation hub
// publishes in the display record its host hands over. Without that record it never flashes.
// Message thread: the record is read lock-free, by its ready flag and relaxed loads.

#include "HexagonalGridBackground.h"

struct VisualizationDisplayRecord;

class HexagonalGridBackgroundLabs : public HexagonalGridBackground
{
public:
    explicit HexagonalGridBackgroundLabs (bool startPaused);

    /** Written by the container: the visualisation hub's display record; not owned. */
    const VisualizationDisplayRecord* displayFeed = nullptr;

    /** Strength of the level flash: 0 until the feed is first read, then 0.1 at -20 dB or below
        up to 0.4 at -6 dB and above. */
    float levelGlow = 0.0f;
    /** Strength of the reduction flash: 0 at 0.01 dB or less, else 0.1 up to 0.3 at 12 dB. */
    float reductionGlow = 0.0f;
    /** Gain reduction over 12 dB, 0..1: widens the reduction flash. */
    float reductionAmount = 0.0f;
    float smoothedLevelDb = -100.0f;
    float smoothedReductionDb = 0.0f;

protected:
    const Colours& colours() const noexcept override;
    void beginCells() override;
    void decorateCell (juce::Graphics& g, const Cell& cell, const juce::Path& hexagon, const juce::AffineTransform& place) override;
};
