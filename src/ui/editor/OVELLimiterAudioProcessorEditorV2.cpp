/*
 * Runs the main editor window: builds its bars, rail, panels and drawers, decides which of them
 * show, and saves its size, column width and route. The visibility methods change a flag, set the
 * matching rail card silently and call resized; layoutChildren then hands the flags to
 * MainEditorLayout and applies the result. The route (input, graphs or trueform EQ) steers that
 * layout and also hides the meters while the graphs show. Drawers are built at their first
 * opening, and opening one closes the others. Many entry points may be called from any thread and
 * post themselves to the message thread.
 */
#include "ui/editor/OVELLimiterAudioProcessorEditorV2.h"

#include "analysis/MeterContainerWithSliders.h"
#include "analysis/MeterRowWithSliders.h"
#include "presets/PresetPanel.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "services/VersionManager.h"
#include "ui/drawers/AudioSettingsDrawerPanel.h"
#include "ui/drawers/HelpPanel.h"
#include "ui/drawers/LibraryPanel.h"
#include "ui/drawers/OptimizationDataPanel.h"
#include "ui/drawers/SettingsGeneralPanel.h"
#include "ui/editor/ComponentTargetRegistration.h"
#include "ui/editor/FreeAccountPanelComponent.h"
#include "ui/editor/OptimizationPanel.h"
#include "ui/editor/BottomBarPanel.h"
#include "ui/editor/EditorParameterIds.h"
#include "ui/editor/EditorStateKeys.h"
#include "ui/editor/NavigationMasterPanel.h"
#include "ui/editor/NavigationPanel.h"
#include "ui/editor/TopBarPanel.h"
#include "ui/editor/ViewSizeLimits.h"
#include "ui/editor/WindowButtonPanel.h"
#include "ui/graphs/GraphDetailsPanel.h"
#include "ui/graphs/GraphPanel.h"
#include "ui/locale/LocaleManager.h"
#include "ui/posteq/PostDSPEQPanel.h"
#include "ui/locale/UITargetIds.h"
#include "ui/theme/ColorPanel.h"
#include "ui/theme/DynamicBackgroundContainer.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/ColumnResizeDividerComponent.h"
#include "ui/widgets/EventDrivenTooltip.h"
#include "ui/widgets/RightSlidePanelHost.h"

namespace
{
using SafeEditor = juce::Component::SafePointer<OVELLimiterAudioProcessorEditorV2>;
using Layout = MainEditorLayout;
} // namespace

//==============================================================================
OVELLimiterAudioProcessorEditorV2::TooltipRelay::TooltipRelay (juce::Component& editorToWatch, HelpPanel* target)
    : editor (&editorToWatch)
    , helpPanel (target)
{
    // Without a help panel no timer is set up at all, and the other methods return early.
    if (helpPanel != nullptr)
        whileHelpShows = std::make_unique<TimerWhileShowing> (*helpPanel, *this, intervalMs);
}

OVELLimiterAudioProcessorEditorV2::TooltipRelay::~TooltipRelay()
{
    // The watcher was given this timer to drive, so it goes first and cannot act on the timer
    // after the stop.
    whileHelpShows.reset();
    stopTimer();
}

void OVELLimiterAudioProcessorEditorV2::TooltipRelay::timerCallback()
{
    if (helpPanel == nullptr || !editor->isVisible())
        return;
    // This asks for the component under the main mouse pointer on each tick, so no mouse listener
    // on the editor's children is needed. The result may be null when the pointer is over none of
    // them.
    relayFrom (juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse());
}

void OVELLimiterAudioProcessorEditorV2::TooltipRelay::relayFrom (juce::Component* componentUnderMouse)
{
    if (helpPanel == nullptr)
        return;

    const auto text = EventDrivenTooltip::findTooltipText (componentUnderMouse);
    // Only a change of text reaches the panel, so resting the pointer on one control does not set
    // the same help again on every tick. Moving to a place without a tooltip counts as a change to
    // empty text and brings the default help back.
    if (text == lastText)
        return;

    lastText = text;
    if (text.isNotEmpty())
        helpPanel->showHelpText (text);
    else
        helpPanel->showDefaultHelpText();
}

//==============================================================================
OVELLimiterAudioProcessorEditorV2::OVELLimiterAudioProcessorEditorV2 (OVELLimiterAudioProcessor& processorToUse,
                                                                      juce::AudioProcessorValueTreeState& parametersToUse)
    : juce::AudioProcessorEditor (processorToUse)
    , processor (processorToUse)
    , parameters (parametersToUse)
    , meterQuiet (processorToUse.quietWatch, [this]
                  { meterTimer.setWanted (true); })
{
    // The bottom bar, built below, brings the language back to the user's choice.
    LocaleManager::getInstance().setLanguage ("en");
    LocaleManager::getInstance().addListener (this);

    const auto& state = parameters.state;
    // A size that was never saved is passed as 0 by 0, and chooseMainSize picks what to use
    // instead.
    const auto size = ViewSizeLimits::chooseMainSize ((int) state.getProperty (EditorStateKeys::mainWidth, 0),
                                                      (int) state.getProperty (EditorStateKeys::mainHeight, 0));
    // This already calls resized, at a time when no child exists. The layout code therefore has to
    // keep testing its pointers for null.
    setSize (size.x, size.y);

    // Only reads the saved column width and route. The route is applied at the end of the
    // constructor, when the panels it shows have been built.
    restoreEditorLayoutState();

    // Children, in their fixed order.
    background = std::make_unique<DynamicBackgroundContainer> (parameters, false);
    addAndMakeVisible (*background);
    // The hub may be absent; the background then works without its display feed and gets only the
    // spectrum ring below.
    if (auto* hub = processor.visualizationHub.get())
    {
        background->displayFeed = hub->getDisplayRecordPointer();
        background->attachAudioFeed();
        background->captureStillFrame();
    }
    background->sampleFeed = &processor.spectrumRing;
    background->attachAudioFeed(); // hands the ring to an audio-reactive style already built
    background->captureStillFrame();
    // A theme's artwork arrives after the theme change itself: the open drawers' frosted
    // backdrops show the background and are taken again.
    background->onContentChanged = [safe = SafeEditor (this)]
    {
        if (auto* editor = safe.getComponent())
            editor->retakeDrawerBackdrops();
    };

    topBar = std::make_unique<TopBarPanel> (parameters, processor);
    topBar->onAudioSettingsRequested = [safe = SafeEditor (this)]
    {
        if (auto* editor = safe.getComponent())
            editor->openAudioSettingsDrawer();
    };
    topBar->onAudioSettingsClosed = [safe = SafeEditor (this)]
    {
        if (auto* editor = safe.getComponent())
            editor->hideAudioSettingsDrawer();
    };
    bottomBar = std::make_unique<BottomBarPanel> (parameters, processor);
    meterColumn = std::make_unique<MeterContainerWithSliders> (juce::String(), processor, parameters, &lookAndFeel, MeterContainerWithSliders::Source::editor);
    meterRow = std::make_unique<MeterRowWithSliders> (juce::String(), processor, parameters, &lookAndFeel, MeterRowWithSliders::Source::editor);
    // While the rail is being built, its attachments already click into this editor. The
    // navigation member is still null then, so navigationCard finds no card to set, and the graph
    // and EQ panels do not exist yet. The meter column and row do, so such a click can already
    // show or hide them.
    navigation = std::make_unique<NavigationPanel> (parameters, processor, this);
    windowButtons = std::make_unique<WindowButtonPanel> (parameters, processor);

    navigationMaster = std::make_unique<NavigationMasterPanel>();
    navigationMaster->setPanels (navigation.get(), windowButtons.get());
    if (navigation->getParentComponent() != navigationMaster.get())
        navigationMaster->addAndMakeVisible (*navigation);
    windowButtons->closePopup();
    windowButtons->setVisible (false);

    optimisationPanel = std::make_unique<OptimizationPanel> (parameters, processor);
    helpPanel = std::make_unique<HelpPanel> (parameters, processor);

    graphPanel = std::make_unique<GraphPanel> (parameters, processor, EditorParameterIds::graphs, 0);
    graphPanel->setVisible (false);
    graphInspector = std::make_unique<GraphDetailsPanel> (parameters, processor);
    graphInspector->setVisible (false);

    columnDivider = std::make_unique<ColumnResizeDividerComponent>();
    columnDivider->orientation = ColumnResizeDividerComponent::vertical;
    columnDivider->updateMouseCursor();
    // Each drag step is worked out from the width at the start of the drag, not from the previous
    // step, so limits met on the way do not add up as errors. The width is saved once, when the
    // drag ends.
    columnDivider->onDragStart = [safe = SafeEditor (this)]
    {
        if (auto* editor = safe.getComponent())
            editor->dragStartWidth = editor->rightColumnWidth;
    };
    columnDivider->onDrag = [safe = SafeEditor (this)] (int distance)
    {
        if (auto* editor = safe.getComponent())
        {
            editor->rightColumnWidth = Layout::dragRightColumnWidth (editor->dragStartWidth, distance, editor->rightColumnAvailableWidth);
            editor->resized();
            editor->repaint();
        }
    };
    columnDivider->onDragEnd = [safe = SafeEditor (this)]
    {
        if (auto* editor = safe.getComponent())
            editor->persistRightColumnWidth();
    };

    tooltip = std::make_unique<EventDrivenTooltip>();
    tooltip->delayMs = tooltipDelayMs;
    tooltipRelay = std::make_unique<TooltipRelay> (*this, helpPanel.get());

    // The EQ panel needs both the parameter tree and the stage. If either is missing, eqPanel
    // stays null and setEqPanelVisible turns each request to show it into off.
    if (processor.eqTree != nullptr && processor.eqStage != nullptr)
    {
        eqPanel = std::make_unique<PostDSPEQPanel> (*processor.eqTree, *processor.eqStage, processor);
        eqPanelVisible = true;
    }

    // Z-order, bottom to top (the background is already first).
    addAndMakeVisible (*topBar);
    addAndMakeVisible (*bottomBar);
    addAndMakeVisible (*meterColumn);
    addAndMakeVisible (*navigationMaster);
    addAndMakeVisible (*optimisationPanel);
    addAndMakeVisible (*helpPanel);
    addChildComponent (*graphPanel);
    addAndMakeVisible (*graphInspector);
    addChildComponent (*columnDivider);
    addAndMakeVisible (*meterRow);
    if (eqPanel != nullptr)
        addAndMakeVisible (*eqPanel);

    createLibraryPanel();
    addChildComponent (*libraryPanel);

    if (navigationMaster != nullptr)
        navigationMaster->closeWindowButtons();
    else
        windowButtons->setVisible (true);
    resized();

    // Initial visibility.
    setGraphDetailsPanelVisible (false);
    optimisationPanelVisible = false;
    optimisationPanel->setVisible (false);
    resized();
    // The diagnostics parameter may come back switched on from a restored state; no drawer is open
    // yet, so it is set to match.
    setOptimizationNavParameter (false);
    helpVisible = false;
    helpPanel->setVisible (false);
    // The card is set without a click, so the help parameter bound to it is not written by this
    // starting state.
    setCardState (navigationCard (&NavigationPanel::helpCard), false);
    resized();
    metersVisible = true;
    applyMeterPanelVisibility();
    updateMeterActivity();
    setCardState (navigationCard (&NavigationPanel::metersCard), true);
    resized();
    // Makes the trueform EQ the starting route when its panel exists. A saved route may replace it
    // further down.
    setEqPanelVisible (true);

    // The right column is the one area here that takes its starting state from its parameter.
    if (const auto* open = parameters.getRawParameterValue (EditorParameterIds::rightColumn))
        setRightColumnOpen (open->load() > 0.5f);

    setLookAndFeel (&lookAndFeel);

    applyMeterPanelVisibility();
    meterRow->setLayoutToggleCallback ([safe = SafeEditor (this)]
                                       {
        if (auto* editor = safe.getComponent())
            editor->toggleMeterLayout(); });
    meterColumn->setLayoutToggleCallback ([safe = SafeEditor (this)]
                                          {
        if (auto* editor = safe.getComponent())
            editor->toggleMeterLayout(); });

    tooltip->attachToComponent (this);
    // The listener is added before the value is read, so a change that falls between the two is
    // not lost.
    parameters.addParameterListener (EditorParameterIds::tooltips, this);
    if (const auto* enabled = parameters.getRawParameterValue (EditorParameterIds::tooltips))
        applyTooltipEnabled (enabled->load() > 0.5f);

    // Resize limits, from what is shown at this point.
    const auto rail = navigationMaster != nullptr && navigation != nullptr ? Layout::railWidth : 0;
    const auto blockShown = meterColumn != nullptr && metersVisible && !meterRowMode;
    const auto rowShown = meterRow != nullptr && metersVisible && meterRowMode;
    // With both bars and the meter column shown, the minimum height is 300 + 40 + 40 = 380; with
    // the meter row instead it is 460. The column costs width rather than height, which is why the
    // minimum width depends on it.
    const auto minimumWidth = rail + (blockShown ? 715 : 400);
    const auto minimumHeight = 300 + (topBar != nullptr ? 40 : 0) + (bottomBar != nullptr ? 40 : 0)
                               + (optimisationPanelVisible ? 60 : 0) + (helpVisible ? 60 : 0) + (rowShown ? 80 : 0);
    const auto limits = ViewSizeLimits::forMainView();
    setResizeLimits (minimumWidth, minimumHeight, limits.maximumWidth, limits.maximumHeight);
    setResizable (true, true);

    versionManager = std::make_unique<VersionManager>();
    // Posted because the editor has no parent yet while it is being constructed. If it is gone or
    // still without a parent when the message runs, no automatic check starts.
    juce::MessageManager::callAsync ([safe = SafeEditor (this)]
                                     {
        auto* editor = safe.getComponent();
        if (editor != nullptr && editor->getParentComponent() != nullptr && editor->versionManager != nullptr)
            editor->versionManager->startAutomaticChecks (editor); });

    if (routeRestorePending)
    {
        // For the graphs the EQ panel is hidden first, and setGraphPanelVisible then sets the
        // route. A saved input route has no branch, so the route set up above stays.
        if (restoredRoute == MainRoute::trueformEq)
        {
            setEqPanelVisible (true);
        }
        else if (restoredRoute == MainRoute::graphs)
        {
            setEqPanelVisible (false);
            setGraphPanelVisible (true);
        }
    }

    // From here on persistLastMainRoute writes. Until now the route changes made while building
    // were kept out of the saved state, so they could not overwrite the route that was to be
    // restored.
    constructed = true;
}

OVELLimiterAudioProcessorEditorV2::~OVELLimiterAudioProcessorEditorV2()
{
    // A queued handleAsyncUpdate must not lay out an editor that is being taken apart.
    cancelPendingUpdate();

    // Diagnostics are measured only while their drawer is open; an editor that goes away closes it.
    if (readBoolParameter (EditorParameterIds::diagnostics, false))
        writeBoolParameter (EditorParameterIds::diagnostics, false);

    parameters.removeParameterListener (EditorParameterIds::tooltips, this);
    LocaleManager::getInstance().removeListener (this);
    if (tooltip != nullptr)
        tooltip->detachFromComponent (this);
    // Nothing a drawer or its content calls back into may run once the editor is going.
    if (colorPanel != nullptr)
        colorPanel->onCloseRequested = nullptr;
    if (settingsGeneralPanel != nullptr)
        settingsGeneralPanel->onClose = nullptr;
    if (audioSettingsPanel != nullptr)
        audioSettingsPanel->onClose = nullptr;
    if (optimizationDataPanel != nullptr)
        optimizationDataPanel->onClose = nullptr;
    if (accountPanel != nullptr)
    {
        accountPanel->onCloseRequested = nullptr;
        accountPanel->onCheckForUpdates = nullptr;
    }
    // The hosts' callbacks raise drawers, switch the top bar's button and write the diagnostics
    // parameter. They are removed before the hosts are destroyed, so closing down triggers none of
    // that.
    for (auto* host : drawerHosts())
    {
        if (host != nullptr)
        {
            host->onShown = nullptr;
            host->onHidden = nullptr;
        }
    }
    if (libraryPanel != nullptr)
    {
        libraryPanel->onOpened = nullptr;
        libraryPanel->onClosed = nullptr;
        libraryPanel->onSlideFrame = nullptr;
    }
    if (topBar != nullptr)
    {
        topBar->onAudioSettingsRequested = nullptr;
        topBar->onAudioSettingsClosed = nullptr;
        topBar->onPresetBrowserRequested = nullptr;
    }
    targetRegistry = nullptr;

    // The hosts (with their panels) go optimisation data first, account last; the library after.
    optimizationDataHost = nullptr;
    settingsGeneralHost = nullptr;
    audioSettingsHost = nullptr;
    colorPopupHost = nullptr;
    accountPopupHost = nullptr;
    // These pointers do not own their panels, which belong to the hosts destroyed above, so they
    // are cleared and must not be used after that point.
    accountPanel = nullptr;
    colorPanel = nullptr;
    audioSettingsPanel = nullptr;
    settingsGeneralPanel = nullptr;
    optimizationDataPanel = nullptr;
    libraryPanel = nullptr;
    presetPage = nullptr;
    // The look-and-feel is a member of this editor and is let go before the members are destroyed.
    setLookAndFeel (nullptr);
}

//==============================================================================
template <typename Operation>
bool OVELLimiterAudioProcessorEditorV2::postIfOffMessageThread (Operation&& operation)
{
    // Returns false on the message thread, and the caller simply carries on. From any other thread
    // it posts the operation and returns true, and the caller must return at once, since the
    // posted call repeats the whole method. An editor destroyed in the meantime makes the safe
    // pointer null and the operation is dropped.
    if (juce::MessageManager::existsAndIsCurrentThread())
        return false;

    juce::MessageManager::callAsync ([safe = safeThis, operation = std::forward<Operation> (operation)]
                                     {
        if (auto* editor = safe.getComponent())
            operation (*editor); });
    return true;
}

// Takes a pointer to one of the rail's card members and gives the card, or null while the rail is
// not built. Callers pass the result to setCardState, which accepts null.
template <typename Member>
juce::Button* OVELLimiterAudioProcessorEditorV2::navigationCard (Member member) const
{
    return navigation != nullptr ? (navigation.get()->*member).get() : nullptr;
}

// Changes only how the card looks. Without a notification there is no click, so the call does not
// run back through NavigationPanel::buttonClicked into the editor, and the card's attachment does
// not write its parameter.
void OVELLimiterAudioProcessorEditorV2::setCardState (juce::Button* card, bool on)
{
    if (card != nullptr)
        card->setToggleState (on, juce::dontSendNotification);
}

bool OVELLimiterAudioProcessorEditorV2::readBoolParameter (const juce::String& id, bool fallback) const
{
    // The fallback is used only when the parameter does not exist; an existing one is on above
    // 0.5.
    if (const auto* value = parameters.getRawParameterValue (id))
        return value->load() > 0.5f;
    return fallback;
}

void OVELLimiterAudioProcessorEditorV2::writeBoolParameter (const juce::String& id, bool on)
{
    // Notifies the host even when the value stays the same. Callers that run often, such as
    // resized, compare first.
    if (auto* parameter = parameters.getParameter (id))
        parameter->setValueNotifyingHost (on ? 1.0f : 0.0f);
}

//==============================================================================
void OVELLimiterAudioProcessorEditorV2::setActiveMainRoute (MainRoute route)
{
    if (postIfOffMessageThread ([route] (auto& editor)
                                { editor.setActiveMainRoute (route); }))
        return;

    // The route is stored before anything else, because the parameter write and the meter update
    // below lead into code that reads it.
    activeRoute = route;
    if (route != MainRoute::graphs)
    {
        // Leaving the graphs closes their panel and clears their card here, so callers only have
        // to name the new route. The EQ panel's own flag is not touched.
        graphPanelVisible = false;
        if (graphPanel != nullptr)
            graphPanel->setVisible (false);
        setCardState (navigationCard (&NavigationPanel::graphsCard), false);
    }

    // This parameter is bound to the graphs card. When the route is not the graphs, the card has
    // already been cleared above, so the attachment finds nothing to change and sends no click
    // back.
    writeBoolParameter (EditorParameterIds::graphs, route == MainRoute::graphs);
    updateGraphRouteMeters();
    persistLastMainRoute();
}

void OVELLimiterAudioProcessorEditorV2::updateGraphRouteMeters()
{
    if (activeRoute == MainRoute::graphs && graphPanelVisible)
    {
        // setGraphPanelVisible gets here twice, once through setActiveMainRoute and once directly.
        // The flag makes the second call do nothing; otherwise it would remember the already
        // hidden meters as the state to return to.
        if (metersHiddenForGraphs)
            return;

        // Remembers what to restore after the graphs. The meters are hidden by hand here, not
        // through setMetersVisible, but in the same steps: visibility, activity, wake, card,
        // layout.
        metersVisibleBeforeGraphs = metersVisible;
        metersHiddenForGraphs = true;
        if (metersVisible)
        {
            metersVisible = false;
            if (meterColumn != nullptr)
                meterColumn->setVisible (false);
            if (meterRow != nullptr)
                meterRow->setVisible (false);
            updateMeterActivity();
            meterQuiet.wake(); // the meters shown now take their first values
            setCardState (navigationCard (&NavigationPanel::metersCard), false);
            resized();
        }
    }
    else if (metersHiddenForGraphs)
    {
        metersHiddenForGraphs = false;
        // Returns the meters to the state they had before the graphs opened. If they were off and
        // the user switched them on while the graphs showed, they go off again; if they were on
        // and the user brought them back meanwhile, nothing is left to do.
        if (metersVisibleBeforeGraphs != metersVisible)
            setMetersVisible (metersVisibleBeforeGraphs);
    }
}

void OVELLimiterAudioProcessorEditorV2::setGraphPanelVisible (bool visible)
{
    if (postIfOffMessageThread ([visible] (auto& editor)
                                { editor.setGraphPanelVisible (visible); }))
        return;

    // The flag has to be set before the route changes, because updateGraphRouteMeters hides the
    // meters only when the route is the graphs and the panel is visible too.
    graphPanelVisible = visible;
    if (graphPanel != nullptr)
        graphPanel->setVisible (visible);

    if (visible)
        setActiveMainRoute (MainRoute::graphs);
    else if (activeRoute == MainRoute::graphs)
        setActiveMainRoute (MainRoute::input);

    updateGraphRouteMeters();
    resized();
}

void OVELLimiterAudioProcessorEditorV2::setGraphDetailsPanelVisible (bool visible)
{
    if (postIfOffMessageThread ([visible] (auto& editor)
                                { editor.setGraphDetailsPanelVisible (visible); }))
        return;

    // The inspector parameter is not written here. resized compares it with the panel's actual
    // visibility after the layout and updates it there.
    if (graphInspector != nullptr)
        graphInspector->setVisible (visible);
    resized();
}

void OVELLimiterAudioProcessorEditorV2::setRightColumnOpen (bool open)
{
    if (postIfOffMessageThread ([open] (auto& editor)
                                { editor.setRightColumnOpen (open); }))
        return;

    // The flag goes to the layout, which works out the divider and the column; the card is set
    // silently so it agrees when the call did not come from a click.
    rightColumnOpen = open;
    setCardState (navigationCard (&NavigationPanel::splitCard), open);
    resized();
}

void OVELLimiterAudioProcessorEditorV2::setEqPanelVisible (bool visible)
{
    // This method and those for the meters and the help panel do not post themselves, so they must
    // be called on the message thread.
    auto requested = visible;
    // With no EQ panel a request to show it is turned down: the flag stays off, the route does not
    // change and the card is set back to off.
    if (visible && eqPanel == nullptr)
    {
        eqPanelVisible = false;
        requested = false;
    }
    else
    {
        eqPanelVisible = visible;
        // Showing the EQ makes it the active route, which also closes the graphs. Hiding it leaves
        // the route alone, so a caller that wants another view has to choose one, as the
        // constructor does with setGraphPanelVisible.
        if (visible)
            setActiveMainRoute (MainRoute::trueformEq);
    }

    if (eqPanel != nullptr)
        eqPanel->setVisible (eqPanelVisible);
    applyMeterPanelVisibility();
    updateMeterActivity();
    meterQuiet.wake(); // the meters shown now take their first values
    setCardState (navigationCard (&NavigationPanel::trueformEqCard), requested);
    resized();
}

void OVELLimiterAudioProcessorEditorV2::setMetersVisible (bool visible)
{
    // metersVisible is the flag from which visibility, activity and layout are all derived, so it
    // is set first. While the graphs show, a call from the user changes the meters now, and the
    // state from before the graphs still returns when they close.
    metersVisible = visible;
    applyMeterPanelVisibility();
    updateMeterActivity();
    meterQuiet.wake(); // the meters shown now take their first values
    setCardState (navigationCard (&NavigationPanel::metersCard), visible);
    resized();
}

void OVELLimiterAudioProcessorEditorV2::setHelpPanelVisible (bool visible)
{
    // The help panel's visibility also governs the tooltip relay, whose timer was tied to this
    // panel when it was made.
    helpVisible = visible;
    if (helpPanel != nullptr)
        helpPanel->setVisible (visible);
    setCardState (navigationCard (&NavigationPanel::helpCard), visible);
    resized();
}

void OVELLimiterAudioProcessorEditorV2::setOptimizationNavParameter (bool on)
{
    auto* parameter = parameters.getParameter (EditorParameterIds::diagnostics);
    if (parameter == nullptr)
        return;

    // Writes only on a real change, so repeated calls, such as closing a drawer that is not open,
    // do not send the host the same value again.
    const auto* value = parameters.getRawParameterValue (EditorParameterIds::diagnostics);
    if (value == nullptr || (value->load() > 0.5f) != on)
        parameter->setValueNotifyingHost (on ? 1.0f : 0.0f);
}

void OVELLimiterAudioProcessorEditorV2::toggleMeterLayout()
{
    // Both the column and the row call this from their layout buttons. Only the arrangement flips;
    // metersVisible stays as it is, so hidden meters remain hidden.
    meterRowMode = !meterRowMode;
    applyMeterPanelVisibility();
    updateMeterActivity();
    meterQuiet.wake(); // the meters shown now take their first values
    resized();
}

void OVELLimiterAudioProcessorEditorV2::applyMeterPanelVisibility()
{
    // At most one of the two is shown: both need metersVisible, and they need opposite values of
    // meterRowMode.
    if (meterRow != nullptr)
        meterRow->setVisible (metersVisible && meterRowMode);
    if (meterColumn != nullptr)
        meterColumn->setVisible (metersVisible && !meterRowMode);
}

void OVELLimiterAudioProcessorEditorV2::updateMeterActivity()
{
    // Follows the same conditions as the visibility, so the arrangement that is not on screen does
    // not count as active. Both functions have to be called after either flag changes.
    if (meterColumn != nullptr)
        meterColumn->setMetersActive (metersVisible && !meterRowMode);
    if (meterRow != nullptr)
        meterRow->setMetersActive (metersVisible && meterRowMode);
}

//==============================================================================
void OVELLimiterAudioProcessorEditorV2::restoreEditorLayoutState()
{
    const auto& state = parameters.state;
    // A missing or out-of-range width ends up inside the column limits. The first layout may
    // narrow it further to suit the window.
    rightColumnWidth = juce::jlimit (Layout::minimumColumnWidth,
                                     Layout::maximumColumnWidth,
                                     (int) state.getProperty (EditorStateKeys::rightColumnWidth, defaultRightColumnWidth));

    // A missing or unknown name gives no route, and the constructor then keeps its default.
    if (const auto route = routeFromName (state.getProperty (EditorStateKeys::lastMainRoute).toString()))
    {
        restoredRoute = *route;
        routeRestorePending = true;
    }
    else
    {
        routeRestorePending = false;
    }
}

void OVELLimiterAudioProcessorEditorV2::persistLastMainRoute()
{
    // Before construction ends activeRoute is only a passing default, and saving it would replace
    // the route still to be restored.
    if (constructed)
        processor.writeEditorStateProperty (EditorStateKeys::lastMainRoute, routeToName (activeRoute));
}

void OVELLimiterAudioProcessorEditorV2::persistRightColumnWidth()
{
    // Called at the end of a drag only, so the state is not written for each step of the mouse.
    processor.writeEditorStateProperty (EditorStateKeys::rightColumnWidth, rightColumnWidth);
}

void OVELLimiterAudioProcessorEditorV2::schedulePersistEditorSize()
{
    // Resizing calls this many times in a row. The first call starts the delay and the others
    // return while it runs; the save then reads the size at that moment, so a drag from 900 to
    // 1000 wide within one delay writes only the 1000.
    if (persistPending.exchange (true))
        return;

    juce::Timer::callAfterDelay (sizeSaveDelayMs, [safe = safeThis]
                                 {
        if (auto* editor = safe.getComponent())
            editor->persistEditorSize(); });
}

void OVELLimiterAudioProcessorEditorV2::persistEditorSize()
{
    // Cleared before the size is read, so a resize that comes after this point can schedule a new
    // save.
    persistPending = false;

    const auto width = getWidth();
    const auto height = getHeight();
    // Layouts that leave the size unchanged, such as showing a panel, also schedule a save; they
    // end here without writing. An editor without a size is not saved either.
    if (width <= 0 || height <= 0 || (width == lastPersistedWidth && height == lastPersistedHeight))
        return;

    lastPersistedWidth = width;
    lastPersistedHeight = height;
    processor.writeEditorStateProperty (EditorStateKeys::mainWidth, width);
    processor.writeEditorStateProperty (EditorStateKeys::mainHeight, height);
}

//==============================================================================
void OVELLimiterAudioProcessorEditorV2::timerCallback()
{
    // A processing reset asked (from any thread) for the meters on screen to be cleared: this
    // tick is the first moment they are.
    processor.meterResetSignal.deliverPending();
    updateMeterActivity();
    // Only the arrangement on screen is refreshed. If neither is driven, the tick does no meter
    // work.
    const auto columnDriven = meterColumn != nullptr && metersVisible && !meterRowMode;
    const auto rowDriven = meterRow != nullptr && meterRow->isVisible() && metersVisible && meterRowMode;
    if (columnDriven)
        meterColumn->refreshMeters();
    if (rowDriven)
        meterRow->refreshMeters();

    // In quiet audio the meters read the same values tick after tick: the tick sleeps until
    // sound comes back or a reset waits, but only once every meter it drives shows what a new
    // editor shows. Bars, held values and readouts fall for a few seconds after the sound.
    const auto metersAtRest = (!columnDriven || meterColumn->metersRestAtStart())
                              && (!rowDriven || meterRow->metersRestAtStart());
    // Stops the timer that runs this method. The callback handed to meterQuiet in the constructor
    // starts it again; the methods that show meters call meterQuiet.wake, so newly shown meters do
    // not wait for sound.
    if (meterQuiet.tickMaySleep (metersAtRest))
        meterTimer.setWanted (false);
}

void OVELLimiterAudioProcessorEditorV2::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID != EditorParameterIds::tooltips)
        return;

    // The value is turned into a flag before any posting, so the posted call carries what was
    // announced here and need not read the parameter again.
    const auto enabled = newValue > 0.5f;
    if (postIfOffMessageThread ([enabled] (auto& editor)
                                { editor.applyTooltipEnabled (enabled); }))
        return;
    applyTooltipEnabled (enabled);
}

void OVELLimiterAudioProcessorEditorV2::applyTooltipEnabled (bool enabled)
{
    if (tooltip == nullptr)
        return;

    if (enabled)
    {
        tooltip->attachToComponent (this);
    }
    else
    {
        // A tip on screen is hidden before the tooltip lets go of the editor, as nothing would
        // follow the mouse to take it down afterwards.
        tooltip->hideTip();
        tooltip->detachFromComponent (this);
    }
}

void OVELLimiterAudioProcessorEditorV2::localeChanged()
{
    // Posted even from the message thread, so the repaint comes after the language change has
    // finished. An editor that is neither in a parent nor on the desktop has nothing on screen and
    // is skipped.
    juce::MessageManager::callAsync ([safe = safeThis]
                                     {
        if (auto* editor = safe.getComponent())
            if (editor->getParentComponent() != nullptr || editor->isOnDesktop())
                editor->repaint(); });
}

void OVELLimiterAudioProcessorEditorV2::handleAsyncUpdate()
{
    // A queued layout that arrives while the editor has no size is dropped; the resize that gives
    // it one lays out anyway.
    if (getWidth() > 0 && getHeight() > 0)
        resized();
}

//==============================================================================
void OVELLimiterAudioProcessorEditorV2::paint (juce::Graphics& g)
{
    // Draws only the one-pixel frame. The background is a child component, so it paints over
    // whatever is drawn here.
    g.setColour (Palette::get (Palette::baseWhiteMuted));
    g.drawRect (getLocalBounds().toFloat(), 1.0f);
}

void OVELLimiterAudioProcessorEditorV2::resized()
{
    layoutChildren();

    // Runs after the layout, because the layout itself may show or hide the inspector. The
    // parameter mirrors the result and is written only when it differs, which keeps the host from
    // being notified at each resize.
    if (parameters.getParameter (EditorParameterIds::inspector) != nullptr)
    {
        const auto shown = graphInspector != nullptr && graphInspector->isVisible();
        if (readBoolParameter (EditorParameterIds::inspector, false) != shown)
            writeBoolParameter (EditorParameterIds::inspector, shown);
    }
}

void OVELLimiterAudioProcessorEditorV2::layoutChildren()
{
    Layout::Input input;
    input.width = getWidth();
    input.height = getHeight();
    input.hasTopBar = topBar != nullptr;
    input.hasBottomBar = bottomBar != nullptr;
    input.hasNavigationMaster = navigationMaster != nullptr;
    // The rail's width comes from the master panel, which answers 0 when it holds no rail.
    input.railWidth = navigationMaster != nullptr ? navigationMaster->getPreferredWidth() : 0;
    input.hasMeterRow = meterRow != nullptr;
    input.hasMeterColumn = meterColumn != nullptr;
    input.hasHelpPanel = helpPanel != nullptr;
    input.hasGraphPanel = graphPanel != nullptr;
    input.hasEqPanel = eqPanel != nullptr;
    input.hasInspector = graphInspector != nullptr;
    input.hasDivider = columnDivider != nullptr;
    input.rightColumnOpen = rightColumnOpen;
    input.helpVisible = helpVisible;
    input.metersVisible = metersVisible;
    input.meterRowMode = meterRowMode;
    input.route = activeRoute;
    input.rightColumnWidth = rightColumnWidth;

    // The computation gets plain values and has no access to the components; everything on screen
    // is changed below from its result. When it does not apply, the children keep their places and
    // no size is saved.
    const auto result = Layout::compute (input);
    if (!result.applies)
        return;

    if (result.closesWindowButtons && navigationMaster != nullptr)
        navigationMaster->closeWindowButtons();

    // The layout may have narrowed the column. Storing its answer makes the next drag start from
    // the width on screen, and the available width gives onDrag its limit.
    rightColumnWidth = result.rightColumnWidth;
    rightColumnAvailableWidth = result.rightColumnAvailableWidth;

    // Links the layout's items to the components. An item without a case here, or whose component
    // is not built, gives null and is skipped by the loops below.
    const auto componentFor = [this] (Layout::Item item) -> juce::Component*
    {
        switch (item)
        {
            case Layout::Item::background:
                return background.get();
            case Layout::Item::topBar:
                return topBar.get();
            case Layout::Item::bottomBar:
                return bottomBar.get();
            case Layout::Item::navigationMaster:
                return navigationMaster.get();
            case Layout::Item::divider:
                return columnDivider.get();
            case Layout::Item::helpPanel:
                return helpPanel.get();
            case Layout::Item::meterRow:
                return meterRow.get();
            case Layout::Item::meterColumn:
                return meterColumn.get();
            case Layout::Item::graphPanel:
                return graphPanel.get();
            case Layout::Item::eqPanel:
                return eqPanel.get();
            case Layout::Item::inspector:
                return graphInspector.get();
            case Layout::Item::optimisationPanel:
                return optimisationPanel.get();
            case Layout::Item::count:
                break;
        }
        return nullptr;
    };

    // Sent to the back before the other items are placed and raised, so it cannot cover them.
    if (background != nullptr)
        background->toBack();

    for (int i = 0; i < (int) Layout::Item::count; ++i)
    {
        const auto item = (Layout::Item) i;
        auto* component = componentFor (item);
        if (component == nullptr)
            continue;

        const auto& placement = result[item];
        // Layout work the inspector still has waiting is done before it gets its new bounds.
        if (item == Layout::Item::inspector && result.flushesInspectorLayout)
            graphInspector->flushPendingInspectorLayout();
        // Bounds and visibility are separate and optional: an item without one of them keeps what
        // it has. A panel can therefore be hidden without losing its last bounds.
        if (placement.bounds.has_value())
            component->setBounds (*placement.bounds);
        if (placement.visible.has_value())
            component->setVisible (*placement.visible);
    }

    // Raised in list order, so the last one ends on top. The false leaves the keyboard focus where
    // it is.
    for (auto item : result.raised)
        if (auto* component = componentFor (item))
            component->toFront (false);

    // The library drawer hangs below the top bar over the rest of the editor, as far as it has
    // slid down.
    if (libraryPanel != nullptr)
        libraryPanel->updateLibrarySlideBounds();
    for (auto* host : drawerHosts())
        if (host != nullptr && host->isVisible())
            host->updateBoundsInParent();
    // Comes after the raising above, which could otherwise lift a panel over an open drawer.
    bringDrawersToFront();
    schedulePersistEditorSize();
}

std::array<RightSlidePanelHost*, 5> OVELLimiterAudioProcessorEditorV2::drawerHosts() const noexcept
{
    // The order is also the stacking order: bringDrawersToFront raises the hosts one after
    // another, so a later one covers an earlier one. An entry is null until its drawer has been
    // opened for the first time, and callers have to test for that.
    return { accountPopupHost.get(), colorPopupHost.get(), audioSettingsHost.get(), settingsGeneralHost.get(), optimizationDataHost.get() };
}

//==============================================================================
// Drawers

void OVELLimiterAudioProcessorEditorV2::bringDrawersToFront()
{
    if (libraryPanel != nullptr && libraryPanel->isVisible())
    {
        // The top bar is raised right after the library, so the library slides out from under it.
        // The drawer hosts below are raised later and so cover both.
        libraryPanel->toFront (false);
        if (topBar != nullptr)
            topBar->toFront (false);
    }

    // Open drawers stay above everything the layout placed, in their fixed order.
    for (auto* host : drawerHosts())
        if (host != nullptr && host->isVisible())
            host->toFront (false);
}

void OVELLimiterAudioProcessorEditorV2::retakeDrawerBackdrops()
{
    if (libraryPanel != nullptr)
        libraryPanel->retakeBackdrop();
    // Hosts that are built but closed are included, so their backdrop is taken again as well.
    for (auto* host : drawerHosts())
        if (host != nullptr)
            host->retakeBackdrop();
}

void OVELLimiterAudioProcessorEditorV2::setDrawerClock (std::function<juce::int64()> clock)
{
    // Kept for the drawers that are not built yet; makeDrawerHost hands it to each new host. An
    // empty clock is stored but not passed on, so hosts that already exist keep the one they have.
    drawerClock = std::move (clock);
    for (auto* host : drawerHosts())
        if (host != nullptr && drawerClock)
            host->setClock (drawerClock);
    if (libraryPanel != nullptr && drawerClock)
        libraryPanel->setClock (drawerClock);
}

std::unique_ptr<RightSlidePanelHost> OVELLimiterAudioProcessorEditorV2::makeDrawerHost (std::function<void()> shown, std::function<void()> hidden)
{
    auto host = std::make_unique<RightSlidePanelHost>();
    host->topInset = 40;
    host->panelWidth = 420;
    // The callbacks are in place before anyone can show the host, so its first opening is reported
    // too.
    host->onShown = std::move (shown);
    host->onHidden = std::move (hidden);
    if (drawerClock)
        host->setClock (drawerClock);
    return host;
}

bool OVELLimiterAudioProcessorEditorV2::ensureDrawerBuilt (Drawer drawer)
{
    // Used by drawers that need nothing but their stacking order put right when they open or
    // close.
    const auto raise = [safe = safeThis]
    {
        if (auto* editor = safe.getComponent())
            editor->bringDrawersToFront();
    };

    // Adds the host on top of the editor's children (hidden until shown) and registers the
    // panel's tour targets once, when a registry is set.
    const auto install = [this] (RightSlidePanelHost& host, auto* panel, std::unique_ptr<juce::Component> content)
    {
        // The host takes ownership of the content. The caller keeps a plain pointer to the panel,
        // taken before the move, because its own unique_ptr is empty afterwards.
        host.setContent (std::move (content));
        addChildComponent (host, -1);
        if (targetRegistry != nullptr && panel != nullptr)
            panel->registerDemoTargets (*targetRegistry);
    };

    // The host pointer decides whether a drawer has been built. Later openings reuse the same host
    // and panel, so a panel keeps its state between them. The result tells the caller that both
    // pointers can be used.
    switch (drawer)
    {
        case Drawer::account:
            if (accountPopupHost == nullptr)
            {
                accountPopupHost = makeDrawerHost (raise, raise);
                auto panel = std::make_unique<FreeAccountPanelComponent> (&parameters, false);
                accountPanel = panel.get();
                accountPanel->hostedInDrawer = true;
                accountPanel->repaint();
                accountPanel->onCloseRequested = [safe = safeThis]
                {
                    if (auto* editor = safe.getComponent(); editor != nullptr && editor->getParentComponent() != nullptr)
                        editor->hideAccountPanelPopup();
                };
                accountPanel->onCheckForUpdates = [safe = safeThis]
                {
                    auto* editor = safe.getComponent();
                    if (editor == nullptr || editor->getParentComponent() == nullptr || editor->versionManager == nullptr)
                        return;
                    // The fields are set before the check starts, so that it runs as one the user
                    // asked for and with this editor as its parent.
                    editor->versionManager->parentComponent = editor;
                    editor->versionManager->userInitiated = true;
                    editor->versionManager->performVersionCheck();
                };
                install (*accountPopupHost, accountPanel, std::move (panel));
            }
            return accountPopupHost != nullptr && accountPanel != nullptr;

        case Drawer::colour:
            if (colorPopupHost == nullptr)
            {
                colorPopupHost = makeDrawerHost (raise, raise);
                auto panel = std::make_unique<ColorPanel> (parameters);
                colorPanel = panel.get();
                colorPanel->hostDrawsBackground = true;
                colorPanel->repaint();
                colorPanel->onCloseRequested = [safe = safeThis]
                {
                    if (auto* editor = safe.getComponent())
                        editor->hideColorPanelPopup();
                };
                install (*colorPopupHost, colorPanel, std::move (panel));
            }
            return colorPopupHost != nullptr && colorPanel != nullptr;

        case Drawer::audioSettings:
            if (audioSettingsHost == nullptr)
            {
                // The top bar's button follows the drawer itself, so it is also cleared when the
                // drawer closes by a way other than hideAudioSettingsDrawer. Closing through that
                // method calls prepareToHide there and again in the second callback, so the panel
                // has to accept repeated calls.
                audioSettingsHost = makeDrawerHost (
                    [safe = safeThis]
                    {
                        if (auto* editor = safe.getComponent())
                        {
                            if (editor->topBar != nullptr)
                                editor->topBar->setAudioSettingsButtonToggled (true);
                            editor->bringDrawersToFront();
                        }
                    },
                    [safe = safeThis]
                    {
                        if (auto* editor = safe.getComponent())
                        {
                            if (editor->audioSettingsPanel != nullptr)
                                editor->audioSettingsPanel->prepareToHide();
                            if (editor->topBar != nullptr)
                                editor->topBar->setAudioSettingsButtonToggled (false);
                            editor->bringDrawersToFront();
                        }
                    });
                auto panel = std::make_unique<AudioSettingsDrawerPanel> (parameters);
                audioSettingsPanel = panel.get();
                audioSettingsPanel->onClose = [safe = safeThis]
                {
                    if (auto* editor = safe.getComponent())
                        editor->hideAudioSettingsDrawer();
                };
                install (*audioSettingsHost, audioSettingsPanel, std::move (panel));
            }
            return audioSettingsHost != nullptr && audioSettingsPanel != nullptr;

        case Drawer::settingsGeneral:
            if (settingsGeneralHost == nullptr)
            {
                settingsGeneralHost = makeDrawerHost (raise, raise);
                auto panel = std::make_unique<SettingsGeneralPanel> (parameters);
                settingsGeneralPanel = panel.get();
                settingsGeneralPanel->onClose = [safe = safeThis]
                {
                    if (auto* editor = safe.getComponent())
                        editor->hideSettingsGeneralDrawer();
                };
                install (*settingsGeneralHost, settingsGeneralPanel, std::move (panel));
            }
            return settingsGeneralHost != nullptr && settingsGeneralPanel != nullptr;

        case Drawer::optimizationData:
            if (optimizationDataHost == nullptr)
            {
                // The diagnostics parameter is tied to the drawer's showing and hiding, so the
                // measuring stops however the drawer is closed.
                optimizationDataHost = makeDrawerHost (
                    [safe = safeThis]
                    {
                        if (auto* editor = safe.getComponent())
                        {
                            editor->setOptimizationNavParameter (true);
                            editor->bringDrawersToFront();
                        }
                    },
                    [safe = safeThis]
                    {
                        if (auto* editor = safe.getComponent())
                        {
                            editor->setOptimizationNavParameter (false);
                            editor->bringDrawersToFront();
                        }
                    });
                auto panel = std::make_unique<OptimizationDataPanel> (parameters, processor);
                optimizationDataPanel = panel.get();
                optimizationDataPanel->onClose = [safe = safeThis]
                {
                    if (auto* editor = safe.getComponent())
                        editor->hideOptimizationDataDrawer();
                };
                install (*optimizationDataHost, optimizationDataPanel, std::move (panel));
            }
            return optimizationDataHost != nullptr && optimizationDataPanel != nullptr;
    }
    // Reached only with a value outside the enum, since each case above returns.
    return false;
}

void OVELLimiterAudioProcessorEditorV2::closeOtherDrawers (std::optional<Drawer> keep)
{
    // Any drawer added to the enum needs a line here, or it would stay open beside the others.
    const std::pair<Drawer, void (OVELLimiterAudioProcessorEditorV2::*)()> hides[] = {
        { Drawer::account, &OVELLimiterAudioProcessorEditorV2::hideAccountPanelPopup },
        { Drawer::colour, &OVELLimiterAudioProcessorEditorV2::hideColorPanelPopup },
        { Drawer::audioSettings, &OVELLimiterAudioProcessorEditorV2::hideAudioSettingsDrawer },
        { Drawer::optimizationData, &OVELLimiterAudioProcessorEditorV2::hideOptimizationDataDrawer },
        { Drawer::settingsGeneral, &OVELLimiterAudioProcessorEditorV2::hideSettingsGeneralDrawer },
    };
    // An empty keep differs from each entry, so it closes them all. The hide methods accept
    // drawers that were never built, so no test is needed here.
    for (const auto& [drawer, hide] : hides)
        if (keep != drawer)
            (this->*hide)();

    // The library is not one of the drawers in the enum, so it closes whichever drawer is kept.
    if (libraryPanel != nullptr && libraryPanel->isOpen())
        libraryPanel->closeLibraryPanel();
}

void OVELLimiterAudioProcessorEditorV2::slideIn (RightSlidePanelHost& host)
{
    // The bounds are brought up to date first, because layoutChildren skips hidden hosts: a window
    // resized while the drawer was closed would otherwise show it at the old size.
    host.updateBoundsInParent();
    host.show();
}

void OVELLimiterAudioProcessorEditorV2::showAccountPanelPopup()
{
    if (postIfOffMessageThread ([] (auto& editor)
                                { editor.showAccountPanelPopup(); }))
        return;

    closeOtherDrawers (Drawer::account);
    showConsolidatedAccountPopup();
}

void OVELLimiterAudioProcessorEditorV2::showConsolidatedAccountPopup()
{
    // Without a parent the editor is not in a window, so nothing is built or shown.
    if (getParentComponent() == nullptr)
        return;
    if (!ensureDrawerBuilt (Drawer::account))
        return;

    // Does nothing new after showAccountPanelPopup, but keeps the rule of one open drawer when
    // this method is called by itself.
    closeOtherDrawers (Drawer::account);
    slideIn (*accountPopupHost);
    bringDrawersToFront();
}

void OVELLimiterAudioProcessorEditorV2::hideAccountPanelPopup()
{
    if (postIfOffMessageThread ([] (auto& editor)
                                { editor.hideAccountPanelPopup(); }))
        return;
    // A drawer that has never been opened has no host, and hiding it does nothing.
    if (accountPopupHost != nullptr)
        accountPopupHost->hide();
}

void OVELLimiterAudioProcessorEditorV2::showColorPanelPopup()
{
    if (postIfOffMessageThread ([] (auto& editor)
                                { editor.showColorPanelPopup(); }))
        return;

    closeOtherDrawers (Drawer::colour);
    if (!ensureDrawerBuilt (Drawer::colour))
        return;

    // Decided at each opening only: resizing an open popup keeps its layout.
    const auto compact = getHeight() < 700;
    // A height of 699 gives the compact layout and 700 the normal one. The panel is laid out again
    // only when the choice differs from the last opening.
    if (colorPanel->compactLayout != compact)
    {
        colorPanel->compactLayout = compact;
        colorPanel->resized();
        colorPanel->repaint();
    }
    slideIn (*colorPopupHost);
    bringDrawersToFront();
}

void OVELLimiterAudioProcessorEditorV2::hideColorPanelPopup()
{
    if (postIfOffMessageThread ([] (auto& editor)
                                { editor.hideColorPanelPopup(); }))
        return;
    if (colorPopupHost != nullptr)
        colorPopupHost->hide();
}

void OVELLimiterAudioProcessorEditorV2::openAudioSettingsDrawer()
{
    if (postIfOffMessageThread ([] (auto& editor)
                                { editor.openAudioSettingsDrawer(); }))
        return;

    closeOtherDrawers (Drawer::audioSettings);
    if (!ensureDrawerBuilt (Drawer::audioSettings))
        return;

    audioSettingsHost->updateBoundsInParent();
    // The button lights up before the slide starts; the host's shown callback sets the same state
    // again.
    if (topBar != nullptr)
        topBar->setAudioSettingsButtonToggled (true);
    audioSettingsHost->show();
    // Called after the host has been told to show, unlike prepareToHide, which runs before the
    // host is told to hide.
    audioSettingsPanel->prepareToShow();
    bringDrawersToFront();
}

void OVELLimiterAudioProcessorEditorV2::hideAudioSettingsDrawer()
{
    if (postIfOffMessageThread ([] (auto& editor)
                                { editor.hideAudioSettingsDrawer(); }))
        return;

    // The panel gets its notice while it is still on screen, and the button goes off without
    // waiting for the host. Each part is tested because closeOtherDrawers also calls this when the
    // drawer was never built.
    if (audioSettingsPanel != nullptr)
        audioSettingsPanel->prepareToHide();
    if (topBar != nullptr)
        topBar->setAudioSettingsButtonToggled (false);
    if (audioSettingsHost != nullptr)
        audioSettingsHost->hide();
}

void OVELLimiterAudioProcessorEditorV2::openSettingsGeneralDrawer()
{
    if (postIfOffMessageThread ([] (auto& editor)
                                { editor.openSettingsGeneralDrawer(); }))
        return;

    closeOtherDrawers (Drawer::settingsGeneral);
    if (!ensureDrawerBuilt (Drawer::settingsGeneral))
        return;
    // The general settings need no step before or after the slide, so the shared helper is enough.
    slideIn (*settingsGeneralHost);
    bringDrawersToFront();
}

void OVELLimiterAudioProcessorEditorV2::hideSettingsGeneralDrawer()
{
    if (postIfOffMessageThread ([] (auto& editor)
                                { editor.hideSettingsGeneralDrawer(); }))
        return;
    if (settingsGeneralHost != nullptr)
        settingsGeneralHost->hide();
}

void OVELLimiterAudioProcessorEditorV2::openOptimizationDataDrawer()
{
    if (postIfOffMessageThread ([] (auto& editor)
                                { editor.openOptimizationDataDrawer(); }))
        return;

    closeOtherDrawers (Drawer::optimizationData);

    // The drawer shows the figures; the inline panel never shows them at the same time.
    optimisationPanelVisible = false;
    if (optimisationPanel != nullptr)
        optimisationPanel->setVisible (false);
    resized();
    // Diagnostics are switched on before the drawer is built and shown, so measuring is already on
    // when the panel prepares its figures. If building fails, the parameter is set back.
    setOptimizationNavParameter (true);

    if (!ensureDrawerBuilt (Drawer::optimizationData))
    {
        setOptimizationNavParameter (false);
        return;
    }
    slideIn (*optimizationDataHost);
    optimizationDataPanel->prepareToShow();
    bringDrawersToFront();
}

void OVELLimiterAudioProcessorEditorV2::hideOptimizationDataDrawer()
{
    if (postIfOffMessageThread ([] (auto& editor)
                                { editor.hideOptimizationDataDrawer(); }))
        return;

    // Switched off even when the drawer was never built, so the parameter cannot stay on without a
    // drawer.
    setOptimizationNavParameter (false);
    if (optimizationDataHost != nullptr)
        optimizationDataHost->hide();
}

//==============================================================================
void OVELLimiterAudioProcessorEditorV2::createLibraryPanel()
{
    // Unlike the drawers, the library is built with the editor, so the top bar can be given its
    // pointers from the start.
    libraryPanel = std::make_unique<LibraryPanel> (0);
    libraryPanel->topInset = 40;

    const auto raise = [safe = safeThis]
    {
        if (auto* editor = safe.getComponent())
            editor->bringDrawersToFront();
    };
    libraryPanel->onClosed = raise;
    libraryPanel->onOpened = raise;
    // On each frame of the slide the top bar is put back on top, so the moving panel stays beneath
    // it.
    libraryPanel->onSlideFrame = [safe = safeThis]
    {
        if (auto* editor = safe.getComponent(); editor != nullptr && editor->topBar != nullptr && editor->topBar->isVisible())
            editor->topBar->toFront (false);
    };

    auto presets = std::make_unique<PresetPanel> (parameters, processor);
    // The page starts closed; from then on the show and hide hooks below open and close it.
    presets->closeImmediately();
    presets->onCloseRequested = [safe = safeThis]
    {
        if (auto* editor = safe.getComponent(); editor != nullptr && editor->libraryPanel != nullptr)
            editor->libraryPanel->closeLibraryPanel();
    };

    // Taken before the panel is moved into the library, which owns it afterwards. The hooks hold
    // only this safe pointer, so a hook that runs after the page is gone does nothing.
    const auto safePresets = juce::Component::SafePointer<PresetPanel> (presets.get());
    LibraryPanel::PageHooks hooks;
    hooks.onShow = [safePresets]
    {
        if (auto* page = safePresets.getComponent())
            page->showAnimated();
    };
    hooks.onHide = [safePresets]
    {
        if (auto* page = safePresets.getComponent())
            page->hideAnimated();
    };
    // The id "presets" is the one showPresetsPage and togglePresetsPage use, so the three must
    // stay the same.
    presetPage = dynamic_cast<PresetPanel*> (libraryPanel->addPage ("presets", "presetpanel_title", std::move (presets), std::move (hooks)));

    // Relies on the constructor building the top bar before the library; in the other order this
    // wiring would be skipped.
    if (topBar != nullptr)
    {
        topBar->presetPanelRef = presetPage;
        topBar->libraryPanelRef = libraryPanel.get();
        topBar->onPresetBrowserRequested = [safe = safeThis]
        {
            if (auto* editor = safe.getComponent())
                editor->togglePresetsPage();
        };
    }
}

void OVELLimiterAudioProcessorEditorV2::showPresetsPage()
{
    if (libraryPanel != nullptr)
    {
        // The page is chosen before the library opens, so it slides in with the presets already
        // showing. If the library is open, only the page changes and no drawer has to be hidden.
        libraryPanel->showLibraryPage ("presets");
        if (!libraryPanel->isOpen())
        {
            hideAccountPanelPopup();
            hideColorPanelPopup();
            hideAudioSettingsDrawer();
            hideOptimizationDataDrawer();
            hideSettingsGeneralDrawer();
            libraryPanel->openLibraryPanel();
        }
    }
    bringDrawersToFront();
}

void OVELLimiterAudioProcessorEditorV2::togglePresetsPage()
{
    // Closes the library only when the presets are the page on view. With another page open the
    // same button switches to the presets.
    if (libraryPanel != nullptr && libraryPanel->isOpen() && libraryPanel->getCurrentPageId() == "presets")
    {
        libraryPanel->closeLibraryPanel();
        bringDrawersToFront();
        return;
    }
    showPresetsPage();
}

//==============================================================================
void OVELLimiterAudioProcessorEditorV2::registerDemoTargets (TargetRegistry& registry)
{
    // A drawer's state is its host's open flag, which is set for the whole slide-in; a setter
    // acts only when it changes that state.
    const auto stateTarget = [this, &registry] (const juce::String& id,
                                                RightSlidePanelHost* (OVELLimiterAudioProcessorEditorV2::*host)() const noexcept,
                                                void (OVELLimiterAudioProcessorEditorV2::*open)(),
                                                void (OVELLimiterAudioProcessorEditorV2::*hide)(),
                                                const juce::String& description)
    {
        // A drawer that was never opened has no host and counts as closed, so reading a target's
        // state does not build the drawer.
        const auto isOpen = [host] (const OVELLimiterAudioProcessorEditorV2& editor)
        {
            auto* drawer = (editor.*host)();
            return drawer != nullptr && drawer->isOpen();
        };
        registerComponentTarget (
            registry,
            id,
            this,
            [safe = safeThis, isOpen]() -> juce::var
            {
                // Reports 1 for open and 0 for closed; once the editor is gone the value is empty.
                if (auto* editor = safe.getComponent())
                    return isOpen (*editor) ? 1.0 : 0.0;
                return {};
            },
            [safe = safeThis, isOpen, open, hide] (const juce::var& value)
            {
                auto* editor = safe.getComponent();
                if (editor == nullptr)
                    return;
                const auto wanted = (double) value > 0.5;
                // Writing 1 to a closed drawer calls its open method, which also builds it if
                // needed and closes the others. Writing 1 again while it is open, even in
                // mid-slide, does nothing.
                if (wanted != isOpen (*editor))
                    (editor->*(wanted ? open : hide))();
            },
            description,
            "semantic");
    };

    stateTarget (UITargetIds::stateSettingsGeneralPanelVisible,
                 &OVELLimiterAudioProcessorEditorV2::getSettingsGeneralHost,
                 &OVELLimiterAudioProcessorEditorV2::openSettingsGeneralDrawer,
                 &OVELLimiterAudioProcessorEditorV2::hideSettingsGeneralDrawer,
                 "Whether the general settings drawer is open.");
    stateTarget (UITargetIds::stateOptimizationDataPanelVisible,
                 &OVELLimiterAudioProcessorEditorV2::getOptimizationDataHost,
                 &OVELLimiterAudioProcessorEditorV2::openOptimizationDataDrawer,
                 &OVELLimiterAudioProcessorEditorV2::hideOptimizationDataDrawer,
                 "Whether the optimisation data drawer is open.");

    // The analyser-window buttons exist for the editor's whole life, so they register here.
    if (windowButtons != nullptr)
        windowButtons->registerDemoTargets (registry);
}
