#pragma once

// The optimisation data drawer: the audio engine's diagnostics panel framed by a title and a close
// button. It reads the figures afresh each time the editor slides it in and registers the tour
// targets of the drawer and its panel. The drawer itself paints nothing.
//
// Message thread; localeChanged and prepareToShow called elsewhere post themselves there and do
// nothing once the drawer is gone. The close button holds a safe pointer to the drawer.

#include "ui/locale/LocaleListener.h"
#include "ui/theme/ThemeRefreshable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

class OVELLimiterAudioProcessor;
class OptimizationPanel;
class TargetRegistry;
class ToggleIconButtonComponent;

class OptimizationDataPanel : public juce::Component,
                              public Theme::ThemeRefreshable,
                              public LocaleListener
{
public:
    static constexpr int margin = 12;
    static constexpr int headerHeight = 34;
    static constexpr int closeSide = 30;
    static constexpr int titleCloseReserve = 38;
    static constexpr float titleFontHeight = 15.0f;

    struct Layout
    {
        juce::Rectangle<int> header, title, closeButton, panel;
    };

    /** Where everything goes in a drawer of this size. Pure. */
    static Layout computeLayout (int width, int height) noexcept;

    /** The title of a language index; any index outside 0..6 gives English. */
    static juce::String titleFor (int languageIndex);

    OptimizationDataPanel (juce::AudioProcessorValueTreeState& state, OVELLimiterAudioProcessor& processor);
    ~OptimizationDataPanel() override;

    /** Brings the figures up to date at once, before the drawer slides in. */
    void prepareToShow();
    void registerDemoTargets (TargetRegistry& registry);

    void resized() override;
    void refreshTheme() override;
    void localeChanged() override;

    OptimizationPanel* getOptimizationPanel() const noexcept { return optimizationPanel.get(); }
    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    ToggleIconButtonComponent& getCloseButton() const noexcept { return *closeButton; }

    /** Set by the editor; the close button calls it. */
    std::function<void()> onClose;

private:
    /** Posts the call to the message thread when made elsewhere, and reports whether it did. */
    bool deferToMessageThread (void (OptimizationDataPanel::*action)());
    void applyLanguage();

    juce::AudioProcessorValueTreeState& state;
    juce::Label titleLabel;
    std::unique_ptr<ToggleIconButtonComponent> closeButton;
    std::unique_ptr<OptimizationPanel> optimizationPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OptimizationDataPanel)
};
