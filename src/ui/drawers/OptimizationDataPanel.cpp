#include "ui/drawers/OptimizationDataPanel.h"

#include "ui/editor/OptimizationPanel.h"

OptimizationDataPanel::OptimizationDataPanel (juce::AudioProcessorValueTreeState& state, OVELLimiterAudioProcessor& processor)
    : optimizationPanel (std::make_unique<OptimizationPanel> (state, processor))
{
    addAndMakeVisible (*optimizationPanel);
}

OptimizationDataPanel::~OptimizationDataPanel() = default;

void OptimizationDataPanel::prepareToShow()
{
    if (!juce::MessageManager::existsAndIsCurrentThread())
    {
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<OptimizationDataPanel> (this)]
                                         {
            if (auto* panel = safe.getComponent())
                panel->prepareToShow(); });
        return;
    }
    optimizationPanel->updateOptimizationMetrics();
}

void OptimizationDataPanel::registerDemoTargets (TargetRegistry& registry)
{
    optimizationPanel->registerDemoTargets (registry);
}

void OptimizationDataPanel::resized()
{
    if (getWidth() > 24 && getHeight() > 70)
        optimizationPanel->setBounds (12, 58, getWidth() - 24, getHeight() - 70);
}
