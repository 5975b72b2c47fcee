/*
 * Puts a loudness panel into the shared content host, sizes the window, then attaches a tooltip
 * helper to the window as a whole. The window owns the panel and the helper, while its base owns
 * the host that refers to the panel. Teardown therefore runs in a fixed order: tooltip detached,
 * host released, panel deleted last.
 */
#include "LoudnessMeterWindow.h"

#include "analysis/LoudnessMeterContainer.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/widgets/EventDrivenTooltip.h"

namespace OVELWindowing
{
LoudnessMeterWindow::LoudnessMeterWindow (OVELLimiterAudioProcessor& p, juce::AudioProcessorValueTreeState& tree)
    : OVELMeterWindow ("Loudness Meter", kind, 555, 300)
    , processor (p)
    , parameters (tree)
{
    buildContent();
    applySizeLimits();

    tooltip = std::make_unique<EventDrivenTooltip>();
    tooltip->delayMs = tooltipDelayMs;
    tooltip->attachToComponent (this);
}

LoudnessMeterWindow::~LoudnessMeterWindow()
{
    tooltip->detachFromComponent (this);
    releaseContent();
    tooltip.reset();
    container.reset();
}

void LoudnessMeterWindow::buildContent()
{
    container = std::make_unique<LoudnessMeterContainer> ("Loudness", processor, parameters, nullptr, LoudnessMeterContainer::Source::window, false);
    installHostedContent (parameters, *container, true);
}

void LoudnessMeterWindow::applySizeLimits()
{
    // Aspect 0.0 leaves the proportion free. The default size set below, 580 x 300, is also the
    // minimum, so the window can only grow from it.
    installSizeLimits (0.0, 580, 300, 750, 400);
    setResizable (true, true);
    setSize (580, 300);
    centreWithSize (getWidth(), getHeight());
}

void LoudnessMeterWindow::visibilityChanged()
{
    OVELMeterWindow::visibilityChanged();
    reportVisibility (buttonParameterId);
}
} // namespace OVELWindowing
