#pragma once

// The "grain B" background: a live spectrum of the processed signal drawn as columns of cells, fed
// from a sample ring that its host hands over. This build carries only its feed members; it draws
// nothing yet. Message thread.

#include "BackgroundStyleBase.h"

struct VisualizationDisplayRecord;
class SampleRing;

class NoiseGrainBackgroundLabs : public BackgroundStyleBase
{
public:
    explicit NoiseGrainBackgroundLabs (bool startPaused);

    void paint (juce::Graphics& g) override;

    /** Written by the container; not read by this style. */
    const VisualizationDisplayRecord* displayFeed = nullptr;
    /** Written by the container: the ring this style reads. */
    SampleRing* sampleFeed = nullptr;
    /** Strength of the accents; the container sets 0.38. */
    float feedGain = 1.0f;
};
