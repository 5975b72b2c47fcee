#include "PolarSampleWindow.h"

#include "processor/OVELLimiterAudioProcessor.h"

namespace OVELWindowing
{
PolarSampleWindow::PolarSampleWindow (OVELLimiterAudioProcessor& p)
    : OVELMeterWindow ("Polar Sample", kind, 532, 400)
    , processor (p)
    , parameters (p.apvts)
{
    buildContent();
    applySizeLimits();
    startTimer (pollIntervalMs);
}

PolarSampleWindow::~PolarSampleWindow()
{
    stopTimer();
    releaseContent();
    container.reset();
}

void PolarSampleWindow::buildContent()
{
    container = std::make_unique<SharedPolarSampleContainer> (parameters, false);
    installHostedContent (parameters, *container, false);
}

void PolarSampleWindow::applySizeLimits()
{
    setResizable (true, true);
    setSize (800, 600);
    centreWithSize (800, 600);
    installMinimumHeight (aspectRatio, 80);
}

void PolarSampleWindow::pollSources()
{
    pollRing (processor.polarSampleRing);
}

void PolarSampleWindow::visibilityChanged()
{
    OVELMeterWindow::visibilityChanged();
    if (container != nullptr)
        container->polarSampleComponent.setActive (isVisible());
    reportVisibility (buttonParameterId);
}

void PolarSampleWindow::timerCallback()
{
    if (isVisible())
        pollSources();
}
} // namespace OVELWindowing
