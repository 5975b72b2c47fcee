#pragma once

// The editor's tiled analyser area. A row of eight graph buttons (shown by a GraphSelectorBar)
// switches analysers on and off; each one that is on is a tile placed by the layout solver from
// the panel's GraphLayout, which the user edits by dragging tiles, locking them, dragging the
// dividers between them and choosing an arrangement. The layout is re-solved on every size change
// and saved after every edit; while the panel is active and showing, a 16 ms timer feeds the
// hosted analysers from the processor's sample rings.
//
// Message thread. parameterChanged may arrive on any thread (a host automating a parameter calls it
// on its audio thread): it only stores the value in an atomic and triggers the panel's async
// updater, whose message is allocated once, and the value is applied on the message thread.

#include "ui/graphs/GraphLayout.h"
#include "ui/graphs/GraphLayoutSolver.h"
#include "ui/graphs/GraphPanelEdits.h"
#include "ui/graphs/GraphPanelGeometry.h"
#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/ColumnResizeDividerComponent.h"
#include "ui/widgets/DozEzoLookAndFeel.h"
#include "ui/widgets/QuietTickGate.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/RoundedPanelBase.h"
#include "ui/widgets/ShowingWatcher.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class GraphSelectorBar;
class HorizontalButtonWToggle;
class OVELLimiterAudioProcessor;

class GraphPanel : public RoundedPanelBase,
                   public Theme::ThemeRefreshable,
                   public juce::AudioProcessorValueTreeState::Listener,
                   public juce::Timer,
                   public LocaleListener,
                   public juce::ChangeListener,
                   private juce::AsyncUpdater,
                   private RoundedDropDownContainer::Listener
{
public:
    class GraphTile;
    class DropIndicator;

    static constexpr int feedIntervalMs = 16;
    static constexpr float buttonFontHeight = 10.5f;
    static constexpr const char* loudnessEnabledParameterId = "loudnessMeterEnabled";
    /** The draggedKind of a panel with no tile drag. */
    static constexpr int noKind = (int) GraphKind::mobile;

    /** visibilityParameterId: the bool parameter that says whether the panel is shown (empty: the
        panel is always active); layoutMode 0 is the main area, 1 the inspector column. */
    GraphPanel (juce::AudioProcessorValueTreeState& parameters,
                OVELLimiterAudioProcessor& processor,
                const juce::String& visibilityParameterId,
                int layoutMode);
    ~GraphPanel() override;

    /** Called at the end of every save. */
    std::function<void()> onLayoutSaved;

    void resized() override;
    void paintOverlay (juce::Graphics& g) override;
    void refreshTheme() override;
    void localeChanged() override;
    void parameterChanged (const juce::String& parameterId, float newValue) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void timerCallback() override;

    // Graph operations (the buttons and tiles call them).
    void toggleGraph (int kind);
    void addGraph (int kind);
    void removeGraph (int kind);
    bool hostGraphTile (int kind);
    bool openGraphWindow (int kind);
    void updateGraphButtonStates();
    void setPanelActive (bool shouldBeActive);

    // Layout.
    /** The tile area: below the selector bar, above the arrangement picker's strip. */
    juce::Rectangle<int> getContentBounds() const;
    void layoutContent (juce::Rectangle<int> content);
    GraphPanelGeometry::PanelAreas computeAreas() const;

    // Persistence.
    void loadStoredGraphLayout();
    void saveGraphLayout();
    void reloadFromInstanceState();

    // Tiles, drag and drop, locks and dividers.
    void setGraphLocked (int kind, bool lock);
    void beginGraphDrag (int kind);
    void updateGraphDrag (int kind, juce::Point<int> position);
    void endGraphDrag (int kind, juce::Point<int> position);
    GraphDropTarget computeDropTarget (int kind, juce::Point<int> position) const;
    bool canDropAt (int kind, const GraphDropTarget& target) const;
    bool isRegionVertical (GraphRegion region) const;
    std::vector<GraphKind> getPlacedKindsInRegion (GraphRegion region) const;
    void placeDividers();
    ColumnResizeDividerComponent& getOrCreateDivider (int index);
    void beginDividerDrag (int index);
    void dragDivider (int offset);
    void endDividerDrag();

    // Feeding.
    void feedGraphTile (GraphTile& tile);
    static void setGraphContentActive (GraphTile& tile, bool shouldBeActive);

    /** The label of a kind in the current language ("MOBILE" for a kind without one). */
    juce::String graphLabel (int kind) const;

    // Reachable for tests and the editor.
    const GraphLayout& getLayout() const noexcept { return layout; }
    const GraphLayoutSolution& getSolution() const noexcept { return solution; }
    int getNumTiles() const noexcept { return (int) tiles.size(); }
    GraphTile* getTile (int index) const noexcept;
    GraphTile* findTile (int kind) const noexcept;
    juce::Button* getGraphButton (int kind) const noexcept;
    HorizontalButtonWToggle& getLoudnessButton() const noexcept;
    GraphSelectorBar* getSelectorBar() const noexcept { return selectorBar.get(); }
    RoundedDropDownContainer* getMacroPicker() const noexcept { return macroPicker.get(); }
    DropIndicator& getDropIndicator() const noexcept { return *dropIndicator; }
    const GraphDropTarget& getDropTarget() const noexcept { return dropTarget; }
    const DividerDragState& getDividerDrag() const noexcept { return dividerDrag; }
    int getNumDividers() const noexcept { return (int) dividers.size(); }
    ColumnResizeDividerComponent* getDivider (int index) const noexcept;
    bool isPanelActive() const noexcept { return active; }
    bool isDraggingTile() const noexcept { return dragging; }
    GraphLayoutMode getMode() const noexcept { return layout.mode; }

    /** The picker's items after the first ("Auto" or "Auto (<arrangement>)"). */
    void refreshMacroPickerItems();
    void syncMacroPickerSelection();
    void onMacroPicked();

private:
    void setupButtons();
    void setupMacroPicker();
    void handleAsyncUpdate() override;
    void dropDownSelectionChanged (RoundedDropDownContainer* source, int selectedItemIndex) override;
    void applyLoudnessSwitch (bool on);
    /** Gives the selector bar the short labels of the buttons that have one, in the current language. */
    void applyCompactLabels();
    void hostLayoutGraphs();
    void deleteAllTiles();
    void unhookTile (GraphTile& tile);
    juce::String macroDisplayName (LayoutMacro macro) const;
    int languageIndex() const;
    void updateFeedTimer();
    /** Whether every fed view has come to rest: its own timer asleep, and the spectrum views
        showing what new ones show in silence. */
    bool fedViewsAtRest() const;
    /** After the feed slept, each ring's readers resume at the first record with sound written
        since the position they marked on the last tick: the silence is skipped, the sound that
        woke the feed is read whole. A reader the writer lapped starts from the oldest record the
        ring still holds. */
    void resumeFeeds();
    /** Calls visit (ring, reader kind) for each ring and reader kind the tiles are fed from. */
    template <typename Visit>
    void forEachFeed (Visit&& visit);

    juce::AudioProcessorValueTreeState& apvts;
    OVELLimiterAudioProcessor& processor;
    DozEzoLookAndFeel lookAndFeel;
    std::array<std::unique_ptr<juce::Button>, numStoredGraphKinds> graphButtons;
    std::unique_ptr<GraphSelectorBar> selectorBar;
    std::unique_ptr<DropIndicator> dropIndicator;
    bool dragging = false;
    int draggedKind = noKind;
    GraphDropTarget dropTarget;
    std::unique_ptr<RoundedDropDownContainer> macroPicker;
    LayoutMacro lastAutoMacro = LayoutMacro::heroColumnBands;
    bool lastAutoMacroKnown = false;
    std::vector<std::unique_ptr<GraphTile>> tiles;
    GraphLayout layout;
    GraphLayoutSolution solution;
    std::vector<std::unique_ptr<ColumnResizeDividerComponent>> dividers;
    DividerDragState dividerDrag;
    const juce::String visibilityParameterId;
    bool active = true;
    bool loading = false;

    // Parameter values handed over from any thread to the message thread.
    std::atomic<float> pendingLoudnessValue{ 0.0f };
    std::atomic<bool> loudnessUpdatePending{ false };
    std::atomic<float> pendingVisibilityValue{ 0.0f };
    std::atomic<bool> visibilityUpdatePending{ false };

    // While the audio is quiet and every view rests, feeding silence changes nothing shown.
    QuietTickGate feedQuiet; // wakes into resumeFeeds
    ShowingWatcher showingWatcher{ *this, [this] (bool)
                                   {
                                       feedQuiet.wake();
                                       updateFeedTimer();
                                   } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphPanel)
};
