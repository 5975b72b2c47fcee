#pragma once

// The strip along the top of the main editor: the logo, the product title, the preset display
// (category menu, previous and next preset, the preset's name and the seven product-state buttons:
// slots A to D, copy, undo, redo), BYPASS and, in the standalone program only, the input-mute
// indicator and the audio-settings button at the right edge.
//
// Message thread. The listener callbacks and the two public setters may be called from any
// thread: they post themselves to the message thread with a safe pointer and run only while the
// bar still exists.

#include "processor/ActionStateListener.h"
#include "standalone/CustomStandaloneFilterWindow.h"
#include "ui/drawers/NativeAudioSettingsDialog.h"
#include "ui/editor/TopBarLayout.h"
#include "ui/editor/TopBarPresetListing.h"
#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/HorizontalButtonWDualToggle.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/RoundedPanelBase.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class LibraryPanel;
class OVELLimiterAudioProcessor;
class PresetPanel;
class TargetRegistry;

class TopBarPanel : public RoundedPanelBase,
                    public juce::Button::Listener,
                    public RoundedDropDownContainer::Listener,
                    public juce::ValueTree::Listener,
                    public Theme::ThemeRefreshable,
                    public ProductState::ActionStateListener,
                    public LocaleListener,
                    public CustomStandaloneFilterWindow::MuteInputListener
{
public:
    using PresetEntry = TopBarPresetListing::Entry;

    /** The category menu's look: a rounded translucent body with a gradient outline, rounded
        items with a check mark, bold headers. */
    class PresetCategoryMenuLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        PresetCategoryMenuLookAndFeel();

        /** The four popup colours from the palette (again after every theme change). */
        void applyPaletteColours();

        void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
        void drawPopupMenuBackgroundWithOptions (juce::Graphics&, int width, int height, const juce::PopupMenu::Options&) override;
        void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText, const juce::Drawable* icon, const juce::Colour* textColour) override;
        void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area, const juce::String& sectionName) override;
        void drawPopupMenuSectionHeaderWithOptions (juce::Graphics&, const juce::Rectangle<int>& area, const juce::String& sectionName, const juce::PopupMenu::Options&) override;
        juce::Font getPopupMenuFont() override;

        /** The item and header text colours as painted (readable on their fills). */
        static juce::Colour itemTextColour (bool highlighted);
        static juce::Colour headerTextColour();
    };

    TopBarPanel (juce::AudioProcessorValueTreeState& parameters, OVELLimiterAudioProcessor& processor);
    ~TopBarPanel() override;

    //==============================================================================
    // Called by the main editor.

    void setAudioSettingsButtonToggled (bool on);   // any thread
    void setAudioPlayerPanelVisible (bool visible); // any thread
    bool isAudioSettingsButtonOn() const;
    void registerDemoTargets (TargetRegistry& registry);

    std::function<void()> onAudioSettingsRequested;
    std::function<void()> onAudioSettingsClosed;
    std::function<void()> onPresetBrowserRequested;
    juce::Component::SafePointer<PresetPanel> presetPanelRef;
    juce::Component::SafePointer<LibraryPanel> libraryPanelRef;

    //==============================================================================
    // Presets.

    void rebuildPresetCategoryList();
    void showPresetCategoryPopupMenu();
    void stepPreset (int delta);
    std::vector<PresetEntry> collectPresetEntries (const juce::String& category) const;
    void updatePresetDisplay();
    juce::String getPresetTypeDisplayName (const juce::String& tag) const;
    juce::String getSelectedPresetCategory() const;
    void selectPresetCategory (const juce::String& tag);
    void togglePresetBrowser();

    //==============================================================================
    // Product-state buttons.

    void handleProductStateAction (HorizontalButtonWDualToggle::ProductStateActionButton action);
    void refreshProductStateActionButtons();
    bool isCopyArmed() const noexcept { return copyArmed; }
    /** How many indicator values the last refreshes pushed into the display, in total. */
    int getIndicatorPushCount() const noexcept { return indicatorPushes; }

    //==============================================================================
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void dropDownSelectionChanged (RoundedDropDownContainer*, int) override {}
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void refreshTheme() override;
    void productStateActionStateChanged() override;
    void localeChanged() override;
    void muteInputStateChanged (bool isMuted) override;

    //==============================================================================
    // The children, for the editor and tests.

    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    juce::DrawableImage* getLogo() const noexcept { return logoImage.get(); }
    ToggleIconButtonComponent* getBypassButton() const noexcept { return bypassButton.get(); }
    ToggleIconButtonComponent* getAudioSettingsButton() const noexcept { return audioSettingsButton.get(); }
    HorizontalButtonWDualToggle* getPresetDisplay() const noexcept { return presetDisplay.get(); }
    RoundedDropDownContainer* getPresetCategoryDropDown() const noexcept { return presetCategoryDropDown.get(); }
    juce::Label& getMuteInputIndicator() noexcept { return muteInputIndicator; }
    const juce::StringArray& getPresetCategoryIds() const noexcept { return presetCategoryIds; }
    const juce::StringArray& getPresetCategoryNames() const noexcept { return presetCategoryNames; }
    bool isPresetCategoryMenuShowing() const noexcept { return presetCategoryMenuShowing; }
    NativeAudioSettingsDialog::DialogPointer getNativeAudioDialog() const { return nativeAudioDialog; }
    NativeAudioSettingsDialog::NativeAudioLookAndFeel* getNativeAudioLookAndFeel() const noexcept { return nativeAudioLookAndFeel.get(); }
    bool isStandaloneBuild() const noexcept { return standalone; }

    /** The embedded logo, decoded once and cached. */
    static juce::Image loadLogoImage();

    /** The category menu's result, as its callback applies it: item r (1-based) of the ids
        listed; 0 only clears the showing flag. */
    void applyPresetCategoryMenuResult (int result, const juce::StringArray& listedIds);

private:
    void openAudioSettingsFromTopBar();
    void closeAudioSettingsFromTopBar();
    void closeAudioSettingsIfHidden();
    void applyTitleColour();
    void refreshLogoImage();
    void applyLocalisedTooltips();
    void setupMuteIndicator();
    bool buildGate() const;
    void handlePropertyChange (const juce::Identifier& property);

    juce::AudioProcessorValueTreeState& apvts;
    OVELLimiterAudioProcessor& processor;
    const bool standalone;

    juce::Label titleLabel;
    std::unique_ptr<juce::DrawableImage> logoImage;
    std::unique_ptr<ToggleIconButtonComponent> bypassButton;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> bypassAttachment;
    std::unique_ptr<RoundedDropDownContainer> presetCategoryDropDown;
    std::unique_ptr<HorizontalButtonWDualToggle> presetDisplay;
    std::unique_ptr<ToggleIconButtonComponent> audioSettingsButton;
    bool audioPlayerPanelVisible = false;
    NativeAudioSettingsDialog::DialogPointer nativeAudioDialog;
    NativeAudioSettingsDialog::LookAndFeelHolder nativeAudioLookAndFeel;
    juce::Label muteInputIndicator;

    bool copyArmed = false;
    bool indicatorsRefreshed = false;
    bool lastCopyArmed = false;
    int lastActiveSlot = -2;
    std::array<bool, 4> lastSlotFilled{};
    int indicatorPushes = 0;

    juce::StringArray presetCategoryIds;
    juce::StringArray presetCategoryNames;
    bool presetCategoryMenuShowing = false;
    std::unique_ptr<PresetCategoryMenuLookAndFeel> presetCategoryMenuLookAndFeel;

    TargetRegistry* targetRegistry = nullptr;

    // Made on the message thread at construction, so that posting from another thread only
    // copies an existing reference.
    const juce::Component::SafePointer<TopBarPanel> safeThis{ this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TopBarPanel)
};
