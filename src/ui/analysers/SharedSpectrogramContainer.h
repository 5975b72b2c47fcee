#pragma once

// The one wrapper through which every spectrogram is shown (analyser window, graph tiles, the EQ
// panel's embedded host). It owns the SpectrogramComponent, which fills it, and adds a gear button
// that opens an overlay of eleven settings drop-downs bound to the main parameter tree, a card of
// five view sliders (yaw, pitch, roll, depth, perspective) that fades in while the mouse is over
// the view, and the drain through which hosts hand it pairs from an analysis ring. Its 55-ms timer
// (the fade) runs while the container is showing and the card has not reached what the pointer
// asks for; it sleeps once it has, until the pointer enters or leaves.
// Message thread only, apart from localeChanged, which re-posts itself there.

#include "SpectrogramComponent.h"
#include "SpectrogramContainerLayout.h"
#include "SpectrogramMiniSliderLookAndFeel.h"
#include "SpectrogramRelativeDragSlider.h"
#include "SpectrogramViewControlPanel.h"
#include "SpectrogramViewControlRow.h"
#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/RoundedPanelBase.h"
#include "ui/widgets/ShowingWatcher.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

class DynamicBackgroundContainer;
class SampleRing;

class SharedSpectrogramContainer : public juce::Component,
                                   public juce::Timer,
                                   public Theme::ThemeRefreshable,
                                   public LocaleListener
{
public:
    using RelativeDragSlider = SpectrogramRelativeDragSlider;
    using MiniSliderLnF = SpectrogramMiniSliderLookAndFeel;
    using ViewControlRow = SpectrogramViewControlRow;
    using ViewControlPanel = SpectrogramViewControlPanel;

    static constexpr int timerIntervalMs = 55;
    static constexpr int maxPairsPerDrain = 8192;
    static constexpr float fadeStep = 0.14f;
    static constexpr float clickableAlpha = 0.35f;
    static constexpr int numSettings = SpectrogramContainerLayout::numSettings;
    static constexpr int numViewRows = SpectrogramContainerLayout::numViewRows;

    /** The drop-downs, in the order of the overlay's grid. */
    enum Setting
    {
        fftSize,
        window,
        average,
        release,
        history,
        slices,
        fade,
        intensity,
        dbFloor,
        projection,
        placement
    };

    enum ViewRow
    {
        yawRow,
        pitchRow,
        rollRow,
        depthRow,
        perspectiveRow
    };

    /** withBackground puts a paused animated background behind the view (no host asks for it). */
    SharedSpectrogramContainer (juce::AudioProcessorValueTreeState& tree, bool withBackground);
    ~SharedSpectrogramContainer() override;

    /** Moves up to 8192 unread pairs of readerKind into the spectrogram, one pop per pair; a failed
        pop leaves the rest for the next call. */
    void drainSampleRing (SampleRing& ring, int readerKind);

    void setSettingsOpen (bool shouldBeOpen);
    bool isSettingsOpen() const noexcept { return settingsOpen; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void refreshTheme() override;
    void localeChanged() override;

    /** Window type (0..7, the order of juce::dsp::WindowingFunction) of a window item id; Hann
        for anything else. */
    static int windowTypeForItemId (int itemId) noexcept;
    static juce::StringArray makeWindowTypeNames();

    /** What the value drop-downs stand for, by item id (anything else: the documented fallback). */
    static float averagingSecondsForItemId (int itemId) noexcept;
    static float releaseSecondsForItemId (int itemId) noexcept;
    static int historyRowsForItemId (int itemId) noexcept;
    static int slicesForItemId (int itemId) noexcept;
    static float fadeForItemId (int itemId) noexcept;
    static float intensityForItemId (int itemId) noexcept;
    static float dbFloorForItemId (int itemId) noexcept;

    // Reachable for tests.
    RoundedDropDownContainer& getSettingDropDown (int index) noexcept { return settingDropDowns[(size_t) index]; }
    juce::Label& getSettingLabel (int index) noexcept { return settingLabels[(size_t) index]; }
    ViewControlRow& getViewRow (int index) noexcept { return viewRows[(size_t) index]; }
    ViewControlPanel& getViewControlPanel() noexcept { return *viewControlPanel; }
    ToggleIconButtonComponent& getSettingsButton() noexcept { return *settingsButton; }
    ToggleIconButtonComponent& getCloseButton() noexcept { return *closeButton; }
    RoundedPanelBase& getOverlayCard (int index) noexcept { return *overlayCards[(size_t) index]; }
    DynamicBackgroundContainer* getBackground() const noexcept { return background.get(); }
    float getViewControlsAlpha() const noexcept { return viewControlsAlpha; }
    bool areViewControlsInteractive() const noexcept { return viewControlsInteractive; }
    bool doViewControlsFit() const noexcept { return viewControlsFit; }
    juce::Rectangle<int> getViewControlsBounds() const noexcept { return viewControlsBounds; }

protected:
    /** Whether the mouse is over the container or a child; a seam for tests of the fade. */
    virtual bool isPointerOver() const { return isMouseOver (true); }

private:
    void setupSettingsOverlay();
    void layoutSettingsOverlay (juce::Rectangle<int> area);
    void layoutViewControls (juce::Rectangle<int> area);
    void configureSettingsLabel (juce::Label& label, const juce::String& text);
    void configureSettingsDropDown (RoundedDropDownContainer& dropDown, const juce::StringArray& items);
    void syncDropDownFromParameter (RoundedDropDownContainer& dropDown, const juce::String& parameterId);
    void configureViewControlRow (ViewControlRow& row, const juce::String& caption, double minimum, double maximum, double step, double initialValue, int decimals);
    void syncRowFromParameter (ViewControlRow& row, const juce::String& parameterId);
    void installDropDownHandler (int index);
    void handleDropDownChange (int index);
    void applySettingsLabelColours();
    void updateTimer();
    /** The alpha the view-control card fades toward now. */
    float fadeTarget() const;

    juce::AudioProcessorValueTreeState& parameters;
    std::unique_ptr<DynamicBackgroundContainer> background;
    const bool withBackground;
    bool settingsOpen = false;
    bool viewControlsFit = true;
    float viewControlsAlpha = 0.0f;
    bool viewControlsInteractive = false;

public:
    /** The analyser, open to the hosts: they switch it on and off and pass the sample rate. */
    SpectrogramComponent spectrogram;

private:
    std::unique_ptr<ToggleIconButtonComponent> settingsButton, closeButton;
    std::array<std::unique_ptr<RoundedPanelBase>, 3> overlayCards;
    MiniSliderLnF sliderLookAndFeel;
    std::unique_ptr<ViewControlPanel> viewControlPanel;
    std::array<juce::Label, numSettings> settingLabels;
    std::array<RoundedDropDownContainer, numSettings> settingDropDowns;
    std::array<ViewControlRow, numViewRows> viewRows;
    juce::Rectangle<int> viewControlsBounds;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment>> comboAttachments;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>> sliderAttachments;
    ShowingWatcher showingWatcher{ *this, [this] (bool) { updateTimer(); } };

    JUCE_DECLARE_WEAK_REFERENCEABLE (SharedSpectrogramContainer)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedSpectrogramContainer)
};
