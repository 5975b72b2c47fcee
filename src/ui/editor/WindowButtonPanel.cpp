/*
 * Runs a button with an arrow that opens a popup of analyser windows, placed over the whole
 * top-level component instead of inside the panel. Clicks on either control end in the graphs
 * button's toggle state, which buttonClicked copies to popupOpen before it updates the arrow and
 * shows or hides the popup. closePopup is the direct way to close and sends no click. On
 * destruction the panel also writes the visibility of the analyser windows back to their
 * parameters.
 */
#include "ui/editor/WindowButtonPanel.h"

#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/editor/ComponentTargetRegistration.h"
#include "ui/graphs/OVELMeterWindow.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/locale/UITargetIds.h"
#include "ui/widgets/ArrowButtonComponent.h"
#include "ui/widgets/HorizontalButton.h"

#include <cmath>

namespace
{
// The graphs button's caption after the first language change (en, ru, jp, pt, de, es, fr).
LanguageTextTable windowPanelGraphsCaption = { "GRAPH", "ГРАФИК", "グラフ", "GRÁFICO", "GRAPH", "GRÁFICO", "GRAPHIQUE" };

// Room the popup keeps from the panel: 4 px to its right and 4 px above it.
constexpr int windowPanelPopupGap = 4;
} // namespace

WindowButtonPanel::WindowButtonPanel (juce::AudioProcessorValueTreeState& parametersToUse, OVELLimiterAudioProcessor& processorToUse)
    : RoundedPanelBase (15.0f)
    , parameters (parametersToUse)
    , processor (processorToUse)
{
    LocaleManager::getInstance().addListener (this);

    graphsButton = std::make_unique<HorizontalButton> ("GRAPHS");
    // buttonClicked reads the toggle state as the wanted popup state, so a click has to flip it
    // first.
    graphsButton->setClickingTogglesState (true);
    graphsButton->addListener (this);
    addAndMakeVisible (*graphsButton);

    arrowButton = std::make_unique<ArrowButtonComponent>();
    arrowButton->setArrowPointsDown (false);
    arrowButton->arrowToggle.addListener (this);
    addAndMakeVisible (*arrowButton);

    // Not a child yet: the first opening adds it to the top-level ancestor.
    popup = std::make_unique<GraphButtonPopup> (parameters, processor);
    popup->setVisible (false);
    // The callback holds a safe pointer, so a request that arrives after the panel has gone does
    // nothing.
    popup->onCloseRequested = [safe = safeThis]
    {
        if (auto* panel = safe.getComponent())
            panel->closePopup();
    };

    setBorderThickness (1.4f);
    repaint();
    if (&getLookAndFeel() != &lookAndFeel)
        setLookAndFeel (&lookAndFeel);

    graphsButton->refreshTheme();
    popup->refreshTheme();
    arrowButton->repaint();
    repaint();
}

WindowButtonPanel::~WindowButtonPanel()
{
    // While the popup's attachments still listen, so the windows see the same writes as ever.
    syncWindowButtonParameters (parameters, processor);

    LocaleManager::getInstance().removeListener (this);
    // Detached here so that the component does not keep a pointer to a look-and-feel that is about
    // to be destroyed.
    setLookAndFeel (nullptr);

    popup.reset(); // leaves whatever parent it had
    arrowButton.reset();
    graphsButton.reset();
}

// Makes each window's parameter agree with what is on screen: 1 for a visible window, 0 for a
// hidden or absent one. The host is notified only when the value is off by more than 0.01, so a
// parameter at 1 with a hidden window is written once and a matching one is left alone.
void WindowButtonPanel::syncWindowButtonParameters (juce::AudioProcessorValueTreeState& tree, OVELLimiterAudioProcessor& owner)
{
    for (int kind = 0; kind < OVELLimiterAudioProcessor::analyserWindowCount; ++kind)
    {
        auto* parameter = tree.getParameter (GraphButtonPopup::windowParameterId (kind));
        if (parameter == nullptr)
            continue;

        const auto value = parameter->getValue();
        const auto* window = owner.analyserWindows[(size_t) kind].get();
        if (window != nullptr)
        {
            const auto target = window->isVisible() ? 1.0f : 0.0f;
            if (std::abs (value - target) > 0.01f)
                parameter->setValueNotifyingHost (target);
        }
        else if (value > 0.01f)
        {
            parameter->setValueNotifyingHost (0.0f);
        }
    }
}

// Clears popupOpen first because updateArrow reads it. The button is switched off without a
// notification, so buttonClicked does not run a second time for the same close.
void WindowButtonPanel::closePopup()
{
    popupOpen = false;
    graphsButton->setSelected (false, juce::dontSendNotification);
    graphsButton->repaint();
    updateArrow();
    popup->setVisible (false);
}

void WindowButtonPanel::updateArrow()
{
    arrowButton->setArrowPointsDown (popupOpen);
    arrowButton->repaint();
}

void WindowButtonPanel::buttonClicked (juce::Button* button)
{
    if (button == &arrowButton->arrowToggle)
    {
        // Reaches the branch below through the graphs button's own click.
        graphsButton->setSelected (!graphsButton->getToggleState(), juce::sendNotificationSync);
        // The synchronous notification has already done the work by now, so there is nothing left
        // to handle for the arrow itself.
        return;
    }
    if (button != graphsButton.get())
        return;

    // popupOpen must be set before openPopup, because positionPopup returns early while it is
    // false.
    popupOpen = graphsButton->getToggleState();
    updateArrow();
    if (!popupOpen)
    {
        popup->setVisible (false);
        return;
    }
    openPopup();
}

void WindowButtonPanel::openPopup()
{
    // Climbs to the outermost ancestor so that the popup is not clipped to the panel's bounds.
    // Without a parent, the panel itself is the result.
    juce::Component* top = this;
    while (auto* parent = top->getParentComponent())
        top = parent;

    // Checked at each opening, so the popup follows if the panel has moved to another top-level
    // component. It is added without being shown, at the front of the z-order.
    if (popup->getParentComponent() != top)
        top->addChildComponent (*popup, -1);

    // Placed before it becomes visible, so it does not appear at its former bounds first.
    positionPopup();
    popup->setVisible (true);
    popup->toFront (true);
}

void WindowButtonPanel::positionPopup()
{
    auto* parent = popup->getParentComponent();
    if (!popupOpen || parent == nullptr)
        return;

    // The panel's bounds are converted to the popup parent's coordinates, as the two may be
    // several levels apart. A panel whose right edge lands at 300 puts the popup at x = 304. If it
    // would cross the parent's right edge it is moved left until it fits, and neither coordinate
    // goes below 0.
    const auto panelArea = parent->getLocalArea (this, getLocalBounds());
    auto x = panelArea.getRight() + windowPanelPopupGap;
    if (x + GraphButtonPopup::popupWidth > parent->getWidth())
        x = juce::jmax (0, parent->getWidth() - GraphButtonPopup::popupWidth);
    const auto y = juce::jmax (0, panelArea.getY() - GraphButtonPopup::popupHeight - windowPanelPopupGap);
    popup->setBounds (x, y, GraphButtonPopup::popupWidth, GraphButtonPopup::popupHeight);
}

void WindowButtonPanel::resized()
{
    // At 160 x 60 the inner area is 150 x 50 and the offset 10, so the button gets (5, 15, 150,
    // 30) and the arrow (131, 20, 20, 20), 4 px inside the button's right edge. The arrow overlaps
    // the button and therefore has to stay in front.
    const auto iw = juce::jmax (0, getWidth() - 10);
    const auto ih = juce::jmax (0, getHeight() - 10);
    const auto offset = juce::jmax (0, (ih - 30) / 2);
    graphsButton->setBounds (5, 5 + offset, iw, 30);
    arrowButton->setBounds (iw - 19, 10 + offset, 20, 20);
    arrowButton->toFront (false);
}

void WindowButtonPanel::refreshTheme()
{
    graphsButton->refreshTheme();
    // Refreshed explicitly because the popup is not a child of this panel once it has been opened.
    popup->refreshTheme();
    arrowButton->repaint();
    repaint();
}

void WindowButtonPanel::localeChanged()
{
    // Off the message thread the call is posted and repeated there. The posted call is dropped if
    // the panel has been deleted or has no parent by then.
    if (!juce::MessageManager::existsAndIsCurrentThread())
    {
        juce::MessageManager::callAsync ([safe = safeThis]
                                         {
            auto* panel = safe.getComponent();
            if (panel != nullptr && panel->getParentComponent() != nullptr)
                panel->localeChanged(); });
        return;
    }

    // One caption for both states, so it stays put while the popup opens and closes.
    const auto caption = pickLocalisedText (windowPanelGraphsCaption, getCurrentLanguageIndex (parameters));
    graphsButton->setStateTexts (caption, caption);
    updateArrow();
    repaint();
}

void WindowButtonPanel::registerDemoTargets (TargetRegistry& registry)
{
    // Goes through the graphs button with a notification, so a registered action takes the same
    // path as a click.
    const auto toggleGraphs = [safe = safeThis]
    {
        if (auto* panel = safe.getComponent())
            panel->graphsButton->setSelected (!panel->graphsButton->getToggleState(), juce::sendNotificationSync);
    };

    // The state reads as 1.0 or 0.0, and a written value above 0.5 means open. Writing the state
    // it already has does nothing: 0.7 opens a closed popup, and a second 0.7 leaves it open.
    registerComponentTarget (
        registry, UITargetIds::stateGraphsPopupVisible, this, [safe = safeThis]() -> juce::var
        {
            auto* panel = safe.getComponent();
            return panel != nullptr && panel->popupOpen ? 1.0 : 0.0; },
        [safe = safeThis] (const juce::var& value)
        {
            auto* panel = safe.getComponent();
            if (panel == nullptr)
                return;
            const auto wanted = (double) value > 0.5;
            if (wanted && !panel->popupOpen)
                panel->graphsButton->setSelected (true, juce::sendNotificationSync);
            else if (!wanted && panel->popupOpen)
                panel->closePopup();
        },
        "Whether the list of analyser windows is open.",
        "state");
    registry.registerButton (UITargetIds::buttonWindowButtonGraphsToggle, graphsButton.get(), toggleGraphs, "Opens or closes the list of analyser windows.");
    registry.registerButton ("button.windowButton.arrow", arrowButton.get(), toggleGraphs, "Opens or closes the list of analyser windows.");
    popup->registerDemoTargets (registry);
}
