#include "WaveformWindow.h"

#include "processor/OVELLimiterAudioProcessor.h"

namespace OVELWindowing
{
WaveformWindow::WaveformWindow (OVELLimiterAudioProcessor& p)
    : OVELMeterWindow ("Waveform", kind, 600, 400)
    , processor (p)
    , parameters (p.apvts)
{
    buildContent();
    applySizeLimits();
    startTimer (pollIntervalMs);
}

WaveformWindow::~WaveformWindow()
{
    stopTimer();
    releaseContent();
    container.reset();
}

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
    if (container != nullptr && rate > 0.0)
        container->waveformComponent.setSampleRate (rate);
}

void WaveformWindow::visibilityChanged()
{
    OVELMeterWindow::visibilityChanged();
    if (container != nullptr)
        container->waveformComponent.setActive (isVisible());
    reportVisibility (buttonParameterId);
}

void WaveformWindow::timerCallback()
{
    if (isVisible())
        pollSources();
}
} // namespace OVELWindowing
