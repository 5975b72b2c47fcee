/*
 * Stacks the layers around an analyser: a background at the bottom, a rounded surface over it and
 * an inset card that carries the container. Sizes pass down from host to surface, card and
 * container. A theme refresh at any of these layers reaches the container directly and then
 * repaints the layers involved. The container is only borrowed, so the host's destructor detaches
 * it.
 */
#include "StandaloneGraphWindowHost.h"

#include "ui/theme/DynamicBackgroundContainer.h"

namespace OVELWindowing
{
namespace
{
    // Null is accepted: the cast of a null pointer gives null, and nothing is called.
    void refreshIfThemeable (juce::Component* component)
    {
        if (auto* themeable = dynamic_cast<Theme::ThemeRefreshable*> (component))
            themeable->refreshTheme();
    }
} // namespace

//==============================================================================
StandaloneGraphWindowHost::CardLayer::CardLayer()
    : RoundedPanelBase (layerCornerRadius)
{
    setTransparentBody (false);
    setBorderThickness (layerOutlineWidth);
    setBackingEnabled (true);
    setOverlayGradient (0.8f, 0.3f);
    // The layer itself takes no clicks, but its children still do, so the analyser stays usable.
    setInterceptsMouseClicks (false, true);
}

void StandaloneGraphWindowHost::CardLayer::setContentComponent (juce::Component* c)
{
    // The weak pointer reads as null once its component has been deleted, so passing null after
    // that also ends here.
    if (c == content.getComponent())
        return;

    if (auto* previous = content.getComponent())
        removeChildComponent (previous);

    content = c;
    if (c != nullptr)
    {
        addAndMakeVisible (c);
        // Sized at once, because a card that already has its final size gets no further resized
        // call.
        c->setBounds (getLocalBounds());
    }
}

void StandaloneGraphWindowHost::CardLayer::resized()
{
    if (auto* c = content.getComponent())
        c->setBounds (getLocalBounds());
}

void StandaloneGraphWindowHost::CardLayer::refreshTheme()
{
    refreshIfThemeable (content.getComponent());
    repaint();
}

//==============================================================================
StandaloneGraphWindowHost::SurfaceLayer::SurfaceLayer()
    : RoundedPanelBase (layerCornerRadius)
{
    setTransparentBody (false);
    setBorderThickness (layerOutlineWidth);
    setInterceptsMouseClicks (false, true);
    addAndMakeVisible (card);
}

void StandaloneGraphWindowHost::SurfaceLayer::resized()
{
    // A surface of 800 x 600 gives a card of 788 x 588 at (6, 6). Below 12 pixels the size stops
    // at 0 instead of turning negative.
    card.setBounds (cardInset, cardInset, juce::jmax (0, getWidth() - 2 * cardInset), juce::jmax (0, getHeight() - 2 * cardInset));
}

void StandaloneGraphWindowHost::SurfaceLayer::refreshTheme()
{
    // Goes past the card's own refreshTheme straight to the container, so the card needs its
    // repaint asked for separately.
    refreshIfThemeable (card.getContentComponent());
    card.repaint();
    repaint();
}

//==============================================================================
StandaloneGraphWindowHost::StandaloneGraphWindowHost (juce::AudioProcessorValueTreeState& parameters, juce::Component* content)
    : background (std::make_unique<DynamicBackgroundContainer> (parameters, true))
{
    // Added before the surface so that it is painted behind it.
    addAndMakeVisible (*background);
    addAndMakeVisible (surface);
    surface.getCard().setContentComponent (content);
}

StandaloneGraphWindowHost::~StandaloneGraphWindowHost()
{
    // The container belongs to the window: only detached here.
    surface.getCard().setContentComponent (nullptr);
}

void StandaloneGraphWindowHost::resized()
{
    background->setBounds (getLocalBounds());
    surface.setBounds (getLocalBounds());
}

void StandaloneGraphWindowHost::refreshTheme()
{
    background->refreshTheme();
    // The window's tree walk calls the host, the surface, the card and then the container itself,
    // so a themeable container is refreshed four times in one pass and must accept repeated calls.
    refreshIfThemeable (getCard().getContentComponent());
    getCard().repaint();
    surface.repaint();
    repaint();
}
} // namespace OVELWindowing
