#include "DynamicBackgroundContainer.h"

#include "AtmosphericBackground.h"
#include "BackgroundStyleBase.h"
#include "BackgroundStyleFactory.h"
#include "HexagonalGridBackgroundLabs.h"
#include "NoiseGrainBackgroundLabs.h"

#include "ui/widgets/OpaqueBackdrop.h"

#include <utility>

namespace
{
// Strength of the accents of the spectrum style behind the editor's content.
constexpr float containerSpectrumFeedGain = 0.38f;

/** The parameter's value truncated to a style index; anything outside the table (or not a
    number) selects the fallback style. */
int containerStyleIndexFromValue (float value) noexcept
{
    if (!(value > -1.0f && value < (float) BackgroundStyles::count))
        return BackgroundStyles::fallbackIndex;
    return BackgroundStyles::sanitiseIndex ((int) value);
}

/** Device pixels per unit of the component where it is shown: its own and its parents'
    transforms, the desktop scale and the screen's density. Off screen only the transforms count. */
float containerPixelScale (const juce::Component& c)
{
    // The approximate factor leaves the global desktop scale out, and no component transform
    // carries the screen's density: both are put back.
    auto scale = juce::Component::getApproximateScaleFactorForComponent (&c) * juce::Desktop::getInstance().getGlobalScaleFactor();
    if (auto* peer = c.getPeer())
        scale *= (float) peer->getPlatformScaleFactor();
    return juce::jlimit (0.01f, 16.0f, scale);
}
} // namespace

DynamicBackgroundContainer::DynamicBackgroundContainer (juce::AudioProcessorValueTreeState& stateIn, bool createdPausedIn)
    : state (stateIn)
    , createdPaused (createdPausedIn)
    , quietWatch (AudioQuietWatch::findFor (&stateIn.processor))
{
    auto* choice = dynamic_cast<juce::AudioParameterChoice*> (state.getParameter (styleParameterId));
    if (choice != nullptr)
        currentStyleIndex.store (BackgroundStyles::sanitiseIndex (choice->getIndex()));

    createBackground (currentStyleIndex.load());

    state.addParameterListener (styleParameterId, this);
    state.addParameterListener (pausedParameterId, this);

    // A host thread may have changed the style while the first one was built, before the
    // container listened: read it again; it is built when the container gets its parent.
    if (choice != nullptr)
        currentStyleIndex.store (BackgroundStyles::sanitiseIndex (choice->getIndex()));

    if (quietWatch != nullptr)
        quietWatch->addListener (this);
    else
        startTimer (pendingChangePollMs);
}

DynamicBackgroundContainer::~DynamicBackgroundContainer()
{
    state.removeParameterListener (styleParameterId, this);
    state.removeParameterListener (pausedParameterId, this);
    if (quietWatch != nullptr)
        quietWatch->removeListener (this);
    stopTimer();
    stillFrame = {};
    background.reset();
}

void DynamicBackgroundContainer::createBackground (int index)
{
    if (background != nullptr)
        removeChildComponent (background.get());

    index = BackgroundStyles::sanitiseIndex (index);
    auto previous = std::exchange (background, createBackgroundStyle (index, createdPaused));
    previous.reset();
    builtStyleIndex = index;

    background->setVisible (true);
    addChildComponent (*background);
    background->setBounds (getLocalBounds());

    if (auto* style = dynamic_cast<BackgroundStyleBase*> (background.get()))
    {
        style->onContentChanged = [safe = juce::Component::SafePointer<DynamicBackgroundContainer> (this)]
        {
            if (auto* container = safe.getComponent())
            {
                container->captureStillFrame();
                container->repaint();
                if (container->onContentChanged)
                    container->onContentChanged();
            }
        };
    }

    applyCornerClip();
    attachAudioFeed();
    updatePausedState();
}

void DynamicBackgroundContainer::buildRequestedStyle()
{
    if (getParentComponent() == nullptr)
        return;

    const auto index = currentStyleIndex.load();
    if (index == builtStyleIndex)
        return;

    createBackground (index);
    resized();
    repaint();
}

void DynamicBackgroundContainer::applyPauseChange()
{
    updatePausedState();
    repaint();
}

void DynamicBackgroundContainer::parentHierarchyChanged()
{
    // A style change that arrived while the container had no parent is built now.
    buildRequestedStyle();
}

void DynamicBackgroundContainer::timerCallback()
{
    if (pauseChangePending.exchange (false))
        applyPauseChange();

    buildRequestedStyle();
}

void DynamicBackgroundContainer::parameterChanged (const juce::String& parameterID, float newValue)
{
    // Off the message thread (host automation on the audio thread) only atomics are touched:
    // posting a message would allocate and lock there. The poll timer applies the change.
    const auto onMessageThread = juce::MessageManager::existsAndIsCurrentThread();

    if (parameterID == styleParameterId)
    {
        const auto index = containerStyleIndexFromValue (newValue);
        if (currentStyleIndex.exchange (index) == index)
            return;
        if (!onMessageThread)
        {
            if (quietWatch != nullptr)
                quietWatch->requestWake(); // lock-free; the message thread builds the style
            return;
        }

        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<DynamicBackgroundContainer> (this)]
                                         {
                                             if (auto* container = safe.getComponent())
                                                 container->buildRequestedStyle(); });
    }
    else if (parameterID == pausedParameterId)
    {
        if (!onMessageThread)
        {
            pauseChangePending.store (true);
            if (quietWatch != nullptr)
                quietWatch->requestWake();
            return;
        }

        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<DynamicBackgroundContainer> (this)]
                                         {
                                             if (auto* container = safe.getComponent())
                                                 container->applyPauseChange(); });
    }
}

bool DynamicBackgroundContainer::pausedParameterIsOn() const
{
    auto* parameter = state.getParameter (pausedParameterId);
    return parameter == nullptr || parameter->getValue() > 0.5f;
}

void DynamicBackgroundContainer::updatePausedState()
{
    if (background == nullptr)
        return;

    const auto paused = createdPaused || pausedParameterIsOn();
    if (paused != showingStillFrame)
    {
        showingStillFrame = paused;
        if (!showingStillFrame)
            stillFrame = {};
        // Views drawn over a still picture of this may hold it; over a live one they may not.
        OpaqueBackdrop::invalidateAll();
    }

    if (showingStillFrame)
    {
        pauseBackground();
        // Nothing behind a still frame moves, so the style's clock need not tick either;
        // resuming the animation starts it again.
        if (auto* clock = dynamic_cast<juce::Timer*> (background.get()))
            clock->stopTimer();
        captureStillFrame();
        background->setVisible (false);
        return;
    }

    stillFrame = {};
    background->setVisible (true);
    if (!createdPaused && !pausedParameterIsOn())
        resumeBackground();
    else
        pauseBackground();
}

void DynamicBackgroundContainer::pauseBackground()
{
    if (auto* orbs = dynamic_cast<AtmosphericBackground*> (background.get()))
        orbs->pauseAnimation();
    else if (auto* style = dynamic_cast<BackgroundStyleBase*> (background.get()))
        style->pauseAnimation();
}

void DynamicBackgroundContainer::resumeBackground()
{
    if (auto* orbs = dynamic_cast<AtmosphericBackground*> (background.get()))
        orbs->resumeAnimation();
    else if (auto* style = dynamic_cast<BackgroundStyleBase*> (background.get()))
        style->resumeAnimation();
}

void DynamicBackgroundContainer::captureStillFrame()
{
    if (!showingStillFrame || background == nullptr || getWidth() < 1 || getHeight() < 1)
        return;

    background->setVisible (true);
    background->setBounds (getLocalBounds());
    // At the density it is shown at, so the frame stays sharp on a high-density screen or in a
    // scaled editor.
    stillFrame = background->createComponentSnapshot (getLocalBounds(), true, containerPixelScale (*this));
    background->setVisible (false);
    OpaqueBackdrop::invalidateAll(); // views that keep what lies behind them draw it anew
}

void DynamicBackgroundContainer::paint (juce::Graphics& g)
{
    if (!showingStillFrame || !stillFrame.isValid())
        return;

    // Opaque views in front (which keep this picture in their own image) hide it: only what
    // shows is drawn.
    OpaqueBackdrop::excludeOpaqueInFront (g, *this);
    if (!g.isClipEmpty())
        g.drawImage (stillFrame, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}

void DynamicBackgroundContainer::resized()
{
    if (background != nullptr)
        background->setBounds (getLocalBounds());

    updatePausedState();
}

void DynamicBackgroundContainer::refreshTheme()
{
    if (background != nullptr)
        background->repaint();

    captureStillFrame();
    repaint();
}

void DynamicBackgroundContainer::applyCornerClip()
{
    if (auto* orbs = dynamic_cast<AtmosphericBackground*> (background.get()))
    {
        orbs->roundedClip = roundedClip;
        orbs->cornerRadius = cornerRadius;
    }
    else if (auto* style = dynamic_cast<BackgroundStyleBase*> (background.get()))
    {
        style->roundedClipEnabled = roundedClip;
        style->cornerRadius = cornerRadius;
    }
    else
    {
        return;
    }

    background->repaint();
}

void DynamicBackgroundContainer::attachAudioFeed()
{
    if (background == nullptr)
        return;

    // The sample feed goes over on its own: the hub that owns the display record may not exist yet
    // when the host wires the ring.
    if (auto* spectrum = dynamic_cast<NoiseGrainBackgroundLabs*> (background.get()); spectrum != nullptr && sampleFeed != nullptr)
        spectrum->sampleFeed = sampleFeed;

    if (displayFeed == nullptr)
        return;

    if (auto* spectrum = dynamic_cast<NoiseGrainBackgroundLabs*> (background.get()))
    {
        spectrum->displayFeed = displayFeed;
        spectrum->feedGain = containerSpectrumFeedGain;
    }
    else if (auto* grid = dynamic_cast<HexagonalGridBackgroundLabs*> (background.get()))
    {
        grid->displayFeed = displayFeed;
    }
}
