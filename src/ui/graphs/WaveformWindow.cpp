/*
 * Hosts a waveform view that receives the processor itself, so no sample pairs pass through this
 * window and pushPair is not overridden. Polling forwards just the sample rate, and setViewActive
 * needs the container that buildContent makes.
 */
#include "WaveformWindow.h"

#include "processor/OVELLimiterAudioProcessor.h"

namespace OVELWindowing
{
WaveformWindow::WaveformWindow (OVELLimiterAudioProcessor& p)
    : PolledAnalyserWindow (p, p.apvts, "Waveform", kind, 600, 400, buttonParameterId)
{
    open();
}

WaveformWindow::~WaveformWindow() = default;

void WaveformWindow::buildContent()
{
    container = std::make_unique<SharedWaveformContainer> (parameters, processor, false, waveformReaderKind);
    installHostedContent (parameters, *container, false);
}

void WaveformWindow::applySizeLimits()
{
    applyProportionalSize (800, 400, 400, 300, 1200, 800);
}

void WaveformWindow::pollSources()
{
    // An unprepared processor reports 0: the view keeps the rate it has.
    const auto rate = processor.getSampleRate();
    // The null test lets a poll arrive before buildContent has made the container.
    if (container != nullptr && rate > 0.0)
        container->waveformComponent.setSampleRate (rate);
}

void WaveformWindow::setViewActive (bool active)
{
    container->waveformComponent.setActive (active);
}
} // namespace OVELWindowing
