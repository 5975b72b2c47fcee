/*
 * Shows the meter column directly as content that the window owns, without the content host. The
 * raw pointer kept beside it is only a view of that content, so the destructor clears it before
 * releaseContent deletes the column.
 */
#include "MeteringWindow.h"

#include "analysis/MeterContainerWithSliders.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/theme/PaletteColours.h"

namespace OVELWindowing
{
MeteringWindow::MeteringWindow (juce::AudioProcessorValueTreeState& tree, OVELLimiterAudioProcessor& p)
    : OVELMeterWindow ("Metering", kind, 400, 350)
    , parameters (tree)
    , processor (p)
{
    buildContent();
    applySizeLimits();
    // Again, now that the content is there.
    applyWindowTheme();
}

MeteringWindow::~MeteringWindow()
{
    // The content is the meter column: it goes with it.
    container = nullptr;
    releaseContent();
}

void MeteringWindow::buildContent()
{
    container = new MeterContainerWithSliders ("METERS", processor, parameters, nullptr, MeterContainerWithSliders::Source::window);
    setContentOwned (container, true);
}

void MeteringWindow::applySizeLimits()
{
    // This sets the size as well as the position, so 335 x 370 replaces both the 400 x 350 given
    // to the base and the size fitted to the content.
    centreWithSize (335, 370);
    setResizable (true, true);
}

// While the base constructor runs, the base version answers instead; this colour first applies in
// the theme pass that ends this class's constructor.
juce::Colour MeteringWindow::getWindowBackgroundColour()
{
    return Palette::get (Palette::windowBackground);
}

void MeteringWindow::visibilityChanged()
{
    OVELMeterWindow::visibilityChanged();
    reportVisibility (buttonParameterId);
}
} // namespace OVELWindowing
