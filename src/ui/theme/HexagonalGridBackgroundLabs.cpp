#include "HexagonalGridBackgroundLabs.h"

HexagonalGridBackgroundLabs::HexagonalGridBackgroundLabs (bool startPaused)
    : BackgroundStyleBase (startPaused)
{
}

void HexagonalGridBackgroundLabs::paint (juce::Graphics&)
{
}
