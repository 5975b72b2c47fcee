/*
 * Runs the spectrogram on the timer-polled window base, but drains the ring through the container
 * instead of taking pairs one by one. Each poll activates the view, brings its sample rate up to
 * date and only then moves the samples.
 */
#include "SpectrogramWindow.h"

#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/locale/LocaleManager.h"

namespace OVELWindowing
{
SpectrogramWindow::SpectrogramWindow (OVELLimiterAudioProcessor& p)
    : PolledAnalyserWindow (p, p.apvts, LocaleManager::getInstance().translate ("spectrogram_title"), kind, 800, 500, buttonParameterId)
{
    open();
}

SpectrogramWindow::~SpectrogramWindow() = default;

void SpectrogramWindow::buildContent()
{
    container = std::make_unique<SharedSpectrogramContainer> (parameters, false);
    installHostedContent (parameters, *container, false);
}

void SpectrogramWindow::applySizeLimits()
{
    // The proportion is 900 / 560, about 1.607, so the maximum width of 1800 is reached at a
    // height of 1120, before the height limit of 1200.
    applyProportionalSize (900, 560, 520, 340, 1800, 1200);
}

void SpectrogramWindow::pollSources()
{
    if (container == nullptr)
        return;

    auto& view = container->spectrogram;
    view.setActive (true);
    // An unprepared processor reports 0: the view keeps the rate it has.
    const auto rate = processor.getSampleRate();
    // An unchanged rate is not set again, so steady polling leaves the view's rate alone.
    if (rate > 0.0 && ! juce::approximatelyEqual (rate, view.getAnalysis().getSampleRate()))
        view.setSampleRate (rate);
    container->drainSampleRing (processor.spectrumRing, readerKind);
}

void SpectrogramWindow::setViewActive (bool active)
{
    container->spectrogram.setActive (active);
}
} // namespace OVELWindowing
