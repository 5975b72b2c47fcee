#pragma once

// The standalone's own audio settings window, used when the editor offers no drawer for them: a
// themed modal dialog around JUCE's device selector on the plug-in holder's device manager, with
// the live-input mute toggle above it. The owner keeps the window's safe pointer and the dialog's
// look-and-feel between openings; the look-and-feel outlives each window and is released 250 ms
// after closeDialog, so components still being torn down can reach it. Message thread only.

#include "ui/drawers/AudioSettingsTargetIds.h"
#include "ui/theme/ThemeRefreshable.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>

#include <memory>

class DynamicBackgroundContainer;
class TargetRegistry;

class NativeAudioSettingsDialog
{
public:
    /** Pills, menus, buttons, the title bar with its "X" button and the gradient border, coloured
        from the palette. */
    class NativeAudioLookAndFeel : public juce::LookAndFeel_V4,
                                   public Theme::ThemeRefreshable
    {
    public:
        NativeAudioLookAndFeel();
        ~NativeAudioLookAndFeel() override;

        /** How many of these exist now (the owner's and those waiting for their delayed release). */
        static int getNumLiveInstances() noexcept;

        /** Installs the colour table from the current palette. */
        void refreshTheme() override;

        void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
        juce::Font getComboBoxFont (juce::ComboBox&) override;
        void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                const juce::String& text, const juce::String& shortcutKeyText, const juce::Drawable* icon, const juce::Colour* textColour) override;
        juce::Font getPopupMenuFont() override;
        juce::Font getLabelFont (juce::Label&) override;
        void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool highlighted, bool down) override;
        juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
        void drawResizableWindowBorder (juce::Graphics&, int width, int height, const juce::BorderSize<int>&, juce::ResizableWindow&) override;
        void drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int width, int height, int titleSpaceX, int titleSpaceW, const juce::Image* icon, bool drawTitleTextOnLeft) override;
        juce::Button* createDocumentWindowButton (int buttonType) override;
        void positionDocumentWindowButtons (juce::DocumentWindow&, int titleBarX, int titleBarY, int titleBarW, int titleBarH,
                                            juce::Button* minimiseButton, juce::Button* maximiseButton, juce::Button* closeButton, bool positionTitleBarButtonsOnLeft) override;
        void drawGroupComponentOutline (juce::Graphics&, int width, int height, const juce::String& text, const juce::Justification&, juce::GroupComponent&) override;

        /** The text of the title bar's close button. */
        static constexpr const char* closeButtonText = "X";
    };

    /** The device selector with the mute toggle above it; the content does not follow mute
        changes made elsewhere. */
    class AudioSettingsContent : public juce::Component
    {
    public:
        AudioSettingsContent (std::unique_ptr<juce::AudioDeviceSelectorComponent> selector, bool initiallyMuted);
        void resized() override;

        juce::AudioDeviceSelectorComponent& getSelector() noexcept { return *selector; }
        juce::ToggleButton& getMuteToggle() noexcept { return muteToggle; }

    private:
        std::unique_ptr<juce::AudioDeviceSelectorComponent> selector;
        juce::ToggleButton muteToggle;
    };

    /** The dialog's content: a paused background behind a viewport onto the settings. */
    class BorderedContentWrapper : public juce::Component
    {
    public:
        BorderedContentWrapper (std::unique_ptr<AudioSettingsContent> content, juce::AudioProcessorValueTreeState* state);
        ~BorderedContentWrapper() override;
        void resized() override;
        void paint (juce::Graphics&) override;

        juce::Viewport& getViewport() noexcept { return viewport; }
        DynamicBackgroundContainer* getBackground() const noexcept { return background.get(); }

    private:
        std::unique_ptr<DynamicBackgroundContainer> background;
        std::unique_ptr<AudioSettingsContent> content;
        juce::Viewport viewport;
    };

    /** The tour ids the owner hands in; an empty id registers nothing. */
    struct DemoTargetIds : AudioSettingsTargetIds
    {
        juce::String dialogId;
    };

    using DialogPointer = juce::Component::SafePointer<juce::DialogWindow>;
    using LookAndFeelHolder = std::unique_ptr<NativeAudioLookAndFeel>;

    static constexpr int selectorWidth = 450;
    static constexpr int selectorHeight = 360;
    static constexpr int contentHeight = 400;
    static constexpr int wrapperHeight = 464;
    static constexpr int viewportInset = 12;
    static constexpr int scrollBarThickness = 10;
    static constexpr int lookAndFeelReleaseDelayMs = 250;

    static constexpr const char* wrapperComponentId = "demo.nativeAudio.wrapper";
    static constexpr const char* viewportComponentId = "demo.nativeAudio.viewport";
    static constexpr const char* contentComponentId = "demo.nativeAudio.content";
    static constexpr const char* deviceSelectorComponentId = "demo.nativeAudio.deviceSelector";
    static constexpr const char* muteInputComponentId = "demo.nativeAudio.muteInput";

    /** Brings an open dialog to the front; otherwise builds a new one titled
        "audio_settings_title", centred over the anchor's window, and keeps it in dialog (and its
        look-and-feel, made on first use, in lookAndFeelHolder). Returns the dialog pointer. */
    static DialogPointer show (juce::Component* anchor,
                               juce::AudioDeviceManager& deviceManager,
                               DialogPointer& dialog,
                               LookAndFeelHolder& lookAndFeelHolder,
                               juce::AudioProcessorValueTreeState* state);

    /** The live dialog window the pointer refers to, or null. */
    static juce::DialogWindow* findDialogWindow (const DialogPointer& dialog);

    /** Re-applies the palette to the look-and-feel and to an open dialog; nothing without a
        look-and-feel. */
    static void applyDialogColours (DialogPointer& dialog, LookAndFeelHolder& lookAndFeelHolder);

    /** Registers the dialog's guided-tour targets; nothing without a window. */
    static void registerDemoTargets (TargetRegistry& registry, juce::DialogWindow* window, const DemoTargetIds& ids);

    /** Dismisses open popup menus, closes and deletes an open dialog, and releases the
        look-and-feel 250 ms later; the holder is empty at once. */
    static void closeDialog (DialogPointer& dialog, LookAndFeelHolder& lookAndFeelHolder);

    /** Sets the look-and-feel on the component (when it differs) and on every descendant. */
    static void setLookAndFeelRecursive (juce::Component* component, juce::LookAndFeel* lookAndFeel);

    /** The component itself or its first descendant (depth first) with this component ID. */
    static juce::Component* findComponentById (juce::Component* component, const juce::String& id);
};
