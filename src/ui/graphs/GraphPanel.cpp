/*
 * Hosts the graph tiles and keeps three things in step: the editable layout, the solution computed
 * from it for the current size, and the child components. User actions edit layout, call
 * resized(), which solves again and repositions tiles and divider handles, and then save. A timer
 * carries samples from the processor's rings to the views and stops while the panel is inactive,
 * not showing or asleep in silence. Parameter changes may arrive on any thread and reach the
 * components through the async updater; locale changes from another thread are posted to the
 * message thread.
 */
#include "ui/graphs/GraphPanel.h"

#include "analysis/LoudnessMeterContainer.h"
#include "analysis/MeterContainerWithSliders.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/analysers/SharedFftContainer.h"
#include "ui/analysers/SharedPolarLevelContainer.h"
#include "ui/analysers/SharedPolarSampleContainer.h"
#include "ui/analysers/SharedSpectrogramContainer.h"
#include "ui/analysers/SharedVectorscopeContainer.h"
#include "ui/analysers/SharedWaveformContainer.h"
#include "ui/graphs/GraphKindTexts.h"
#include "ui/graphs/GraphLayoutPersistence.h"
#include "ui/graphs/GraphLayoutText.h"
#include "ui/graphs/GraphPanelGeometry.h"
#include "ui/graphs/GraphSelectorBar.h"
#include "ui/graphs/GraphTile.h"
#include "ui/graphs/GraphTileFeeding.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/HorizontalButtonWToggle.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"

#include <algorithm>

namespace
{
constexpr float graphPanelCornerRadius = 15.0f;
constexpr float graphPanelOutlineWidth = 1.4f;
constexpr float graphPanelMessageFontHeight = 14.0f;
constexpr float graphPanelPickerFontHeight = 10.5f;
constexpr juce::uint8 graphPanelMessageAlpha = 0xBF;
/** The waveform tiles read the waveform ring with their own reader kind. */
constexpr int graphPanelWaveformReaderKind = 2;
/** The dragged tile fades to this while it is dragged. */
constexpr float graphPanelDragAlpha = 0.6f;

// getRawParameterValue returns null for an id the tree does not know, and then the fallback
// decides. A known value counts as on above 0.5.
bool graphPanelParameterIsOn (juce::AudioProcessorValueTreeState& state, const juce::String& id, bool fallback)
{
    if (auto* value = state.getRawParameterValue (id))
        return value->load() > 0.5f;
    return fallback;
}

/** Whether a trial or live solve needs an area: at least 1 px wide and high. */
bool graphPanelHasRoom (juce::Rectangle<int> content) noexcept
{
    return content.getWidth() >= 1 && content.getHeight() >= 1;
}

bool graphPanelLists (const std::vector<GraphKind>& kinds, GraphKind kind)
{
    return std::find (kinds.begin(), kinds.end(), kind) != kinds.end();
}
} // namespace

// The order of the steps matters. setupButtons comes before anything that calls getLoudnessButton
// or localeChanged, since both dereference the button slots unchecked, and the drop indicator has
// to exist before a graph can be removed or the panel reloaded.
GraphPanel::GraphPanel (juce::AudioProcessorValueTreeState& parametersToUse,
                        OVELLimiterAudioProcessor& processorToUse,
                        const juce::String& visibilityParameter,
                        int mode)
    : RoundedPanelBase (graphPanelCornerRadius)
    , apvts (parametersToUse)
    , processor (processorToUse)
    , visibilityParameterId (visibilityParameter)
    , feedQuiet (processorToUse.quietWatch, [this]
                 { resumeFeeds(); })
{
    // Any value other than split gives full. The mode must be set before loadStoredGraphLayout,
    // which uses it to select the stored layout, and before setupMacroPicker, which asks for the
    // macro order of this layout.
    layout.mode = mode == (int) GraphLayoutMode::split ? GraphLayoutMode::split : GraphLayoutMode::full;

    setBorderThickness (graphPanelOutlineWidth);
    setLookAndFeel (&lookAndFeel);

    LocaleManager::getInstance().addListener (this);

    setupButtons();
    setupMacroPicker();

    dropIndicator = std::make_unique<DropIndicator>();
    addChildComponent (*dropIndicator);

    // The listener is added before the value is read. A change that falls between the two leaves a
    // pending update, whereas the other order could miss it.
    apvts.addParameterListener (loudnessEnabledParameterId, this);
    getLoudnessButton().setToggleOn (graphPanelParameterIsOn (apvts, loudnessEnabledParameterId, false), false);

    localeChanged();
    refreshTheme();

    if (visibilityParameterId.isNotEmpty())
    {
        apvts.addParameterListener (visibilityParameterId, this);
        // Has to be settled before the stored graphs are loaded, because hostGraphTile hands
        // active to each new view. Without a visibility parameter the member keeps its initial
        // value.
        active = graphPanelParameterIsOn (apvts, visibilityParameterId, true);
    }
    updateFeedTimer();

    loadStoredGraphLayout();

    if (macroPicker != nullptr)
    {
        // Repeated after the load, because the pinned flag and the macro may just have come from
        // the stored layout.
        syncMacroPickerSelection();
        macroPicker->applyComboThemeColours();
    }

    processor.layoutResetBroadcaster.addChangeListener (this);
}

// Cuts off what calls into the panel first, then the callbacks of the children, then destroys the
// children. The look and feel is detached at the end, while lookAndFeel still exists, because a
// component must not keep pointing at one that is gone.
GraphPanel::~GraphPanel()
{
    stopTimer();
    cancelPendingUpdate();
    processor.layoutResetBroadcaster.removeChangeListener (this);
    LocaleManager::getInstance().removeListener (this);
    apvts.removeParameterListener (loudnessEnabledParameterId, this);
    if (visibilityParameterId.isNotEmpty())
        apvts.removeParameterListener (visibilityParameterId, this);

    if (macroPicker != nullptr)
        macroPicker->removeListener (this);
    // The SafePointers in the children's callbacks still resolve here, as JUCE clears them in the
    // Component base destructor, after this body. The callbacks are therefore removed by hand, so
    // that nothing the children send during teardown reaches a half-destroyed panel.
    for (auto& tile : tiles)
        unhookTile (*tile);
    for (auto& divider : dividers)
    {
        divider->onDragStart = nullptr;
        divider->onDrag = nullptr;
        divider->onDragEnd = nullptr;
    }
    for (auto& button : graphButtons)
        if (button != nullptr)
            button->onClick = nullptr;
    // Has to run before the buttons are reset, because getLoudnessButton dereferences its slot.
    getLoudnessButton().onToggle = nullptr;
    if (selectorBar != nullptr)
        selectorBar->onCollapsedChanged = nullptr;

    dividers.clear();
    tiles.clear();
    macroPicker.reset();
    dropIndicator.reset();
    // Destroyed before the buttons, since setupButtons gave the bar plain pointers to them.
    selectorBar.reset();
    for (auto& button : graphButtons)
        button.reset();
    setLookAndFeel (nullptr);
}

//==============================================================================
int GraphPanel::languageIndex() const
{
    return getCurrentLanguageIndex (apvts);
}

// A kind without a label table gets the common fallback title.
juce::String GraphPanel::graphLabel (int kind) const
{
    if (const auto* table = graphKindLabelTable (kind))
        return pickLocalisedText (table, languageIndex());
    return unlabelledGraphTitle;
}

// Run at setup and on every locale change, as both the full and the compact text depend on the
// language. Kinds without a compact key are left out.
void GraphPanel::applyCompactLabels()
{
    if (selectorBar == nullptr)
        return;
    for (int kind = 0; kind < numStoredGraphKinds; ++kind)
        if (const auto* key = graphKindCompactLabelKey (kind))
            selectorBar->setCompactLabel (graphButtons[(size_t) kind].get(), graphLabel (kind), LocaleManager::getInstance().translate (key));
}

juce::String GraphPanel::macroDisplayName (LayoutMacro macro) const
{
    if (const auto* table = arrangementNameTable (macro))
        return pickLocalisedText (table, languageIndex());
    return {};
}

// The unchecked cast holds because setupButtons puts a HorizontalButtonWToggle in this slot. It
// must not be called before setupButtons or after the slots are reset in the destructor.
HorizontalButtonWToggle& GraphPanel::getLoudnessButton() const noexcept
{
    return static_cast<HorizontalButtonWToggle&> (*graphButtons[(size_t) GraphKind::loudness]);
}

juce::Button* GraphPanel::getGraphButton (int kind) const noexcept
{
    return kind >= 0 && kind < numStoredGraphKinds ? graphButtons[(size_t) kind].get() : nullptr;
}

GraphPanel::GraphTile* GraphPanel::getTile (int index) const noexcept
{
    return index >= 0 && index < (int) tiles.size() ? tiles[(size_t) index].get() : nullptr;
}

// A kind has at most one tile, because hostGraphTile returns early when one exists, so the first
// match is the only one.
GraphPanel::GraphTile* GraphPanel::findTile (int kind) const noexcept
{
    for (const auto& tile : tiles)
        if (tile->getKind() == kind)
            return tile.get();
    return nullptr;
}

ColumnResizeDividerComponent* GraphPanel::getDivider (int index) const noexcept
{
    return index >= 0 && index < (int) dividers.size() ? dividers[(size_t) index].get() : nullptr;
}

//==============================================================================
void GraphPanel::setupButtons()
{
    for (int kind = 0; kind < numStoredGraphKinds; ++kind)
    {
        // Loudness gets a button with a second control: clicking the button shows or hides the
        // graph, while its toggle switches the loudness parameter.
        if (kind == (int) GraphKind::loudness)
            graphButtons[(size_t) kind] = std::make_unique<HorizontalButtonWToggle> (juce::String());
        else
            graphButtons[(size_t) kind] = std::make_unique<HorizontalButton> (juce::String());
    }

    for (int kind = 0; kind < numStoredGraphKinds; ++kind)
    {
        auto& button = *graphButtons[(size_t) kind];
        const auto label = graphLabel (kind);
        if (auto* pill = dynamic_cast<HorizontalButton*> (&button))
        {
            pill->setStateTexts (label, label);
            pill->setPlainStyle (false);
            pill->setFontHeight (buttonFontHeight);
        }
        else if (auto* toggled = dynamic_cast<HorizontalButtonWToggle*> (&button))
        {
            toggled->setStateTexts (label, label);
            toggled->setFontHeight (buttonFontHeight);
            toggled->setToggleKind (HorizontalButtonWToggle::powerToggle);
            toggled->setToggleVisible (true);
        }
        // The button flips its own state before onClick runs. That state can be wrong afterwards,
        // for example when the graph opened in a window instead of a tile, so addGraph and
        // removeGraph finish by setting the states from the hosted tiles.
        button.setClickingTogglesState (true);
        button.repaint();
        button.onClick = [safe = juce::Component::SafePointer<GraphPanel> (this), kind]
        {
            if (auto* panel = safe.getComponent())
                panel->toggleGraph (kind);
        };
    }

    getLoudnessButton().onToggle = [safe = juce::Component::SafePointer<GraphPanel> (this)] (bool on)
    {
        auto* panel = safe.getComponent();
        if (panel == nullptr)
            return;
        if (auto* parameter = panel->apvts.getParameter (loudnessEnabledParameterId))
        {
            const auto wanted = on ? 1.0f : 0.0f;
            // Written only on a real difference. The change comes back through parameterChanged
            // and applyLoudnessSwitch, and without this test an echo of the toggle could set the
            // parameter again.
            if (std::abs (parameter->getValue() - wanted) > 0.01f)
                parameter->setValueNotifyingHost (wanted);
        }
    };

    selectorBar = std::make_unique<GraphSelectorBar>();
    addAndMakeVisible (*selectorBar);
    std::vector<juce::Button*> buttons;
    for (auto& button : graphButtons)
        buttons.push_back (button.get());
    selectorBar->setButtons (buttons);
    applyCompactLabels();
    // Collapsing or expanding the bar means its height has to be asked for again and the tiles
    // solved for the area that is left.
    selectorBar->onCollapsedChanged = [safe = juce::Component::SafePointer<GraphPanel> (this)] (bool)
    {
        if (auto* panel = safe.getComponent())
        {
            panel->resized();
            panel->repaint();
        }
    };
}

void GraphPanel::setupMacroPicker()
{
    // With fewer than two arrangements there is nothing to choose, so macroPicker stays null. That
    // is why its other users test the pointer first.
    if (getAutoMacroOrder (layout).size() < 2)
        return;

    macroPicker = std::make_unique<RoundedDropDownContainer>();
    macroPicker->setCompactStyle();
    macroPicker->setFontHeight (graphPanelPickerFontHeight);
    addAndMakeVisible (*macroPicker);
    refreshMacroPickerItems();
    // Added after the items are filled in, so the setup itself cannot arrive as a pick.
    macroPicker->addListener (this);
}

// Item 0 is the automatic choice and item i + 1 is entry i of getAutoMacroOrder;
// syncMacroPickerSelection and onMacroPicked rely on this offset. Once the solver has chosen a
// macro, item 0 also shows its name in brackets.
void GraphPanel::refreshMacroPickerItems()
{
    if (macroPicker == nullptr)
        return;

    const auto language = languageIndex();
    auto first = pickLocalisedText (autoArrangementLabelTable(), language);
    if (lastAutoMacroKnown)
        first << " (" << macroDisplayName (lastAutoMacro) << ")";

    juce::StringArray items{ first };
    for (const auto macro : getAutoMacroOrder (layout))
        items.add (macroDisplayName (macro));
    macroPicker->setItems (items);
    macroPicker->setTooltip (pickLocalisedText (arrangementTooltipTable(), language));
    syncMacroPickerSelection();
}

void GraphPanel::syncMacroPickerSelection()
{
    if (macroPicker == nullptr)
        return;

    // Stays 0, the automatic item, when the layout is not pinned or its macro is missing from the
    // order. A layout pinned to the second macro of the order gives 2.
    int wanted = 0;
    if (layout.pinned)
    {
        const auto& order = getAutoMacroOrder (layout);
        for (int i = 0; i < (int) order.size(); ++i)
            if (order[(size_t) i] == layout.macro)
                wanted = i + 1;
    }
    // The layout is the source of truth here, and a picker that already agrees with it is left
    // alone.
    if (macroPicker->getComboBox().getSelectedItemIndex() != wanted)
    {
        macroPicker->setSelectedItemIndex (wanted);
        macroPicker->applyComboThemeColours();
        macroPicker->scheduleAsyncComboThemeSync();
    }
}

void GraphPanel::dropDownSelectionChanged (RoundedDropDownContainer* source, int)
{
    if (source == macroPicker.get())
        onMacroPicked();
}

// Reads the choice from the combo box. Index 0 as well as -1, which JUCE returns when nothing is
// selected, unpins the layout; layout.macro then keeps its old value, and the solver chooses
// afresh in resized().
void GraphPanel::onMacroPicked()
{
    if (macroPicker == nullptr)
        return;

    const auto index = macroPicker->getComboBox().getSelectedItemIndex();
    const auto& order = getAutoMacroOrder (layout);
    if (index >= 1 && index <= (int) order.size())
    {
        layout.macro = order[(size_t) index - 1];
        layout.pinned = true;
    }
    else
    {
        layout.pinned = false;
    }
    resized();
    repaint();
    saveGraphLayout();
}

//==============================================================================
GraphPanelGeometry::PanelAreas GraphPanel::computeAreas() const
{
    // The bar's height depends on the width it gets, so it is asked before the panel is divided
    // up; -1 stands for no bar.
    const auto preferred = selectorBar != nullptr ? selectorBar->preferredHeight (GraphPanelGeometry::innerWidth (getWidth())) : -1;
    return GraphPanelGeometry::computePanelAreas (getWidth(), getHeight(), preferred, macroPicker != nullptr);
}

juce::Rectangle<int> GraphPanel::getContentBounds() const
{
    return computeAreas().content;
}

// Every edit of the layout ends up here. It recomputes the areas from the current size, so it may
// be called at any time, not just after a change of bounds.
void GraphPanel::resized()
{
    const auto areas = computeAreas();
    if (selectorBar != nullptr)
        selectorBar->setBounds (areas.bar);
    layoutContent (areas.content);
}

// Solves the layout and moves the children to match. The solution is kept because locking, drop
// targets and divider drags all read it afterwards. With no tiles or an area below 1 px it stays
// empty, and each tile is then hidden with empty bounds.
void GraphPanel::layoutContent (juce::Rectangle<int> content)
{
    solution = {};
    // Forced placement keeps graphs that are already hosted on screen when the panel shrinks: one
    // that fits nowhere is still given a region. The trial solve in addGraph does without it.
    if (!tiles.empty() && graphPanelHasRoom (content))
        solution = solveGraphLayout (layout, content, SolveOptions (SolveOptions::relaxedAndForced));

    for (auto& tile : tiles)
    {
        const auto found = std::find_if (solution.tiles.begin(), solution.tiles.end(), [&tile] (const GraphTilePlacement& placement)
                                         { return (int) placement.kind == tile->getKind(); });
        if (found != solution.tiles.end())
        {
            tile->setBounds (found->getBounds());
            tile->setVisible (true);
        }
        else
        {
            tile->setBounds ({});
            tile->setVisible (false);
        }
    }

    // Runs after the tiles are placed, and brings each handle to the front so that it stays above
    // them.
    placeDividers();

    if (macroPicker == nullptr)
        return;
    const auto pickerArea = computeAreas().picker;
    if (tiles.empty() || pickerArea.isEmpty())
    {
        macroPicker->setVisible (false);
        return;
    }
    // The automatic item carries the name of the chosen macro, so the list is rebuilt when that
    // choice changes. While the layout is pinned the last automatic name stays.
    // refreshMacroPickerItems does not call resized(), so this cannot recurse.
    if (!layout.pinned && (!lastAutoMacroKnown || solution.macro != lastAutoMacro))
    {
        lastAutoMacro = solution.macro;
        lastAutoMacroKnown = true;
        refreshMacroPickerItems();
    }
    macroPicker->setBounds (pickerArea);
    macroPicker->setVisible (true);
    macroPicker->toFront (false);
}

void GraphPanel::paintOverlay (juce::Graphics& g)
{
    // The message shows only while no graph is hosted; otherwise the tiles cover the area.
    if (!tiles.empty())
        return;

    const auto barHeight = selectorBar != nullptr ? selectorBar->getHeight() : 0;
    const auto area = GraphPanelGeometry::emptyMessageArea (getWidth(), getHeight(), barHeight, selectorBar != nullptr);
    const auto colour = KitColours::text (Palette::secondaryTextFixed, KitColours::surface());
    g.setColour (colour.withAlpha (graphPanelMessageAlpha));
    g.setFont (InterfaceFonts::font (graphPanelMessageFontHeight));
    g.drawFittedText (LocaleManager::getInstance().translate ("graphpanel_empty_message"), area, juce::Justification::centred, 2);
}

//==============================================================================
void GraphPanel::toggleGraph (int kind)
{
    // The hosted tiles decide, not the button's state, which the click has already flipped.
    if (findTile (kind) != nullptr)
        removeGraph (kind);
    else
        addGraph (kind);
}

// Lists the graph, tries the layout without touching any component, and only then creates the
// tile. If the graph does not fit it goes to its own window instead. On both failure paths the
// entry is taken out again, so that the layout lists no graph without a tile, and nothing is
// saved.
void GraphPanel::addGraph (int kind)
{
    if (findTile (kind) != nullptr)
    {
        updateGraphButtonStates();
        return;
    }

    const auto graphKind = (GraphKind) kind;
    const auto listed = std::any_of (layout.graphs.begin(), layout.graphs.end(), [graphKind] (const GraphLayout::Graph& graph)
                                     { return graph.kind == graphKind; });
    // The graph must be listed before the trial solve, which places only what the layout contains.
    if (!listed)
        layout.graphs.push_back ({ graphKind, GraphRegion::hero, false, false, 1.0f, 0 });

    const auto content = getContentBounds();
    // Only the new graph's own fate counts. If the trial leaves a different graph unplaced, the
    // new one is still added, and the forced solve in layoutContent finds the other a place.
    const auto fits = content.getWidth() > 0 && content.getHeight() >= 1
                      && !graphPanelLists (solveGraphLayout (layout, content, SolveOptions (SolveOptions::relaxed)).unplaced, graphKind);
    if (!fits)
    {
        removeGraphFromLayout (layout, graphKind);
        openGraphWindow (kind);
        updateGraphButtonStates();
        return;
    }

    if (!hostGraphTile (kind))
    {
        removeGraphFromLayout (layout, graphKind);
        updateGraphButtonStates();
        return;
    }

    // A count of 1 straight after hosting means this is the first tile. The bar then collapses,
    // and removeGraph expands it again when the last tile goes.
    if (selectorBar != nullptr && tiles.size() == 1)
        selectorBar->setCollapsed (true);

    updateGraphButtonStates();
    // Has to come before collectLayoutDividers, because it refreshes the solution that the divider
    // positions are taken from. They go into the layout so that the saved text holds the bars as
    // they now stand.
    resized();
    if (graphPanelHasRoom (getContentBounds()))
        collectLayoutDividers (layout, solution);
    repaint();
    saveGraphLayout();
}

// Takes the graph out of the tiles and out of the layout, then solves for the rest. The callbacks
// are cleared before the tile is erased.
void GraphPanel::removeGraph (int kind)
{
    for (auto it = tiles.begin(); it != tiles.end();)
    {
        if ((*it)->getKind() == kind)
        {
            unhookTile (**it);
            it = tiles.erase (it);
        }
        else
        {
            ++it;
        }
    }
    // A drag of this graph ends with it. If draggedKind stayed set, later drag events for the same
    // kind would pass the checks in updateGraphDrag and endGraphDrag.
    if (draggedKind == kind)
    {
        dragging = false;
        draggedKind = noKind;
        dropIndicator->setVisible (false);
    }
    removeGraphFromLayout (layout, (GraphKind) kind);
    if (selectorBar != nullptr && tiles.empty())
        selectorBar->setCollapsed (false);
    updateGraphButtonStates();
    resized();
    repaint();
    saveGraphLayout();
}

// Creates the view for a kind, wraps it in a tile and connects its callbacks. It changes neither
// the layout nor any bounds: the caller lists the graph and calls resized(). It returns true if
// the tile already exists and false for a kind that has no view, in which case the callers remove
// the graph from the layout.
bool GraphPanel::hostGraphTile (int kind)
{
    if (findTile (kind) != nullptr)
        return true;

    std::unique_ptr<juce::Component> content;
    switch ((GraphKind) kind)
    {
        case GraphKind::vectorscope:
            content = std::make_unique<SharedVectorscopeContainer> (apvts, false);
            break;
        case GraphKind::polarSample:
            content = std::make_unique<SharedPolarSampleContainer> (apvts, false);
            break;
        case GraphKind::polarLevel:
            content = std::make_unique<SharedPolarLevelContainer> (apvts, false);
            break;
        case GraphKind::spectrum:
            content = std::make_unique<SharedFftContainer> (apvts, false);
            break;
        case GraphKind::spectrogram:
            content = std::make_unique<SharedSpectrogramContainer> (apvts, false);
            break;
        case GraphKind::waveform:
            content = std::make_unique<SharedWaveformContainer> (apvts, processor, false, graphPanelWaveformReaderKind);
            break;
        case GraphKind::metering:
            content = std::make_unique<MeterContainerWithSliders> ("METERS", processor, apvts, nullptr, MeterContainerWithSliders::Source::window);
            break;
        case GraphKind::loudness:
            content = std::make_unique<LoudnessMeterContainer> ("Loudness", processor, apvts, nullptr, LoudnessMeterContainer::Source::window, false);
            break;
        case GraphKind::mobile:
        default:
            return false;
    }

    auto tile = std::make_unique<GraphTile> (kind, graphLabel (kind), std::move (content));
    // The callbacks hold the panel weakly and the kind by value, not the tile, so each one finds
    // its target again through the panel when it fires.
    const juce::Component::SafePointer<GraphPanel> safe (this);
    tile->onRemove = [safe, kind]
    {
        if (auto* panel = safe.getComponent())
            panel->removeGraph (kind);
    };
    // The tile goes only after the window has opened, so a failed open leaves the graph in the
    // panel.
    tile->onOpenInWindow = [safe, kind]
    {
        if (auto* panel = safe.getComponent())
            if (panel->openGraphWindow (kind))
                panel->removeGraph (kind);
    };
    tile->onLockToggled = [safe, kind] (bool locked)
    {
        if (auto* panel = safe.getComponent())
            panel->setGraphLocked (kind, locked);
    };
    tile->onDragStart = [safe, kind]
    {
        if (auto* panel = safe.getComponent())
            panel->beginGraphDrag (kind);
    };
    tile->onDragMove = [safe, kind] (juce::Point<int> position)
    {
        if (auto* panel = safe.getComponent())
            panel->updateGraphDrag (kind, position);
    };
    tile->onDragEnd = [safe, kind] (juce::Point<int> position)
    {
        if (auto* panel = safe.getComponent())
            panel->endGraphDrag (kind, position);
    };

    // Shows the stored lock on the new tile; this matters for graphs that come from a saved
    // layout, as a newly added one starts unlocked.
    for (const auto& graph : layout.graphs)
    {
        if ((int) graph.kind == kind)
        {
            tile->setLocked (graph.locked);
            break;
        }
    }

    // The view takes over the panel's present state, since setPanelActive returns early when
    // nothing changes and would not reach it.
    setGraphContentActive (*tile, active);
    addAndMakeVisible (*tile);
    tiles.push_back (std::move (tile));
    feedQuiet.wake(); // the new view takes its first pairs
    return true;
}

// Reports whether the processor returned a window. The tile's onOpenInWindow callback depends on
// this answer before it removes the graph, while addGraph ignores it.
bool GraphPanel::openGraphWindow (int kind)
{
    switch ((GraphKind) kind)
    {
        case GraphKind::vectorscope:
            return processor.openVectorscopeWindow() != nullptr;
        case GraphKind::polarSample:
            return processor.openPolarSampleWindow() != nullptr;
        case GraphKind::polarLevel:
            return processor.openPolarLevelWindow() != nullptr;
        case GraphKind::spectrum:
            return processor.openFFTWindow() != nullptr;
        case GraphKind::spectrogram:
            return processor.openSpectrogramWindow() != nullptr;
        case GraphKind::waveform:
            return processor.openWaveformWindow() != nullptr;
        case GraphKind::metering:
            return processor.openMeteringWindow() != nullptr;
        case GraphKind::loudness:
            return processor.openLoudnessMeterWindow() != nullptr;
        case GraphKind::mobile:
        default:
            return false;
    }
}

void GraphPanel::updateGraphButtonStates()
{
    // Sent without notification, because a click notification would run toggleGraph and add or
    // remove the graph once more.
    for (int kind = 0; kind < numStoredGraphKinds; ++kind)
        if (auto* button = graphButtons[(size_t) kind].get())
            button->setToggleState (findTile (kind) != nullptr, juce::dontSendNotification);
    if (selectorBar != nullptr)
        selectorBar->resized();
}

void GraphPanel::setPanelActive (bool shouldBeActive)
{
    if (active == shouldBeActive)
        return;
    active = shouldBeActive;
    // The wake comes before the timer update, which keeps the timer off for as long as feedQuiet
    // reports that it is asleep.
    feedQuiet.wake();
    updateFeedTimer();
    for (auto& tile : tiles)
        setGraphContentActive (*tile, active);
}

// Decides whether the feed timer runs: the panel has to be active, showing and not asleep. Code
// that changes one of these conditions has to call this afterwards, or the timer keeps its old
// state.
void GraphPanel::updateFeedTimer()
{
    ShowingWatcher::keepTimer (*this, active && showingWatcher.isShowing() && !feedQuiet.isAsleep(), feedIntervalMs);
}

// True when no view fed from the rings has anything left to animate; timerCallback passes the
// answer on before the feed may sleep. Waveform, metering and loudness tiles are not asked, as the
// feed timer reads no ring for them. A panel without tiles is at rest.
bool GraphPanel::fedViewsAtRest() const
{
    for (const auto& tile : tiles)
    {
        auto* content = tile->getContent();
        if (auto* scope = dynamic_cast<SharedVectorscopeContainer*> (content); scope != nullptr && scope->vectorscopeComponent.isTimerRunning())
            return false;
        if (auto* polar = dynamic_cast<SharedPolarSampleContainer*> (content); polar != nullptr && polar->polarSampleComponent.isTimerRunning())
            return false;
        // This view has two timers, one in the container and one in the component inside it, and
        // both have to have stopped.
        if (auto* polar = dynamic_cast<SharedPolarLevelContainer*> (content); polar != nullptr && (polar->isTimerRunning() || polar->polarLevelComponent.isTimerRunning()))
            return false;
        // The spectrum views' timers sleep between frames while their curves still fall: they
        // rest once they show what new ones show in the silence.
        if (auto* fft = dynamic_cast<SharedFftContainer*> (content); fft != nullptr && (fft->getFftComponent().isTimerRunning() || !fft->getFftComponent().restsOnFloor()))
            return false;
        if (auto* spectrogram = dynamic_cast<SharedSpectrogramContainer*> (content); spectrogram != nullptr && (spectrogram->spectrogram.isTimerRunning() || !spectrogram->spectrogram.restsOnFloor()))
            return false;
    }
    return true;
}

// The one list of rings and reader kinds, shared by the marking in timerCallback and the resume in
// resumeFeeds, so that the two cover the same readers. spectrumRing appears twice because the
// spectrum and the spectrogram read it with separate reader kinds.
template <typename Visit>
void GraphPanel::forEachFeed (Visit&& visit)
{
    visit (processor.vectorscopeRing, GraphTileFeeding::vectorscopeReaderKind);
    visit (processor.polarSampleRing, GraphTileFeeding::polarReaderKind);
    visit (processor.polarLevelRing, GraphTileFeeding::polarReaderKind);
    visit (processor.spectrumRing, GraphTileFeeding::spectrumReaderKind);
    visit (processor.spectrumRing, GraphTileFeeding::spectrogramReaderKind);
}

// Run by feedQuiet through the callback given in the constructor. A stereo pair is skipped as
// silence only if both channels are quiet, so sound on one side alone is enough to resume there.
void GraphPanel::resumeFeeds()
{
    // What the readers missed was silence (sound would have woken the feed), then the sound that
    // woke it: the silence is skipped and the sound read whole, however long the block it came
    // in (a transient at the block's start is what the analysers must show).
    forEachFeed ([] (SampleRing& ring, int readerKind)
                 { ring.resumeAtFirstSound (readerKind, [] (const StereoSample& pair)
                                            { return AudioQuietWatch::isQuietSample (pair.left) && AudioQuietWatch::isQuietSample (pair.right); }); });
    updateFeedTimer();
}

//==============================================================================
void GraphPanel::unhookTile (GraphTile& tile)
{
    // This list has to match the callbacks that hostGraphTile sets; a new one must be added in
    // both places.
    tile.onRemove = nullptr;
    tile.onOpenInWindow = nullptr;
    tile.onLockToggled = nullptr;
    tile.onDragStart = nullptr;
    tile.onDragMove = nullptr;
    tile.onDragEnd = nullptr;
}

// Removes the tiles but leaves the layout alone, unlike removeGraph, and does not save.
void GraphPanel::deleteAllTiles()
{
    for (auto& tile : tiles)
        unhookTile (*tile);
    tiles.clear();
}

void GraphPanel::hostLayoutGraphs()
{
    // Kinds that cannot be hosted are collected first and removed afterwards, and the loop walks a
    // copy, so layout.graphs does not change under the iteration.
    std::vector<GraphKind> unhostable;
    for (const auto& graph : std::vector<GraphLayout::Graph> (layout.graphs))
        if (!hostGraphTile ((int) graph.kind))
            unhostable.push_back (graph.kind);
    for (const auto kind : unhostable)
        removeGraphFromLayout (layout, kind);
}

void GraphPanel::loadStoredGraphLayout()
{
    // While this is set saveGraphLayout does nothing, so a layout that is just being read is not
    // written straight back. The setter restores the old value on every way out.
    const juce::ScopedValueSetter<bool> loadingNow (loading, true);
    GraphLayout stored;
    if (loadGraphLayout (apvts, layout.mode, stored))
        assignGraphLayout (layout, std::move (stored));

    // Tiles are made from whatever the layout holds now, which is the one from the constructor if
    // nothing was stored.
    hostLayoutGraphs();
    if (!tiles.empty() && selectorBar != nullptr && !selectorBar->isCollapsed())
        selectorBar->setCollapsed (true);
    updateGraphButtonStates();
}

void GraphPanel::saveGraphLayout()
{
    // A divider drag changes the layout at every mouse move; saving waits until endDividerDrag.
    // During a load the layout is incomplete.
    if (loading || dividerDrag.active)
        return;

    // The same text goes to the state held through apvts and to the shared store, under this
    // panel's mode, before the owner is told.
    const auto text = writeGraphLayoutText (layout);
    storeLastGraphLayout (apvts, layout.mode, text);
    storeSharedGraphLayout (layout.mode, text);
    if (onLayoutSaved)
        onLayoutSaved();
}

// Rebuilds the panel from the layout text in the instance state. Everything that refers to the old
// graphs, meaning the tiles, the solution and both sorts of drag, is dropped before the new layout
// is put in. loading stays set to the end, so the relayout cannot save either.
void GraphPanel::reloadFromInstanceState()
{
    const juce::ScopedValueSetter<bool> loadingNow (loading, true);
    deleteAllTiles();
    solution = {};
    dividerDrag = {};
    dragging = false;
    draggedKind = noKind;
    dropIndicator->setVisible (false);

    GraphLayout reloaded;
    // The panel keeps its own mode; the mode written in the text is not taken over. With empty or
    // unreadable text the layout stays at its defaults apart from the mode.
    reloaded.mode = layout.mode;
    const auto text = loadInstanceGraphLayoutText (apvts, layout.mode);
    GraphLayout parsed;
    if (text.isNotEmpty() && parseGraphLayoutText (text, parsed))
    {
        reloaded.pinned = parsed.pinned;
        reloaded.macro = parsed.macro;
        reloaded.graphs = std::move (parsed.graphs);
        reloaded.dividers = std::move (parsed.dividers);
    }
    assignGraphLayout (layout, std::move (reloaded));

    hostLayoutGraphs();
    // Set in both directions, as the reloaded layout may have no graphs where the old one had
    // some.
    if (selectorBar != nullptr)
        selectorBar->setCollapsed (!tiles.empty());
    syncMacroPickerSelection();
    updateGraphButtonStates();
    resized();
    repaint();
}

void GraphPanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &processor.layoutResetBroadcaster)
        reloadFromInstanceState();
}

//==============================================================================
void GraphPanel::parameterChanged (const juce::String& parameterId, float newValue)
{
    // Any thread: only atomics and the updater's pre-allocated message.
    if (parameterId == loudnessEnabledParameterId)
    {
        // The value is stored before the flag, so whoever sees the flag finds a value at least as
        // new. Quick successive changes merge, and only the latest is applied.
        pendingLoudnessValue.store (newValue);
        loudnessUpdatePending.store (true);
        triggerAsyncUpdate();
    }
    else if (visibilityParameterId.isNotEmpty() && parameterId == visibilityParameterId)
    {
        pendingVisibilityValue.store (newValue);
        visibilityUpdatePending.store (true);
        triggerAsyncUpdate();
    }
}

void GraphPanel::handleAsyncUpdate()
{
    // The flag is cleared before the value is loaded. A change that arrives in between sets the
    // flag again and triggers another update, so it is not lost.
    if (loudnessUpdatePending.exchange (false))
        applyLoudnessSwitch (pendingLoudnessValue.load() > 0.5f);
    if (visibilityUpdatePending.exchange (false))
        setPanelActive (pendingVisibilityValue.load() > 0.5f);
}

// Brings only the button in line, as the parameter already has its value.
void GraphPanel::applyLoudnessSwitch (bool on)
{
    auto& button = getLoudnessButton();
    if (button.isToggleOn() != on)
    {
        button.setToggleOn (on, false);
        button.repaint();
    }
}

void GraphPanel::localeChanged()
{
    // Components may only be touched on the message thread. From any other thread the whole call
    // is posted again, and it does nothing if the panel has gone by then.
    if (!juce::MessageManager::existsAndIsCurrentThread())
    {
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<GraphPanel> (this)]
                                         {
            if (auto* panel = safe.getComponent())
                panel->localeChanged(); });
        return;
    }

    for (int kind = 0; kind < numStoredGraphKinds; ++kind)
    {
        auto& button = *graphButtons[(size_t) kind];
        const auto label = graphLabel (kind);
        if (auto* pill = dynamic_cast<HorizontalButton*> (&button))
            pill->setStateTexts (label, label);
        else if (auto* toggled = dynamic_cast<HorizontalButtonWToggle*> (&button))
        {
            toggled->setStateTexts (label, label);
            toggled->setToggleVisible (true);
        }
        if (auto* tooltipTable = graphKindTooltipTable (kind))
            if (auto* client = dynamic_cast<juce::SettableTooltipClient*> (&button))
                client->setTooltip (pickTextForCurrentLanguage (tooltipTable, apvts));
    }
    // Follows the loop so that full and compact texts are in the same language.
    applyCompactLabels();

    for (auto& tile : tiles)
        tile->setTitle (graphLabel (tile->getKind()));

    refreshMacroPickerItems();
    updateGraphButtonStates();
    // New texts may change the height the bar asks for, so the areas are computed again.
    resized();
    repaint();
}

void GraphPanel::refreshTheme()
{
    // The cast picks the buttons that can take a new theme, and it also copes with an empty slot.
    for (auto& button : graphButtons)
        if (auto* themed = dynamic_cast<Theme::ThemeRefreshable*> (button.get()))
            themed->refreshTheme();
    if (selectorBar != nullptr)
        selectorBar->refreshTheme();
    if (macroPicker != nullptr)
        macroPicker->refreshTheme();
    for (auto& tile : tiles)
        tile->refreshTheme();
    repaint();
}

//==============================================================================
void GraphPanel::setGraphLocked (int kind, bool lock)
{
    // Uses the current solution as well as the layout, so it has to run before resized() replaces
    // the solution.
    GraphPanelEdits::setGraphLocked (layout, solution, (GraphKind) kind, lock);
    // The lock shown on the tile is read back from the layout and not taken from the argument, so
    // the tile shows what the edit really stored.
    if (auto* tile = findTile (kind))
    {
        bool locked = false;
        for (const auto& graph : layout.graphs)
            if ((int) graph.kind == kind)
                locked = graph.locked;
        tile->setLocked (locked);
    }
    resized();
    repaint();
    saveGraphLayout();
}

// Only marks the drag and fades the tile; the layout stays as it is until endGraphDrag accepts a
// drop.
void GraphPanel::beginGraphDrag (int kind)
{
    draggedKind = kind;
    dragging = true;
    dropTarget = {};
    if (auto* tile = findTile (kind))
        tile->setAlpha (graphPanelDragAlpha);
}

void GraphPanel::updateGraphDrag (int kind, juce::Point<int> position)
{
    // Events for another kind, or after removeGraph or a reload has cancelled the drag, are
    // ignored.
    if (!dragging || kind != draggedKind)
        return;

    dropTarget = computeDropTarget (kind, position);
    // An empty indicator means there is nothing to show at this position. A target that is not
    // valid but has an indicator is still shown, marked as invalid.
    if (dropTarget.indicator.isEmpty())
    {
        dropIndicator->setVisible (false);
        return;
    }
    dropIndicator->setBounds (dropTarget.indicator);
    dropIndicator->setValid (dropTarget.valid);
    dropIndicator->setVisible (true);
    dropIndicator->repaint();
    dropIndicator->toFront (false);
}

void GraphPanel::endGraphDrag (int kind, juce::Point<int> position)
{
    if (!dragging || kind != draggedKind)
        return;

    // The drag state, the indicator and the alpha are restored before the target is judged, so a
    // refused drop ends the drag just as fully.
    dragging = false;
    draggedKind = noKind;
    dropIndicator->setVisible (false);
    if (auto* tile = findTile (kind))
        tile->setAlpha (1.0f);

    // Worked out again for the release position, which may differ from that of the last move.
    const auto target = computeDropTarget (kind, position);
    if (!target.valid)
        return;

    // Has to come before the move, while the solution still describes what is on screen: the bars'
    // present positions go into the layout for the solve that follows.
    collectLayoutDividers (layout, solution);
    moveGraphInLayout (layout, (GraphKind) kind, target.region, target.order, target.index);
    resized();
    repaint();
    saveGraphLayout();
}

GraphDropTarget GraphPanel::computeDropTarget (int kind, juce::Point<int> position) const
{
    return GraphPanelEdits::computeDropTarget (layout, solution, getContentBounds(), (GraphKind) kind, position);
}

bool GraphPanel::canDropAt (int kind, const GraphDropTarget& target) const
{
    return GraphPanelEdits::canDropAt (layout, solution, getContentBounds(), (GraphKind) kind, target);
}

bool GraphPanel::isRegionVertical (GraphRegion region) const
{
    return GraphPanelEdits::isRegionVertical (solution, region);
}

std::vector<GraphKind> GraphPanel::getPlacedKindsInRegion (GraphRegion region) const
{
    return GraphPanelEdits::placedKindsInRegion (solution, region);
}

// Handle i stands for entry i of solution.dividers. Surplus handles are hidden, not deleted, so
// the handle under the mouse survives the relayouts that its own drag sets off, and later layouts
// can use the others again.
void GraphPanel::placeDividers()
{
    const auto n = (int) solution.dividers.size();
    for (int i = 0; i < n; ++i)
    {
        auto& handle = getOrCreateDivider (i);
        const auto& record = solution.dividers[(size_t) i];
        handle.orientation = record.sideBySide ? ColumnResizeDividerComponent::vertical : ColumnResizeDividerComponent::horizontal;
        handle.updateMouseCursor();
        handle.setBounds (record.bar);
        // A frozen bar, whose minimum equals its maximum, takes no clicks and lets them through to
        // what lies beneath.
        handle.setInterceptsMouseClicks (record.minimum < record.maximum, false);
        handle.setVisible (true);
        handle.toFront (false);
    }
    for (int i = n; i < (int) dividers.size(); ++i)
    {
        dividers[(size_t) i]->setVisible (false);
        dividers[(size_t) i]->setBounds ({});
    }
}

// Adds handles until the index exists. The list does not shrink before the destructor, so the
// index captured for the drag start stays right for the life of the handle.
ColumnResizeDividerComponent& GraphPanel::getOrCreateDivider (int index)
{
    while ((int) dividers.size() <= index)
    {
        const auto listIndex = (int) dividers.size();
        auto handle = std::make_unique<ColumnResizeDividerComponent>();
        const juce::Component::SafePointer<GraphPanel> safe (this);
        handle->onDragStart = [safe, listIndex]
        {
            if (auto* panel = safe.getComponent())
                panel->beginDividerDrag (listIndex);
        };
        // Needs no index, because dividerDrag already holds which bar is being moved.
        handle->onDrag = [safe] (int offset)
        {
            if (auto* panel = safe.getComponent())
                panel->dragDivider (offset);
        };
        handle->onDragEnd = [safe]
        {
            if (auto* panel = safe.getComponent())
                panel->endDividerDrag();
        };
        addAndMakeVisible (*handle);
        dividers.push_back (std::move (handle));
    }
    return *dividers[(size_t) index];
}

// Captures what the later moves need, as each of them replaces the solution. dragDivider and
// endDividerDrag do nothing unless the result is active.
void GraphPanel::beginDividerDrag (int index)
{
    dividerDrag = GraphPanelEdits::beginDividerDrag (layout, solution, index);
}

void GraphPanel::dragDivider (int offset)
{
    if (!dividerDrag.active)
        return;
    // Each step is written to the layout and solved at once, so the tiles follow the mouse; the
    // save comes at the end of the drag.
    GraphPanelEdits::dragDivider (layout, dividerDrag, offset);
    resized();
    repaint();
}

void GraphPanel::endDividerDrag()
{
    if (!dividerDrag.active)
        return;
    // Cleared before the save, because saveGraphLayout returns early while a drag is active.
    dividerDrag = {};
    saveGraphLayout();
}

//==============================================================================
void GraphPanel::timerCallback()
{
    // Tiles read first and the positions are marked afterwards, so the marks include what was read
    // in this tick.
    for (auto& tile : tiles)
        feedGraphTile (*tile);

    // Where the readers stand, for a resume after the sleep that may follow.
    forEachFeed ([] (SampleRing& ring, int readerKind)
                 { ring.markPosition (readerKind); });
    // Once the feed may sleep, updateFeedTimer finds it asleep and stops this timer. resumeFeeds
    // starts it again when sound returns.
    if (feedQuiet.tickMaySleep (fedViewsAtRest()))
        updateFeedTimer();
}

void GraphPanel::feedGraphTile (GraphTile& tile)
{
    auto* content = tile.getContent();
    if (content == nullptr)
        return;

    // Asked anew on every tick, so a view follows when the processor is prepared with another
    // rate.
    const auto rate = processor.getSampleRate();
    switch ((GraphKind) tile.getKind())
    {
        case GraphKind::vectorscope:
            if (auto* scope = dynamic_cast<SharedVectorscopeContainer*> (content))
                GraphTileFeeding::feedVectorscope (processor.vectorscopeRing, *scope);
            break;
        case GraphKind::polarSample:
            if (auto* polar = dynamic_cast<SharedPolarSampleContainer*> (content))
                GraphTileFeeding::feedPolarSample (processor.polarSampleRing, *polar);
            break;
        case GraphKind::polarLevel:
            if (auto* polar = dynamic_cast<SharedPolarLevelContainer*> (content))
                GraphTileFeeding::feedPolarLevel (processor.polarLevelRing, *polar);
            break;
        case GraphKind::spectrum:
            if (auto* fft = dynamic_cast<SharedFftContainer*> (content))
            {
                auto& view = fft->getFftComponent();
                // An unprepared processor reports 0: the view keeps the rate it has.
                if (rate > 0.0 && !juce::approximatelyEqual (rate, view.getAnalysis().getSampleRate()))
                    view.setSampleRate (rate);
                GraphTileFeeding::feedSpectrum (processor.spectrumRing, view);
            }
            break;
        case GraphKind::spectrogram:
            if (auto* spectrogram = dynamic_cast<SharedSpectrogramContainer*> (content))
            {
                auto& view = spectrogram->spectrogram;
                // Harmless to repeat, as this timer runs only while the panel is active, which is
                // the state the view should have anyway.
                view.setActive (true);
                if (rate > 0.0 && !juce::approximatelyEqual (rate, view.getAnalysis().getSampleRate()))
                    view.setSampleRate (rate);
                spectrogram->drainSampleRing (processor.spectrumRing, GraphTileFeeding::spectrogramReaderKind);
            }
            break;
        case GraphKind::waveform:
            if (auto* waveform = dynamic_cast<SharedWaveformContainer*> (content))
            {
                // Gets only its state and rate here; the samples are not handed over by this
                // panel.
                waveform->waveformComponent.setActive (true);
                if (rate > 0.0)
                    waveform->waveformComponent.setSampleRate (rate);
            }
            break;
        case GraphKind::metering:
        case GraphKind::loudness:
        case GraphKind::mobile:
        default:
            break; // the meters read their own sources
    }
}

void GraphPanel::setGraphContentActive (GraphTile& tile, bool shouldBeActive)
{
    // The content is one of these types at most, so the first cast that succeeds ends the chain.
    // Metering and loudness views match none of them and are left alone.
    auto* content = tile.getContent();
    if (auto* scope = dynamic_cast<SharedVectorscopeContainer*> (content))
        scope->vectorscopeComponent.setActive (shouldBeActive);
    else if (auto* polarSample = dynamic_cast<SharedPolarSampleContainer*> (content))
        polarSample->polarSampleComponent.setActive (shouldBeActive);
    else if (auto* polarLevel = dynamic_cast<SharedPolarLevelContainer*> (content))
        polarLevel->polarLevelComponent.setActive (shouldBeActive);
    else if (auto* fft = dynamic_cast<SharedFftContainer*> (content))
        fft->getFftComponent().setActive (shouldBeActive);
    else if (auto* spectrogram = dynamic_cast<SharedSpectrogramContainer*> (content))
        spectrogram->spectrogram.setActive (shouldBeActive);
    else if (auto* waveform = dynamic_cast<SharedWaveformContainer*> (content))
        waveform->waveformComponent.setActive (shouldBeActive);
}
