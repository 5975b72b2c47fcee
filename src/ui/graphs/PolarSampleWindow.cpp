/*
 * Supplies the container, size and ring of the polar sample view to the timer-polled window base.
 * Unread stereo pairs travel from the ring through the base's pollRing to pushPair, which hands
 * them to the container in a single call.
 */
#include "PolarSampleWindow.h"

#include "processor/OVELLimiterAudioProcessor.h"

namespace OVELWindowing
{
PolarSampleWindow::PolarSampleWindow (OVELLimiterAudioProcessor& p)
    : PolledAnalyserWindow (p, p.apvts, "Polar Sample", kind, 532, 400, buttonParameterId)
{
    open();
}

PolarSampleWindow::~PolarSampleWindow() = default;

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
    // Only the height has a lower bound here; the fixed proportion makes the width follow, about
    // 106 at a height of 80.
    installMinimumHeight (aspectRatio, 80);
}

void PolarSampleWindow::pollSources()
{
    pollRing (processor.polarSampleRing);
}

void PolarSampleWindow::setViewActive (bool active)
{
    // Reached on visibility changes and also before the first pair of a poll that has unread data,
    // so repeated calls with true are normal.
    container->polarSampleComponent.setActive (active);
}

// The view passes each pair on to the polarity line and the balance bar.
void PolarSampleWindow::pushPair (float left, float right)
{
    container->pushSample (left, right);
}
} // namespace OVELWindowing
