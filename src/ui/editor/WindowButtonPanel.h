#pragma once

// The "GRAPHS" pill of the navigation column with its arrow: it opens and closes the popup of
// analyser-window buttons, which floats over the whole editor as a child of the panel's top-level
// ancestor. The main editor creates the panel and the navigation master panel keeps it hidden and
// its popup closed; the popup's buttons stay bound to the window-button parameters all the same,
// so those parameters open and close the windows while the panel exists. On destruction the panel
// writes the windows' states back into the parameters. Message thread only.

#include "ui/editor/GraphButtonPopup.h"
#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/DozEzoLookAndFeel.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class ArrowButtonComponent;
class HorizontalButton;
class OVELLimiterAudioProcessor;
class TargetRegistry;

class WindowButtonPanel : public RoundedPanelBase,
                          public Theme::ThemeRefreshable,
                          public juce::Button::Listener,
                          public LocaleListener
{
public:
    WindowButtonPanel (juce::AudioProcessorValueTreeState& parameters, OVELLimiterAudioProcessor& processor);
    ~WindowButtonPanel() override;

    /** Closes the popup (kept in its parent, hidden), turns the graphs button off without a click
        and points the arrow back; nothing else. */
    void closePopup();

    bool isPopupOpen() const noexcept { return popupOpen; }

    /** Places the open popup beside the panel, above it, inside its parent (200 x 238); nothing
        while the popup is closed or has no parent. */
    void positionPopup();

    /** For each window kind: 1 when its window exists and is shown, else 0, written only where
        the parameter differs by more than 0.01. Missing parameters are skipped. */
    static void syncWindowButtonParameters (juce::AudioProcessorValueTreeState& parameters, OVELLimiterAudioProcessor& processor);

    HorizontalButton& getGraphsButton() const noexcept { return *graphsButton; }
    ArrowButtonComponent& getArrowButton() const noexcept { return *arrowButton; }
    GraphButtonPopup& getPopup() const noexcept { return *popup; }

    /** The panel's targets and its popup's. */
    void registerDemoTargets (TargetRegistry& registry);

    void resized() override;
    void refreshTheme() override;
    void buttonClicked (juce::Button* button) override;
    void localeChanged() override;

private:
    void updateArrow();
    void openPopup();

    DozEzoLookAndFeel lookAndFeel;
    std::unique_ptr<HorizontalButton> graphsButton;
    std::unique_ptr<ArrowButtonComponent> arrowButton;
    std::unique_ptr<GraphButtonPopup> popup;
    bool popupOpen = false;

    juce::AudioProcessorValueTreeState& parameters;
    OVELLimiterAudioProcessor& processor;

    const juce::Component::SafePointer<WindowButtonPanel> safeThis{ this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WindowButtonPanel)
};
