#pragma once

// The optimisation data drawer's content: the diagnostics panel below the drawer's title. This
// version holds the diagnostics panel and what the editor sets and calls (its close callback, the
// refresh when the drawer opens, the demo targets); the title and the close button come later.

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

class OVELLimiterAudioProcessor;
class OptimizationPanel;
class TargetRegistry;

class OptimizationDataPanel : public juce::Component
{
public:
    OptimizationDataPanel (juce::AudioProcessorValueTreeState& state, OVELLimiterAudioProcessor& processor);
    ~OptimizationDataPanel() override;

    /** Brings the figures up to date at once, before the drawer slides in. */
    void prepareToShow();
    void registerDemoTargets (TargetRegistry& registry);

    void resized() override;

    OptimizationPanel* getOptimizationPanel() const noexcept { return optimizationPanel.get(); }

    std::function<void()> onClose;

private:
    std::unique_ptr<OptimizationPanel> optimizationPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OptimizationDataPanel)
};
