#include "FFTWindow.h"

#include "processor/OVELLimiterAudioProcessor.h"

namespace OVELWindowing
{
FFTWindow::FFTWindow (OVELLimiterAudioProcessor& p)
    : OVELMeterWindow ("FFTWindow", kind, 390, 280)
    , processor (p)
    , parameters (p.apvts)
{
    buildContent();
    applySizeLimits();
    startTimer (pollIntervalMs);
}

FFTWindow::~FFTWindow()
{
    stopTimer();
    releaseContent();
    container.reset();
}

void FFTWindow::buildContent()
{
    container = std::make_unique<SharedFftContainer> (parameters, false);
    installHostedContent (parameters, *container, false);
}

void FFTWindow::applySizeLimits()
{
    applyProportionalSize (532, 400, 320, 280, 1600, 1200);
}

void FFTWindow::pollSources()
{
    pollRing (processor.spectrumRing, processor.getSampleRate());
}

void FFTWindow::visibilityChanged()
{
    OVELMeterWindow::visibilityChanged();
    if (container != nullptr)
        container->getFftComponent().setActive (isVisible());
    reportVisibility (buttonParameterId);
}

void FFTWindow::timerCallback()
{
    if (isVisible())
        pollSources();
}
} // namespace OVELWindowing
