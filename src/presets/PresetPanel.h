#pragma once

// The preset browser: three tables (master categories, sub-categories, presets), a search row with
// the category filter and the ALL / FACTORY / USER source filter, the action buttons, a gear that
// opens the preset settings card, and the layer every preset dialog is shown on.
//
// Two modes. Drawer mode (as built): the panel hangs below its parent's top inset, slides down
// over a frosted snapshot of what lies beneath and draws its own title bar. Hosted mode (after
// closeImmediately, for good): a page of another drawer; it draws nothing of its own and shows and
// hides at once.
//
// The preset list is read from disk on the process's background pool; the message thread only
// installs a finished list and rebuilds the rows, and closing the panel cancels a scan in flight
// without waiting for it. Every later callback (posted refreshes, filter
// menu results, title-bar clicks, tour activations) holds a weak reference and does nothing once
// the panel is gone, being destroyed or without a parent. Message thread only, except
// localeChanged, which re-posts itself.

#include "presets/DialogOverlayLayer.h"
#include "presets/PresetApplyResult.h"
#include "presets/PresetListing.h"
#include "presets/StylizedTableContainer.h"
#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/DozEzoLookAndFeel.h"
#include "ui/widgets/FocusCaretTextEditor.h"
#include "ui/widgets/FrostedGlassCard.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class OVELLimiterAudioProcessor;
class DynamicBackgroundContainer;
class HorizontalButton;
class ToggleIconButtonComponent;
class PresetSettingsComponent;
class TargetRegistry;
class CustomPresetSaveDialog;
class CustomPresetDeleteDialog;
class CustomNoticeDialog;
class CustomConfirmDialog;
class CustomPresetResaveDialog;

/** One row of one of the browser's tables. */
struct PresetTableRow
{
    static constexpr int masterCategory = 0;
    static constexpr int subCategory = 1;
    static constexpr int preset = 2;
    static constexpr int factoryReset = 3;

    int kind = masterCategory;
    juce::String text; // master and sub-category rows: the category id; reset row: its title
    PresetListEntry info;
};

class PresetPanel : public juce::Component,
                    public juce::Button::Listener,
                    public Theme::ThemeRefreshable,
                    public juce::Timer,
                    public juce::ValueTree::Listener,
                    public juce::ChangeListener,
                    public LocaleListener
{
public:
    using PresetInfo = PresetListEntry;

    /** The source filter: every preset, factory presets only, user presets only. */
    static constexpr int sourceAll = 0;
    static constexpr int sourceFactory = 1;
    static constexpr int sourceUser = 2;

    static constexpr int slideDurationMs = 300;
    static constexpr int slideTimerMs = 8;

    std::function<void()> onCloseRequested; // after the panel hid itself on the user's request
    std::function<void()> onHidden;
    std::function<void()> onShown;
    std::function<void()> onSlideStep;
    std::function<void()> onPresetsRefreshed; // after each new preset list is installed

    PresetPanel (juce::AudioProcessorValueTreeState& state, OVELLimiterAudioProcessor& processor);
    ~PresetPanel() override;

    void showAnimated();
    void hideAnimated();
    void closeImmediately();

    /** Stores the search text and posts a rebuild of the preset rows. */
    void filterPresets (const juce::String& text);

    /** Posts a new scan of the preset folders; the rows are rebuilt when it is installed. */
    void refreshPresetList();

    void rebuildMasterCategoryRows();
    void rebuildSubcategoryRows();
    void rebuildPresetRows();
    void selectMasterCategory (const juce::String& master);

    void openSettingsPanel();
    void showCategoryFilterMenu();

    /** What the filter menu's result does to the category filter selection (ids of the menu). */
    void applyCategoryFilterResult (int result, const juce::StringArray& selectable);

    /** The identifiers the category filter menu offers, in menu order (twenty). */
    static juce::StringArray filterMenuCategories();

    /** The filter menu as it is shown, with its ticks for the current selection. */
    juce::PopupMenu buildCategoryFilterMenu (const juce::StringArray& selectable) const;

    void registerDemoTargets (TargetRegistry& registry);

    bool isOpen() const noexcept { return shown; }
    bool isHosted() const noexcept { return hosted; }
    float getSlideProgress() const noexcept { return slideProgress; }
    bool isKeepOpen() const noexcept { return keepOpen; }
    int getTopInset() const noexcept { return topInset; }

    const PresetList& getPresetList() const noexcept { return presetList; }
    const PresetList& getSupportedPresetList() const noexcept { return supportedPresetList; }
    const std::vector<PresetTableRow>& getMasterRows() const noexcept { return masterRows; }
    const std::vector<PresetTableRow>& getSubcategoryRows() const noexcept { return subcategoryRows; }
    const std::vector<PresetTableRow>& getPresetRows() const noexcept { return presetRows; }
    const juce::StringArray& getCategoryFilterSelection() const noexcept { return categoryFilterSelection; }
    const juce::String& getSelectedMasterCategory() const noexcept { return selectedMasterCategory; }
    const juce::String& getSelectedSubcategory() const noexcept { return selectedSubcategory; }
    const juce::String& getSearchText() const noexcept { return searchText; }
    int getSelectedPresetRow() const noexcept { return selectedPresetRow; }

    /** Preset lists installed so far (the first one comes from the scan the constructor starts). */
    int getInstalledScanCount() const noexcept { return installedScans; }

    /** What a scan runs on the background pool to read the preset list (scanPresetList). Tests
        replace it to hold a scan where they want it; each scan takes the one set when it starts. */
    std::function<PresetList (const PresetScanStop& shouldStop)> presetScanner = [] (const PresetScanStop& shouldStop)
    { return scanPresetList (shouldStop); };

    enum class ActionButton
    {
        close,
        open,
        load,
        save,
        resave,
        remove,
        filter,
        all,
        factory,
        user
    };
    HorizontalButton& getButton (ActionButton which) const noexcept;
    ToggleIconButtonComponent& getCloseIcon() const noexcept { return *closeIconButton; }
    ToggleIconButtonComponent& getGearButton() const noexcept { return *gearButton; }
    PresetSettingsComponent* getSettingsPanel() const noexcept { return settingsPanel.get(); }
    juce::TextEditor& getSearchField() noexcept { return searchField; }
    juce::TextButton& getClearButton() const noexcept { return *clearButton; }
    juce::Label& getTitleLabel() noexcept { return *titleLabel; }
    juce::Label& getCaptionLabel() noexcept { return captionLabel; }
    juce::Label& getSearchLabel() noexcept { return searchLabel; }
    juce::Label& getTableHeading() noexcept { return tableHeading; }
    StylizedTableContainer& getMasterTable() const noexcept { return *tableContainers[0]; }
    StylizedTableContainer& getSubcategoryTable() const noexcept { return *tableContainers[1]; }
    StylizedTableContainer& getPresetTable() const noexcept { return *tableContainers[2]; }
    DialogOverlayLayer& getDialogLayer() noexcept { return dialogLayer; }
    CustomNoticeDialog* getNoticeDialog() const noexcept { return noticeDialog.get(); }
    CustomConfirmDialog* getConfirmDialog() const noexcept { return confirmDialog.get(); }
    CustomPresetSaveDialog* getSaveDialog() const noexcept { return saveDialog.get(); }
    CustomPresetResaveDialog* getResaveDialog() const noexcept { return resaveDialog.get(); }
    CustomPresetDeleteDialog* getDeleteDialog() const noexcept { return deleteDialog.get(); }

    void setVisible (bool shouldBeVisible) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void refreshTheme() override;
    void timerCallback() override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override {}
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void localeChanged() override;

    // Loading and deleting
    //
    // A load applies the file through the preset store and, only when that worked, records the
    // preset as current ("currentPresetCategory" before "currentPresetName", so the processor
    // labels the load by its category). A failed load shows an alert, records nothing and keeps
    // the panel open. Deleting goes through the store's delete, after the refusals, over three
    // message-thread turns that each re-check the panel.

    /** One load-error alert: a warning with one button. */
    struct LoadAlert
    {
        juce::String title, message, buttonText;
    };

    /** Shows a load-error alert; by default an asynchronous, non-modal juce::AlertWindow with the
        warning icon and no callback. Tests replace it to see the alerts. */
    std::function<void (const LoadAlert&)> showLoadAlert;

    /** The LOAD button's load: false, with the file-not-found or the load-error alert, when the
        preset was not loaded. */
    bool loadPreset (const PresetInfo& info);

    /** Apply the file (full-state: with a settling transition and a re-front 50 ms later); on
        failure show the load-error alert. True when the store applied it. */
    bool loadFullStatePreset (const PresetInfo& info);
    bool loadGroupPreset (const PresetInfo& info);

    /** The presets table's double-click on a row of the preset rows. */
    void loadPresetByDoubleClick (int row);

    void showFactoryResetConfirmation();
    void performFactoryReset();

    /** The DELETE button's flow: a notice for a factory, mood, non-user or missing preset; else
        the question, posted, shown only while the panel is still shown. */
    void requestDeletePreset (const PresetInfo& info, int row);

    /** Deletes through the store and takes the preset out of the panel; a failure is a notice. */
    void performDeletePreset (const PresetInfo& info);

private:
    bool loadExistingPreset (const PresetInfo& info);
    void recordLoadedPreset (const PresetInfo& info);
    void showLoadAlertFor (const char* messageKey, const PresetInfo& info, const juce::String& detail);
    /** Why the store could not use a file, in the interface language (empty when it says nothing). */
    static juce::String loadFailureText (const PresetApplyResult& result, const PresetInfo& info);
    void closeAfterSuccess();
    void showDeleteConfirmation (const PresetInfo& info);

    /** Empties the current-preset properties (no preset is current), as a factory reset does. */
    void clearCurrentPreset();

    /** True when the file is the one the current-preset properties name; without a recorded
        path, when the preset's name and category are the current ones. */
    bool isCurrentPresetFile (const juce::File& file, const PresetInfo& info) const;

public:
    /** The model of one of the three tables; it reads and writes the panel's rows and selection. */
    class PresetTableModel : public juce::TableListBoxModel
    {
    public:
        PresetTableModel (PresetPanel& owner, std::vector<PresetTableRow>& rows);

        int getNumRows() override;
        void paintRowBackground (juce::Graphics&, int rowNumber, int width, int height, bool rowIsSelected) override;
        void paintCell (juce::Graphics&, int rowNumber, int columnId, int width, int height, bool rowIsSelected) override;
        juce::Component* refreshComponentForCell (int rowNumber, int columnId, bool isRowSelected, juce::Component* existingComponentToUpdate) override;
        void cellClicked (int rowNumber, int columnId, const juce::MouseEvent&) override;
        void cellDoubleClicked (int rowNumber, int columnId, const juce::MouseEvent&) override;

        /** The fill of a row as painted (row colours may be translucent in a theme). */
        juce::Colour rowColour (int rowNumber, bool rowIsSelected) const;

        /** Whether the row shows as selected: the panel's category selection in the two category
            tables, the list's own selection in the presets table. */
        bool isHighlighted (int rowNumber, bool rowIsSelected) const;

        /** The text colour of a cell as painted: the palette's, kept readable on the row (a
            coloured or dim text keeps its hue and stays dimmer than a selected row's text). */
        juce::Colour cellTextColour (int rowNumber, int columnId, bool rowIsSelected) const;

        /** What a painted cell shows: its text in the interface language, its font and where the
            text starts and how much of the width it leaves; an empty text for cells without one. */
        struct CellText
        {
            juce::String text;
            juce::Font font{ juce::FontOptions {} };
            int x = 10, inset = 15;
        };
        CellText cellText (int rowNumber, int columnId) const;

    private:
        bool isMaster() const noexcept;
        bool isSubcategory() const noexcept;
        bool isPresets() const noexcept;

        PresetPanel& panel;
        std::vector<PresetTableRow>& rows;
    };

    /** The name cell of a preset row: a scrolling label, or none (deleting what was there). */
    juce::Component* refreshNameCellForTable (int rowNumber, int columnId, juce::Component* existing);

    // Saving and re-saving. None returns a result: every outcome ends in one notice, and a
    // successful write posts a new scan of the preset list.

    /** The save dialog's save step: checks the name, then saves by the kind the type names. */
    void performSavePreset (const juce::String& name, const juce::String& typeId, const juce::String& description, bool limiterOne);
    void saveFullStatePreset (const juce::String& name, const juce::String& description);
    void performFullStateSave (const juce::String& name, const juce::String& description);
    void saveParameterGroupPreset (const juce::String& name, const juce::String& groupId, const juce::String& description);
    void performParameterGroupSave (const juce::String& name, const juce::String& groupId, const juce::String& description);
    void saveGraphsPreset (const juce::String& name, const juce::String& description, const juce::String& category);
    void performGraphsSave (const juce::String& name, const juce::String& description, bool split);

    /** Rewrites the preset's own file with the current values (after the user confirmed). */
    void performResave (const PresetInfo& info);

    /** The EQ parameter tree the correction-EQ group is saved from; null when there is none. */
    void setEqParameterTree (juce::AudioProcessorValueTreeState* tree) noexcept { eqState = tree; }

private:
    void askBeforeOverwriting (const juce::String& messagePrefixKey, const juce::String& name, std::function<void (PresetPanel&)> overwrite);
    void resaveFullState (const PresetInfo& info);
    void resaveParameterGroup (const PresetInfo& info);

public:

private:
    enum class DeferredCheck
    {
        parentNeeded,
        parentOptional
    };

    void setupComponents();
    void createPresetTables();
    void createTitleBarCloseButton();
    void createTitleBarSettingsButton();
    /** What the panel's own texts and its table cards lie on: the library drawer's frosted pane
        while hosted, else the panel's own frosted card under its gradient. */
    Readable::Fill textGround() const;
    /** Recolours everything chosen against the ground: the labels, the search field and the
        table cards' texts. */
    void applyGroundColours();
    void applyLabelColours();
    void applyTableGradient();
    void applySearchFieldStyle();
    void applyLocalisedTexts();
    void layoutTitleAndSearchRow (juce::Rectangle<int>& area, int contentWidth);
    void captureBackdrop();
    void placeForProgress();
    bool canRunDeferred (DeferredCheck check) const;
    void postToSelf (std::function<void (PresetPanel&)> work, DeferredCheck check = DeferredCheck::parentNeeded);
    /** Reads the preset list on the background pool; installs it only while generation is still
        the newest request. */
    void startPresetScan (DeferredCheck check, int generation);
    void installPresetList (PresetList list);
    void handleSearchTextChanged();
    void selectSourceFilter (int filter);
    void updateTableContent (int tableIndex);
    bool presetPassesCategoryFilter (const PresetInfo& info) const;
    bool isValidPresetRow (int row) const noexcept;
    juce::Rectangle<int> masterRowArea (const juce::String& category) const;

    // The flows on the selection that open dialogs (loading, factory reset, saving, re-saving,
    // deleting) arrive here; until they are built these only route.
    void loadPresetFromRow (int row);
    void showSavePresetDialog();
    void requestResavePreset (const PresetInfo& info);

    // Every flow's refusal, failure and success ends in one notice in the notice slot (title by
    // key, message already composed); a new notice replaces the one shown, and OK deletes it.
    void showNotice (const juce::String& titleKey, const juce::String& message);

    std::unique_ptr<DynamicBackgroundContainer> background;
    FrostedGlassCard backdropCard;
    bool capturing = false;
    bool refreshAfterOpen = false;
    std::unique_ptr<juce::Label> titleLabel;
    std::unique_ptr<ToggleIconButtonComponent> closeIconButton;
    std::unique_ptr<ToggleIconButtonComponent> gearButton;
    std::unique_ptr<PresetSettingsComponent> settingsPanel;
    TargetRegistry* demoRegistry = nullptr;
    juce::Label captionLabel;
    std::unique_ptr<HorizontalButton> closeButton, openButton, loadButton, saveButton, resaveButton, deleteButton;
    std::array<std::unique_ptr<StylizedTableContainer>, 3> tableContainers;
    FocusCaretTextEditor searchField;
    juce::Label searchLabel;
    std::unique_ptr<HorizontalButton> filterButton, allButton, factoryButton, userButton;
    std::unique_ptr<juce::TextButton> clearButton;
    juce::Label tableHeading;
    juce::AudioProcessorValueTreeState& state;
    OVELLimiterAudioProcessor& processor;
    juce::AudioProcessorValueTreeState* eqState = nullptr;
    int categorySupportMask = 0;
    juce::StringArray categoryFilterSelection;
    PresetList presetList;
    PresetList supportedPresetList;
    std::vector<PresetTableRow> masterRows, subcategoryRows, presetRows;
    std::vector<PresetTableRow> limiterPassRows1, limiterPassRows2; // never shown; kept empty

public:
    int selectedPresetRow = -1;
    juce::String selectedMasterCategory;
    juce::String selectedSubcategory;
    juce::String searchText;
    int sourceFilter = sourceAll;

private:
    std::array<std::unique_ptr<PresetTableModel>, 3> tableModels;
    DozEzoLookAndFeel lookAndFeel;
    DialogOverlayLayer dialogLayer;
    std::unique_ptr<CustomPresetSaveDialog> saveDialog;
    std::unique_ptr<CustomPresetDeleteDialog> deleteDialog;
    std::unique_ptr<CustomNoticeDialog> noticeDialog;
    std::unique_ptr<CustomConfirmDialog> confirmDialog;
    std::unique_ptr<CustomPresetResaveDialog> resaveDialog;
    int noticeSerial = 0; // which notice an OK callback belongs to, so a late OK spares a newer notice
    bool hosted = false;
    bool shown = false;
    float slideProgress = 0.0f;
    bool slidingIn = false;
    bool startPending = false;
    int topInset = 40;
    juce::int64 slideStartMs = 0;
    bool keepOpen = false;
    bool destroying = false;

    // Scans: requested and installed counts (message thread). The disk is read on the process's
    // shared background pool; the flag tells a scan in flight that the panel has gone.
    int requestedScans = 0;
    int installedScans = 0;
    std::shared_ptr<std::atomic<bool>> scanCancelled = std::make_shared<std::atomic<bool>> (false);

    // Made on the message thread at construction, so that the worker only copies it.
    juce::WeakReference<PresetPanel> selfReference;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetPanel)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetPanel)
};
