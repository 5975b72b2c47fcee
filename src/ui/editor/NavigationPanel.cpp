#include "ui/editor/NavigationPanel.h"

NavigationPanel::NavigationPanel (juce::AudioProcessorValueTreeState& parametersToUse,
                                  OVELLimiterAudioProcessor&,
                                  OVELLimiterAudioProcessorEditorV2* editorToUse)
    : graphsCard (std::make_unique<juce::ToggleButton>())
    , trueformEqCard (std::make_unique<juce::ToggleButton>())
    , helpCard (std::make_unique<juce::ToggleButton>())
    , metersCard (std::make_unique<juce::ToggleButton>())
    , splitCard (std::make_unique<juce::ToggleButton>())
    , parameters (parametersToUse)
    , editor (editorToUse)
{
    juce::ignoreUnused (parameters, editor);
}
