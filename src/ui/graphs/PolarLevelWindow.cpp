/*
 * Supplies the parts of a timer-polled window that are specific to the polar level view: its
 * container, its size and the ring it reads. On each poll the base takes the unread stereo pairs
 * from that ring, switches the view on and passes them one by one to pushPair.
 */
#include "PolarLevelWindow.h"

#include "processor/OVELLimiterAudioProcessor.h"

namespace OVELWindowing
{
PolarLevelWindow::PolarLevelWindow (OVELLimiterAudioProcessor& p)
    : PolledAnalyserWindow (p, p.apvts, "Polar Level", kind, 532, 400, buttonParameterId)
{
    // Called from this constructor because open relies on virtual methods that this class
    // overrides.
    open();
}

PolarLevelWindow::~PolarLevelWindow() = default;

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
    // Keeps the width at about 1.33 times the height, close to the 800 x 600 set above.
    installMinimumHeight (aspectRatio, 80);
}

void PolarLevelWindow::pollSources()
{
    pollRing (processor.polarLevelRing);
}

void PolarLevelWindow::setViewActive (bool active)
{
    container->polarLevelComponent.setActive (active);
}

void PolarLevelWindow::pushPair (float left, float right)
{
    // Each of the three displays takes its own samples, so each needs the pair.
    container->polarLevelComponent.pushSample (left, right);
    container->polarityLineDisplay.pushSample (left, right);
    container->stereoBalanceDisplay.pushSample (left, right);
}
} // namespace OVELWindowing
