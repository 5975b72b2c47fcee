// The frame of an analyser window's content: the card 6 px inside the surface (never negative),
// the weakly held content (kept, replaced, detached, deleted first), the layers' looks and the
// theme refresh reaching the hosted component.

#include "ui/graphs/StandaloneGraphWindowHost.h"

#include "ui/analysers/AnalyserTestSupport.h"
#include "ui/theme/DynamicBackgroundContainer.h"

#include <gtest/gtest.h>

using OVELWindowing::StandaloneGraphWindowHost;

namespace
{
// Needs both bases: Component so that the card can hold it, ThemeRefreshable so that a refresh
// handed down by a layer can be counted.
struct HostedProbe : juce::Component, Theme::ThemeRefreshable
{
    void refreshTheme() override { ++refreshes; }
    int refreshes = 0;
};
} // namespace

TEST (StandaloneGraphWindowHost, TheCardSitsSixPixelsInsideAndNeverGoesNegative)
{
    // The order of these locals matters: the host goes first at the end of the test, while the
    // content and the state it was built with still exist.
    AnalyserTest::MainTree tree;
    HostedProbe content;
    StandaloneGraphWindowHost host (tree.state, &content);

    struct Case
    {
        int w, h;
        juce::Rectangle<int> card;
    };
    // Six pixels come off each side: 400 - 12 = 388 and 13 - 12 = 1. At 5 x 3 the difference would
    // be negative, so the size stops at 0 while the position stays at (6, 6).
    for (const auto c : { Case{ 400, 300, { 6, 6, 388, 288 } },
                          Case{ 13, 100, { 6, 6, 1, 88 } },
                          Case{ 12, 100, { 6, 6, 0, 88 } },
                          Case{ 100, 12, { 6, 6, 88, 0 } },
                          Case{ 5, 3, { 6, 6, 0, 0 } },
                          Case{ 0, 0, { 6, 6, 0, 0 } } })
    {
        SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h));
        host.setSize (c.w, c.h);
        EXPECT_EQ (host.getBackground().getBounds(), host.getLocalBounds());
        EXPECT_EQ (host.getSurface().getBounds(), host.getLocalBounds());
        EXPECT_EQ (host.getCard().getBounds(), c.card);
        // The content is a child of the card, so its bounds are the card's size at the card's own
        // origin.
        EXPECT_EQ (content.getBounds(), c.card.withPosition (0, 0));
    }
}

TEST (StandaloneGraphWindowHost, TheCardHoldsItsContentWeaklyAndNeverDeletesIt)
{
    AnalyserTest::MainTree tree;
    // On the heap because the test deletes it while the host is alive; second is declared before
    // the host and outlives it.
    auto first = std::make_unique<HostedProbe>();
    HostedProbe second;
    auto host = std::make_unique<StandaloneGraphWindowHost> (tree.state, first.get());
    host->setSize (200, 100);
    // This reference dies with the host, so after host.reset() the test looks at second instead.
    auto& card = host->getCard();
    ASSERT_EQ (first->getParentComponent(), &card);
    EXPECT_TRUE (first->isVisible());

    // The same content again: nothing moves, even a size the test gave it.
    first->setBounds (1, 2, 3, 4);
    card.setContentComponent (first.get());
    EXPECT_EQ (first->getBounds(), juce::Rectangle<int> (1, 2, 3, 4));
    EXPECT_EQ (card.getNumChildComponents(), 1);

    // Another content detaches the first without deleting it.
    card.setContentComponent (&second);
    EXPECT_EQ (first->getParentComponent(), nullptr);
    EXPECT_EQ (second.getParentComponent(), &card);
    EXPECT_EQ (second.getBounds(), card.getLocalBounds());
    EXPECT_EQ (card.getNumChildComponents(), 1);

    // Content deleted first: layout and refresh pass over it, and the host's end only detaches.
    card.setContentComponent (first.get());
    first.reset();
    EXPECT_EQ (card.getContentComponent(), nullptr);
    // A size different from the earlier 200 x 100, so that the layout really runs with the content
    // gone.
    host->setSize (300, 200);
    host->refreshTheme();
    card.setContentComponent (&second);
    host.reset();
    EXPECT_EQ (second.getParentComponent(), nullptr);
}

TEST (StandaloneGraphWindowHost, LayersLookAsTheWindowsFrameAndPassClicksToTheirChildren)
{
    AnalyserTest::MainTree tree;
    HostedProbe content;
    StandaloneGraphWindowHost host (tree.state, &content);
    auto& surface = host.getSurface();
    auto& card = host.getCard();

    // Child order is paint order: index 0 is at the back, so the background lies under the
    // surface.
    EXPECT_EQ (host.getChildComponent (0), &host.getBackground());
    EXPECT_EQ (host.getChildComponent (1), &surface);
    EXPECT_TRUE (host.getBackground().isCreatedPaused());

    for (RoundedPanelBase* layer : { static_cast<RoundedPanelBase*> (&surface), static_cast<RoundedPanelBase*> (&card) })
    {
        EXPECT_EQ (layer->getCornerRadius(), 15.0f);
        EXPECT_EQ (layer->getBorderThickness(), 1.4f);
        EXPECT_FALSE (layer->isTransparentBody());
        // Both start as the opposite of what is expected, so the checks pass just when the call
        // has written them.
        bool self = true, children = false;
        layer->getInterceptsMouseClicks (self, children);
        EXPECT_FALSE (self);
        EXPECT_TRUE (children);
    }
    EXPECT_TRUE (card.isBackingEnabled());
    EXPECT_TRUE (card.isOverlayEnabled());
    EXPECT_EQ (card.getOverlayStartAlpha(), 0.8f);
    EXPECT_EQ (card.getOverlayEndAlpha(), 0.3f);
    EXPECT_FALSE (surface.isBackingEnabled());

    // Three calls must give exactly three refreshes. If the host's call reached the content
    // through more than one layer, the count would be higher.
    host.refreshTheme();
    surface.refreshTheme();
    card.refreshTheme();
    EXPECT_EQ (content.refreshes, 3) << "each layer hands the refresh to the hosted component";
}
