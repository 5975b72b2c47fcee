/*
 * Slides a rounded panel in and out from its parent's right edge over a frosted copy of what lies
 * behind it. A single number, progress, runs from 0 (hidden) to 1 (fully open); the timer moves
 * it, and the host's position, the backdrop and whether anything is painted follow from it. show
 * and hide choose the direction and restart the timer from the current progress, so a slide can
 * turn round midway. contentGround rebuilds the layers under the content as plain colours, against
 * which inks can be checked for contrast.
 */
#include "RightSlidePanelHost.h"

#include "Easing.h"
#include "KitColours.h"
#include "ui/theme/PaletteConstants.h"

namespace
{
    constexpr float hostCornerRadius = 15.0f;
    constexpr float hostBorder = 1.4f;
    constexpr int drawerBlurRadius = 42;
    constexpr float drawerSaturation = 0.55f;
    // 0x94 is 148 of 255, about 58% opaque. The constructor tints the glass with it and
    // contentGround blends with it, so the two stay in step only while they share this constant.
    constexpr juce::uint8 drawerTintAlpha = 0x94;
    constexpr float drawerGrain = 0.04f;

    // Ease-out curve of the drawers (fast start, gentle landing).
    constexpr float easeX1 = 0.4f, easeY1 = 0.0f, easeX2 = 0.2f, easeY2 = 1.0f;
} // namespace

RightSlidePanelHost::RightSlidePanelHost()
    : RoundedPanelBase (hostCornerRadius)
{
    setBorderThickness (hostBorder);
    setTransparentBody (false);
    // The rounded corners leave parts of the rectangle unpainted, so JUCE has to go on painting
    // the parent beneath.
    setOpaque (false);
    setInterceptsMouseClicks (true, true);
    setVisible (false);

    glassCard.applyDefaultLook();
    glassCard.setFrostEnabled (true);
    glassCard.setBlurRadius (drawerBlurRadius);
    glassCard.setSaturation (drawerSaturation);
    glassCard.setTint (juce::Colour (Palette::Fixed::contrastTextDark).withAlpha (drawerTintAlpha));
    glassCard.setGrainOpacity (drawerGrain);
    glassCard.setSheenEnabled (true);
    glassCard.setAlphaHideTarget (this);
    glassCard.setInterceptsMouseClicks (false, false);
}

RightSlidePanelHost::~RightSlidePanelHost()
{
    stopTimer();
    onShown = nullptr;
    onHidden = nullptr;
}

void RightSlidePanelHost::setContent (std::unique_ptr<juce::Component> newContent)
{
    // The assignment deletes the previous content, and a JUCE component leaves its parent when it
    // is deleted, so nothing has to be removed here. Null leaves the host empty.
    content = std::move (newContent);
    if (content != nullptr)
    {
        content->setVisible (true);
        addAndMakeVisible (*content);
        content->setBounds (getLocalBounds());
    }
}

// The clamps keep the rectangle at least one pixel wide and high, even for a parent without a
// size. A parent of 1000 by 700 with the default inset of 40 and width of 420 gives x 580, y 40,
// width 420 and height 660.
juce::Rectangle<int> RightSlidePanelHost::getOpenBounds (int parentWidth, int parentHeight) const noexcept
{
    const auto y = juce::jlimit (0, juce::jmax (parentHeight, 0), topInset);
    const auto w = panelWidth < 1 ? 1 : juce::jmin (juce::jmax (parentWidth, 1), panelWidth);
    const auto h = juce::jmax (parentHeight - y, 1);
    return { parentWidth - w, y, w, h };
}

void RightSlidePanelHost::updateBoundsInParent()
{
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return;

    const auto openBounds = getOpenBounds (parent->getWidth(), parent->getHeight());
    // Only x depends on progress; the size stays that of the open panel, so a slide does not lay
    // the content out again. With a parent 1000 wide and a panel of 420, progress 0 gives x 1000,
    // just past the edge, 0.5 gives 790 and 1 gives 580.
    setBounds (parent->getWidth() - (int) ((float) openBounds.getWidth() * progress), openBounds.getY(), openBounds.getWidth(), openBounds.getHeight());
}

void RightSlidePanelHost::show()
{
    if (deferToMessageThread (&RightSlidePanelHost::show))
        return;

    // A panel that is sliding out has open false, so it passes this test and turns back.
    if (open && progress >= 1.0f)
        return;

    open = true;
    setVisible (true);
    if (content != nullptr)
        content->setVisible (true);
    toFront (false);

    if (auto* parent = getParentComponent())
        captureBackdropFor (getOpenBounds (parent->getWidth(), parent->getHeight()));

    glassCard.setBounds (getLocalBounds());
    if (content != nullptr)
        content->setBounds (getLocalBounds());

    if (isVisible() && progress >= 1.0f)
        captureCurrentBounds();

    startAnimation (true);
}

void RightSlidePanelHost::hide()
{
    if (deferToMessageThread (&RightSlidePanelHost::hide))
        return;

    if (! open && progress <= 0.0f)
        return;

    open = false;
    startAnimation (false);
}

bool RightSlidePanelHost::deferToMessageThread (void (RightSlidePanelHost::*action)())
{
    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
        return false;

    // The posted call runs the same method again on the message thread, where this function
    // returns false and the method goes on. If the host is deleted before then, the pointer is
    // null and nothing happens.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<RightSlidePanelHost> (this), action] {
        if (auto* host = safe.getComponent())
            (host->*action)();
    });
    return true;
}

void RightSlidePanelHost::startAnimation (bool slidingIn)
{
    opening = slidingIn;
    // A slide takes the full animationMs from wherever the panel stands: hiding at progress 0.6
    // goes from 0.6 to 0 in 300 ms, without a jump.
    startProgress = progress;
    animationStartMs = clock();
    startTimer (frameIntervalMs);
}

void RightSlidePanelHost::timerCallback()
{
    if (getParentComponent() == nullptr)
    {
        stopTimer();
        return;
    }

    const auto elapsed = clock() - animationStartMs;
    // The limits hold a late frame at the end and a clock that was set back at the start. 150 ms
    // of 300 gives t 0.5 before easing.
    const auto t = juce::jlimit (0.0f, 1.0f, (float) elapsed / (float) animationMs);
    const auto e = cubicBezierEase (t, easeX1, easeY1, easeX2, easeY2);

    // Stays null until the last frame, so a slide turned round midway reports only the end it
    // finally reaches.
    std::function<void()>* completion = nullptr;

    if (opening)
    {
        progress = startProgress + (1.0f - startProgress) * e;
        if (t >= 1.0f)
        {
            // Assigned outright, so that the tests for progress >= 1 in show and resized do not
            // hang on rounding.
            progress = 1.0f;
            stopTimer();
            completion = &onShown;
        }
    }
    else
    {
        progress = startProgress * (1.0f - e);
        if (t >= 1.0f)
        {
            progress = 0.0f;
            stopTimer();
            setVisible (false);
            completion = &onHidden;
        }
    }

    if (completion != nullptr && *completion && getParentComponent() != nullptr)
        (*completion)();

    updateBoundsInParent();
    captureCurrentBounds();
    repaint();
}

void RightSlidePanelHost::captureCurrentBounds()
{
    captureBackdropFor (getBounds());
}

void RightSlidePanelHost::captureBackdropFor (juce::Rectangle<int> area)
{
    auto* parent = getParentComponent();
    if (parent == nullptr || area.getWidth() <= 0 || area.getHeight() <= 0)
        return;

    // During a slide the host reaches past the parent's right edge: at x 790 with width 420 in a
    // parent 1000 wide, only 210 pixels are covered.
    auto covered = area.getIntersection (parent->getLocalBounds());
    if (covered.isEmpty())
        return;

    // The card spans the whole panel; only the covered part of the parent is captured and the
    // card stretches it over the panel.
    glassCard.setBounds (0, 0, area.getWidth(), area.getHeight());
    glassCard.captureBackdrop (parent, covered);
}

Readable::Fill RightSlidePanelHost::contentGround() const
{
    // Built from the bottom up, since each blend needs the result beneath it: surface, tint, glow
    // gradient, then the host's body. Blur, saturation and grain are not part of this estimate.
    const auto tinted = Readable::Fill::over (KitColours::surface(), juce::Colour (Palette::Fixed::contrastTextDark).withAlpha (drawerTintAlpha));
    const auto glass = Readable::Fill::gradientOver (tinted, Palette::get (Palette::panelGlowCentre), Palette::get (Palette::panelGlowEdge));
    return bodyOver (glass);
}

Readable::Fill RightSlidePanelHost::groundOf (const juce::Component& component)
{
    // findParentComponentOfClass begins at the parent, so the host itself has to be tested first.
    if (auto* host = dynamic_cast<const RightSlidePanelHost*> (&component))
        return host->contentGround();
    if (auto* host = component.findParentComponentOfClass<RightSlidePanelHost>())
        return host->contentGround();
    return KitColours::surface();
}

void RightSlidePanelHost::paint (juce::Graphics& g)
{
    if (progress <= 0.0f)
        return;

    // The card is drawn directly in the host's coordinates, so it must start at the origin, and it
    // comes before the body that lies over it.
    glassCard.setBounds (getLocalBounds());
    glassCard.paint (g);
    RoundedPanelBase::paint (g);
}

void RightSlidePanelHost::resized()
{
    glassCard.setBounds (getLocalBounds());
    if (content != nullptr)
        content->setBounds (getLocalBounds());

    // While a slide runs, timerCallback takes the backdrop at each step, so only a panel at rest
    // needs a new one here.
    if (isVisible() && progress >= 1.0f)
        captureCurrentBounds();
}

void RightSlidePanelHost::refreshTheme()
{
    if (auto* themed = dynamic_cast<Theme::ThemeRefreshable*> (content.get()))
        themed->refreshTheme();

    // The backdrop is the editor behind the panel, which the theme walk is still recolouring
    // when it reaches this host: it is taken again once the walk is over.
    if (isVisible() || open || progress > 0.0f)
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<RightSlidePanelHost> (this)]
                                         {
                                             if (auto* host = safe.getComponent())
                                                 host->retakeBackdrop(); });

    repaint();
}

void RightSlidePanelHost::retakeBackdrop()
{
    // Tested again because the panel may have closed between the post in refreshTheme and this
    // call.
    if (!(isVisible() || open || progress > 0.0f))
        return;
    captureCurrentBounds();
    repaint();
}
