#pragma once

// The device part of the audio settings drawer. In the standalone program it wraps JUCE's device
// selector on the plug-in holder's device manager, restyled and scrolled without scroll bars, and
// a toggle for muting the live input that follows the main window's mute switch. In a plug-in
// there is no device manager: only the title, the close button and an empty scroll area.
//
// The selector's choosers have no ids of their own, so the guided tour finds them by their caption
// labels (the nearest label left of and level with each combo box).
//
// Message thread; a language or mute change reported elsewhere posts itself there and does
// nothing once the panel is gone.

#include "standalone/CustomStandaloneFilterWindow.h"
#include "ui/drawers/AudioSettingsTargetIds.h"
#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

class DynamicBackgroundContainer;
class TargetRegistry;

class CompactAudioSettingsPanel : public RoundedPanelBase,
                                  public Theme::ThemeRefreshable,
                                  public LocaleListener,
                                  public CustomStandaloneFilterWindow::MuteInputListener
{
public:
    /** The tour ids the owner hands in; an empty id registers nothing. */
    struct DemoTargetIds : AudioSettingsTargetIds
    {
        juce::String panelId, closeButtonId;
    };

    /** The round close button: a faint disc with a cross. */
    class CircleButtonLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    };

    /** The selector's pills, menus, fonts and group frames, coloured from the palette. */
    class CompactAudioLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        CompactAudioLookAndFeel();
        /** Installs the colour table from the current palette. */
        void applyColourTable();

        void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
        juce::Font getComboBoxFont (juce::ComboBox&) override;
        void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                const juce::String& text, const juce::String& shortcutKeyText, const juce::Drawable* icon, const juce::Colour* textColour) override;
        juce::Font getPopupMenuFont() override;
        juce::Font getLabelFont (juce::Label&) override;
        void drawGroupComponentOutline (juce::Graphics&, int width, int height, const juce::String& text, const juce::Justification&, juce::GroupComponent&) override;
    };

    struct Layout
    {
        juce::Rectangle<int> header, title, closeButton, muteToggle, viewport;
        int selectorWidth = 0;
    };

    static constexpr float cornerRadius = 15.0f;
    static constexpr int margin = 12;
    static constexpr int headerHeight = 38;
    static constexpr int closeSide = 30;
    static constexpr int muteRowHeight = 30;
    static constexpr int selectorHeight = 320;
    static constexpr int separatorY = 50;
    static constexpr float titleFontHeight = 18.0f;

    /** Where everything goes in a panel of this size, with or without the mute row. Pure. */
    static Layout computeLayout (int width, int height, bool withMuteRow) noexcept;

    /** Lower case, then only a-z and 0-9 ("Audio buffer size:" gives "audiobuffersize"). */
    static juce::String normaliseCaption (const juce::String& text);

    /** The caption of a combo box among the selector's descendants: the non-empty label whose
        right edge is at most 24 px past the box's left edge and whose centre is level with the
        box's (within max(box height, 20)), closest by horizontal plus vertical distance; the first
        one met wins a tie. Null when none qualifies. */
    static juce::Label* findCaptionLabel (juce::Component& selector, juce::ComboBox& box);

    /** The first combo box (depth first) whose caption contains any of the candidates, compared
        normalised; null when none does. */
    static juce::ComboBox* findChooser (juce::Component& selector, const juce::StringArray& candidates);

    explicit CompactAudioSettingsPanel (juce::AudioProcessorValueTreeState& state);
    ~CompactAudioSettingsPanel() override;

    void setEmbedded (bool shouldBeEmbedded);
    bool isEmbedded() const noexcept { return embedded; }

    void registerDemoTargets (TargetRegistry& registry, const DemoTargetIds& ids);
    /** Queues one deferred refresh of the chooser targets; a queued one is not doubled. */
    void scheduleDynamicDemoTargetRefresh();
    bool isDynamicRefreshPending() const noexcept { return dynamicRefreshPending; }

    void localeChanged() override;
    void refreshTheme() override;
    void muteInputStateChanged (bool isMuted) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

    /** Set by the owner; the close button calls it. */
    std::function<void()> onClose;

    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    juce::TextButton& getCloseButton() noexcept { return closeButton; }
    juce::Viewport& getViewport() noexcept { return viewport; }
    juce::ToggleButton& getMuteInputToggle() noexcept { return muteInputToggle; }
    /** The device selector, or null (plug-in, or no standalone window). */
    juce::Component* getDeviceSelector() const noexcept { return content.get(); }
    DynamicBackgroundContainer* getBackground() const noexcept { return background.get(); }
    bool hasMuteToggle() const noexcept { return standalone; }

private:
    void refreshChooserTargets();
    void applyViewportSettings();
    void applySelectorStyle();
    void applyColours();

    juce::AudioProcessorValueTreeState& state;
    const bool standalone;
    std::unique_ptr<DynamicBackgroundContainer> background;
    juce::Label titleLabel;
    juce::TextButton closeButton;
    juce::Viewport viewport;
    std::unique_ptr<juce::Component> content;
    juce::ToggleButton muteInputToggle;
    bool embedded = false;
    TargetRegistry* demoTargetRegistry = nullptr;
    DemoTargetIds demoTargetIds;
    bool dynamicRefreshPending = false;
    CircleButtonLookAndFeel circleLookAndFeel;
    CompactAudioLookAndFeel compactLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CompactAudioSettingsPanel)
};
