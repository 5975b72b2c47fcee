#pragma once

// The "hexagons B" background: a hexagon grid whose cells flash with the input level and the gain
// reduction of the display record its host hands over. This build carries only its feed member;
// it draws nothing yet. Message thread.

#include "BackgroundStyleBase.h"

struct VisualizationDisplayRecord;

class HexagonalGridBackgroundLabs : public BackgroundStyleBase
{
public:
    explicit HexagonalGridBackgroundLabs (bool startPaused);

    void paint (juce::Graphics& g) override;

    /** Written by the container: the visualisation hub's display record. */
    const VisualizationDisplayRecord* displayFeed = nullptr;
};
