#pragma once

// The correction EQ's panel: switches the EQ stage on and off, chooses FIR or SOS filtering with
// the settings of each, sets mix and output gain, imports or clears the correction curve, shows
// the correction state, the curve and the designed response in a FilterGraphPanel and, when it
// has the processor, the embedded analyser host. Message thread; parameterChanged and
// localeChanged may arrive on any thread and only post.

#include "FilterGraphPanel.h"
#include "InnerRowComponent.h"
#include "PostDSPEQPanelLayout.h"

#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/DozEzoLookAndFeel.h"
#include "ui/widgets/FittedText.h"
#include "ui/widgets/LabelComponent.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

class CustomErrorDialog;
class CustomNotificationDialog;
class HorizontalButton;
class OVELLimiterAudioProcessor;
class PostDSPEQGraphHost;
class PostDSPEQProcessor;
class RotaryKnobContainer;
class TargetRegistry;
class ToggleIconButtonComponent;

class PostDSPEQPanel : public RoundedPanelBase,
                       public Theme::ThemeRefreshable,
                       public juce::AudioProcessorValueTreeState::Listener,
                       public LocaleListener
{
public:
    /** A caption over one control that can be swapped for another (the FIR and SOS settings
        share the same slots). The slot never owns its control. */
    class LabeledControlSlot : public juce::Component
    {
    public:
        static constexpr int captionHeight = 22;
        static constexpr int controlHeight = 30;

        LabeledControlSlot();

        /** Hides the control shown so far (it stays a child), shows this one under the caption. */
        void setControl (juce::Component* newControl, const juce::String& captionText);

        LabelComponent& getCaption() noexcept { return caption; }
        /** The caption as given, before it was fitted to the slot. */
        const juce::String& getCaptionText() const noexcept { return captionSource; }

        struct CaptionFit
        {
            float fontHeight = 12.0f;
            juce::String text; // with a line break when it takes two lines
        };
        static CaptionFit fitCaption (const juce::String& text, float width);
        static constexpr int captionTextInset = 5; // the label's own border each side
        juce::Component* getControl() const noexcept { return control; }

        void resized() override;

    private:
        LabelComponent caption;
        juce::String captionSource;
        juce::Component* control = nullptr;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LabeledControlSlot)
    };

    /** Opens a chooser and reports the chosen file (empty when cancelled) on the message thread.
        The default launches the chooser asynchronously; tests put their own in its place. */
    using ChooserLauncher = std::function<void (juce::FileChooser&, std::function<void (const juce::File&)>)>;

    static constexpr const char* enabledParameterId = "postdsp_enabled";
    static constexpr const char* useSosParameterId = "postdsp_use_sos_filters";
    static constexpr const char* curveBlobProperty = "postdsp_curve_blob";
    static constexpr const char* chooserPatterns = "*.csv;*.txt;*.eq;*.apo";
    static constexpr const char* filterResponseLabel = "Filter Response";
    static constexpr const char* impulseResponseLabel = "IR Response";

    static constexpr float cornerRadius = 15.0f;
    static constexpr float outlineThickness = 1.4f;
    static constexpr float controlTextHeight = 12.0f;
    static constexpr float titleTextHeight = 20.0f;
    static constexpr float subtitleTextHeight = 13.0f;
    static constexpr float stateCaptionTextHeight = 12.0f;
    static constexpr float statusTextHeight = 13.0f;
    static constexpr float statusMinimumScale = minimumCaptionScale;
    /** Smaller sizes the status text steps down to when it cannot fit at its own. */
    static constexpr float statusSmallerTextHeights[] = { 12.0f, 11.0f };

    /** processor may be null: then there is no analyser host. */
    PostDSPEQPanel (juce::AudioProcessorValueTreeState& eqState, PostDSPEQProcessor& eqProcessor, OVELLimiterAudioProcessor* processor);
    PostDSPEQPanel (juce::AudioProcessorValueTreeState& eqState, PostDSPEQProcessor& eqProcessor, OVELLimiterAudioProcessor& processor);
    ~PostDSPEQPanel() override;

    void resized() override;
    /** Scrolls the panel's parts when they are laid out taller than the panel. */
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void refreshTheme() override;
    void parameterChanged (const juce::String& parameterId, float newValue) override;
    void localeChanged() override;

    //==============================================================================
    /** Puts the FIR or SOS settings into the slots and enables only those; lays the panel out
        again when the topology changed. */
    void applyFilterTypeLayout (bool useSos);
    /** Topology from the parameter, the status text and CLEAR (enabled exactly with a curve). */
    void updateEqControlEnablement();

    /** Opens the import chooser unless one is open already. */
    void openCsvChooser();
    /** The chooser's result: checks and imports the file, reports the outcome in a dialog. */
    void handleCurveFileChosen (const juce::FileChooser& finished, const juce::File& file);
    /** Shows an import's outcome; it replaces whatever an earlier import showed, of either kind. */
    void showImportError (const juce::String& message);
    void showImportNotification (const juce::String& title, const juce::String& message);
    void clearCurve();
    /** Closes the notes or success dialog once the curve it spoke of is no longer the one stored
        (cleared, or replaced by a preset, undo or the host). */
    void closeNotesOfAGoneCurve();

    /** The panel, its controls, the import and clear actions, the curve blob and the graph's
        data type for a guided tour; every callback does nothing once the panel is gone (the
        graph-data ones: once the graph is gone). */
    void registerDemoTargets (TargetRegistry& registry);

    /** The correction-state text: the no-curve text, or the curve's name over its IR status. */
    juce::String updateEqStatusLine() const;
    /** Hands the graph the curve (series 0) and the designed response (series 1). */
    void updateCurvePreview();

    ChooserLauncher chooserLauncher;

    //==============================================================================
    bool isChooserOpen() const noexcept { return fileChooser != nullptr; }
    CustomErrorDialog* getErrorDialog() const noexcept { return errorDialog.get(); }
    CustomNotificationDialog* getNotificationDialog() const noexcept { return notificationDialog.get(); }

    ToggleIconButtonComponent& getPowerToggle() const noexcept { return *powerToggle; }
    HorizontalButton& getFilterTypeButton() const noexcept { return *filterTypeButton; }
    HorizontalButton& getPhaseButton() const noexcept { return *phaseButton; }
    HorizontalButton& getSpacingButton() const noexcept { return *spacingButton; }
    HorizontalButton& getImportButton() const noexcept { return *importButton; }
    HorizontalButton& getClearButton() const noexcept { return *clearButton; }
    RoundedDropDownContainer& getFirSizeBox() noexcept { return firSizeBox; }
    RoundedDropDownContainer& getSosRateBox() noexcept { return sosRateBox; }
    RotaryKnobContainer& getMixKnob() const noexcept { return *mixKnob; }
    RotaryKnobContainer& getGainKnob() const noexcept { return *gainKnob; }
    InnerRowComponent& getActionRow() const noexcept { return *actionRow; }
    InnerRowComponent& getKnobRow() const noexcept { return *knobRow; }
    InnerRowComponent& getSlotRow() const noexcept { return *slotRow; }
    LabeledControlSlot& getTypeSlot() const noexcept { return *typeSlot; }
    LabeledControlSlot& getSizeSlot() const noexcept { return *sizeSlot; }
    LabeledControlSlot& getPhaseSlot() const noexcept { return *phaseSlot; }
    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    juce::Label& getSubtitleLabel() noexcept { return subtitleLabel; }
    juce::Label& getCorrectionStateLabel() noexcept { return correctionStateLabel; }
    juce::Label& getStatusLabel() noexcept { return statusLabel; }
    RoundedPanelBase& getStatusCard() noexcept { return statusCard; }
    FilterGraphPanel& getFilterGraph() const noexcept { return *filterGraph; }
    PostDSPEQGraphHost* getGraphHost() const noexcept { return graphHost.get(); }
    /** Shown only while the panel is too short for its parts. */
    juce::ScrollBar& getScrollBar() noexcept { return scrollBar; }
    int getScrollOffset() const noexcept { return scrollOffset; }
    /** The height the parts are laid out in: the panel's, or more while it scrolls. */
    int getContentHeight() const noexcept { return contentHeight; }

    static constexpr int scrollBarWidth = 6;

    /** How the status label draws its text into a box: the font height and the lines. */
    struct StatusFit
    {
        float fontHeight = statusTextHeight;
        juce::StringArray lines;
    };

    /** Fits the status text into a box: its own lines when each fits (narrowed at most to
        statusMinimumScale), else a one-line text wrapped into as many lines as the height holds,
        unnarrowed where it can be and otherwise with its lines balanced so that none is
        narrowed below the floor; at the status size, else at the smaller ones. Lines break at
        spaces and between Japanese characters (anywhere in text with neither). A line's box
        may reach statusLineOverhang past the height on either side: its letters lie inside it.
        When nothing fits, the smallest size with the lines cut to the height (the last one
        ends in an ellipsis when drawn). */
    static StatusFit fitStatus (const juce::String& text, float width, float height);
    static constexpr float statusLineOverhang = 1.0f;

private:
    /** The status text: each of its lines fitted to the width (narrowed, then broken once). */
    class StatusLabel : public juce::Label
    {
    public:
        void paint (juce::Graphics&) override;

    private:
        juce::String cachedText;
        juce::Rectangle<float> cachedArea;
        StatusFit cachedFit;
    };

    /** Tells the panel where the scroll bar was moved to. */
    struct ScrollBarMoves : juce::ScrollBar::Listener
    {
        std::function<void (double)> moved;
        void scrollBarMoved (juce::ScrollBar*, double newRangeStart) override
        {
            if (moved)
                moved (newRangeStart);
        }
    };

    void applyLabelColours();
    static void applyLabelFont (juce::Label& label, float height, bool bold);
    void applyStateTexts();
    /** The action buttons' text size: the usual one, or smaller where the words need it. */
    void fitActionTexts();
    void showFirSlots();
    bool useSosFromParameter() const;

    /** The panel when it still exists and has a parent; what every callback resolves first. */
    static PostDSPEQPanel* getAttachedPanel (const juce::Component::SafePointer<PostDSPEQPanel>& safe);

    juce::AudioProcessorValueTreeState& eqState;
    PostDSPEQProcessor& eqProcessor;
    OVELLimiterAudioProcessor* processor = nullptr;

    DozEzoLookAndFeel panelLookAndFeel;
    juce::Label titleLabel, subtitleLabel, correctionStateLabel;
    StatusLabel statusLabel;
    RoundedPanelBase statusCard{ cornerRadius };
    RoundedDropDownContainer firSizeBox, sosRateBox;
    juce::Component knobSpacer;
    std::unique_ptr<ToggleIconButtonComponent> powerToggle;
    RotaryKnobContainer* mixKnob = nullptr;
    RotaryKnobContainer* gainKnob = nullptr;
    std::unique_ptr<HorizontalButton> filterTypeButton, phaseButton, spacingButton, importButton, clearButton;
    std::unique_ptr<InnerRowComponent> actionRow, knobRow, slotRow;
    std::unique_ptr<LabeledControlSlot> typeSlot, sizeSlot, phaseSlot;

    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> useSosAttachment, linearPhaseAttachment, spacingAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> firSizeAttachment, oversampleAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> mixAttachment, gainAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> enabledAttachment;

    std::shared_ptr<juce::FileChooser> fileChooser;
    std::unique_ptr<FilterGraphPanel> filterGraph;
    std::unique_ptr<PostDSPEQGraphHost> graphHost;
    juce::ScrollBar scrollBar{ true };
    ScrollBarMoves scrollBarMoves;
    int scrollOffset = 0;
    int contentHeight = 0;
    std::unique_ptr<CustomErrorDialog> errorDialog;
    std::unique_ptr<CustomNotificationDialog> notificationDialog;
    // Which dialog a close callback belongs to: a dialog closed after a newer one replaced it
    // must not take the newer one with it.
    int errorDialogGeneration = 0, notificationDialogGeneration = 0;
    // The stored curve the open notification speaks of.
    juce::String notificationCurve;

    bool listeningToEnabled = false;
    static bool localeRefreshInProgress;

    // Made on the message thread, so that threads posting to the panel only copy it.
    const juce::Component::SafePointer<PostDSPEQPanel> selfPointer{ this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PostDSPEQPanel)
};
