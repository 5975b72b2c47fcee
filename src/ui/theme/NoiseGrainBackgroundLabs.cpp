#include "NoiseGrainBackgroundLabs.h"

NoiseGrainBackgroundLabs::NoiseGrainBackgroundLabs (bool startPaused)
    : BackgroundStyleBase (startPaused)
{
}

void NoiseGrainBackgroundLabs::paint (juce::Graphics&)
{
}
