#include "PolarLevelWindow.h"

#include "processor/OVELLimiterAudioProcessor.h"

namespace OVELWindowing
{
PolarLevelWindow::PolarLevelWindow (OVELLimiterAudioProcessor& p)
    : OVELMeterWindow ("Polar Level", kind, 532, 400)
    , processor (p)
    , parameters (p.apvts)
{
    buildContent();
    applySizeLimits();
    startTimer (pollIntervalMs);
}

PolarLevelWindow::~PolarLevelWindow()
{
    stopTimer();
    releaseContent();
    container.reset();
}

void PolarLevelWindow::buildContent()
{
    container = std::make_unique<SharedPolarLevelContainer> (parameters, false);
    installHostedContent (parameters, *container, false);
}

void PolarLevelWindow::applySizeLimits()
{
    setResizable (true, true);
    setSize (800, 600);
    centreWithSize (800, 600);
    installMinimumHeight (aspectRatio, 80);
}

void PolarLevelWindow::pollSources()
{
    pollRing (processor.polarLevelRing);
}

void PolarLevelWindow::visibilityChanged()
{
    OVELMeterWindow::visibilityChanged();
    if (container != nullptr)
        container->polarLevelComponent.setActive (isVisible());
    reportVisibility (buttonParameterId);
}

void PolarLevelWindow::timerCallback()
{
    if (isVisible())
        pollSources();
}
} // namespace OVELWindowing
