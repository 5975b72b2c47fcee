/*
 * Carries what the floating analyser windows share: theme colouring, content hosting, size limits
 * and deferred closing. A theme change arrives as a change message, recolours the background and
 * walks down the content tree. Derived windows install their content and limits while being built
 * and call releaseContent while being destroyed, before their own container goes. Hide reports and
 * close requests leave through callbacks set from outside, which may delete the window.
 */
#include "OVELMeterWindow.h"

#include "StandaloneGraphWindowHost.h"
#include "ui/theme/PaletteColours.h"
#include "ui/theme/ThemeManager.h"

namespace OVELWindowing
{
OVELMeterWindow::OVELMeterWindow (const juce::String& title, int kind, int width, int height)
    : juce::DocumentWindow (title, Palette::get (Palette::windowBackground), juce::DocumentWindow::allButtons, true)
    , windowKind (kind)
{
    setResizable (true, true);
    setUsingNativeTitleBar (true);
    setSize (width, height);
    Theme::ThemeManager::getInstance().addChangeListener (this);
    // Virtual calls made here resolve to this class, so a derived background colour takes no part
    // yet, and there is no content to refresh.
    applyWindowTheme();
}

OVELMeterWindow::~OVELMeterWindow()
{
    // The broadcaster keeps a plain pointer to its listener, which must be gone before the window
    // is.
    Theme::ThemeManager::getInstance().removeChangeListener (this);
}

juce::Colour OVELMeterWindow::getWindowBackgroundColour()
{
    return findColour (juce::ResizableWindow::backgroundColourId, true);
}

void OVELMeterWindow::applyWindowTheme()
{
    const auto colour = getWindowBackgroundColour();
    setColour (juce::ResizableWindow::backgroundColourId, colour);
    if (auto* content = getContentComponent())
        refreshThemeTree (content);
    repaint();
}

void OVELMeterWindow::refreshThemeTree (juce::Component* component)
{
    if (component == nullptr)
        return;

    // Components without the refresh interface are only repainted, but the walk still goes on into
    // their children.
    if (auto* themeable = dynamic_cast<Theme::ThemeRefreshable*> (component))
        themeable->refreshTheme();
    component->repaint();

    for (auto* child : component->getChildren())
        refreshThemeTree (child);
}

void OVELMeterWindow::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &Theme::ThemeManager::getInstance())
        refreshTheme();
}

void OVELMeterWindow::resized()
{
    juce::DocumentWindow::resized();
    // Replaces the bounds the framework has just given the content, so that it fills the whole
    // local area.
    if (auto* content = getContentComponent())
        content->setBounds (getLocalBounds());
}

void OVELMeterWindow::closeButtonPressed()
{
    setVisible (false);
}

void OVELMeterWindow::postCloseRequest()
{
    // If two clicks are queued and the first request deletes the window, the second finds null
    // here and does nothing.
    juce::Component::SafePointer<OVELMeterWindow> window (this);
    juce::MessageManager::callAsync ([window]
                                     {
            if (window == nullptr || window->onCloseRequested == nullptr)
                return;
            // A copy: the closer deletes the window, and with it the callback itself.
            const auto close = window->onCloseRequested;
            close(); });
}

void OVELMeterWindow::reportVisibility (const char* buttonParameterId)
{
    // Becoming visible is not reported, and neither is a hide once releaseContent has emptied the
    // callback.
    if (isVisible() || onVisibilityChanged == nullptr)
        return;
    // A copy: the report may close the window, and with it the callback itself.
    const auto report = onVisibilityChanged;
    report (buttonParameterId, false);
}

void OVELMeterWindow::installHostedContent (juce::AudioProcessorValueTreeState& parameters, juce::Component& container, bool resizeToFit)
{
    host = std::make_unique<StandaloneGraphWindowHost> (parameters, &container);
    // Not owned, because the unique_ptr above already deletes the host; owned content would be
    // deleted twice.
    setContentNonOwned (host.get(), resizeToFit);
}

void OVELMeterWindow::installSizeLimits (double aspect, int minWidth, int minHeight, int maxWidth, int maxHeight)
{
    auto limits = std::make_unique<juce::ComponentBoundsConstrainer>();
    // A zero or negative aspect becomes 0, which the constrainer takes as no fixed proportion.
    limits->setFixedAspectRatio (aspect > 0.0 ? aspect : 0.0);
    limits->setSizeLimits (minWidth, minHeight, juce::jmax (minWidth, maxWidth), juce::jmax (minHeight, maxHeight));
    installConstrainer (std::move (limits));
}

void OVELMeterWindow::applyProportionalSize (int width, int height, int minWidth, int minHeight, int maxWidth, int maxHeight)
{
    setSize (width, height);
    // Taken from the size just set: 900 x 560 gives about 1.607. A height of 0 gives 0.0, a free
    // proportion, instead of a division by zero.
    const auto aspect = getHeight() > 0 ? (double) getWidth() / (double) getHeight() : 0.0;
    installSizeLimits (aspect, minWidth, minHeight, maxWidth, maxHeight);
    setResizable (true, true);
    centreWithSize (getWidth(), getHeight());
}

void OVELMeterWindow::installMinimumHeight (double aspect, int minHeight)
{
    auto limits = std::make_unique<juce::ComponentBoundsConstrainer>();
    limits->setFixedAspectRatio (aspect > 0.0 ? aspect : 0.0);
    // The width range and the maximum height keep the constrainer's defaults.
    limits->setMinimumHeight (minHeight);
    installConstrainer (std::move (limits));
}

void OVELMeterWindow::installConstrainer (std::unique_ptr<juce::ComponentBoundsConstrainer> newConstrainer)
{
    // The window holds a plain pointer, so it moves to the new constrainer first; the assignment
    // below then deletes the old one, which is no longer in use.
    setConstrainer (newConstrainer.get());
    sizeLimits = std::move (newConstrainer);
}

void OVELMeterWindow::releaseContent()
{
    // The window lets go of the host before the host is deleted at the end. Likewise the
    // constrainer pointer is set to null before sizeLimits frees the object behind it.
    clearContentComponent();
    onVisibilityChanged = nullptr;
    onCloseRequested = nullptr;
    setConstrainer (nullptr);
    sizeLimits.reset();
    host.reset();
}
} // namespace OVELWindowing
