/*
 * Runs the preset browser: three tables fed from one scanned list, with loading, saving, resaving
 * and deleting of presets. A refresh goes from a numbered request to a background scan and back to
 * the message thread, where installPresetList() replaces the list and the rebuild methods derive
 * the rows. Clicks change the selected category or row, and the buttons act on that row. Dialogs
 * and posted work hold weak pointers, since callbacks may outlive the panel. Unhosted, the panel
 * slides in over its parent by timer; hosted, it is shown at once and leaves its ground to the
 * host.
 */
#include "presets/PresetPanel.h"

#include "presets/CustomConfirmDialog.h"
#include "presets/CustomNoticeDialog.h"
#include "presets/CustomPresetDeleteDialog.h"
#include "presets/CustomPresetResaveDialog.h"
#include "presets/CustomPresetSaveDialog.h"
#include "presets/FilterMenuLookAndFeel.h"
#include "presets/GraphPresetLoading.h"
#include "presets/PresetApplying.h"
#include "presets/PresetCategories.h"
#include "presets/PresetDeletions.h"
#include "presets/PresetFileChoice.h"
#include "presets/PresetFileSystem.h"
#include "presets/PresetFiles.h"
#include "presets/PresetFolderIndex.h"
#include "presets/PresetFolders.h"
#include "presets/PresetPanelTexts.h"
#include "presets/PresetSaving.h"
#include "presets/PresetWriters.h"
#include "presets/PresetSettingsComponent.h"
#include "processor/OVELLimiterAudioProcessor.h"
#include "ui/drawers/DrawerCloseGlyph.h"
#include "ui/locale/LanguageIndex.h"
#include "ui/locale/LocaleManager.h"
#include "ui/locale/TargetRegistry.h"
#include "ui/locale/UITargetIds.h"
#include "ui/theme/BackgroundJobPool.h"
#include "ui/theme/DynamicBackgroundContainer.h"
#include "ui/theme/PaletteColours.h"
#include "ui/widgets/Easing.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/InterfaceFonts.h"
#include "ui/widgets/KitColours.h"
#include "ui/widgets/PaletteGradients.h"
#include "ui/widgets/ReadableColours.h"
#include "ui/widgets/ScrollingNameLabel.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <numeric>

namespace
{
// A gear of our own: a ring with eight square-cut teeth, white, in a 24 × 24 view box.
const char* const presetPanelGearSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><g fill="#FFFFFF">)svg"
    R"svg(<path fill-rule="evenodd" d="M12 4.6a7.4 7.4 0 1 0 0 14.8a7.4 7.4 0 1 0 0-14.8zm0 4.4a3 3 0 1 1 0 6a3 3 0 1 1 0-6z"/>)svg"
    R"svg(<path d="M10.6 1.5h2.8v4h-2.8zM10.6 18.5h2.8v4h-2.8zM1.5 10.6h4v2.8h-4zM18.5 10.6h4v2.8h-4z"/>)svg"
    R"svg(<path d="M10.6 1.5h2.8v4h-2.8zM10.6 18.5h2.8v4h-2.8zM1.5 10.6h4v2.8h-4zM18.5 10.6h4v2.8h-4z" transform="rotate(45 12 12)"/>)svg"
    R"svg(</g></svg>)svg";

constexpr int presetPanelSettingsWidth = 440;
constexpr int presetPanelSettingsHeight = 268;
// fitPresetPanelCaption() steps from this height down to the next one in whole pixels, so at most
// eleven sizes are tried, 24 to 14.
constexpr float presetPanelCaptionFontHeight = 24.0f;
constexpr float presetPanelSmallestCaptionHeight = 14.0f;
constexpr int presetPanelButtonWidth = 80;
constexpr int presetPanelFilterWidth = 90;
constexpr int presetPanelSearchLabelWidth = 60;

/** The width a pill of the panel takes: its nominal width, or more where its caption needs it to
    show whole at the given horizontal scale. */
int presetPanelPillWidth (const HorizontalButton& button, int nominal, int height, float scale)
{
    return juce::jmax (nominal, button.widthForText (height, scale));
}

/** The width a one-line label needs to show its text whole at the given horizontal scale,
    borders included; never less than its nominal width. */
int presetPanelLabelWidth (const juce::Label& label, int nominal, float scale)
{
    // The scaled text width is rounded up and given one spare pixel so that rounding cannot cut
    // the last letter. A text of 70.2 px at scale 1 with 10 px of borders needs 71 + 10 + 1 = 82
    // px, which then wins over a nominal 60.
    const auto border = label.getBorderSize().getLeftAndRight();
    return juce::jmax (nominal, (int) std::ceil (juce::GlyphArrangement::getStringWidth (label.getFont(), label.getText()) * scale) + border + 1);
}

/** The caption between the bottom row's buttons: its usual size when it fits the room, else
    smaller down to a size that still reads; hidden when even that does not fit. */
void fitPresetPanelCaption (juce::Label& caption)
{
    // The room is the label's inner width, so the label must have its final bounds before this
    // runs. The search starts again from the largest size on each call, which lets the caption
    // grow back, or reappear, once the panel is widened.
    const auto room = (float) caption.getBorderSize().subtractedFrom (caption.getLocalBounds()).getWidth();
    for (auto height = presetPanelCaptionFontHeight; height >= presetPanelSmallestCaptionHeight; height -= 1.0f)
    {
        caption.setFont (InterfaceFonts::font (height, juce::Font::bold));
        if (!fitOneLine (caption.getFont(), caption.getText(), room, caption.getMinimumHorizontalScale()).truncated)
        {
            caption.setVisible (true);
            return;
        }
    }
    caption.setVisible (false);
}

} // namespace

//==============================================================================
PresetPanel::PresetPanel (juce::AudioProcessorValueTreeState& stateToUse, OVELLimiterAudioProcessor& processorToUse)
    : state (stateToUse)
    , processor (processorToUse)
{
    // Made here, on the constructing thread, so that later users copy an existing reference.
    // postToSelf() and the scan job pass such copies across threads and turn them back into a
    // panel on the message thread.
    selfReference = this;
    // A plain pointer that does not own the tree and may be null. The save and resave paths test
    // it before they touch the EQ group and answer with a notice when it is missing.
    eqState = processor.eqTree.get();

    LocaleManager::getInstance().addListener (this);
    setOpaque (false);
    setInterceptsMouseClicks (true, true);
    dialogLayer.setInterceptsMouseClicks (false, false);

    background = std::make_unique<DynamicBackgroundContainer> (state, true);
    background->roundedClip = true;
    background->cornerRadius = 15.0f;
    background->applyCornerClip();
    background->captureStillFrame();
    addChildComponent (*background);

    backdropCard.setBlurRadius (16);
    backdropCard.setCaptureScale (0.25f);
    backdropCard.setTint (KitColours::glassTint());
    backdropCard.setCornerRadius (15.0f);
    backdropCard.setAlphaHideTarget (this);
    backdropCard.setBorderEnabled (false);
    backdropCard.setSheenEnabled (false);
    backdropCard.setFallbackFillEnabled (false);
    backdropCard.setGrainOpacity (0.0f);

    createTitleBarCloseButton();
    createTitleBarSettingsButton();

    titleLabel = std::make_unique<juce::Label> ("title", pickLocalisedText (PresetPanelTexts::title, state));
    titleLabel->setFont (InterfaceFonts::font (18.0f, juce::Font::bold));
    titleLabel->setJustificationType (juce::Justification::centredLeft);
    titleLabel->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (*titleLabel);

    setupComponents();

    // The models keep references to these row vectors, not copies, and recognise their own table
    // by the vector's address. The vectors may be cleared and refilled but must stay the same
    // objects. The models also have to exist before createPresetTables(), which hands their raw
    // pointers to the tables.
    tableModels[0] = std::make_unique<PresetTableModel> (*this, masterRows);
    tableModels[1] = std::make_unique<PresetTableModel> (*this, subcategoryRows);
    tableModels[2] = std::make_unique<PresetTableModel> (*this, presetRows);

    createPresetTables();

    // Needs the labels, the search field and the table containers in place, as it colours them all
    // for the ground they lie on.
    applyGroundColours();
    // The folders are made and read on the worker; the rows follow when the list arrives.
    startPresetScan (DeferredCheck::parentOptional, ++requestedScans);
    // Fills the category table from the current support mask, without waiting for the disk; the
    // same rebuild runs again when the scanned list is installed.
    rebuildMasterCategoryRows();
    if (selectedMasterCategory.isNotEmpty())
    {
        rebuildSubcategoryRows();
        rebuildPresetRows();
    }
    limiterPassRows1.clear();
    limiterPassRows2.clear();

    // The first size change calls resized(), which uses the title buttons, the action buttons and
    // the table containers without a null test. This line therefore has to stay below the calls
    // that create them.
    setSize (942, 600);
    setLookAndFeel (&lookAndFeel);
    addAndMakeVisible (dialogLayer);

    // The processor announces changes of the preset files through this broadcaster, and
    // changeListenerCallback() answers with a new scan. The destructor has to take the
    // registration back.
    processor.presetListBroadcaster.addChangeListener (this);

    filterPresets ({});
}

// Takes the panel out of its surroundings before the members go: timer and listeners first, then
// the destroying flag that makes canRunDeferred() refuse queued work, then the look-and-feels and
// dialogs. The order keeps callbacks from reaching a panel that is half gone.
PresetPanel::~PresetPanel()
{
    stopTimer();
    processor.presetListBroadcaster.removeChangeListener (this);
    destroying = true;
    // A scan in flight is told to stop and left to finish on the shared pool: closing the browser
    // never waits for the disk. Its list, if it still arrives, finds no panel to install into.
    scanCancelled->store (true);
    LocaleManager::getInstance().removeListener (this);

    // JUCE components must let go of a LookAndFeel before it is destroyed. The panel's own one is
    // a member, and the tables have theirs set elsewhere, so both kinds of link are cut here while
    // the objects still exist.
    setLookAndFeel (nullptr);
    for (auto& container : tableContainers)
        if (container != nullptr)
            if (auto* table = container->getTable())
                table->setLookAndFeel (nullptr);

    // The dialogs are children of dialogLayer but owned by these pointers, so deleting them here
    // detaches them; removeAllChildren() then drops what is left, the settings card included,
    // without deleting it.
    resaveDialog.reset();
    confirmDialog.reset();
    noticeDialog.reset();
    deleteDialog.reset();
    saveDialog.reset();
    dialogLayer.removeAllChildren();
    settingsPanel.reset();
}

//==============================================================================
void PresetPanel::createTitleBarCloseButton()
{
    // The button acts like the CLOSE pill in the bottom row: hide first, then tell the owner. It
    // does not keep a toggle state, since it stands for an action and not for a setting.
    closeIconButton = std::make_unique<ToggleIconButtonComponent>();
    closeIconButton->setClickingTogglesState (false);
    closeIconButton->setIconSvg (DrawerCloseGlyph::svg());
    closeIconButton->setDisplayStyle (ToggleIconButtonComponent::outlineCircle);
    closeIconButton->onClick = [weak = juce::Component::SafePointer<PresetPanel> (this)]
    {
        if (auto* panel = weak.getComponent())
        {
            // Hosted, hideAnimated() calls onHidden straight away, and the owner may delete the
            // panel in there. The pointer is tested again before onCloseRequested is read from it.
            panel->hideAnimated();
            if (weak != nullptr && panel->onCloseRequested)
                panel->onCloseRequested();
        }
    };
    addAndMakeVisible (*closeIconButton);
}

void PresetPanel::createTitleBarSettingsButton()
{
    gearButton = std::make_unique<ToggleIconButtonComponent>();
    gearButton->setClickingTogglesState (false);
    gearButton->setIconSvg (presetPanelGearSvg);
    gearButton->setIconPadding (6.0f);
    gearButton->setTooltip (pickTextForCurrentLanguage (PresetPanelTexts::gearTooltip, state));
    gearButton->onClick = [weak = juce::Component::SafePointer<PresetPanel> (this)]
    {
        if (auto* panel = weak.getComponent())
        {
            // The gear works as a switch: a second click removes the open card. Deleting it
            // directly is possible here because the click comes from the gear and not from inside
            // the card; the card's own close request takes a detour through the message queue.
            if (panel->settingsPanel != nullptr)
                panel->settingsPanel.reset();
            else
                panel->openSettingsPanel();
        }
    };
    addAndMakeVisible (*gearButton);
}

void PresetPanel::setupComponents()
{
    auto& locale = LocaleManager::getInstance();

    captionLabel.setText (pickLocalisedText (PresetPanelTexts::title, state), juce::dontSendNotification);
    captionLabel.setFont (InterfaceFonts::font (24.0f, juce::Font::bold));
    captionLabel.setJustificationType (juce::Justification::centred);
    captionLabel.setMinimumHorizontalScale (minimumCaptionScale); // the kit's floor, not the label's 0.7
    captionLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (captionLabel);

    // Creates a pill and registers the panel as its listener, so buttonClicked() can tell the
    // pills apart by pointer. The last argument makes the pill keep its pressed state; OPEN and
    // the three source pills use it.
    const auto makeButton = [this, &locale] (std::unique_ptr<HorizontalButton>& button, const char* key, bool toggles)
    {
        button = std::make_unique<HorizontalButton> (locale.translate (key));
        button->setClickingTogglesState (toggles);
        button->addListener (this);
        addAndMakeVisible (*button);
    };
    makeButton (closeButton, "presetpanel_close", false);
    makeButton (openButton, "presetpanel_open", true);
    makeButton (loadButton, "presetpanel_load", false);
    makeButton (saveButton, "presetpanel_save", false);
    makeButton (resaveButton, "presetpanel_resave", false);
    makeButton (deleteButton, "presetpanel_delete", false);

    searchLabel.setText (locale.translate ("presetpanel_search") + ":", juce::dontSendNotification);
    searchLabel.setFont (InterfaceFonts::font (14.0f, juce::Font::bold));
    searchLabel.setJustificationType (juce::Justification::centredRight);
    searchLabel.setMinimumHorizontalScale (0.75f);
    addAndMakeVisible (searchLabel);

    searchField.setTextToShowWhenEmpty (locale.translate ("presetpanel_search_placeholder"), Palette::get (Palette::hintText));
    searchField.setFont (InterfaceFonts::font (14.0f));
    searchField.setIndents (8, 7);
    applySearchFieldStyle();
    // Typing leads through handleSearchTextChanged() to filterPresets(), which works on the list
    // already in memory; a search does not read the disk again.
    searchField.onTextChange = [this]
    { handleSearchTextChanged(); };
    addAndMakeVisible (searchField);

    tableHeading.setText (locale.translate ("presetpanel_table1_title"), juce::dontSendNotification);
    tableHeading.setFont (InterfaceFonts::font (18.0f, juce::Font::bold));
    tableHeading.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (tableHeading);

    clearButton = std::make_unique<juce::TextButton> ("X");
    clearButton->setButtonText ("X");
    clearButton->onClick = [this]
    {
        // Emptying the field also sets off its change callback, which ends in filterPresets(). The
        // direct call below clears searchText here, whatever the timing of that callback, so that
        // a layout in between does not bring the X back.
        searchField.setText ({}, juce::sendNotification);
        filterPresets ({});
        clearButton->setVisible (false);
    };
    // Added without being shown: the X appears when there is a search text and the field is wide
    // enough for it, which the layout and the text handler both decide.
    addChildComponent (*clearButton);

    makeButton (filterButton, "presetpanel_filter", false);
    makeButton (allButton, "presetpanel_all", true);
    makeButton (factoryButton, "presetpanel_factory", true);
    makeButton (userButton, "presetpanel_user", true);
    allButton->setSelected (true, juce::dontSendNotification);
    factoryButton->setSelected (false, juce::dontSendNotification);
    userButton->setSelected (false, juce::dontSendNotification);
}

void PresetPanel::createPresetTables()
{
    // Describes one column: its title in the supported languages and its usual, smallest and
    // largest width in pixels. The table header keeps the columns inside these limits when it
    // stretches them.
    struct TableColumn
    {
        const LanguageTextTable* title;
        int width, minimum, maximum;
    };
    struct TableDefinition
    {
        const char* name;
        std::vector<TableColumn> columns;
        int rowHeight;
    };
    // The order matches tableModels and tableContainers: 0 main categories, 1 subcategories, 2
    // presets. In the presets table the name comes first and the source second, and the cell code
    // relies on those positions.
    const TableDefinition definitions[3] = {
        { "MasterCategories", { { &PresetPanelTexts::categoryColumn, 160, 80, 300 } }, 38 },
        { "Subcategories", { { &PresetPanelTexts::subcategoryColumn, 200, 80, 400 } }, 34 },
        { "Presets", { { &PresetPanelTexts::nameColumn, 260, 100, 600 }, { &PresetPanelTexts::sourceColumn, 130, 50, 200 } }, 34 },
    };

    for (size_t i = 0; i < tableContainers.size(); ++i)
    {
        const auto& definition = definitions[i];
        tableContainers[i] = std::make_unique<StylizedTableContainer>();
        auto table = std::make_unique<juce::TableListBox> (definition.name, tableModels[i].get());
        // JUCE column ids must not be 0, so counting starts at 1. Title updates and cell drawing
        // use the same numbers: 1 is the name and 2 the source in the presets table.
        int columnId = 1;
        for (const auto& column : definition.columns)
            table->getHeader().addColumn (pickLocalisedText (*column.title, state), columnId++, column.width, column.minimum, column.maximum);
        table->getHeader().setStretchToFitActive (true);
        table->setRowHeight (definition.rowHeight);
        // Ownership of the table moves into the container; from here on it is reached through
        // getTable(). The model stays with the panel, as the table holds no more than a pointer to
        // it.
        tableContainers[i]->setTable (std::move (table));
        addAndMakeVisible (*tableContainers[i]);
    }

    applyTableGradient();
}

// Gives other code access to a pill without exposing the members. The pills are created in the
// constructor, so the references hold for the panel's lifetime.
HorizontalButton& PresetPanel::getButton (ActionButton which) const noexcept
{
    switch (which)
    {
        case ActionButton::close: return *closeButton;
        case ActionButton::open: return *openButton;
        case ActionButton::load: return *loadButton;
        case ActionButton::save: return *saveButton;
        case ActionButton::resave: return *resaveButton;
        case ActionButton::remove: return *deleteButton;
        case ActionButton::filter: return *filterButton;
        case ActionButton::all: return *allButton;
        case ActionButton::factory: return *factoryButton;
        case ActionButton::user: break;
    }
    // The user case breaks out to this line, so the function has a return on every path, even for
    // a value outside the enumeration.
    return *userButton;
}

//==============================================================================
// Showing, hiding and the slide

void PresetPanel::showAnimated()
{
    // Nothing to do when the panel is already shown and at rest. A call during the slide passes
    // and starts the slide again from the top.
    if (shown && (hosted || slideProgress >= 1.0f))
        return;

    shown = true;
    // Has to be 0 before setVisible(): the override then sees an unfinished slide and sets
    // refreshAfterOpen instead of starting a scan, so the list is read when the slide has ended.
    // With a leftover 1 the scan would start at once.
    slideProgress = 0.0f;
    setVisible (true);
    toFront (false);

    if (!hosted)
    {
        // At progress 0 the panel lies wholly above its resting place, so the parent's picture is
        // taken and the controls are laid out before the first visible step. The slide changes the
        // position but not the size, so neither is needed again on the way.
        placeForProgress();
        captureBackdrop();
        resized();
        slidingIn = true;
        // The clock is not started here but at the first timer tick. Time spent on the capture and
        // the layout above is thus not counted, and the first step begins near progress 0 rather
        // than somewhere along the way.
        startPending = true;
        startTimer (slideTimerMs);
        return;
    }

    // A hosted panel is at its place at once. setVisible() leaves the refresh out in that case, so
    // it is asked for here; onShown comes last, when the state is complete.
    slideProgress = 1.0f;
    resized();
    repaint();
    refreshPresetList();
    if (onShown)
        onShown();
}

void PresetPanel::hideAnimated()
{
    // A panel that is hidden and at rest has nothing to slide, and its owner is not told a second
    // time.
    if (!shown && (hosted || slideProgress <= 0.0f))
        return;

    // Cleared before the slide begins, so that work posted earlier, such as opening a save dialog,
    // finds the panel on its way out and gives up.
    shown = false;

    if (hosted)
    {
        // The host decides about the page's own visibility.
        slideProgress = 0.0f;
        if (onHidden)
            onHidden();
        return;
    }

    // Sliding out takes its start time now, without waiting for a first tick, because no capture
    // or layout comes before it. The timer callback makes the panel invisible and calls onHidden
    // when the slide is over.
    slidingIn = false;
    startPending = false;
    slideStartMs = juce::Time::currentTimeMillis();
    startTimer (slideTimerMs);
}

// Switches the panel to hosted mode. The title and the close button disappear, a running slide
// ends at its goal, 1 when shown and 0 when not, and the captured backdrop is given up because the
// host draws the ground. A second call returns at once.
void PresetPanel::closeImmediately()
{
    if (hosted)
        return;

    hosted = true;
    titleLabel->setVisible (false);
    closeIconButton->setVisible (false);
    // The timer goes first: a later tick would work out a position from the old start time and
    // move the panel inside its host.
    stopTimer();
    slidingIn = false;
    startPending = false;
    slideProgress = shown ? 1.0f : 0.0f;
    backdropCard.releaseBackdrop();
    // Hosted, the panel lies on its host's pane instead of its own card.
    applyGroundColours();
    resized();
    repaint();
}

// Adds to the plain visibility change a default category and a list refresh. Callers thus need not
// ask for the list themselves when they show an unhosted panel.
void PresetPanel::setVisible (bool shouldBeVisible)
{
    juce::Component::setVisible (shouldBeVisible);

    // While captureBackdrop() holds the capturing flag, a call changes the visibility alone;
    // without this test a capture could start scans and bring the panel to the front.
    if (!shouldBeVisible || capturing)
        return;

    // Without a selected category the lower tables would stay empty, so the first showing picks
    // the EQ presets, whose main category and subcategory share one id.
    if (selectedMasterCategory.isEmpty())
    {
        selectedMasterCategory = "POSTDSPEQ";
        selectedSubcategory = "POSTDSPEQ";
    }

    if (!hosted)
    {
        // At rest the list is read now. During the slide the wish is noted, and timerCallback()
        // carries it out at the end, so new rows do not arrive in the middle of the movement.
        if (slideProgress >= 1.0f)
            refreshPresetList();
        else
            refreshAfterOpen = true;
    }

    // Unlike the calls made during the slide, this one also takes the keyboard focus.
    toFront (true);
}

// One step of the slide. It works out the progress from the elapsed time, not from the number of
// ticks, so late ticks shorten no part of the way. At the end it settles the final state and
// informs the owner, then moves the panel.
void PresetPanel::timerCallback()
{
    auto* parent = getParentComponent();
    if (parent == nullptr)
    {
        stopTimer();
        return;
    }

    const auto now = juce::Time::currentTimeMillis();
    // First tick of the slide in: the time starts here, so this step has t = 0 and the panel is
    // still fully out of view.
    if (slidingIn && startPending)
    {
        slideStartMs = now;
        startPending = false;
    }

    // Clamped at both ends, so a late tick ends exactly at 1 and a clock set back gives 0 instead
    // of a negative time. The easing takes 0 to 0 and 1 to 1, and slideProgress uses it directly
    // on the way in and as 1 minus it on the way out.
    const auto t = juce::jlimit (0.0f, 1.0f, (float) (now - slideStartMs) / (float) slideDurationMs);
    const auto eased = cubicBezierEase (t, 0.4f, 0.0f, 0.2f, 1.0f);
    const juce::Component::SafePointer<PresetPanel> safe (this);

    if (slidingIn)
    {
        slideProgress = eased;
        if (t >= 1.0f)
        {
            // Set outright, since other methods compare the progress with 1.0 to learn whether the
            // panel is at rest; an easing result just below 1 would keep them waiting.
            slideProgress = 1.0f;
            stopTimer();
            if (refreshAfterOpen)
            {
                refreshAfterOpen = false;
                refreshPresetList();
            }
            if (onShown && getParentComponent() != nullptr)
                onShown();
        }
    }
    else
    {
        slideProgress = 1.0f - eased;
        if (t >= 1.0f)
        {
            slideProgress = 0.0f;
            stopTimer();
            // The panel is hidden and its backdrop released before onHidden runs, so an owner that
            // looks at the panel there finds it closed.
            setVisible (false);
            backdropCard.releaseBackdrop();
            if (onHidden && getParentComponent() != nullptr)
                onHidden();
        }
    }

    // onShown and onHidden may delete the panel or take it out of its parent. The pointer is
    // tested first, as the member call after it needs a living object.
    if (safe == nullptr || getParentComponent() == nullptr)
        return;

    placeForProgress();
    // At progress 0 the panel is out of view, so it is not raised and the owner gets no step.
    // onSlideStep is one more callback that may end the panel, hence the test after it.
    if (slideProgress > 0.0f)
    {
        toFront (false);
        if (onSlideStep)
            onSlideStep();
        if (safe == nullptr)
            return;
    }
    repaint();
}

void PresetPanel::placeForProgress()
{
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return;

    const auto h = juce::jmax (parent->getHeight() - topInset, 0);
    setBounds (0, topInset - h + (int) std::floor ((float) h * slideProgress), parent->getWidth(), h);
}

// Takes the picture of what lies behind the panel's resting place. Without a parent, without room
// or in hosted mode there is nothing to take, and the card keeps what it had.
void PresetPanel::captureBackdrop()
{
    auto* parent = getParentComponent();
    if (hosted || parent == nullptr || parent->getWidth() <= 0)
        return;

    const auto h = parent->getHeight() - topInset;
    if (h <= 0)
        return;

    // Set for the length of this function and restored on leaving it, so that setVisible() can
    // tell a capture from a real showing.
    const juce::ScopedValueSetter<bool> capturingNow (capturing, true);
    // The card gets the size of the area first, so that picture and card match. The area is given
    // in the parent's coordinates and at the final position, wherever the slide happens to be.
    backdropCard.setBounds (0, 0, parent->getWidth(), h);
    juce::Rectangle<int> area (0, topInset, parent->getWidth(), h);
    backdropCard.captureBackdrop (parent, area);
}

//==============================================================================
// Layout and painting

void PresetPanel::layoutTitleAndSearchRow (juce::Rectangle<int>& area, int contentWidth)
{
    // The row starts 8 px below the title and is up to 30 px high; in a very low panel it shrinks
    // to 0 instead of turning negative. With the title's 36 px and a panel height of 600 it covers
    // y 44 to 74.
    const auto titleHeight = area.getY();
    const auto rowHeight = juce::jmin (getHeight() - titleHeight - 16, 30);
    auto row = juce::Rectangle<int> (12, titleHeight + 8, contentWidth, juce::jmax (rowHeight, 0));

    // The label and the filter pills keep their widths, or widen so their words show whole (at
    // their natural width where the row has room, else narrowed as far as captions may be); the
    // search field takes what is left, between 90 and 220 px.
    const auto h = row.getHeight();
    // The five widths come in the order label, filter, all, factory, user, and the indices below
    // rely on it. The label is measured at the smallest allowed scale in both rounds, so changing
    // the scale affects the pills alone.
    const auto widths = [this, h] (float scale)
    {
        // The label narrows its text to the kit's floor before it takes more than its 60 px.
        return std::array<int, 5> { presetPanelLabelWidth (searchLabel, presetPanelSearchLabelWidth, minimumCaptionScale),
                                    presetPanelPillWidth (*filterButton, presetPanelFilterWidth, h, scale),
                                    presetPanelPillWidth (*allButton, presetPanelButtonWidth, h, scale),
                                    presetPanelPillWidth (*factoryButton, presetPanelButtonWidth, h, scale),
                                    presetPanelPillWidth (*userButton, presetPanelButtonWidth, h, scale) };
    };
    // The spaces of the row from left to right: after the label, after the search field, after the
    // filter pill, then two narrower ones between the source pills, 46 px in all.
    const auto gaps = 10 + 10 + 10 + 8 + 8;
    const auto total = [gaps] (const std::array<int, 5>& w)
    { return w[0] + w[1] + w[2] + w[3] + w[4] + gaps; };
    auto w = widths (1.0f);
    // 90 px is the least the search field should get. If the pills at natural width leave less,
    // they are measured again with narrowed text; this is tried once, and a still narrower row
    // simply cuts the pills at its end.
    if (total (w) + 90 > row.getWidth())
        w = widths (minimumCaptionScale);

    searchLabel.setBounds (row.removeFromLeft (w[0]));
    row.removeFromLeft (10);

    const auto remaining = row.getWidth();
    // The field gets what the pills and spaces leave, from 90 to 220 px, but not more than the row
    // has. At a content width of 918 and nominal widths, 848 px remain after the label, the rest
    // needs 366, and the 482 left are cut to 220.
    const auto fieldWidth = juce::jmin (remaining, juce::jlimit (90, 220, remaining - (total (w) - w[0] - 10)));
    searchField.setBounds (row.removeFromLeft (fieldWidth));

    const auto field = searchField.getBounds();
    // The X is 22 px wide and starts 26 px from the field's right edge; below 44 px it would cover
    // most of the field. handleSearchTextChanged() repeats these numbers and must be kept in step.
    const auto showClear = searchText.isNotEmpty() && field.getWidth() >= 44;
    clearButton->setVisible (showClear);
    if (showClear)
    {
        clearButton->setBounds (field.getRight() - 26, field.getY() + 4, 22, field.getHeight() - 8);
        clearButton->toFront (false);
    }

    row.removeFromLeft (10);
    filterButton->setBounds (row.removeFromLeft (w[1]));
    row.removeFromLeft (10);
    allButton->setBounds (row.removeFromLeft (w[2]));
    row.removeFromLeft (8);
    factoryButton->setBounds (row.removeFromLeft (w[3]));
    row.removeFromLeft (8);
    userButton->setBounds (row.removeFromLeft (w[4]));

    // Hands the caller the area below the row, with the same heights as above.
    area = area.withTop (titleHeight + 8 + juce::jmax (rowHeight, 0));
}

// Lays out the panel from top to bottom: title, search row, heading and tables, action buttons,
// with the dialog layer over everything. Sizes are held at 0 or more, because a low or narrow
// panel would otherwise give negative rectangles. The bottom row is measured before the tables'
// widths but takes its height from what the search row leaves.
void PresetPanel::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    if (background != nullptr)
        background->setBounds (2, 2, juce::jmax (w - 4, 0), juce::jmax (h - 4, 0));
    backdropCard.setBounds (getLocalBounds());

    const auto titleHeight = juce::jmin (h, 36);
    const auto contentWidth = juce::jmax (w - 24, 0);

    // At a panel width of 942 the content is 918 wide: the close button covers x 906 to 930, the
    // gear 868 to 898, and the title ends at 860, clear of both.
    closeIconButton->setBounds (contentWidth - 12, (titleHeight - 6 - 24) / 2 + 3, 24, 24);
    gearButton->setBounds (contentWidth - 32 - 18, 8, 30, 30);
    titleLabel->setBounds (12, 3, juce::jmax (contentWidth - 70, 0), juce::jmax (titleHeight - 6, 0));

    auto area = juce::Rectangle<int> (12, titleHeight, contentWidth, juce::jmax (h - titleHeight, 0));
    layoutTitleAndSearchRow (area, contentWidth);

    // The rest below the search row ends 8 px above the bottom edge.
    const auto searchRowHeight = juce::jmax (juce::jmin (h - titleHeight - 16, 30), 0);
    // At a height of 600 this leaves 518 px, from y 74 to 592. The action buttons take the last 30
    // of them, from 562.
    const auto restHeight = juce::jmax (h - titleHeight - 16 - searchRowHeight, 0);
    auto rest = juce::Rectangle<int> (12, area.getY(), contentWidth, restHeight);

    auto tablesArea = rest;
    tablesArea.removeFromTop (15);
    const auto bottomHeight = juce::jmax (juce::jmin (restHeight - 15, 30), 0);
    const auto bottomY = rest.getBottom() - bottomHeight;
    // The tables end 10 px above the buttons. In a low panel that line may lie above the top of
    // the area, in which case the tables get no height.
    tablesArea = tablesArea.withBottom (juce::jmax (tablesArea.getY(), bottomY - 10));

    // The action buttons are 80 px wide, or wider where their words need it (at their natural
    // width where the row has room, else narrowed as far as captions may be); the caption keeps
    // its place in the middle as far as the buttons leave it room.
    const std::array<HorizontalButton*, 4> leftButtons { loadButton.get(), saveButton.get(), resaveButton.get(), deleteButton.get() };
    const std::array<HorizontalButton*, 2> rightButtons { openButton.get(), closeButton.get() };
    // Widths in the order of the two arrays: load, save, resave, delete, then open and close as 4
    // and 5. The lambda runs a second time with narrowed captions if the first result does not
    // fit.
    const auto rowWidths = [&] (float scale)
    {
        std::array<int, 6> widths {};
        for (size_t i = 0; i < 4; ++i)
            widths[i] = presetPanelPillWidth (*leftButtons[i], presetPanelButtonWidth, bottomHeight, scale);
        for (size_t i = 0; i < 2; ++i)
            widths[4 + i] = presetPanelPillWidth (*rightButtons[i], presetPanelButtonWidth, bottomHeight, scale);
        return widths;
    };
    auto widths = rowWidths (1.0f);
    // Six buttons at 80 px with five spaces of 10 come to 530 px, well inside 918; longer words in
    // another language can exceed a narrow row, and then the narrowed widths are used.
    if (std::accumulate (widths.begin(), widths.end(), 0) + 5 * 10 > contentWidth)
        widths = rowWidths (minimumCaptionScale);

    auto leftRow = juce::Rectangle<int> (12, bottomY, contentWidth, bottomHeight);
    for (size_t i = 0; i < 4; ++i)
    {
        leftButtons[i]->setBounds (leftRow.removeFromLeft (widths[i]));
        leftRow.removeFromLeft (10);
    }
    // The right-hand pair is placed from the panel's right edge inwards, close first, because open
    // is positioned from close. The left-hand four grow from the other side, and the caption takes
    // the gap.
    closeButton->setBounds (w - 12 - widths[5], bottomY, widths[5], bottomHeight);
    openButton->setBounds (closeButton->getX() - 10 - widths[4], bottomY, widths[4], bottomHeight);

    // The caption wants 200 px starting 88 px left of the content's middle, but keeps 8 px from
    // the buttons. At 942 px with nominal widths, delete ends at 362 and open starts at 760, so
    // the caption runs from 371 to 571.
    const auto captionLeft = juce::jmax (contentWidth / 2 - 88, deleteButton->getRight() + 8);
    const auto captionRight = juce::jmin (contentWidth / 2 - 88 + 200, openButton->getX() - 8);
    captionLabel.setBounds (captionLeft, bottomY, juce::jmax (0, captionRight - captionLeft), bottomHeight);

    tablesArea.removeFromTop (5);
    tableHeading.setBounds (tablesArea.removeFromTop (20));
    const auto width = tablesArea.getWidth();
    const auto available = juce::jmax (width - 10, 0);
    // The main categories get 18 % and the subcategories 32 % of the width without the two 5 px
    // spaces; the presets take the rest. From 918 px that makes 163, 290 and 455. Rounding down
    // leaves the odd pixels to the presets table.
    const auto masterWidth = juce::jmin ((int) std::floor ((double) available * 0.18), width);
    const auto subWidth = juce::jmin ((int) std::floor ((double) available * 0.32), width - masterWidth - 5);
    tableContainers[0]->setBounds (tablesArea.removeFromLeft (masterWidth));
    tablesArea.removeFromLeft (5);
    tableContainers[1]->setBounds (tablesArea.removeFromLeft (juce::jmax (subWidth, 0)));
    tablesArea.removeFromLeft (5);
    tableContainers[2]->setBounds (tablesArea);

    // Runs after the caption has its bounds, as the font size is chosen from the label's width.
    fitPresetPanelCaption (captionLabel);

    dialogLayer.setBounds (0, 0, w, h);
    dialogLayer.toFront (false);

    // A resize at rest makes the old backdrop too small or too large, so it is taken again. During
    // the slide this is left out: showAnimated() has already captured the final area.
    if (!hosted && shown && slideProgress >= 1.0f && getParentComponent() != nullptr)
    {
        captureBackdrop();
        repaint();
    }
}

void PresetPanel::paint (juce::Graphics& g)
{
    // Hosted, the ground belongs to the host. At progress 0 the panel is out of view, and painting
    // the blurred card would be wasted work.
    if (hosted || slideProgress <= 0.0f)
        return;

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    backdropCard.paint (g);

    // The gradient goes over the blurred backdrop, inset by 0.7 px so that its rounded edge stays
    // inside the panel. textGround() judges text colours by a gradient from the same helper, so a
    // different fill here needs a change there.
    g.setGradientFill (makeMeterGradient (0.0f, 0.0f, w, h));
    g.fillRoundedRectangle (0.7f, 0.7f, juce::jmax (w - 1.4f, 0.0f), juce::jmax (h - 1.4f, 0.0f), 15.0f);

    // A thin line under the 36 px title, 8 px short of both sides. A panel of 16 px or less would
    // give it no width.
    if (getWidth() > 16)
    {
        g.setColour (juce::Colour (0x66FFFFFF));
        g.fillRect (8, 36, getWidth() - 16, 1);
    }
}

//==============================================================================
// Settings card

void PresetPanel::openSettingsPanel()
{
    if (settingsPanel != nullptr)
        return;

    settingsPanel = std::make_unique<PresetSettingsComponent> (state);
    settingsPanel->setSize (presetPanelSettingsWidth, presetPanelSettingsHeight);
    settingsPanel->onClose = [weak = juce::Component::SafePointer<PresetPanel> (this)]
    {
        // The card calls onClose from its own code, so deleting it there would remove the object
        // whose function is still running. The deletion is posted instead, and the weak pointer
        // covers a panel that has gone by then.
        juce::MessageManager::callAsync ([weak]
                                         {
            if (auto* panel = weak.getComponent())
                panel->settingsPanel.reset(); });
    };

    dialogLayer.addAndMakeVisible (*settingsPanel);
    // Before the first layout the layer has no size and no useful centre; the card then keeps its
    // position.
    if (dialogLayer.getWidth() > 0 && dialogLayer.getHeight() > 0)
        settingsPanel->setCentrePosition (dialogLayer.getLocalBounds().getCentre());

    if (auto* parent = settingsPanel->getParentComponent())
    {
        // The card's parent is the dialog layer and its grandparent is the panel. The card's
        // rectangle is converted to the panel's coordinates and clipped to it, so the picture
        // behind the card comes from the panel's own contents.
        if (auto* grandparent = parent->getParentComponent())
        {
            auto area = grandparent->getLocalArea (settingsPanel.get(), settingsPanel->getLocalBounds()).getIntersection (grandparent->getLocalBounds());
            if (!area.isEmpty())
            {
                settingsPanel->getCard().setSize (settingsPanel->getWidth(), settingsPanel->getHeight());
                settingsPanel->getCard().captureBackdrop (grandparent, area);
            }
        }
    }

    dialogLayer.toFront (false);
    // If the tour targets were registered before the card existed, the card adds its own now,
    // through the registry remembered in registerDemoTargets().
    if (demoRegistry != nullptr)
        settingsPanel->registerDemoTargets (*demoRegistry);
}

//==============================================================================
// Buttons and tour targets

void PresetPanel::buttonClicked (juce::Button* button)
{
    if (button == closeButton.get())
    {
        const juce::Component::SafePointer<PresetPanel> safe (this);
        hideAnimated();
        if (safe != nullptr && onCloseRequested)
            onCloseRequested();
    }
    else if (button == openButton.get())
    {
        keepOpen = openButton->getToggleState();
    }
    else if (button == loadButton.get())
    {
        // Load is an action, so any pressed look is taken back without another notification.
        loadButton->setSelected (false, juce::dontSendNotification);
        if (isValidPresetRow (selectedPresetRow))
            loadPresetFromRow (selectedPresetRow);
    }
    else if (button == saveButton.get())
    {
        showSavePresetDialog();
    }
    else if (button == resaveButton.get())
    {
        // Resaving needs a real preset row; the factory-reset row at the top has no file behind
        // it.
        if (isValidPresetRow (selectedPresetRow) && presetRows[(size_t) selectedPresetRow].kind == PresetTableRow::preset)
            requestResavePreset (presetRows[(size_t) selectedPresetRow].info);
    }
    else if (button == deleteButton.get())
    {
        // The factory-reset row passes this test, but its info is a default entry, which counts as
        // a factory preset, so requestDeletePreset() turns it down with the factory message.
        if (isValidPresetRow (selectedPresetRow) && presetRows[(size_t) selectedPresetRow].kind != PresetTableRow::subCategory)
            requestDeletePreset (presetRows[(size_t) selectedPresetRow].info, selectedPresetRow);
    }
    else if (button == filterButton.get())
    {
        showCategoryFilterMenu();
    }
    else if (button == allButton.get())
    {
        selectSourceFilter (sourceAll);
    }
    else if (button == factoryButton.get())
    {
        selectSourceFilter (sourceFactory);
    }
    else if (button == userButton.get())
    {
        selectSourceFilter (sourceUser);
    }
}

void PresetPanel::selectSourceFilter (int filter)
{
    // One radio group, whatever the buttons' own click-toggling did.
    sourceFilter = filter;
    allButton->setSelected (filter == sourceAll, juce::dontSendNotification);
    factoryButton->setSelected (filter == sourceFactory, juce::dontSendNotification);
    userButton->setSelected (filter == sourceUser, juce::dontSendNotification);
    // Passing the present search text again keeps the search and rebuilds the rows under the new
    // source.
    filterPresets (searchText);
}

bool PresetPanel::isValidPresetRow (int row) const noexcept
{
    return row >= 0 && row < (int) presetRows.size();
}

//==============================================================================
// Loading and the factory reset

namespace
{
/** The preset's file; none for an empty or relative path (a listed file always has a full one). */
juce::File presetPanelFileOf (const PresetPanel::PresetInfo& info)
{
    return juce::File::isAbsolutePath (info.filePath) ? juce::File (info.filePath) : juce::File();
}
} // namespace

// The LOAD button's way in. Unlike the double click it reports a missing file, through
// loadPreset().
void PresetPanel::loadPresetFromRow (int row)
{
    if (!isValidPresetRow (row))
        return;

    const auto kind = presetRows[(size_t) row].kind;
    if (kind == PresetTableRow::factoryReset)
    {
        showFactoryResetConfirmation();
        return;
    }
    if (kind != PresetTableRow::preset)
        return;

    const auto info = presetRows[(size_t) row].info; // a copy: the load may rebuild the rows
    selectedPresetRow = row;
    if (loadPreset (info))
        closeAfterSuccess();
}

// Checks for the file first, so that a preset deleted outside the program gives its own message
// instead of a general load failure. An empty or relative path counts as missing too.
bool PresetPanel::loadPreset (const PresetInfo& info)
{
    if (!presetPanelFileOf (info).existsAsFile())
    {
        showLoadAlertFor ("presetpanel_load_error_file_not_found", info, {});
        return false;
    }
    return loadExistingPreset (info);
}

void PresetPanel::loadPresetByDoubleClick (int row)
{
    if (!isValidPresetRow (row))
        return;

    // Set before anything is loaded, so that resave and delete refer to the row that was
    // double-clicked.
    selectedPresetRow = row;
    const auto kind = presetRows[(size_t) row].kind;
    if (kind == PresetTableRow::factoryReset)
    {
        showFactoryResetConfirmation();
        return;
    }
    if (kind != PresetTableRow::preset)
        return;

    const auto info = presetRows[(size_t) row].info;
    // The category is remembered in the editor state before loading and whatever the outcome;
    // cellClicked() writes the same property for a single click.
    if (info.category.isNotEmpty())
        processor.writeEditorStateProperty ("selectedPresetCategory", info.category.toUpperCase());

    // A file that vanished behind the panel's back is passed over in silence here; LOAD says so.
    if (presetPanelFileOf (info).existsAsFile() && loadExistingPreset (info))
        closeAfterSuccess();
}

// Picks the loader by category and records the preset as current after success. A failed load
// leaves the recorded name, category and file as they were.
bool PresetPanel::loadExistingPreset (const PresetInfo& info)
{
    const auto loaded = info.category.toUpperCase() == "FULL_STATE" ? loadFullStatePreset (info)
                                                                    : loadGroupPreset (info);
    if (loaded)
        recordLoadedPreset (info);
    return loaded;
}

// Loads a whole state from a file into the parameter tree. The result goes back to
// loadExistingPreset(), which records the preset, while a failure is shown here.
bool PresetPanel::loadFullStatePreset (const PresetInfo& info)
{
    processor.beginSettling();
    const auto result = applyFullStatePresetFile (presetPanelFileOf (info), state);
    if (!result.ok)
        showLoadAlertFor ("presetpanel_load_error_failed", info, loadFailureText (result, info));

    // The alert (or the host) may have taken the focus; the panel comes back to the front.
    juce::Timer::callAfterDelay (50, [weak = juce::Component::SafePointer<PresetPanel> (this)]
                                 {
        if (weak != nullptr && !weak->destroying)
        {
            weak->toFront (true);
            weak->repaint();
        } });
    return result.ok;
}

// Handles the categories that change a part of the settings. Graph layouts go into the state and
// need a broadcast, colour themes are refused, and the rest are parameter groups, for which both
// the main tree and the EQ tree are passed on.
bool PresetPanel::loadGroupPreset (const PresetInfo& info)
{
    const auto file = presetPanelFileOf (info);
    const auto category = info.category.toUpperCase();

    PresetApplyResult result;
    if (isGraphLayoutPresetCategory (category))
    {
        result = applyGraphLayoutPresetFile (file, category, state);
        // Sent after success alone: a failed load gives the graph panels no reason to read their
        // layout again.
        if (result.ok)
            processor.layoutResetBroadcaster.sendChangeMessage(); // both graph panels reload
    }
    else if (category == "COLOR")
    {
        showLoadAlertFor ("presetpanel_load_error_failed", info, LocaleManager::getInstance().translate ("presetpanel_load_error_color"));
        return false;
    }
    else
    {
        result = applyGroupPresetFile (file, info.category, state, eqState);
    }

    if (!result.ok)
        showLoadAlertFor ("presetpanel_load_error_failed", info, loadFailureText (result, info));
    return result.ok;
}

juce::String PresetPanel::loadFailureText (const PresetApplyResult& result, const PresetInfo& info)
{
    auto& locale = LocaleManager::getInstance();
    using Failure = PresetApplyResult::Failure;
    // Turns the failure into a sentence for the alert. Two kinds share the text for an unreadable
    // file, and the parameter case names the group. No failure gives an empty text, which
    // showLoadAlertFor() leaves out.
    switch (result.failure)
    {
        case Failure::unreadable:
        case Failure::notGraphCategory:
            return locale.translate ("presetpanel_load_error_unreadable");
        case Failure::eqUnavailable:
            return locale.translate ("presetpanel_postdspeq_unavailable");
        case Failure::noParameters:
            return locale.translate ("presetpanel_no_parameters_for_group") + " " + info.category.toUpperCase();
        case Failure::noGraphLayout:
            return locale.translate ("presetpanel_load_error_no_layout");
        case Failure::none:
            break;
    }
    return {};
}

// Makes the preset the current one. Saving the state later stores these properties with it, and
// isCurrentPresetFile() reads them to see whether a deleted file was in use. The null argument
// keeps the changes out of the undo history.
void PresetPanel::recordLoadedPreset (const PresetInfo& info)
{
    // Category first: the processor labels the load by the category when the name changes.
    const juce::ScopedLock lock (processor.editorStateLock);
    state.state.setProperty ("currentPresetCategory", info.category.toUpperCase(), nullptr);
    state.state.setProperty ("currentPresetName", info.name, nullptr);
    state.state.setProperty ("currentPresetFilePath", presetPanelFileOf (info).getFullPathName(), nullptr);
    // The settings match the file at this moment, so the mark for unsaved changes is taken away.
    state.state.setProperty ("currentPresetDirty", false, nullptr);
}

void PresetPanel::showLoadAlertFor (const char* messageKey, const PresetInfo& info, const juce::String& detail)
{
    auto& locale = LocaleManager::getInstance();
    LoadAlert alert;
    alert.title = locale.translate ("presetpanel_load_error_title");
    // The message may contain {name}, which takes the preset's name; texts without it stay as they
    // are. A detail follows as a paragraph of its own.
    alert.message = locale.translate (messageKey).replace ("{name}", info.name);
    if (detail.isNotEmpty())
        alert.message << "\n\n" << detail;
    alert.buttonText = locale.translate ("customnotificationdialog_ok");

    // An owner or a test can take over the alert through this hook; without one, JUCE shows its
    // own box and does not block.
    if (showLoadAlert)
        showLoadAlert (alert);
    else
        juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, alert.title, alert.message, alert.buttonText);
}

// Closes the browser after a load or a reset, unless the OPEN pill asks for it to stay. The owner
// hears of it after the hiding, if the panel has lived through that.
void PresetPanel::closeAfterSuccess()
{
    if (keepOpen)
        return;
    const juce::Component::SafePointer<PresetPanel> safe (this);
    hideAnimated();
    if (safe != nullptr && onCloseRequested)
        onCloseRequested();
}

void PresetPanel::showFactoryResetConfirmation()
{
    auto& locale = LocaleManager::getInstance();
    // An earlier question is removed before the new one is built, so that two do not lie on top of
    // each other.
    confirmDialog.reset();

    // The result may arrive after a newer question took the slot; it then leaves that one alone.
    auto asked = std::make_shared<const CustomConfirmDialog*> (nullptr);
    // The callback is built before the dialog exists and so cannot capture its address directly.
    // It shares the small holder asked, which receives the address after this call; comparing it
    // with the slot shows whether the slot still holds this dialog.
    confirmDialog = showCustomConfirmDialog (
        dialogLayer,
        locale.translate ("presetpanel_factory_reset_title"),
        locale.translate ("presetpanel_factory_reset_message"),
        [weak = juce::Component::SafePointer<PresetPanel> (this), asked] (bool confirmed)
        {
            if (weak == nullptr)
                return;
            if (weak->confirmDialog.get() == *asked)
                weak->confirmDialog.reset();
            if (confirmed)
                weak->performFactoryReset();
        },
        locale.translate ("presetpanel_factory_reset_button"),
        locale.translate ("common_cancel"));
    *asked = confirmDialog.get();
}

void PresetPanel::performFactoryReset()
{
    // The reset comes first and the name is cleared after it: the defaults belong to no preset,
    // and property changes made by the reset could otherwise leave an old name behind.
    processor.resetToFactoryDefaults();
    clearCurrentPreset();
    closeAfterSuccess();
}

// Takes away the link to a preset file, under the same lock as recordLoadedPreset(). The path is
// removed and the name is left empty, and an empty name is refused by isCurrentPresetFile(), so
// nothing matches afterwards.
void PresetPanel::clearCurrentPreset()
{
    const juce::ScopedLock lock (processor.editorStateLock);
    state.state.setProperty ("currentPresetName", juce::String(), nullptr);
    state.state.setProperty ("currentPresetCategory", juce::String(), nullptr);
    state.state.removeProperty ("currentPresetFilePath", nullptr);
    state.state.setProperty ("currentPresetDirty", false, nullptr);
}

bool PresetPanel::isCurrentPresetFile (const juce::File& file, const PresetInfo& info) const
{
    // An empty file would equal another empty one, so it is ruled out before the comparison.
    if (file == juce::File())
        return false;

    // A current preset recorded without its file is matched by its name and category.
    const auto currentPath = state.state.getProperty ("currentPresetFilePath").toString();
    // A recorded path decides alone: a preset with the same name in another folder is not taken
    // for the current one. The isAbsolutePath() test keeps a damaged entry from being turned into
    // a juce::File.
    if (currentPath.isNotEmpty())
        return juce::File::isAbsolutePath (currentPath) && juce::File (currentPath) == file;
    // The name must not be empty, or an entry without a name could match a state in which no
    // preset is current. The category is compared in capitals, the form in which it was recorded.
    return info.name.isNotEmpty()
           && state.state.getProperty ("currentPresetName").toString() == info.name
           && state.state.getProperty ("currentPresetCategory").toString() == info.category.toUpperCase();
}

void PresetPanel::showSavePresetDialog()
{
    saveButton->setSelected (false, juce::dontSendNotification);
    saveButton->repaint();

    // The dialog is opened from the message queue, after the click has been dealt with. By then
    // the panel may be closing, which the shown flag tells.
    postToSelf ([] (PresetPanel& panel)
                {
        if (!panel.shown)
            return;

        const juce::Component::SafePointer<PresetPanel> weak (&panel);
        panel.saveDialog = showCustomPresetSaveDialog (
            panel.dialogLayer, "Save Preset", "My Preset", {}, {},
            [weak] (const juce::String& name, const juce::String& typeId, const juce::String& description, bool limiterOne)
            {
                // Two tests with a reason each: the first allows the save while the panel is alive
                // and still has a parent, the second protects the release of the dialog, since the
                // save itself may have led to the panel's end.
                if (weak != nullptr && weak->canRunDeferred (DeferredCheck::parentNeeded))
                    weak->performSavePreset (name, typeId, description, limiterOne);
                if (weak != nullptr)
                    weak->saveDialog.reset();
            },
            [weak]
            {
                if (weak != nullptr)
                    weak->saveDialog.reset();
            }); });
}

// Checks the name and then chooses the writer. The save functions that follow look for a file of
// the same name and ask before replacing it, so nothing has been written when this returns with a
// question open.
void PresetPanel::performSavePreset (const juce::String& name, const juce::String& typeId, const juce::String& description, bool limiterOne)
{
    auto& texts = LocaleManager::getInstance();
    if (name.isEmpty())
        return showNotice ("presetpanel_save_error_title", texts.translate ("presetpanel_name_empty"));
    if (presetNameHasInvalidCharacters (name))
        return showNotice ("presetpanel_save_error_title", texts.translate ("presetpanel_name_invalid_chars"));

    // The type picked in the dialog and the limiter choice together give the group key, for
    // instance one of the two passes. The three branches below cover the whole state, the graph
    // layouts and the parameter groups.
    const auto kind = presetSaveKind (typeId, limiterOne);
    if (kind == "FULL_STATE")
        saveFullStatePreset (name, description);
    else if (kind == "GRAPHS_FULL" || kind == "GRAPHS_SPLIT")
        saveGraphsPreset (name, description, kind);
    else
        saveParameterGroupPreset (name, kind, description); // a limiter pass syncs its twin once written
}

// Puts the overwrite question and runs the given work on yes. The work receives the panel as its
// argument, so the callers capture names and keys by value and no panel pointer. On no, nothing is
// written.
void PresetPanel::askBeforeOverwriting (const juce::String& messagePrefixKey, const juce::String& name, std::function<void (PresetPanel&)> overwrite)
{
    auto& texts = LocaleManager::getInstance();
    const juce::Component::SafePointer<PresetPanel> weak (this);
    confirmDialog = showCustomConfirmDialog (
        dialogLayer, texts.translate ("presetpanel_overwrite_title"),
        texts.translate (messagePrefixKey) + " '" + name + "' " + texts.translate ("presetpanel_overwrite_named_suffix"),
        [weak, overwrite = std::move (overwrite)] (bool confirmed)
        {
            if (weak == nullptr)
                return;
            weak->confirmDialog.reset();
            if (confirmed)
                overwrite (*weak);
        },
        texts.translate ("presetpanel_overwrite_button"), texts.translate ("presetdialog_cancel_button"));
}

void PresetPanel::saveFullStatePreset (const juce::String& name, const juce::String& description)
{
    PresetFolderIndex::getInstance().ensureFolders();
    // ensureFolders() does not report failures, so the one folder needed here is tested again
    // before the user is asked anything.
    if (!createPresetFolderIfMissing (PresetFolderIndex::getInstance().getGroupFolder ("FULL_STATE")))
        return showNotice ("presetpanel_save_error_title", LocaleManager::getInstance().translate ("presetpanel_create_preset_dir_failed"));

    // An empty file means that no preset of this name was found, and the save goes ahead without a
    // question.
    if (findPresetFileByName (PresetFolderIndex::getInstance().getGroupFolder ("FULL_STATE"), name) == juce::File())
        return performFullStateSave (name, description);

    askBeforeOverwriting ("presetpanel_overwrite_named_prefix", name, [name, description] (PresetPanel& panel)
                          { panel.performFullStateSave (name, description); });
}

void PresetPanel::performFullStateSave (const juce::String& name, const juce::String& description)
{
    auto& texts = LocaleManager::getInstance();
    const auto result = writeFullStatePreset (name, description, state);
    if (!result.ok)
        return showNotice ("presetpanel_save_error_title", texts.translate ("presetpanel_resave_write_failed"));

    // The new scan is requested before the notice appears, so the list renews itself while the
    // notice is still open.
    refreshPresetList();
    showNotice ("presetpanel_saved_title", texts.translate ("presetpanel_full_state_preset_label") + " '" + name + "' "
                                               + texts.translate ("presetpanel_saved_successfully") + "\n(" + juce::String (result.parameterCount)
                                               + " " + texts.translate ("presetpanel_parameters_suffix") + ")");
}

// Makes the checks that must pass before an overwrite question makes sense: the EQ tree exists,
// the group has parameters and the folder can be used. performParameterGroupSave() looks up the
// tree and group again, because time may pass until the answer comes.
void PresetPanel::saveParameterGroupPreset (const juce::String& name, const juce::String& groupId, const juce::String& description)
{
    auto& texts = LocaleManager::getInstance();
    const auto isEq = isPostDspEqGroup (groupId);
    if (isEq && eqState == nullptr)
        return showNotice ("presetpanel_save_error_title", texts.translate ("presetpanel_postdspeq_unavailable"));

    // The EQ group is looked up under its normalised id and the others under the key as given. The
    // later save uses the same rule, and the two have to agree.
    if (findPresetGroup (isEq ? normalisePresetGroupId (groupId) : groupId).parameterIds.isEmpty())
        return showNotice ("presetpanel_save_error_title", texts.translate ("presetpanel_no_parameters_for_group") + " " + groupId);

    // EQ presets live in their own tree, the rest in the limiter folders. getGroupFolder() turns
    // an unknown key into USER/FULL_STATE, so the parameter check above has to come first.
    const auto folder = isEq ? getUserPostDspEqPresetFolder() : PresetFolderIndex::getInstance().getGroupFolder (groupId);
    if (!createPresetFolderIfMissing (folder))
        return showNotice ("presetpanel_save_error_title", texts.translate ("presetpanel_create_preset_dir_for_failed") + " " + groupId);

    if (findPresetFileByName (folder, name) == juce::File())
        return performParameterGroupSave (name, groupId, description);

    askBeforeOverwriting ("presetpanel_overwrite_named_prefix", name, [name, groupId, description] (PresetPanel& panel)
                          { panel.performParameterGroupSave (name, groupId, description); });
}

// Writes the group's present values as a user preset: collect the values, choose the file, build
// the document, write it, then update the twin pass and the list. A failure before the write ends
// the work with a notice and leaves the twin alone.
void PresetPanel::performParameterGroupSave (const juce::String& name, const juce::String& groupId, const juce::String& description)
{
    auto& texts = LocaleManager::getInstance();
    const auto isEq = isPostDspEqGroup (groupId);
    auto* tree = isEq ? eqState : &state;
    if (tree == nullptr)
        return showNotice ("presetpanel_save_error_title", texts.translate ("presetpanel_postdspeq_unavailable"));

    const auto category = normalisePresetGroupId (groupId);
    const auto group = findPresetGroup (isEq ? category : groupId);

    // The values are counted before any file is chosen: a group with nothing to write touches
    // no file, not even by the rename the file choice may make.
    juce::XmlElement values ("PARAMETERS");
    const auto count = writeGroupParameterAttributes (values, group, *tree, groupId.containsIgnoreCase ("l2"));
    if (count == 0)
        return showNotice ("presetpanel_save_error_title", texts.translate ("presetpanel_no_valid_parameters_for_group") + " " + groupId);

    const auto folder = isEq ? getUserPostDspEqPresetFolder() : PresetFolderIndex::getInstance().getGroupFolder (groupId);
    // The choice carries the target file, the uuid and the version together. The document below
    // takes the last two from it, so that the file's contents and its place belong to the same
    // decision.
    const auto choice = choosePresetFile (folder, name, PresetFileRule::group);

    juce::XmlElement document ("PARAMETERS");
    document.setAttribute ("name", name);
    document.setAttribute ("description", description.isNotEmpty() ? description : "User " + category + " preset");
    document.setAttribute ("category", category);
    document.setAttribute ("parameterGroupId", category);
    document.setAttribute ("isFactory", 0);
    document.setAttribute ("version", choice.version);
    document.setAttribute ("client_updated_at", presetTimestampNow());
    document.setAttribute ("preset_uuid", choice.uuid);
    // The key is kept beside the category when it is more than the category in small letters;
    // otherwise it could be derived again and is left out.
    if (groupId != category.toLowerCase())
        document.setAttribute ("lookupId", groupId);
    // The values were collected in a separate element and are copied in now, after the describing
    // attributes. XML attributes have unique names, so a parameter named like one of those would
    // replace it.
    for (int i = 0; i < values.getNumAttributes(); ++i)
        document.setAttribute (values.getAttributeName (i), values.getAttributeValue (i));
    if (groupCarriesProfileTexts (groupId))
        writeProfileAttributes (document, *tree);

    if (!writeChosenPresetFile (document, choice))
        return showNotice ("presetpanel_save_error_title", texts.translate ("presetpanel_resave_write_failed") + " " + name);

    // The twin pass follows only a preset that was written: a cancelled or failed save leaves
    // both passes as they were.
    if (const auto twin = limiterTwinGroupKey (groupId); twin.isNotEmpty())
        syncGroupPresetToSibling (name, groupId, twin, state);

    refreshPresetList();
    showNotice ("presetpanel_saved_title", texts.translate ("presetpanel_preset_label") + " '" + name + "' " + texts.translate ("presetpanel_saved_successfully")
                                               + "\n(" + juce::String (count) + " " + texts.translate ("presetpanel_parameters_suffix") + ")");
}

void PresetPanel::saveGraphsPreset (const juce::String& name, const juce::String& description, const juce::String& category)
{
    // graphsCategoryIndex() sets mode to 0 for the full layout and 1 for the split one. For
    // another category it returns false, and nothing is saved.
    int mode = 0;
    if (!graphsCategoryIndex (category, mode))
        return;

    ensureGraphPresetFolders();
    const auto folder = userPresetSubfolder (mode == 0 ? "FULL" : "SPLIT");
    if (!createPresetFolderIfMissing (folder))
        return showNotice ("presetpanel_save_error_title", LocaleManager::getInstance().translate ("presetpanel_create_graphs_dir_failed"));

    const auto split = mode == 1;
    if (findPresetFileByName (folder, name) == juce::File())
        return performGraphsSave (name, description, split);

    askBeforeOverwriting ("presetpanel_overwrite_graphs_named_prefix", name, [name, description, split] (PresetPanel& panel)
                          { panel.performGraphsSave (name, description, split); });
}

// Stores the graph layout as a child element below the describing attributes. The folder is made
// sure of again, because an overwrite question may have stood open since the first check. Resaving
// a graph preset comes here too and thus finds its file by name, not by the listed path.
void PresetPanel::performGraphsSave (const juce::String& name, const juce::String& description, bool split)
{
    auto& texts = LocaleManager::getInstance();
    ensureGraphPresetFolders();
    const auto folder = userPresetSubfolder (split ? "SPLIT" : "FULL");
    const auto choice = choosePresetFile (folder, name, PresetFileRule::group);
    // Without a target there is nothing to write to; the notice names the folder, so the user can
    // see where the file should have gone.
    if (choice.target == juce::File())
        return showNotice ("presetpanel_save_error_title", texts.translate ("presetpanel_internal_empty_path") + "\n" + texts.translate ("presetpanel_save_dir_label")
                                                               + ": " + folder.getFullPathName());

    const juce::String category (split ? "GRAPHS_SPLIT" : "GRAPHS_FULL");
    juce::XmlElement document ("GRAPHS_PRESET");
    document.setAttribute ("name", name);
    document.setAttribute ("description", description.isNotEmpty() ? description : juce::String ("User graph layout preset"));
    document.setAttribute ("category", category);
    document.setAttribute ("parameterGroupId", category);
    document.setAttribute ("panel", split ? "split" : "full");
    document.setAttribute ("isFactory", 0);
    document.setAttribute ("version", choice.version);
    document.setAttribute ("client_updated_at", presetTimestampNow());
    document.setAttribute ("preset_uuid", choice.uuid);
    // addChildElement() takes ownership of a raw pointer, hence release(); the document deletes
    // the element.
    document.addChildElement (buildGraphLayoutPresetElement (state, split ? GraphLayoutMode::split : GraphLayoutMode::full).release());

    if (!writeChosenPresetFile (document, choice))
    {
        // The notice says whether the directory exists and can be written to, as these are checked
        // after the failed write and describe what the user finds on disk.
        const auto dir = choice.target.getParentDirectory();
        const auto yesNo = [&texts] (bool yes)
        { return texts.translate (yes ? "presetpanel_yes" : "presetpanel_no"); };
        return showNotice ("presetpanel_save_error_title", texts.translate ("presetpanel_resave_graphs_write_failed") + "\n\n"
                                                               + texts.translate ("presetpanel_file_label") + ": " + choice.target.getFullPathName() + "\n"
                                                               + texts.translate ("presetpanel_dir_exists_label") + ": " + yesNo (dir.isDirectory()) + "\n"
                                                               + texts.translate ("presetpanel_dir_writable_label") + ": " + yesNo (dir.hasWriteAccess()));
    }

    refreshPresetList();
    showNotice ("presetpanel_saved_title", texts.translate ("presetpanel_graphs_preset_label") + " '" + name + "' " + texts.translate ("presetpanel_saved_successfully"));
}

void PresetPanel::requestResavePreset (const PresetInfo& info)
{
    auto& texts = LocaleManager::getInstance();

    // Colour themes have no preset format here: say so before asking, not after.
    if (info.category == "COLOR")
        return showNotice ("presetpanel_resave_not_allowed_title", texts.translate ("presetpanel_resave_color_unsupported"));

    const auto question = texts.translate ("presetpanel_resave_confirm_prefix") + " [" + info.categoryLabel + "] + [" + info.name + "]?\n"
                          + texts.translate ("presetpanel_resave_confirm_overwrite");

    // The info is copied into the posted work, because a refresh may replace the rows before the
    // dialog is answered.
    postToSelf ([info, question] (PresetPanel& panel)
                {
        if (!panel.shown)
            return;

        const juce::Component::SafePointer<PresetPanel> weak (&panel);
        panel.resaveDialog = showCustomPresetResaveDialog (
            panel.dialogLayer, question,
            [weak, info]
            {
                if (weak != nullptr && weak->canRunDeferred (DeferredCheck::parentNeeded))
                    weak->performResave (info);
                if (weak != nullptr)
                    weak->resaveDialog.reset();
            },
            [weak]
            {
                if (weak != nullptr)
                    weak->resaveDialog.reset();
            }); });
}

// Repeats the refusals and then sorts the preset by category. The factory test sits here, so a
// factory preset is turned down after the question and before anything is written.
void PresetPanel::performResave (const PresetInfo& info)
{
    auto& texts = LocaleManager::getInstance();
    if (info.isFactory)
        return showNotice ("presetpanel_resave_not_allowed_title", texts.translate ("presetpanel_resave_factory_disallowed"));
    if (info.category == "COLOR")
        return showNotice ("presetpanel_resave_not_allowed_title", texts.translate ("presetpanel_resave_color_unsupported"));

    // The user folder may have been removed since the scan, so it is created again before the
    // writers need it.
    createPresetFolderIfMissing (juce::File (info.filePath).getParentDirectory());

    int graphsMode = 0;
    if (info.category == "FULL_STATE")
        resaveFullState (info);
    else if (graphsCategoryIndex (info.category, graphsMode))
        performGraphsSave (info.name, info.description.isNotEmpty() ? info.description : juce::String ("User graph layout preset"), graphsMode == 1);
    else
        resaveParameterGroup (info);
}

// Writes the present state back into the listed file. The target is that very path, not one chosen
// by name, so the preset keeps its place. The uuid is resolved from the file and the listed value,
// and the version is the next one after the file's.
void PresetPanel::resaveFullState (const PresetInfo& info)
{
    auto& texts = LocaleManager::getInstance();
    const juce::File file (info.filePath);
    PresetFileChoice choice;
    choice.target = file;
    choice.uuid = resolvePresetUuid (file, info.uuid);
    choice.version = nextPresetVersion (file);

    int count = 0;
    const auto document = buildFullStatePresetDocument (info.name, info.description, state, choice, count);
    // No document means the state could not be turned into XML; the file on disk is still
    // untouched then.
    if (document == nullptr)
        return showNotice ("presetpanel_resave_error_title", texts.translate ("presetpanel_resave_xml_failed"));
    if (!writeChosenPresetFile (*document, choice))
        return showNotice ("presetpanel_resave_error_title", texts.translate ("presetpanel_resave_write_failed"));

    refreshPresetList();
    // Saved on this machine only: the second line tells the user nothing has gone further yet.
    showNotice ("presetpanel_resaved_title", "'" + info.name + "' " + texts.translate ("presetpanel_resaved_local_suffix") + " (v"
                                                 + juce::String (document->getIntAttribute ("version", 1)) + ")\n"
                                                 + texts.translate ("presetpanel_syncing_to_server"));
}

void PresetPanel::resaveParameterGroup (const PresetInfo& info)
{
    auto& texts = LocaleManager::getInstance();
    // The listed category is turned back into the group key that the parameter lookup expects.
    // From there the rules are those of a first save: EQ from its own tree and under its
    // normalised id.
    const auto key = groupKeyForCategory (info.category);
    const auto isEq = isPostDspEqGroup (key);
    auto* tree = isEq ? eqState : &state;
    if (tree == nullptr)
        return showNotice ("presetpanel_resave_error_title", texts.translate ("presetpanel_postdspeq_unavailable"));

    const auto group = findPresetGroup (isEq ? normalisePresetGroupId (key) : key);
    if (group.parameterIds.isEmpty())
        return showNotice ("presetpanel_resave_error_title", texts.translate ("presetpanel_no_parameters_for_group") + " " + key);

    const auto category = isEq ? normalisePresetGroupId (key) : info.category.toUpperCase();
    const juce::File file (info.filePath);

    juce::XmlElement document ("PARAMETERS");
    document.setAttribute ("name", info.name);
    document.setAttribute ("description", info.description.isNotEmpty() ? info.description : "User " + category + " preset");
    document.setAttribute ("category", category);
    document.setAttribute ("parameterGroupId", category);
    document.setAttribute ("isFactory", 0);
    document.setAttribute ("version", nextPresetVersion (file));
    document.setAttribute ("client_updated_at", presetTimestampNow());
    document.setAttribute ("preset_uuid", resolvePresetUuid (file, info.uuid));
    document.setAttribute ("lookupId", category);
    // Here the values go straight into the document, since no file has to be chosen or renamed
    // first. The count is checked before writing, so a group without values does not replace a
    // good file with an empty one.
    const auto count = writeGroupParameterAttributes (document, group, *tree, key.contains ("l2"));
    if (groupCarriesProfileTexts (key))
        writeProfileAttributes (document, *tree);

    // The order of the two tests matters: with a count of 0 the write is not attempted at all.
    // Both cases show the same notice.
    if (count == 0 || !PresetFileSystem::writeXml (document, file))
        return showNotice ("presetpanel_resave_error_title", texts.translate ("presetpanel_resave_write_failed"));

    // Reached after a successful write, so the other limiter pass follows a preset that is really
    // on disk.
    if (const auto twin = limiterTwinGroupKey (key); twin.isNotEmpty())
        syncGroupPresetToSibling (info.name, key, twin.toLowerCase(), state);

    refreshPresetList();
    showNotice ("presetpanel_resaved_title", "'" + info.name + "' " + texts.translate ("presetpanel_resaved_local_suffix"));
}

//==============================================================================
// Deleting

void PresetPanel::requestDeletePreset (const PresetInfo& info, int row)
{
    const auto path = info.filePath;
    // Captures by reference, which holds because it is called within this function alone and is
    // not stored.
    const auto refuse = [this, &info] (const char* titleKey, const char* messageKey)
    {
        showNotice (titleKey, LocaleManager::getInstance().translate (messageKey).replace ("{0}", info.name));
    };

    // Both the flag and the path are looked at, and the path with either kind of slash. An entry
    // marked as a user preset is still refused if its file lies in, say,
    // Limiter/FACTORY/SIMPLE_L1.
    if (info.isFactory || path.contains ("/FACTORY/") || path.contains ("\\FACTORY\\"))
        return refuse ("presetdialog_error_factory_title", "presetdialog_error_factory_message");
    if (info.category.equalsIgnoreCase ("MOOD_PRESET"))
        return refuse ("presetdialog_error_mood_title", "presetdialog_error_mood_message");
    if (!path.contains ("/USER/") && !path.contains ("\\USER\\"))
        return refuse ("presetdialog_error_user_only_title", "presetdialog_error_user_only_message");
    if (!presetPanelFileOf (info).existsAsFile())
        return refuse ("presetdialog_error_delete_title", "presetdialog_error_not_found_message");

    deleteButton->setSelected (false, juce::dontSendNotification);
    juce::ignoreUnused (row);
    postToSelf ([info] (PresetPanel& panel)
                {
        if (panel.shown)
            panel.showDeleteConfirmation (info); });
}

void PresetPanel::showDeleteConfirmation (const PresetInfo& info)
{
    // An entry without a name is shown under its file name, so the question does not ask about
    // nothing.
    const auto shownName = info.name.isNotEmpty() ? info.name : presetPanelFileOf (info).getFileNameWithoutExtension();
    const juce::Component::SafePointer<PresetPanel> weak (this);

    // Either answer empties the slot only if it still holds this dialog.
    auto asked = std::make_shared<const CustomPresetDeleteDialog*> (nullptr);
    // One lambda serves yes and no. Like the reset question it compares addresses through a shared
    // holder, which is filled after the dialog exists.
    const auto release = [weak, asked]
    {
        if (weak != nullptr && weak->deleteDialog.get() == *asked)
            weak->deleteDialog.reset();
    };

    deleteDialog = showCustomPresetDeleteDialog (
        dialogLayer, shownName,
        [weak, info, release]
        {
            // The deletion comes before the release, and the release tests the panel again on its
            // own. A panel that is being destroyed or has left its parent deletes nothing.
            if (weak != nullptr && !weak->destroying && weak->getParentComponent() != nullptr)
                weak->performDeletePreset (info);
            release();
        },
        release);
    *asked = deleteDialog.get();
}

void PresetPanel::performDeletePreset (const PresetInfo& info)
{
    const auto file = presetPanelFileOf (info);
    // The result may name a sibling, a second file that went with the first. The steps below
    // therefore treat two paths as gone, not one.
    const auto result = deleteUserPreset (file, info.category);
    if (!result.ok)
    {
        showNotice ("presetdialog_error_delete_title",
                    LocaleManager::getInstance().translate ("presetdialog_error_delete_failed_message").replace ("{0}", info.name));
        return;
    }

    // The current preset's file is gone: nothing is current any more, as after a factory reset.
    if (isCurrentPresetFile (file, info) || (result.sibling != juce::File() && isCurrentPresetFile (result.sibling, {})))
        clearCurrentPreset();

    // Compares paths without regard to case, so that an entry is found even if its path is spelt
    // differently from the file's. The sibling counts when there is one.
    const auto gone = [&] (const PresetInfo& entry)
    {
        return entry.filePath.equalsIgnoreCase (file.getFullPathName())
               || (result.sibling != juce::File() && entry.filePath.equalsIgnoreCase (result.sibling.getFullPathName()));
    };
    // The entries leave both lists at once, since the supported list is a copy of its own. The
    // rows are right immediately, and the scan requested at the end confirms them from the disk.
    presetList.erase (std::remove_if (presetList.begin(), presetList.end(), gone), presetList.end());
    supportedPresetList.erase (std::remove_if (supportedPresetList.begin(), supportedPresetList.end(), gone), supportedPresetList.end());

    rebuildMasterCategoryRows();
    if (selectedMasterCategory.isNotEmpty())
    {
        rebuildSubcategoryRows();
        rebuildPresetRows();
    }
    // Row numbers have moved up, so the old number would now point at the next preset, and a
    // second click on DELETE would offer that one.
    selectedPresetRow = -1;
    refreshPresetList();
}

// Shows a message in the notice slot and replaces an earlier one. The serial tells the dialogs
// apart: if notice 4 is dismissed after notice 5 has taken the slot, the numbers differ and notice
// 5 stays.
void PresetPanel::showNotice (const juce::String& titleKey, const juce::String& message)
{
    const auto serial = ++noticeSerial;
    const juce::Component::SafePointer<PresetPanel> weak (this);
    noticeDialog = showCustomNoticeDialog (dialogLayer, LocaleManager::getInstance().translate (titleKey), message,
                                           [weak, serial]
                                           {
                                               if (weak != nullptr && weak->noticeSerial == serial)
                                                   weak->noticeDialog.reset();
                                           });
}

// Makes the panel's parts known to the guided tour. Buttons are set off by a real click, so the
// tour takes the same path as the user. The registry is kept as a pointer for the settings card
// and must stay alive as long as the panel may open that card.
void PresetPanel::registerDemoTargets (TargetRegistry& registry)
{
    demoRegistry = &registry;
    const juce::Component::SafePointer<PresetPanel> weak (this);

    registry.registerPanel (UITargetIds::panelPreset, this, "The preset browser");
    registry.registerPanel (UITargetIds::panelPresetPresetList, tableContainers[2].get(), "The presets of the selected category");

    // The button is captured as a plain pointer. The panel owns it, so a living panel behind the
    // weak pointer means a living button.
    const auto clickTarget = [&registry, weak] (const juce::String& id, juce::Button* button, const juce::String& description)
    {
        registry.registerButton (id, button, [weak, button]
                                 {
            if (weak != nullptr)
                button->triggerClick(); },
                                 description);
    };
    clickTarget (UITargetIds::buttonPresetSettings, gearButton.get(), "Opens the preset settings");
    clickTarget (UITargetIds::buttonPresetOpen, openButton.get(), "Keeps the browser open after loading");
    clickTarget (UITargetIds::buttonPresetLoad, loadButton.get(), "Loads the selected preset");
    clickTarget (UITargetIds::buttonPresetSave, saveButton.get(), "Saves the current state as a preset");
    clickTarget (UITargetIds::buttonPresetResave, resaveButton.get(), "Updates the selected user preset");
    clickTarget (UITargetIds::buttonPresetDelete, deleteButton.get(), "Deletes the selected user preset");
    clickTarget (UITargetIds::buttonPresetClose, closeButton.get(), "Closes the preset browser");
    clickTarget (UITargetIds::buttonPresetTypeAll, allButton.get(), "Shows every preset");
    clickTarget (UITargetIds::buttonPresetTypeFactory, factoryButton.get(), "Shows factory presets only");
    clickTarget (UITargetIds::buttonPresetTypeUser, userButton.get(), "Shows user presets only");

    // Registers the category rows present at this moment. Rows are painted and not components of
    // their own, so the target carries two functions: one to select the category and one to say
    // where the row is.
    for (const auto& row : masterRows)
    {
        if (row.kind != PresetTableRow::masterCategory)
            continue;

        const auto id = row.text;
        TargetRegistry::Target target;
        target.component = tableContainers[0].get();
        target.kind = "button";
        target.description = "Shows the " + id + " presets";
        target.activate = [weak, id]
        {
            if (auto* panel = weak.getComponent())
                panel->selectMasterCategory (id);
        };
        // The position is worked out when it is asked for, since rows move with scrolling and
        // resizing. Without a panel the area is empty.
        target.areaProvider = [weak, id]
        {
            if (auto* panel = weak.getComponent())
                return panel->masterRowArea (id);
            return juce::Rectangle<int>();
        };
        registry.setTarget (UITargetIds::buttonPresetCategoryPrefix + id, target);
    }
}

// Finds where a category row can be seen, in the container's coordinates. The result is empty for
// an unknown category and for a row scrolled out of view; a row partly in view gives its visible
// part.
juce::Rectangle<int> PresetPanel::masterRowArea (const juce::String& category) const
{
    auto* container = tableContainers[0].get();
    auto* list = container != nullptr ? container->getTable() : nullptr;
    if (list == nullptr)
        return {};

    for (size_t i = 0; i < masterRows.size(); ++i)
    {
        if (masterRows[i].text != category)
            continue;

        auto* viewport = list->getViewport();
        const auto row = list->getRowPosition ((int) i, true);
        // The viewport's view size leaves out the scroll bars, and its position leaves out the
        // header, so a row beneath either does not count as visible.
        const auto visible = viewport != nullptr ? juce::Rectangle<int> (viewport->getX(), viewport->getY(), viewport->getViewWidth(), viewport->getViewHeight())
                                                 : list->getLocalBounds();
        const auto onScreen = row.getIntersection (visible);
        if (onScreen.isEmpty())
            return {};
        return container->getLocalArea (list, onScreen);
    }
    return {};
}

//==============================================================================
// Deferred work and the preset list

bool PresetPanel::canRunDeferred (DeferredCheck check) const
{
    // The constructor's first scan uses parentOptional, because the panel has not been added to a
    // parent yet. Other work asks for a parent and is dropped if the panel has been taken out
    // meanwhile.
    return !destroying && (check == DeferredCheck::parentOptional || getParentComponent() != nullptr);
}

// Queues work for the message thread. The weak reference and the check are looked at when the work
// runs, not when it is posted, so work for a panel that has since gone does nothing.
void PresetPanel::postToSelf (std::function<void (PresetPanel&)> work, DeferredCheck check)
{
    juce::MessageManager::callAsync ([weak = selfReference, work = std::move (work), check]
                                     {
        if (auto* panel = weak.get(); panel != nullptr && panel->canRunDeferred (check))
            work (*panel); });
}

// Stores the text at once and rebuilds the rows from the queue. Other filters pass the current
// text to get the rebuild alone, and the rebuild reads whatever text is stored by then.
void PresetPanel::filterPresets (const juce::String& text)
{
    searchText = text;
    postToSelf ([] (PresetPanel& panel)
                { panel.rebuildPresetRows(); });
}

void PresetPanel::refreshPresetList()
{
    // Counted now, not when the scan starts: a list read before this request (before a save or a
    // delete, say) that lands meanwhile is out of date and is dropped.
    const auto generation = ++requestedScans;
    postToSelf ([generation] (PresetPanel& panel)
                { panel.startPresetScan (DeferredCheck::parentNeeded, generation); });
}

// Reads the folders on the shared pool and brings the list back. The job captures copies of the
// scanner, the cancel flag and the weak reference, and touches no member of the panel until it is
// on the message thread again.
void PresetPanel::startPresetScan (DeferredCheck check, int generation)
{
    // Requests made while a scan is under way are served by the newest one only.
    BackgroundJobPool::run ([weak = selfReference, generation, check, scanner = presetScanner, cancelled = scanCancelled]
                            {
        // Two reasons to give up: the panel has been closed, or the pool is stopping its jobs. The
        // scanner asks between files, and the job asks before and after the scan.
        const PresetScanStop shouldStop = [cancelled]
        { return cancelled->load() || BackgroundJobPool::shouldCurrentJobStop(); };
        if (shouldStop() || scanner == nullptr)
            return;

        PresetList list;
        // An exception must not leave a pool job. The list on show is kept in that case, and the
        // user still has the old rows.
        try
        {
            list = scanner (shouldStop);
        }
        catch (...)
        {
            return; // the list stays as it was
        }
        if (shouldStop())
            return;

        juce::MessageManager::callAsync ([weak, generation, check, list = std::move (list)]() mutable
                                         {
            // A list is installed if it answers the latest request. With requests 5 and 6 made in
            // turn, the list of scan 5 finds requestedScans at 6 and is dropped, in whatever order
            // the two scans finish.
            auto* panel = weak.get();
            if (panel == nullptr || !panel->canRunDeferred (check) || generation != panel->requestedScans)
                return;
            panel->installPresetList (std::move (list)); }); });
}

// Takes over a finished list. Rows are cleared first, as they describe the old list; then the
// supported entries are picked, and the three tables are rebuilt from left to right. The owner
// hears of it after the tables are complete.
void PresetPanel::installPresetList (PresetList list)
{
    presetList = std::move (list);
    masterRows.clear();
    subcategoryRows.clear();
    presetRows.clear();
    limiterPassRows1.clear();
    limiterPassRows2.clear();

    // Entries whose category the mask does not support stay in presetList but do not reach
    // supportedPresetList, from which the rows are made.
    categorySupportMask = presetCategorySupportMask;
    supportedPresetList.clear();
    for (const auto& entry : presetList)
        if (isPresetCategorySupported (categorySupportMask, entry.category))
            supportedPresetList.push_back (entry);

    ++installedScans;

    rebuildMasterCategoryRows();
    rebuildSubcategoryRows();
    rebuildPresetRows();

    // onPresetsRefreshed may delete the panel, and the processor is reached through a member, so
    // the pointer is tested before the migrations run.
    const juce::Component::SafePointer<PresetPanel> safe (this);
    if (onPresetsRefreshed)
        onPresetsRefreshed();
    if (safe != nullptr && juce::MessageManager::getInstance()->isThisTheMessageThread())
        processor.migrationRegistry.runAutomatic();
}

void PresetPanel::updateTableContent (int tableIndex)
{
    // During construction a container can still be missing or without its table; there is nothing
    // to update then.
    if (auto* table = tableContainers[(size_t) tableIndex] != nullptr ? tableContainers[(size_t) tableIndex]->getTable() : nullptr)
    {
        table->updateContent();
        // Rows that now overflow bring the vertical bar: the stretched columns fit the narrower
        // width again, so no horizontal bar appears for the few pixels it took.
        table->getHeader().resizeAllColumnsToFit (table->getVisibleContentWidth());
        // Holding the minimum content width to the total of the columns keeps the rows as wide as
        // the header, also after the columns have been fitted.
        table->setMinimumContentWidth (table->getHeader().getTotalWidth());
        table->repaint();
    }
}

// Shows the main categories that the mask allows to be offered. masterRowArea() and the tour look
// rows up by the id kept in text, not by the name shown.
void PresetPanel::rebuildMasterCategoryRows()
{
    masterRows.clear();
    for (const auto& master : presetMasterCategories())
        if (isPresetCategoryOffered (categorySupportMask, master))
            masterRows.push_back ({ PresetTableRow::masterCategory, master, {} });
    updateTableContent (0);
}

// The subcategories of the selected main category, filtered by the mask. An id without
// subcategories leaves the table empty.
void PresetPanel::rebuildSubcategoryRows()
{
    subcategoryRows.clear();
    for (const auto& sub : presetSubCategories (selectedMasterCategory))
        if (isPresetCategorySupported (categorySupportMask, sub))
            subcategoryRows.push_back ({ PresetTableRow::subCategory, sub, {} });
    updateTableContent (1);
}

bool PresetPanel::presetPassesCategoryFilter (const PresetInfo& info) const
{
    // An empty selection filters nothing; categories the menu does not offer always show.
    if (categoryFilterSelection.isEmpty())
        return true;
    const auto category = info.category.toUpperCase();
    // Ids are compared in capitals. With COLOR ticked alone, a SIMPLE_L1 preset is hidden, but a
    // POSTDSPEQ one still shows, as the menu has no item with which the user could bring it back.
    return !filterMenuCategories().contains (category) || categoryFilterSelection.contains (category);
}

// Builds the presets table from the supported list. An entry has to pass every test in turn:
// subcategory, not a placeholder, source, search text, category filter. The list is already
// sorted, so the rows keep its order.
void PresetPanel::rebuildPresetRows()
{
    presetRows.clear();
    // Without a subcategory the table stays wholly empty, even without the factory-reset row.
    if (selectedSubcategory.isEmpty())
    {
        updateTableContent (2);
        return;
    }

    const auto search = searchText.trim().toUpperCase();
    // The reset row comes before the filters and is not subject to them, so presets start at row 1
    // and a search without results still leaves one row.
    presetRows.push_back ({ PresetTableRow::factoryReset, LocaleManager::getInstance().translate ("presetpanel_factory_reset_title"), {} });

    for (const auto& entry : supportedPresetList)
    {
        if (entry.category != selectedSubcategory || isHiddenPresetName (entry.name))
            continue;
        if ((sourceFilter == sourceFactory && !entry.isFactory) || (sourceFilter == sourceUser && entry.isFactory))
            continue;
        // Both sides are in capitals, so the search ignores case, and it finds the text anywhere
        // in the name. Spaces around the search text were trimmed above.
        if (search.isNotEmpty() && !entry.name.toUpperCase().contains (search))
            continue;
        if (!presetPassesCategoryFilter (entry))
            continue;
        presetRows.push_back ({ PresetTableRow::preset, {}, entry });
    }

    updateTableContent (2);
}

// Used by the tour. A category that is not offered is replaced by the EQ presets, so that a stale
// id does not leave the tables empty. The rows follow with the scan, which rebuilds all three
// tables.
void PresetPanel::selectMasterCategory (const juce::String& requested)
{
    const auto master = isPresetCategoryOffered (categorySupportMask, requested) ? requested : juce::String ("POSTDSPEQ");
    selectedMasterCategory = master;
    selectedSubcategory = presetSubCategoryForMaster (master);
    refreshPresetList();
}

void PresetPanel::handleSearchTextChanged()
{
    searchText = searchField.getText();
    filterPresets (searchText);
    // Typing does not change the panel's size, so resized() does not run; the X has to be shown,
    // placed or hidden here with the same numbers as in the layout.
    const auto field = searchField.getBounds();
    const auto showClear = searchText.isNotEmpty() && field.getWidth() >= 44;
    clearButton->setVisible (showClear);
    if (showClear)
    {
        clearButton->setBounds (field.getRight() - 26, field.getY() + 4, 22, field.getHeight() - 8);
        clearButton->toFront (false);
    }
}

void PresetPanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // The source is compared, so that only the processor's preset broadcaster starts a scan.
    if (source == &processor.presetListBroadcaster)
        refreshPresetList();
}

//==============================================================================
// Category filter menu

juce::StringArray PresetPanel::filterMenuCategories()
{
    // The order is what the menu builds on: 17 group ids at 0 to 16, then GRAPHS_FULL at 17,
    // GRAPHS_SPLIT at 18 and COLOR at 19. An item's id is its position plus 1.
    auto ids = listPresetGroupIds();
    for (const auto* id : { "GRAPHS_FULL", "GRAPHS_SPLIT", "COLOR" })
        ids.add (id);
    return ids;
}

// Builds the menu for the given ids. Headings have ids above 99990 and are inactive, so they
// cannot be chosen. The graph and colour items are written out with fixed numbers, and these must
// move if the number of group ids changes.
juce::PopupMenu PresetPanel::buildCategoryFilterMenu (const juce::StringArray& selectable) const
{
    auto& locale = LocaleManager::getInstance();
    const auto ticked = [this, &selectable] (int index)
    { return categoryFilterSelection.contains (selectable[index].toUpperCase()); };

    juce::PopupMenu menu;
    // The menu stays open after this function and its caller have returned, so its look comes from
    // a shared object that is not tied to the panel.
    menu.setLookAndFeel (&FilterMenuLookAndFeel::getShared());
    menu.addItem (10000, locale.translate ("presetpanel_filter_select_all"));
    menu.addItem (10001, locale.translate ("presetpanel_filter_clear_all"));
    menu.addSeparator();
    menu.addItem (99999, locale.translate ("presetpanel_filter_group_limiter"), false, false);
    // At most 17 items here, so the ids end at 17 and do not run into the fixed items 18 to 20.
    for (int i = 0; i < juce::jmin (17, selectable.size()); ++i)
        menu.addItem (i + 1, categoryDisplayName (selectable[i], state), true, ticked (i));
    menu.addSeparator();
    menu.addItem (99995, locale.translate ("presetpanel_filter_group_graphs"), false, false);
    menu.addItem (18, locale.translate ("presetcategory_graphs_full"), true, ticked (17));
    menu.addItem (19, locale.translate ("presetcategory_graphs_split"), true, ticked (18));
    menu.addItem (99994, locale.translate ("presetpanel_filter_group_color"), false, false);
    menu.addItem (20, locale.translate ("presetcategory_color"), true, ticked (19));
    return menu;
}

void PresetPanel::showCategoryFilterMenu()
{
    const auto selectable = filterMenuCategories();
    auto options = juce::PopupMenu::Options();
    // With a parent component the menu is drawn inside the editor's window and not as a window of
    // its own.
    if (auto* top = getTopLevelComponent())
        options = options.withParentComponent (top);

    // The ids are copied into the callback, so a result number is read against the very list from
    // which the menu was built.
    buildCategoryFilterMenu (selectable).showMenuAsync (options, [weak = selfReference, selectable] (int result)
                                                        {
        if (auto* panel = weak.get())
            panel->applyCategoryFilterResult (result, selectable); });
}

void PresetPanel::applyCategoryFilterResult (int result, const juce::StringArray& selectable)
{
    // JUCE returns 0 when the menu is closed without a choice; the filter then stays as it is.
    if (result == 0)
        return;

    if (result == 10000)
    {
        // Both commands show the same presets at first, since an empty selection filters nothing.
        // They differ in the ticks: after this one the next choice removes a category, after the
        // other it narrows the list to one.
        categoryFilterSelection.clear();
        for (const auto& id : selectable)
            categoryFilterSelection.add (id.toUpperCase());
    }
    else if (result == 10001)
    {
        categoryFilterSelection.clear();
    }
    else if (result >= 1 && result <= selectable.size())
    {
        // Result 12 means position 11, which is SOFT_LEGACY, as SOFT_COLUMN is missing from the
        // list. Choosing a ticked category again takes it out, and taking out the last one ends
        // the filtering.
        const auto id = selectable[result - 1].toUpperCase();
        if (categoryFilterSelection.contains (id))
            categoryFilterSelection.removeString (id);
        else
            categoryFilterSelection.add (id);
    }

    filterPresets (searchText);
}

//==============================================================================
// Texts and theme

Readable::Fill PresetPanel::textGround() const
{
    const auto pane = KitColours::frostedPane();
    if (hosted)
        return pane;

    const auto gradient = makeMeterGradient (0.0f, 0.0f, 100.0f, 100.0f);
    Readable::Fill fill;
    for (int i = 0; i < gradient.getNumColours(); ++i)
        fill = fill + Readable::Fill::over (pane, gradient.getColour (i));
    return fill;
}

// Runs whenever the ground changes: at construction, on becoming hosted and with a new theme.
// Labels, search field and tables are recoloured together, so none keeps an ink chosen for the old
// ground.
void PresetPanel::applyGroundColours()
{
    applyLabelColours();
    applySearchFieldStyle();
    const auto ground = textGround();
    for (auto& container : tableContainers)
        if (container != nullptr)
            container->setGround (ground);
}

void PresetPanel::applyLabelColours()
{
    // One ink for the four labels, since they share the ground. The palette colour is the wish,
    // and the helper has the last word on what can be read.
    const auto ink = Readable::textColour (Palette::get (Palette::textPrimary), textGround());
    for (auto* label : { titleLabel.get(), &captionLabel, &searchLabel, &tableHeading })
        label->setColour (juce::Label::textColourId, ink);
}

void PresetPanel::applyTableGradient()
{
    const auto gradient = makeMeterGradient (0.0f, 0.0f, 100.0f, 100.0f);
    for (auto& container : tableContainers)
        if (container != nullptr)
            container->setOutlineGradient (gradient);
}

void PresetPanel::applySearchFieldStyle()
{
    // Text in the field lies on the field's own fill, which lies on the panel's ground. The two
    // are combined first, because the text and the hint must be judged against what is really
    // behind them.
    const auto fieldFill = Readable::Fill::over (textGround(), Palette::get (Palette::textFieldBackground));
    const auto accent = Palette::get (Palette::accentColour);
    const auto text = Readable::textColour (Palette::get (Palette::textPrimary), fieldFill);

    searchField.setTextToShowWhenEmpty (pickLocalisedText (PresetPanelTexts::searchPlaceholder, state),
                                        Readable::textColour (Palette::get (Palette::hintText), fieldFill));
    searchField.setColour (juce::TextEditor::backgroundColourId, Palette::get (Palette::textFieldBackground));
    searchField.setColour (juce::TextEditor::textColourId, text);
    // The cast picks the overload that counts alpha from 0 to 255: 64 is about a quarter and 178
    // about 70 %. The other overload takes a fraction from 0 to 1.
    searchField.setColour (juce::TextEditor::highlightColourId, accent.withAlpha ((juce::uint8) 64));
    searchField.setColour (juce::TextEditor::highlightedTextColourId, text);
    searchField.setColour (juce::TextEditor::outlineColourId, Palette::get (Palette::panelOutline));
    searchField.setColour (juce::TextEditor::focusedOutlineColourId, accent.withAlpha ((juce::uint8) 178));
    // A TextEditor applies a new text colour to text typed later; what already stands in the field
    // has to be recoloured separately.
    searchField.applyColourToAllText (text);
    searchField.repaint();
}

// Renews the colours that were worked out from the palette and stored, from the ground up: first
// tint and text, then outlines and tables, then an open settings card.
void PresetPanel::refreshTheme()
{
    backdropCard.setTint (KitColours::glassTint());
    applyGroundColours();
    applyTableGradient();
    for (auto& container : tableContainers)
        if (container != nullptr)
            container->refreshTheme();
    if (settingsPanel != nullptr)
        settingsPanel->refreshTheme();

    // The backdrop shows the parent in its old colours, so a panel at rest takes it again. In
    // hosted mode or during the slide it is left out, under the same condition as in resized().
    if (!hosted && shown && slideProgress >= 1.0f && getParentComponent() != nullptr)
        captureBackdrop();
    repaint();
}

void PresetPanel::applyLocalisedTexts()
{
    // Visible captions and tooltips are looked up by two different helpers, so they get a short
    // name each here.
    const auto pick = [this] (const LanguageTextTable& table)
    { return pickLocalisedText (table, state); };
    const auto tip = [this] (const LanguageTextTable& table)
    { return pickTextForCurrentLanguage (table, state); };

    titleLabel->setText (pick (PresetPanelTexts::title), juce::dontSendNotification);
    captionLabel.setText (pick (PresetPanelTexts::title), juce::dontSendNotification);

    const std::pair<HorizontalButton*, const LanguageTextTable*> buttonTexts[] = {
        { closeButton.get(), &PresetPanelTexts::close },
        { openButton.get(), &PresetPanelTexts::open },
        { loadButton.get(), &PresetPanelTexts::load },
        { saveButton.get(), &PresetPanelTexts::save },
        { resaveButton.get(), &PresetPanelTexts::resave },
        { deleteButton.get(), &PresetPanelTexts::remove },
        { filterButton.get(), &PresetPanelTexts::filter },
        { allButton.get(), &PresetPanelTexts::all },
        { factoryButton.get(), &PresetPanelTexts::factory },
        { userButton.get(), &PresetPanelTexts::user },
    };
    // A pill has a text for each of its two states; both get the same word, so that pressing it
    // does not change the caption.
    for (const auto& [button, table] : buttonTexts)
        button->setStateTexts (pick (*table), pick (*table));

    gearButton->setTooltip (tip (PresetPanelTexts::gearTooltip));
    tableHeading.setText (pick (PresetPanelTexts::tableHeading), juce::dontSendNotification);

    const std::pair<int, std::vector<const LanguageTextTable*>> columns[] = {
        { 0, { &PresetPanelTexts::categoryColumn } },
        { 1, { &PresetPanelTexts::subcategoryColumn } },
        { 2, { &PresetPanelTexts::nameColumn, &PresetPanelTexts::sourceColumn } },
    };
    for (const auto& [index, titles] : columns)
    {
        if (auto* table = tableContainers[(size_t) index]->getTable())
        {
            // Column ids start at 1 while the titles start at 0, hence the added 1.
            // createPresetTables() gave out the ids in the same order.
            for (size_t column = 0; column < titles.size(); ++column)
                table->getHeader().setColumnName ((int) column + 1, pick (*titles[column]));
            table->getHeader().repaint();
        }
    }

    searchLabel.setText (pick (PresetPanelTexts::search) + ":", juce::dontSendNotification);
    applySearchFieldStyle();

    closeButton->setTooltip (tip (PresetPanelTexts::closeTooltip));
    loadButton->setTooltip (tip (PresetPanelTexts::loadTooltip));
    saveButton->setTooltip (tip (PresetPanelTexts::saveTooltip));
    resaveButton->setTooltip (tip (PresetPanelTexts::resaveTooltip));
    deleteButton->setTooltip (tip (PresetPanelTexts::deleteTooltip));
    filterButton->setTooltip (tip (PresetPanelTexts::filterTooltip));
    allButton->setTooltip (tip (PresetPanelTexts::allTooltip));
    factoryButton->setTooltip (tip (PresetPanelTexts::factoryTooltip));
    userButton->setTooltip (tip (PresetPanelTexts::userTooltip));
    searchField.setTooltip (tip (PresetPanelTexts::searchTooltip));
    tableHeading.setTooltip (tip (PresetPanelTexts::tableHeadingTooltip));

    // Placeholders and the factory-reset row contain translated words, so the list is made anew.
    // The layout follows, because the pills are as wide as their words need.
    refreshPresetList();
    resized();
    repaint();
}

void PresetPanel::localeChanged()
{
    // A language change can be announced on another thread, where components must not be touched.
    // The call is repeated on the message thread.
    if (!juce::MessageManager::getInstance()->isThisTheMessageThread())
    {
        // Only the weak reference made at construction is touched here.
        postToSelf ([] (PresetPanel& panel)
                    { panel.localeChanged(); });
        return;
    }

    // A panel without a parent is not on screen, and one being destroyed has no use for new texts.
    if (destroying || getParentComponent() == nullptr)
        return;

    applyLocalisedTexts();
}

//==============================================================================
// Table model

PresetPanel::PresetTableModel::PresetTableModel (PresetPanel& owner, std::vector<PresetTableRow>& rowsToShow)
    : panel (owner)
    , rows (rowsToShow)
{
}

// The three tables share one model class. Which one a model serves follows from the address of its
// row vector, so no separate kind has to be kept in step.
bool PresetPanel::PresetTableModel::isMaster() const noexcept { return &rows == &panel.masterRows; }
bool PresetPanel::PresetTableModel::isSubcategory() const noexcept { return &rows == &panel.subcategoryRows; }
bool PresetPanel::PresetTableModel::isPresets() const noexcept { return &rows == &panel.presetRows; }

int PresetPanel::PresetTableModel::getNumRows()
{
    return (int) rows.size();
}

// In the category tables the highlight follows the selected category's id, not the table's own
// selection, so it is also right when the selection was made by code. The presets table uses the
// selected row of the list box.
bool PresetPanel::PresetTableModel::isHighlighted (int rowNumber, bool rowIsSelected) const
{
    if (rowNumber < 0 || rowNumber >= (int) rows.size())
        return false;
    const auto& row = rows[(size_t) rowNumber];
    if (isMaster())
        return row.kind == PresetTableRow::masterCategory && row.text == panel.selectedMasterCategory;
    if (isSubcategory())
        return row.kind == PresetTableRow::subCategory && row.text == panel.selectedSubcategory;
    return rowIsSelected;
}

juce::Colour PresetPanel::PresetTableModel::rowColour (int rowNumber, bool rowIsSelected) const
{
    if (isHighlighted (rowNumber, rowIsSelected))
        return Palette::get (Palette::tableRowHighlight);
    return Palette::get (rowNumber % 2 == 1 ? Palette::tableRowOdd : Palette::tableRowEven);
}

void PresetPanel::PresetTableModel::paintRowBackground (juce::Graphics& g, int rowNumber, int width, int height, bool rowIsSelected)
{
    // The rows may have been replaced since the table last asked for their number, so each drawing
    // function tests the row number again.
    if (rowNumber < 0 || rowNumber >= (int) rows.size())
        return;
    g.setColour (rowColour (rowNumber, rowIsSelected));
    g.fillRect (0, 0, width, height);
}

// Chooses the wished colour by table, row kind and column, then adapts it to the row's fill.
// Selected categories use the plain text colour and the others a tint; presets colour the name and
// the source separately, with the source differing between factory and user.
juce::Colour PresetPanel::PresetTableModel::cellTextColour (int rowNumber, int columnId, bool rowIsSelected) const
{
    const auto primary = Palette::get (Palette::textPrimary);
    auto preferred = primary;
    if (rowNumber >= 0 && rowNumber < (int) rows.size())
    {
        const auto& row = rows[(size_t) rowNumber];
        const auto selected = isHighlighted (rowNumber, rowIsSelected);
        if (isMaster())
            preferred = selected ? primary : Palette::get (Palette::accentColour);
        else if (isSubcategory())
            preferred = selected ? primary : Palette::get (Palette::subCategoryText);
        else if (row.kind == PresetTableRow::factoryReset)
            preferred = columnId == 1 ? Palette::get (Palette::factoryResetTitle) : primary.withAlpha ((juce::uint8) 0x99);
        else if (row.kind == PresetTableRow::preset)
            preferred = columnId == 1 ? Palette::get (Palette::presetNameText)
                                      : Palette::get (row.info.isFactory ? Palette::factorySourceText : Palette::userSourceText);
    }

    // The rows lie on the table's body. An unselected category keeps its accent and a dim text
    // stays dim, each only as much lighter or darker as it takes to read, so that the selected
    // row's plain text still stands out.
    const auto& table = isMaster() ? panel.getMasterTable() : (isSubcategory() ? panel.getSubcategoryTable() : panel.getPresetTable());
    const auto fill = Readable::Fill::over (table.getTableLookAndFeel().bodyFill(), rowColour (rowNumber, rowIsSelected));
    // Plain text may take whichever colour reads best. A tinted or dim text is moved only as far
    // as needed, so that it keeps its character.
    if (preferred == primary)
        return Readable::textColour (preferred, fill);
    return Readable::nearestReadableShade (preferred, fill, KitColours::glassTextRatio);
}

// Describes what a cell shows, apart from the drawing. An empty text means there is nothing to
// paint: that holds for rows out of range and for preset names, which are components and not
// painted text.
PresetPanel::PresetTableModel::CellText PresetPanel::PresetTableModel::cellText (int rowNumber, int columnId) const
{
    CellText cell;
    if (rowNumber < 0 || rowNumber >= (int) rows.size())
        return cell;

    const auto& row = rows[(size_t) rowNumber];
    auto& locale = LocaleManager::getInstance();
    cell.font = InterfaceFonts::font (14.0f);

    if (isMaster() && row.kind == PresetTableRow::masterCategory && columnId == 1)
    {
        cell.text = presetMasterCategoryDisplayName (row.text);
        cell.font = InterfaceFonts::font (16.0f, juce::Font::bold);
    }
    else if (isSubcategory() && row.kind == PresetTableRow::subCategory && columnId == 1)
    {
        cell.text = categoryDisplayName (row.text, panel.state);
        cell.font = InterfaceFonts::font (14.0f, row.text == panel.selectedSubcategory ? juce::Font::bold : juce::Font::plain);
    }
    else if (isPresets() && row.kind == PresetTableRow::factoryReset)
    {
        cell.text = columnId == 1 ? row.text : locale.translate ("presetpanel_factory_reset_button");
        cell.font = columnId == 1 ? InterfaceFonts::font (13.0f, juce::Font::bold) : InterfaceFonts::font (10.0f, juce::Font::bold);
        // x is the left margin and inset the sum of both margins. The title has 10 px on either
        // side, the short word in the second column 4 px.
        cell.x = columnId == 1 ? 10 : 4;
        cell.inset = columnId == 1 ? 20 : 8;
    }
    else if (isPresets() && row.kind == PresetTableRow::preset && columnId == 2)
    {
        cell.text = locale.translate (row.info.isFactory ? "presetpanel_source_factory" : "presetpanel_source_user");
        cell.font = InterfaceFonts::font (12.0f);
        cell.inset = 20;
    }
    return cell;
}

void PresetPanel::PresetTableModel::paintCell (juce::Graphics& g, int rowNumber, int columnId, int width, int height, bool rowIsSelected)
{
    const auto cell = cellText (rowNumber, columnId);
    if (cell.text.isEmpty())
        return;

    g.setColour (cellTextColour (rowNumber, columnId, rowIsSelected));
    g.setFont (cell.font);
    g.drawText (cell.text, cell.x, 0, juce::jmax (width - cell.inset, 0), height, juce::Justification::centredLeft, true);
}

juce::Component* PresetPanel::PresetTableModel::refreshComponentForCell (int rowNumber, int columnId, bool, juce::Component* existing)
{
    // By JUCE's rule the existing component belongs to this function: it must be returned or
    // deleted. The category tables paint their cells and keep no component.
    if (!isPresets())
    {
        delete existing;
        return nullptr;
    }
    return panel.refreshNameCellForTable (rowNumber, columnId, existing);
}

// Supplies the scrolling label for a preset's name. Cells that are not a preset name, such as the
// reset row after a rebuild, give back their old label here, or it would stay on top of the
// painted text.
juce::Component* PresetPanel::refreshNameCellForTable (int rowNumber, int columnId, juce::Component* existing)
{
    if (columnId != 1 || rowNumber < 0 || rowNumber >= (int) presetRows.size() || presetRows[(size_t) rowNumber].kind != PresetTableRow::preset)
    {
        delete existing;
        return nullptr;
    }

    const juce::Component::SafePointer<PresetPanel> weak (this);
    // The label asks for its colour through the function, so it follows selection and theme
    // without being rebuilt. The row number is captured and not the name, and cellTextColour()
    // copes with a number that is out of range by then.
    return makeScrollingNameLabel (existing, presetRows[(size_t) rowNumber].info.name, InterfaceFonts::font (14.0f), [weak, rowNumber]
                                   {
        if (auto* panel = weak.getComponent())
            return panel->tableModels[2]->cellTextColour (rowNumber, 1, rowNumber == panel->getPresetTable().getTable()->getSelectedRow());
        return Palette::get (Palette::presetNameText); },
                                   juce::Justification::centredLeft);
}

// A click in the first table sets the category, picks its usual subcategory and fills the other
// two tables; one in the second fills the third; one in the third remembers the row for the
// buttons. No scan is needed, as the list is in memory.
void PresetPanel::PresetTableModel::cellClicked (int rowNumber, int, const juce::MouseEvent&)
{
    if (rowNumber < 0 || rowNumber >= (int) rows.size())
        return;

    const auto row = rows[(size_t) rowNumber]; // the rebuilds below replace the list

    if (isMaster())
    {
        if (row.kind != PresetTableRow::masterCategory)
            return;

        panel.selectedMasterCategory = row.text;
        // The old subcategory belongs to another main category and is cleared before the rebuild,
        // so that it cannot remain selected unseen.
        panel.selectedSubcategory.clear();
        panel.rebuildSubcategoryRows();

        const auto wanted = presetSubCategoryForMaster (row.text);
        for (size_t i = 0; i < panel.subcategoryRows.size(); ++i)
        {
            // The usual subcategory is taken over if the mask has left it in the table. The rows
            // are rebuilt before the table's selection is moved to match.
            if (wanted.isNotEmpty() && panel.subcategoryRows[i].text == wanted)
            {
                panel.selectedSubcategory = wanted;
                panel.rebuildPresetRows();
                if (auto* table = panel.getSubcategoryTable().getTable())
                    table->selectRow ((int) i);
                panel.getMasterTable().repaint();
                return;
            }
        }
        // Reached when no subcategory could be chosen: the presets table is emptied, so that it
        // does not show the presets of the category just left.
        panel.presetRows.clear();
        panel.updateTableContent (2);
        panel.getMasterTable().repaint();
        return;
    }

    if (isSubcategory())
    {
        if (row.kind != PresetTableRow::subCategory)
            return;
        panel.selectedSubcategory = row.text;
        panel.rebuildPresetRows();
        panel.getSubcategoryTable().repaint();
        return;
    }

    // Load, resave and delete read this number later. The reset row can be selected as well, and
    // loading it leads to the reset question.
    panel.selectedPresetRow = rowNumber;
    if (row.kind == PresetTableRow::preset && row.info.category.isNotEmpty())
        panel.processor.writeEditorStateProperty ("selectedPresetCategory", row.info.category.toUpperCase());
}

void PresetPanel::PresetTableModel::cellDoubleClicked (int rowNumber, int columnId, const juce::MouseEvent& event)
{
    if (!isPresets())
    {
        // In the category tables a double click means the same as a click. Presets are loaded by
        // it, with the row number tested once more.
        cellClicked (rowNumber, columnId, event);
        return;
    }
    if (rowNumber >= 0 && rowNumber < (int) rows.size())
        panel.loadPresetByDoubleClick (rowNumber);
}

//==============================================================================
// The category filter menu's look

FilterMenuLookAndFeel::FilterMenuLookAndFeel()
{
    // The colours are kept as members for the drawing functions below and also set as JUCE colour
    // ids, for the parts of a menu that this class does not draw itself. 0xF2 makes the surface
    // about 95 % opaque.
    background = Palette::get (Palette::menuSurface).withAlpha ((juce::uint8) 0xF2);
    text = Palette::get (Palette::textPrimary);
    highlight = Palette::get (Palette::accentColour);
    highlightText = Palette::get (Palette::textPrimary);
    secondAccent = Palette::get (Palette::baseAccentSecondary);
    separatorLight = Palette::get (Palette::menuSeparatorLight);
    separatorShadow = Palette::get (Palette::menuSeparatorShadow);

    setColour (juce::PopupMenu::backgroundColourId, background);
    setColour (juce::PopupMenu::textColourId, text);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, highlight);
    setColour (juce::PopupMenu::highlightedTextColourId, highlightText);
}

FilterMenuLookAndFeel& FilterMenuLookAndFeel::getShared()
{
    // Built on first use and kept until the program ends, so an open menu does not lose its look
    // when the panel is deleted.
    static FilterMenuLookAndFeel instance;
    return instance;
}

// Runs from the top left to the bottom right corner; the menu's outline and the highlighted item
// share it.
juce::ColourGradient FilterMenuLookAndFeel::rimGradient (float width, float height) const
{
    return juce::ColourGradient (secondAccent, 0.0f, 0.0f, highlight, width, height, false);
}

// An ordinary item lays the menu colour over the background at half strength. withAlpha() replaces
// the former alpha and does not multiply it.
juce::Colour FilterMenuLookAndFeel::itemFill (bool highlighted) const
{
    return highlighted ? highlight : background.withAlpha ((juce::uint8) 0x80);
}

juce::Colour FilterMenuLookAndFeel::itemTextColour (bool highlighted) const
{
    // The menu window is translucent; judge the text on the card over black and over white.
    const auto card = Readable::Fill::over (Readable::Fill ({ juce::Colours::black, juce::Colours::white }), background);
    // The item's fill lies on the card, so the two are combined before the text colour is chosen.
    // A colour that reads over both black and white reads whatever lies behind the window.
    return Readable::textColour (highlighted ? highlightText : text, Readable::Fill::over (card, itemFill (highlighted)));
}

juce::Font FilterMenuLookAndFeel::getPopupMenuFont()
{
    return InterfaceFonts::font (15.0f);
}

void FilterMenuLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const auto area = juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height);
    g.setColour (background);
    g.fillRoundedRectangle (area, 8.0f);
    g.setGradientFill (rimGradient ((float) width, (float) height));
    g.drawRoundedRectangle (area, 8.0f, 1.4f);
}

void FilterMenuLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool, const juce::String& itemText, const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    const auto x = (float) area.getX(), y = (float) area.getY();
    const auto width = (float) area.getWidth(), height = (float) area.getHeight();

    if (isSeparator)
    {
        // The separator is two lines of one pixel, the dark one just above the middle and the
        // light one below it, 5 px short of both sides.
        const auto lineY = y + height * 0.5f - 1.0f;
        g.setColour (separatorShadow);
        g.fillRect (x + 5.0f, lineY, width - 10.0f, 1.0f);
        g.setColour (separatorLight);
        g.fillRect (x + 5.0f, lineY + 1.0f, width - 10.0f, 1.0f);
        return;
    }

    // Headings are inactive items, so they do not light up under the mouse.
    const auto highlighted = isHighlighted && isActive;
    const auto pill = juce::Rectangle<float> (x + 1.0f, y, width - 2.0f, height);
    g.setColour (itemFill (highlighted));
    g.fillRoundedRectangle (pill, 5.0f);
    if (highlighted)
    {
        g.setGradientFill (rimGradient (width, height));
        g.drawRoundedRectangle (pill, 5.0f, 1.0f);
    }

    auto ink = itemTextColour (highlighted);
    // Inactive items get 70 % of the ink. This comes after the choice of a readable colour, so
    // headings are a little fainter than the items below them.
    if (!isActive)
        ink = ink.withMultipliedAlpha (0.7f);

    auto textArea = juce::Rectangle<float> (x + 10.0f, y, width - 20.0f, height);
    if (isTicked)
    {
        // The tick sits in a square 4 px inside the item. For an item 24 px high its side is 16,
        // and the text then starts at 29 px instead of 10, clear of the tick.
        const auto side = height - 8.0f;
        const auto box = juce::Rectangle<float> (x + 4.0f, y + 4.0f, side, side);
        juce::Path tick;
        // Three points in parts of the square: from the left at half height down to the middle
        // near the bottom, then up to the top right.
        tick.startNewSubPath (box.getX() + side * 0.2f, box.getY() + side * 0.5f);
        tick.lineTo (box.getX() + side * 0.5f, box.getY() + side * 0.8f);
        tick.lineTo (box.getX() + side * 0.8f, box.getY() + side * 0.2f);
        g.setColour (ink);
        g.strokePath (tick, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        textArea = { x + height + 5.0f, y, width - 2.0f * (height + 5.0f), height };
    }

    g.setColour (ink);
    g.setFont (getPopupMenuFont());
    // Capitals are made for drawing alone; the menu keeps its text. A line too long for the area
    // is fitted into it and does not run over the edge.
    drawFittedLine (g, itemText.toUpperCase(), textArea, juce::Justification::centredLeft);
}
