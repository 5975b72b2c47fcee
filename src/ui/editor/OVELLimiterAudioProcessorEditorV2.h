#pragma once

// The main view of the editor: owns every panel of the interface, creates them in a fixed order,
// lays them out, switches between the main routes, shows and hides the right column, the help
// panel and the meters, refreshes the active meters every 16 ms, relays help texts and tooltips,
// starts the daily version check and keeps its own state (size, last route, column width) in the
// processor's state.
//
// Message thread, except where an operation says it may be called from any thread: those hop to
// the message thread with a posted call that holds a safe pointer and does nothing once the
// editor is gone. Every operation tolerates children that are not built yet, since the rail's
// parameter attachments call them while the editor is being constructed.

#include "ui/editor/MainEditorLayout.h"
#include "ui/editor/MainRoute.h"
#include "ui/locale/LocaleListener.h"
#include "ui/widgets/DozEzoLookAndFeel.h"
#include "ui/widgets/QuietTickGate.h"
#include "ui/widgets/TimerWhileShowing.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class OVELLimiterAudioProcessor;
class DynamicBackgroundContainer;
class TopBarPanel;
class BottomBarPanel;
class NavigationMasterPanel;
class MeterContainerWithSliders;
class NavigationPanel;
class WindowButtonPanel;
class OptimizationPanel;
class HelpPanel;
class GraphPanel;
class GraphDetailsPanel;
class ColumnResizeDividerComponent;
class MeterRowWithSliders;
class PostDSPEQPanel;
class RightSlidePanelHost;
class EventDrivenTooltip;
class LibraryPanel;
class PresetPanel;
class FreeAccountPanelComponent;
class ColorPanel;
class AudioSettingsDrawerPanel;
class SettingsGeneralPanel;
class OptimizationDataPanel;
class TargetRegistry;
class VersionManager;

class OVELLimiterAudioProcessorEditorV2 : public juce::AudioProcessorEditor,
                                          public juce::Timer,
                                          public juce::AudioProcessorValueTreeState::Listener,
                                          public juce::ValueTree::Listener,
                                          public LocaleListener,
                                          public juce::AsyncUpdater
{
public:
    using MainRoute = ::MainRoute;

    /** Feeds the help panel with the tooltip of whatever is under the mouse, every 50 ms while
        the help panel is showing: a text nobody can read is not worth a timer. */
    class TooltipRelay : public juce::Timer
    {
    public:
        TooltipRelay (juce::Component& editor, HelpPanel* helpPanel);
        ~TooltipRelay() override;

        void timerCallback() override;

        /** One relay step for this component under the mouse: the first non-empty tooltip up its
            parent chain (or none) goes to the help panel when it differs from the last one. */
        void relayFrom (juce::Component* componentUnderMouse);

        const juce::String& getLastText() const noexcept { return lastText; }

        static constexpr int intervalMs = 50;

    private:
        juce::Component* editor;
        HelpPanel* helpPanel;
        juce::String lastText;
        std::unique_ptr<TimerWhileShowing> whileHelpShows;
    };

    OVELLimiterAudioProcessorEditorV2 (OVELLimiterAudioProcessor& processor, juce::AudioProcessorValueTreeState& parameters);
    ~OVELLimiterAudioProcessorEditorV2() override;

    //==============================================================================
    // Routes, columns and panels. The three marked "any thread" hop to the message thread.

    void setGraphPanelVisible (bool visible);          // any thread
    void setGraphDetailsPanelVisible (bool visible); // any thread
    void setRightColumnOpen (bool open);               // any thread
    void setEqPanelVisible (bool visible);
    void setMetersVisible (bool visible);
    void setHelpPanelVisible (bool visible);

    /** Sets "nav4_button", which turns the processor's load measurements on and off. */
    void setOptimizationNavParameter (bool on);

    bool isGraphPanelVisible() const noexcept { return graphPanelVisible; }
    bool isRightColumnOpen() const noexcept { return rightColumnOpen; }
    bool isEqPanelVisible() const noexcept { return eqPanelVisible; }
    bool areMetersVisible() const noexcept { return metersVisible; }
    bool isHelpPanelVisible() const noexcept { return helpVisible; }

    //==============================================================================
    // Drawers. Each opener closes the other drawers and the library drawer first; every one of
    // these may be called from any thread (it then posts itself and runs while the editor exists),
    // except the account popup's second step and the library page operations.

    void showAccountPanelPopup();
    void showConsolidatedAccountPopup();
    void hideAccountPanelPopup();
    void showColorPanelPopup();
    void hideColorPanelPopup();
    void openAudioSettingsDrawer();
    void hideAudioSettingsDrawer();
    void openSettingsGeneralDrawer();
    void hideSettingsGeneralDrawer();
    void openOptimizationDataDrawer();
    void hideOptimizationDataDrawer();
    void showPresetsPage();
    void togglePresetsPage();

    /** Open drawers above everything else: the library drawer with the top bar over it, then the
        five drawers in their fixed order. */
    void bringDrawersToFront();

    /** The open drawers take their frosted backdrops again (what lies behind them changed). */
    void retakeDrawerBackdrops();

    /** The guided-tour registry drawers register with when they are built; none in this build. */
    void setTargetRegistry (TargetRegistry* registry) noexcept { targetRegistry = registry; }

    /** Registers the two drawer-state targets (general settings, optimisation data) and the
        analyser-window buttons' targets with their popup's. */
    void registerDemoTargets (TargetRegistry& registry);

    /** The time source of the drawer slides, for tests that step them. */
    void setDrawerClock (std::function<juce::int64()> clock);

    RightSlidePanelHost* getAccountPopupHost() const noexcept { return accountPopupHost.get(); }
    RightSlidePanelHost* getColorPopupHost() const noexcept { return colorPopupHost.get(); }
    RightSlidePanelHost* getAudioSettingsHost() const noexcept { return audioSettingsHost.get(); }
    RightSlidePanelHost* getSettingsGeneralHost() const noexcept { return settingsGeneralHost.get(); }
    RightSlidePanelHost* getOptimizationDataHost() const noexcept { return optimizationDataHost.get(); }
    FreeAccountPanelComponent* getAccountPanel() const noexcept { return accountPanel; }
    ColorPanel* getColorPanel() const noexcept { return colorPanel; }
    AudioSettingsDrawerPanel* getAudioSettingsPanel() const noexcept { return audioSettingsPanel; }
    SettingsGeneralPanel* getSettingsGeneralPanel() const noexcept { return settingsGeneralPanel; }
    OptimizationDataPanel* getOptimizationDataPanel() const noexcept { return optimizationDataPanel; }
    LibraryPanel* getLibraryPanel() const noexcept { return libraryPanel.get(); }
    PresetPanel* getPresetPage() const noexcept { return presetPage; }

    /** Swaps the meters between the row and the column block (the meter panels' toggle). */
    void toggleMeterLayout();

    MainRoute getActiveRoute() const noexcept { return activeRoute; }
    bool isMeterRowMode() const noexcept { return meterRowMode; }
    int getRightColumnWidth() const noexcept { return rightColumnWidth; }
    bool isConstructed() const noexcept { return constructed; }

    //==============================================================================
    // The children, for the panels and tests that need to reach them.

    DynamicBackgroundContainer* getBackground() const noexcept { return background.get(); }
    TopBarPanel* getTopBar() const noexcept { return topBar.get(); }
    BottomBarPanel* getBottomBar() const noexcept { return bottomBar.get(); }
    NavigationMasterPanel* getNavigationMaster() const noexcept { return navigationMaster.get(); }
    MeterContainerWithSliders* getMeterColumn() const noexcept { return meterColumn.get(); }
    NavigationPanel* getNavigation() const noexcept { return navigation.get(); }
    WindowButtonPanel* getWindowButtons() const noexcept { return windowButtons.get(); }
    OptimizationPanel* getOptimisationPanel() const noexcept { return optimisationPanel.get(); }
    HelpPanel* getHelpPanel() const noexcept { return helpPanel.get(); }
    GraphPanel* getGraphPanel() const noexcept { return graphPanel.get(); }
    GraphDetailsPanel* getGraphInspector() const noexcept { return graphInspector.get(); }
    ColumnResizeDividerComponent* getColumnDivider() const noexcept { return columnDivider.get(); }
    MeterRowWithSliders* getMeterRow() const noexcept { return meterRow.get(); }
    PostDSPEQPanel* getEqPanel() const noexcept { return eqPanel.get(); }
    EventDrivenTooltip* getTooltip() const noexcept { return tooltip.get(); }
    TooltipRelay* getTooltipRelay() const noexcept { return tooltipRelay.get(); }
    VersionManager* getVersionManager() const noexcept { return versionManager.get(); }

    //==============================================================================
    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override {}
    void localeChanged() override;
    void handleAsyncUpdate() override;

    static constexpr int meterRefreshIntervalMs = 16;
    static constexpr int tooltipDelayMs = 900;
    static constexpr int sizeSaveDelayMs = 250;
    static constexpr int defaultRightColumnWidth = 600;

private:
    void setActiveMainRoute (MainRoute route); // any thread
    void updateGraphRouteMeters();
    void updateMeterActivity();
    void persistLastMainRoute();
    void restoreEditorLayoutState();
    void persistRightColumnWidth();
    void schedulePersistEditorSize();
    void persistEditorSize();
    void applyTooltipEnabled (bool enabled);
    void applyMeterPanelVisibility();
    void layoutChildren();
    std::array<RightSlidePanelHost*, 5> drawerHosts() const noexcept;
    void createLibraryPanel();

    enum class Drawer
    {
        account,
        colour,
        audioSettings,
        settingsGeneral,
        optimizationData
    };
    /** Hides every drawer but one (in the fixed order), then the library drawer. */
    void closeOtherDrawers (std::optional<Drawer> keep);
    /** Builds the drawer's host and content on first use; false when either is missing after. */
    bool ensureDrawerBuilt (Drawer drawer);
    std::unique_ptr<RightSlidePanelHost> makeDrawerHost (std::function<void()> shown, std::function<void()> hidden);
    /** Places the host, slides it in and raises the drawers. */
    void slideIn (RightSlidePanelHost& host);
    void setCardState (juce::Button* card, bool on);
    bool readBoolParameter (const juce::String& id, bool fallback) const;
    void writeBoolParameter (const juce::String& id, bool on);

    /** The navigation's card held by this member of the panel; null without a panel. */
    template <typename Member>
    juce::Button* navigationCard (Member member) const;

    /** Off the message thread, posts the operation (run only while the editor exists) and
        returns true; on it, returns false and the caller goes on. */
    template <typename Operation>
    bool postIfOffMessageThread (Operation&& operation);

    OVELLimiterAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;

    std::atomic<bool> persistPending{ false };
    int lastPersistedWidth = 0;
    int lastPersistedHeight = 0;

    DozEzoLookAndFeel lookAndFeel;
    std::unique_ptr<DynamicBackgroundContainer> background;
    std::unique_ptr<TopBarPanel> topBar;
    std::unique_ptr<BottomBarPanel> bottomBar;
    std::unique_ptr<NavigationMasterPanel> navigationMaster;
    std::unique_ptr<MeterContainerWithSliders> meterColumn;
    std::unique_ptr<NavigationPanel> navigation;
    std::unique_ptr<WindowButtonPanel> windowButtons;
    std::unique_ptr<OptimizationPanel> optimisationPanel;
    std::unique_ptr<HelpPanel> helpPanel;
    std::unique_ptr<GraphPanel> graphPanel;
    std::unique_ptr<GraphDetailsPanel> graphInspector;
    std::unique_ptr<ColumnResizeDividerComponent> columnDivider;
    int rightColumnWidth = defaultRightColumnWidth;
    int dragStartWidth = defaultRightColumnWidth;
    int rightColumnAvailableWidth = 0;
    std::unique_ptr<MeterRowWithSliders> meterRow;
    std::unique_ptr<PostDSPEQPanel> eqPanel;
    std::unique_ptr<EventDrivenTooltip> tooltip;
    std::unique_ptr<TooltipRelay> tooltipRelay;

    bool graphPanelVisible = false;
    bool rightColumnOpen = false;
    MainRoute activeRoute = MainRoute::graphs;
    MainRoute restoredRoute = MainRoute::graphs;
    bool routeRestorePending = false;
    bool constructed = false;
    bool optimisationPanelVisible = false;
    bool helpVisible = false;
    bool metersVisible = true;
    bool eqPanelVisible = false;
    bool meterRowMode = true;
    bool metersHiddenForGraphs = false;
    bool metersVisibleBeforeGraphs = false;

    // The library drawer and the slide-in drawers; each drawer stays null until it is first
    // opened, and the hosts own their content panels.
    std::unique_ptr<LibraryPanel> libraryPanel;
    PresetPanel* presetPage = nullptr;
    std::unique_ptr<RightSlidePanelHost> accountPopupHost;
    FreeAccountPanelComponent* accountPanel = nullptr;
    std::unique_ptr<RightSlidePanelHost> colorPopupHost;
    ColorPanel* colorPanel = nullptr;
    std::unique_ptr<RightSlidePanelHost> audioSettingsHost;
    AudioSettingsDrawerPanel* audioSettingsPanel = nullptr;
    std::unique_ptr<RightSlidePanelHost> settingsGeneralHost;
    SettingsGeneralPanel* settingsGeneralPanel = nullptr;
    std::unique_ptr<RightSlidePanelHost> optimizationDataHost;
    OptimizationDataPanel* optimizationDataPanel = nullptr;
    std::function<juce::int64()> drawerClock;

    TargetRegistry* targetRegistry = nullptr; // no guided tour in this build
    std::unique_ptr<VersionManager> versionManager;

    // The 16-ms meter tick runs while the editor is on screen, and sleeps while the audio is quiet
    // and the meters rest at what they show.
    TimerWhileShowing meterTimer{ *this, *this, meterRefreshIntervalMs };
    QuietTickGate meterQuiet; // wakes the meter tick

    // Made on the message thread at construction, so that posting from another thread only
    // copies an existing reference.
    const juce::Component::SafePointer<OVELLimiterAudioProcessorEditorV2> safeThis{ this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OVELLimiterAudioProcessorEditorV2)
};
