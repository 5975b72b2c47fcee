/*
 * Fills its bounds with the shared card drawing of PolarPerspectiveControlPanel, skipping an empty
 * size.
 */
#include "SpectrogramViewControlPanel.h"

#include "PolarPerspectiveControlPanel.h"

void SpectrogramViewControlPanel::paint (juce::Graphics& g)
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;
    PolarPerspectiveControlPanel::paintCard (g, (float) getWidth(), (float) getHeight());
}
