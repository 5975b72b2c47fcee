#include "VectorscopeWindow.h"

#include "processor/OVELLimiterAudioProcessor.h"

namespace OVELWindowing
{
VectorscopeWindow::VectorscopeWindow (OVELLimiterAudioProcessor& p)
    : OVELMeterWindow ("Vectorscope", kind, 800, 600)
    , processor (p)
    , parameters (p.apvts)
{
    buildContent();
    applySizeLimits();
    startTimer (pollIntervalMs);
}

VectorscopeWindow::~VectorscopeWindow()
{
    stopTimer();
    releaseContent();
    container.reset();
}

void VectorscopeWindow::buildContent()
{
    container = std::make_unique<SharedVectorscopeContainer> (parameters, false);
    installHostedContent (parameters, *container, false);
}

void VectorscopeWindow::applySizeLimits()
{
    setResizable (true, true);
    setSize (800, 600);
    centreWithSize (800, 600);
    installMinimumHeight (0.0, 80);
}

void VectorscopeWindow::pollSources()
{
    pollRing (processor.vectorscopeRing);
}

void VectorscopeWindow::visibilityChanged()
{
    OVELMeterWindow::visibilityChanged();
    if (container != nullptr)
        container->vectorscopeComponent.setActive (isVisible());
    reportVisibility (buttonParameterId);
}

void VectorscopeWindow::timerCallback()
{
    if (isVisible())
        pollSources();
}
} // namespace OVELWindowing
