/*
 * Wires the hooks of the polled base window to one shared container. buildContent makes it,
 * setViewActive switches its scope and pushPair feeds it, so both of the latter need buildContent
 * to have run. pollSources names the ring that the pairs come from.
 */
#include "VectorscopeWindow.h"

#include "processor/OVELLimiterAudioProcessor.h"

namespace OVELWindowing
{
VectorscopeWindow::VectorscopeWindow (OVELLimiterAudioProcessor& p)
    : PolledAnalyserWindow (p, p.apvts, "Vectorscope", kind, 800, 600, buttonParameterId)
{
    // Runs in this constructor and not in the base's, because virtual calls made while the base is
    // being built would not reach the overrides of this class.
    open();
}

VectorscopeWindow::~VectorscopeWindow() = default;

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

void VectorscopeWindow::setViewActive (bool active)
{
    container->vectorscopeComponent.setActive (active);
}

void VectorscopeWindow::pushPair (float left, float right)
{
    // The same pair goes to all three displays, so scope, polarity line and balance bar show the
    // same samples.
    container->vectorscopeComponent.pushSample (left, right);
    container->polarityLineDisplay.pushSample (left, right);
    container->stereoBalanceDisplay.pushSample (left, right);
}
} // namespace OVELWindowing
