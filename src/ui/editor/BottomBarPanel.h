#pragma once

// The rounded strip along the bottom of the main editor. From the left: the MENU control, the
// language button with its menu and the blackout button (which asks the enclosing MasterEditor
// for its blackout view); on the right the migration pill, shown while settings migrations wait
// for the user or after automatic ones were applied; in the free middle the status message, shown
// while the processor forces WINDOW peak detection during a settling transition (polled every
// 500 ms). The interface language follows the "current_language" parameter, which the language
// menu writes.
//
// Message thread. The parameter, state-tree and registry callbacks and localeChanged may come from
// any thread: they post to the message thread with a safe pointer and act only while the bar
// still exists.

#include "ui/editor/BottomBarLayout.h"
#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/HorizontalButtonWToggle.h"
#include "ui/widgets/RoundedPanelBase.h"
#include "ui/widgets/TimerWhileShowing.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class OVELLimiterAudioProcessor;
class BottomMenuComponent;
class BottomBarLanguageMenuLookAndFeel;
class MigrationDialog;

class BottomBarPanel : public RoundedPanelBase,
                       public Theme::ThemeRefreshable,
                       public LocaleListener,
                       public juce::AudioProcessorValueTreeState::Listener,
                       public juce::ValueTree::Listener,
                       public juce::Timer
{
public:
    static constexpr int timerIntervalMs = 500;
    static constexpr float statusFontHeight = 12.0f;
    static constexpr float statusMinimumScale = 0.7f;
    static constexpr float pillFontHeight = 12.0f;
    static constexpr int languageMenuMinimumWidth = 170;
    /** How strongly the status pill is drawn (0..1). */
    static constexpr float statusPillStrength = 0.45f;

    BottomBarPanel (juce::AudioProcessorValueTreeState& parameters, OVELLimiterAudioProcessor& processor);
    ~BottomBarPanel() override;

    //==============================================================================
    void resized() override;
    void paintOverlay (juce::Graphics& g) override;
    void refreshTheme() override;
    void localeChanged() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void timerCallback() override;

    //==============================================================================
    // The children and the state they show, for the editor and tests.

    BottomMenuComponent* getMenuComponent() const noexcept { return menuComponent.get(); }
    ToggleIconButtonComponent* getBlackoutButton() const noexcept { return blackoutButton.get(); }
    HorizontalButtonWToggle* getLanguageButton() const noexcept { return languageButton.get(); }
    HorizontalButton* getMigrationPill() const noexcept { return migrationPill.get(); }
    MigrationDialog* getMigrationDialog() const noexcept { return migrationDialog.get(); }
    juce::Label& getStatusMessageLabel() noexcept { return statusMessageLabel; }
    bool isStatusMessageShown() const noexcept { return statusMessageShown; }
    bool isMigrationPillShown() const noexcept { return migrationPillShown; }
    const juce::StringArray& getLanguageCodes() const noexcept { return languageCodes; }
    const juce::StringArray& getLanguageNames() const noexcept { return languageNames; }
    int getSelectedLanguageIndex() const noexcept { return selectedLanguageIndex; }
    juce::LookAndFeel* getLanguageMenuLookAndFeel() const noexcept;

    /** The status message's text colour: the white text colour, or a readable one on the pill. */
    static juce::Colour statusTextColour();

    /** Whether the theme counts as light for the status pill: the background's perceived
        brightness is above 0.5. */
    static bool drawsStatusPillLight();

    /** The language menu's result as its callback applies it: item r (1-based), 0 when dismissed. */
    void applyLanguageMenuResult (int result);

    /** Opens the language menu (asynchronously) under the language button. */
    void showLanguagePopupMenu();

    /** Opens the migration dialog over the topmost component, as a click on the pill does. */
    void showMigrationDialog();

    /** Re-reads the processor's status and shows or hides the message. */
    void updateDspWarning();

    /** Recomputes the migration pill from the registry. */
    void updateMigrationPill();

private:
    void runBlackoutAction();
    void refreshLanguageList();
    void syncLanguageSelection (bool applyToLocale);
    void postSyncLanguageSelection();

    juce::AudioProcessorValueTreeState& parameters;
    OVELLimiterAudioProcessor& processor;
    std::unique_ptr<BottomMenuComponent> menuComponent;
    std::unique_ptr<ToggleIconButtonComponent> blackoutButton;
    std::unique_ptr<HorizontalButtonWToggle> languageButton;
    std::unique_ptr<BottomBarLanguageMenuLookAndFeel> languageMenuLookAndFeel;
    juce::StringArray languageCodes;
    juce::StringArray languageNames;
    int selectedLanguageIndex = 0;
    std::unique_ptr<HorizontalButton> migrationPill;
    std::unique_ptr<MigrationDialog> migrationDialog;
    int migrationListenerId = -1;
    bool migrationPillShown = false;
    size_t migrationHistoryMark = 0;
    juce::Label statusMessageLabel;
    bool statusMessageShown = false;
    const bool languageParameterPresent;

    // Made on the message thread at construction, so that posting from another thread only
    // copies an existing reference.
    const juce::Component::SafePointer<BottomBarPanel> safeThis{ this };

    // The status poll runs only while the bar is on screen.
    std::unique_ptr<TimerWhileShowing> statusTimer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BottomBarPanel)
};
