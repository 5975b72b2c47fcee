/*
 * Connects a waveform view to the processor's ring and the parameter tree while constructing, then
 * lets a timer ask the view whether it wants repainting. Background and view share the full
 * bounds, with the view on top.
 */
#include "SharedWaveformContainer.h"

#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/theme/DynamicBackgroundContainer.h"

SharedWaveformContainer::SharedWaveformContainer (juce::AudioProcessorValueTreeState& state, OVELLimiterAudioProcessor& processor, bool withBackgroundToUse, int readerKind)
    : parameters (state)
    , withBackground (withBackgroundToUse)
{
    if (withBackground)
    {
        background = std::make_unique<DynamicBackgroundContainer> (parameters, true);
        addAndMakeVisible (*background);
        // The view is added after this and so stays in front.
        background->toBack();
    }

    // The ring and the cursor first: binding the parameters may already repaint the view.
    waveformComponent.readerKind = readerKind;
    waveformComponent.waveformRing = &processor.waveformRing;
    waveformComponent.attachToParameters (parameters);
    addAndMakeVisible (waveformComponent);

    startTimer (refreshIntervalMs);
}

SharedWaveformContainer::~SharedWaveformContainer()
{
    // Members are destroyed after this body, so a tick can no longer reach the view.
    stopTimer();
}

void SharedWaveformContainer::timerCallback()
{
    waveformComponent.repaintIfWanted();
}

void SharedWaveformContainer::paint (juce::Graphics& g)
{
    if (withBackground)
        g.fillAll (juce::Colour (0x40000000)); // fixed: does not follow the theme
}

void SharedWaveformContainer::resized()
{
    if (background != nullptr)
        background->setBounds (getLocalBounds());
    waveformComponent.setBounds (getLocalBounds());
}
