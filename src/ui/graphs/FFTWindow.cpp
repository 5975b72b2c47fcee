/*
 * Runs the spectrum view in its own window: each poll notes the sample rate and hands the spectrum
 * ring to the base class, whose hooks switch the view on, bring it to that rate and push stereo
 * pairs into it.
 */
#include "FFTWindow.h"

#include "processor/OVELLimiterAudioProcessor.h"

namespace OVELWindowing
{
FFTWindow::FFTWindow (OVELLimiterAudioProcessor& p)
    : PolledAnalyserWindow (p, p.apvts, "FFTWindow", kind, 390, 280, buttonParameterId)
{
    open();
}

FFTWindow::~FFTWindow() = default;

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

void FFTWindow::setViewActive (bool active)
{
    container->getFftComponent().setActive (active);
}

void FFTWindow::prepareForPairs()
{
    auto& view = container->getFftComponent();
    view.setActive (true);
    // A rate of 0, which a processor reports until the host has prepared it, is skipped, and a
    // rate the view already has is not set again.
    if (rateForPoll > 0.0 && ! juce::approximatelyEqual (rateForPoll, view.getAnalysis().getSampleRate()))
        view.setSampleRate (rateForPoll);
}

void FFTWindow::pushPair (float left, float right)
{
    container->getFftComponent().pushSample (left, right);
}
} // namespace OVELWindowing
