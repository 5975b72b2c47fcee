#pragma once

// The general settings drawer: a title, a close button and a scrolling column of setting cards in
// two sections. PREFERENCES: whether the output volume slider is always shown (a bool property
// on the parameter tree's state) and how new instances open their graph area (a key of the
// machine-wide graph layout settings file). SYSTEM: buffer defense and background animation (two
// parameters) and, while the processor's migration registry lists pending migrations, a row
// whose button opens the migration dialog.
//
// Message thread. Parameter, state and locale callbacks made elsewhere only post work there;
// every action and posted message holds a safe pointer to the drawer and does nothing once it is
// gone. The settings file is read on a background thread and written by the process's settings
// writer, so a slow disk or another instance holding the file's lock never stalls the interface,
// and closing the drawer waits for neither; a choice made just before the drawer dies is still
// written.

#include "ui/drawers/SettingCard.h"
#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/RoundedDropDownContainer.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

class HorizontalButton;
class MigrationDialog;
class OVELLimiterAudioProcessor;
class TargetRegistry;
class ToggleIconButtonComponent;

namespace Migration
{
class Registry;
}

class SettingsGeneralPanel : public juce::Component,
                             public Theme::ThemeRefreshable,
                             public juce::Button::Listener,
                             public juce::AudioProcessorValueTreeState::Listener,
                             public juce::ValueTree::Listener,
                             public LocaleListener,
                             private RoundedDropDownContainer::Listener
{
public:
    static constexpr int margin = 12;
    static constexpr int headerHeight = 34;
    static constexpr int closeSideLimit = 36;
    static constexpr int titleCloseGap = 8;
    static constexpr int headerViewportGap = 10;
    static constexpr int sectionHeaderHeight = 18;
    static constexpr int cardGap = 6;
    static constexpr int migrationsControlWidth = 180;
    static constexpr float titleFontHeight = 15.0f;
    static constexpr float sectionFontHeight = 14.0f;
    static constexpr float dropDownFontHeight = 13.0f;
    static constexpr juce::uint8 dividerAlpha = 36;

    /** The state property of row 1 (absent reads as false). */
    static const juce::Identifier forceVolumeSliderProperty;

    /** The component inside the viewport: section headers and cards; the owner paints the
        dividers through onPaint. */
    class RowsContent : public juce::Component
    {
    public:
        ~RowsContent() override { onPaint = nullptr; }
        void paint (juce::Graphics& g) override
        {
            if (onPaint)
                onPaint (g);
        }

        std::function<void (juce::Graphics&)> onPaint;
    };

    explicit SettingsGeneralPanel (juce::AudioProcessorValueTreeState& state);
    ~SettingsGeneralPanel() override;

    void registerDemoTargets (TargetRegistry& registry);

    void visibilityChanged() override;
    void paint (juce::Graphics&) override {}
    void resized() override;

    void refreshTheme() override;
    void buttonClicked (juce::Button*) override;
    void buttonStateChanged (juce::Button*) override {}
    void parameterChanged (const juce::String& parameterId, float newValue) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void localeChanged() override;

    /** The drawer never closes itself: the close button calls this when it is set. */
    std::function<void()> onClose;

    // What the drawer shows, for its owner's tour and for tests.
    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    juce::Label& getPreferencesLabel() noexcept { return preferencesLabel; }
    juce::Label& getSystemLabel() noexcept { return systemLabel; }
    ToggleIconButtonComponent* getCloseButton() const noexcept { return closeButton.get(); }
    juce::Viewport& getViewport() noexcept { return viewport; }
    RowsContent& getRowsContent() noexcept { return rowsContent; }
    SettingCard& getForceVolumeCard() noexcept { return forceVolumeCard; }
    SettingCard& getNewInstanceLayoutCard() noexcept { return newInstanceLayoutCard; }
    SettingCard& getBufferDefenseCard() noexcept { return bufferDefenseCard; }
    SettingCard& getAnimationCard() noexcept { return animationCard; }
    SettingCard& getMigrationsCard() noexcept { return migrationsCard; }
    RoundedDropDownContainer* getForceVolumeDropdown() const noexcept { return forceVolumeDropdown.get(); }
    RoundedDropDownContainer* getNewInstanceLayoutDropdown() const noexcept { return newInstanceLayoutDropdown.get(); }
    RoundedDropDownContainer* getBufferDefenseDropdown() const noexcept { return bufferDefenseDropdown.get(); }
    RoundedDropDownContainer* getAnimationDropdown() const noexcept { return animationDropdown.get(); }
    HorizontalButton* getMigrationsButton() const noexcept { return migrationsButton.get(); }
    MigrationDialog* getMigrationDialog() const noexcept { return migrationDialog.get(); }
    bool isMigrationsRowVisible() const noexcept { return migrationsRowVisible; }
    std::array<int, 2> getDividerY() const noexcept { return dividerY; }

    /** Height of the column for a width, as the layout measures it. */
    int measureRows (int width) { return layoutRows (width, false); }

    /** True while a read of the settings file is on its way or a write is not yet on disk. */
    bool isSettingsFileBusy() const;

private:
    void dropDownSelectionChanged (RoundedDropDownContainer* source, int selectedItemIndex) override;

    void configureCard (SettingCard& card);
    std::unique_ptr<RoundedDropDownContainer> makeCardDropdown (SettingCard& card);
    void setCardTexts (SettingCard& card, const juce::String& title, const juce::String& description);

    void setupPreferenceDropdowns();
    void refreshForceVolumeDropdown();
    void syncForceVolumeDropdown();
    void setForceVolumeSlider (bool on);

    void setupGraphLayoutNewInstanceDropdown();
    void refreshNewInstanceLayoutDropdown();
    void syncNewInstanceLayoutDropdown();
    void storeNewInstanceLayout (bool empty);

    void setupParameterDropdowns();
    void refreshParameterDropdowns();
    void syncParameterDropdowns();

    void setupMigrationsRow();
    void refreshMigrationsRow();
    void showMigrationDialog();

    int layoutRows (int width, bool place);
    int placeCard (SettingCard& card, int y, int width, bool place);
    void paintDividers (juce::Graphics& g);

    /** Posts the call to the message thread when made elsewhere, and reports whether it did. */
    bool deferToMessageThread (void (SettingsGeneralPanel::*action)());
    int languageIndex();
    OVELLimiterAudioProcessor* productProcessor() const;
    Migration::Registry* registry() const;

    juce::AudioProcessorValueTreeState& state;

    juce::Label titleLabel;
    std::unique_ptr<ToggleIconButtonComponent> closeButton;
    juce::Viewport viewport;
    RowsContent rowsContent;
    juce::Label preferencesLabel, systemLabel;
    SettingCard forceVolumeCard;
    std::unique_ptr<RoundedDropDownContainer> forceVolumeDropdown;
    SettingCard newInstanceLayoutCard;
    std::unique_ptr<RoundedDropDownContainer> newInstanceLayoutDropdown;
    SettingCard bufferDefenseCard;
    std::unique_ptr<RoundedDropDownContainer> bufferDefenseDropdown;
    SettingCard animationCard;
    std::unique_ptr<RoundedDropDownContainer> animationDropdown;
    SettingCard migrationsCard;
    std::unique_ptr<HorizontalButton> migrationsButton;
    std::unique_ptr<MigrationDialog> migrationDialog;
    int migrationListenerId = -1;
    bool migrationsRowVisible = false;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> bufferDefenseAttachment, animationAttachment;
    std::array<int, 2> dividerY{ -1, -1 };

    // The settings file is read on the process's background pool (reads in flight counted until
    // their result is posted back) and written by the settings writer; a read posted back is
    // applied only when no choice was made since it was queued.
    std::shared_ptr<std::atomic<int>> layoutReadsInFlight = std::make_shared<std::atomic<int>> (0);
    int layoutReadGeneration = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsGeneralPanel)
};
