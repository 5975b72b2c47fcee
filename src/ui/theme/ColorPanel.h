#pragma once

// The user's theme editor, shown in the editor's colour drawer: four seed colours, the pastel and
// panel-backing amounts, the animated background style, ten factory themes, four user slots, an
// undo list and a debounced save of the theme file. Every edit goes to the whole editor at once
// through applyThemeChange. Message thread only (localeChanged re-posts itself when called from
// elsewhere).

#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeSeeds.h"
#include "ui/theme/ThemeUndoHistory.h"
#include "ui/theme/UserColourSlots.h"
#include "ui/widgets/ReadableColours.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class TargetRegistry;
class RoundedDropDownContainer;
class ToggleIconButtonComponent;
class HorizontalButton;

class ColorPanel : public juce::Component,
                   public LocaleListener,
                   public juce::ChangeListener,
                   public juce::Timer
{
public:
    class RowBase;
    class ColourRow;
    class PastelRow;
    class BipolarPastelRow;
    class ToggleRow;
    class ColourPickerCallout;
    class PresetCircleButton;
    class UserSlotMenuLookAndFeel;

    /** Plain component the viewport scrolls; draws nothing. */
    class ScrollContent : public juce::Component
    {
    };

    /** A section's outline card, shown only while the host draws the panel's background. */
    class SectionCard : public RoundedPanelBase
    {
    public:
        SectionCard();
    };

    /** A row's filled card, shown only while the host draws the panel's background. */
    class RowCard : public RoundedPanelBase
    {
    public:
        RowCard();
    };

    using UserSlot = UserColourSlot;

    static constexpr int saveDelayMs = 400;
    static constexpr int factoryCircleCount = 10;
    static constexpr int userCircleCount = UserColourSlots::slotCount;

    explicit ColorPanel (juce::AudioProcessorValueTreeState& state);
    ~ColorPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void localeChanged() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void timerCallback() override;

    void registerDemoTargets (TargetRegistry& registry);
    void showPickerForRow (ColourRow& row);
    void handleUserSlotClicked (int slot);

    /** Carries out a user-slot menu choice for a slot (1 Load, 2 Save current to, 3 Clear; anything
        else does nothing), as the menu reports it. */
    void handleUserSlotMenuResult (int slot, int result);

    /** The 27 background style names in the current language, in style-index order. */
    static juce::StringArray getBackgroundStyleLabels();

    /** The user-slot menu as handleUserSlotClicked shows it (1 Load, 2 Save current to, 3 Clear). */
    juce::PopupMenu buildUserSlotMenu (int slot) const;

    /** What lies behind the panel's own texts: its own body, or the host's surface. */
    Readable::Fill surfaceFill() const;

    std::function<void()> onCloseRequested;
    bool compactLayout = false;
    bool hostDrawsBackground = false;

    // Parts, for the host, the tour and tests.
    juce::Viewport& getViewport() noexcept { return viewport; }
    ScrollContent& getScrollContent() noexcept { return scrollContent; }
    ColourRow& getColourRow (int index) { return *colourRows[(size_t) index]; }
    PastelRow& getPastelRow() noexcept { return *pastelRow; }
    ToggleRow& getPanelBackingRow() noexcept { return *panelBackingRow; }
    BipolarPastelRow& getBackingPastelRow (int index) { return *backingPastelRows[(size_t) index]; }
    PresetCircleButton& getFactoryCircle (int index) { return *factoryCircles[(size_t) index]; }
    PresetCircleButton& getUserCircle (int index) { return *userCircles[(size_t) index]; }
    HorizontalButton& getUndoButton() noexcept { return *undoButton; }
    HorizontalButton& getSaveButton() noexcept { return *saveButton; }
    HorizontalButton& getDoneButton() noexcept { return *doneButton; }
    ToggleIconButtonComponent& getCloseButton() noexcept { return *closeButton; }
    RoundedDropDownContainer* getBackgroundStyleBox() noexcept { return backgroundStyleBox.get(); }
    juce::Label& getSystemTitleLabel() noexcept { return systemTitleLabel; }
    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    juce::Label& getSubtitleLabel() noexcept { return subtitleLabel; }
    juce::Label& getBackgroundSectionLabel() noexcept { return backgroundSectionLabel; }
    juce::Label& getThemePresetsLabel() noexcept { return themePresetsLabel; }
    SectionCard& getSectionCard (int index) { return sectionCards[(size_t) index]; }
    RowCard& getRowCard (int index) { return rowCards[(size_t) index]; }
    ColourPickerCallout* getPickerCallout() noexcept { return pickerCallout.get(); }
    const ThemeSeeds& getWorkingSeeds() const noexcept { return workingSeeds; }
    const UserColourSlots::Slots& getUserSlots() const noexcept { return userSlots; }
    size_t getUndoDepth() const noexcept { return undoStack.size(); }
    /** How many times the theme file has been written by this panel. */
    int getSaveCount() const noexcept { return saveCount; }

private:
    void commitSeeds (bool pushUndo);
    void syncControlsFromSeeds();
    void refreshThemeColours();
    void saveColourThemeFile (std::optional<UserColourSlots::SlotChange> slotChange = std::nullopt);
    void loadUserSlots();
    void refreshUserSlotLabels();
    void hidePicker();
    void undo();
    void applyFactoryPreset (int index);
    void rebuildBackgroundStyleBox();
    PresetCircleButton& circleForElement (int element);

    juce::AudioProcessorValueTreeState& state;
    bool syncingControls = false;
    bool inLocaleChange = false;
    bool slotMenuOpen = false;
    bool coloursForHostedBody = false;
    int saveCount = 0;
    ThemeSeeds workingSeeds;

    ScrollContent scrollContent;
    juce::Viewport viewport;
    std::array<SectionCard, 5> sectionCards;
    std::array<RowCard, 8> rowCards;
    juce::Label systemTitleLabel, titleLabel, subtitleLabel, backgroundSectionLabel;
    std::unique_ptr<RoundedDropDownContainer> backgroundStyleBox;
    std::unique_ptr<ToggleIconButtonComponent> closeButton;
    std::array<std::unique_ptr<ColourRow>, 4> colourRows;
    std::unique_ptr<PastelRow> pastelRow;
    std::unique_ptr<ToggleRow> panelBackingRow;
    std::array<std::unique_ptr<BipolarPastelRow>, 2> backingPastelRows;
    juce::Label themePresetsLabel;
    std::array<std::unique_ptr<PresetCircleButton>, factoryCircleCount> factoryCircles;
    std::array<std::unique_ptr<PresetCircleButton>, userCircleCount> userCircles;
    std::unique_ptr<HorizontalButton> undoButton, saveButton, doneButton;
    std::unique_ptr<ColourPickerCallout> pickerCallout;
    std::unique_ptr<UserSlotMenuLookAndFeel> menuLook;
    ThemeUndoHistory undoStack;
    UserColourSlots::Slots userSlots;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColorPanel)
};
