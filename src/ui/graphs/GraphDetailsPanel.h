#pragma once

// The editor's side panel for graphs: a rounded card holding a second graph panel in split mode
// (one column of tiles, no arrangement picker, its own stored layout), which runs its analysers
// only while "graph_inspector_active" is on. Message thread.

#include "ui/theme/ThemeRefreshable.h"
#include "ui/widgets/RoundedPanelBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class GraphPanel;
class OVELLimiterAudioProcessor;

class GraphDetailsPanel : public RoundedPanelBase,
                            public Theme::ThemeRefreshable
{
public:
    static constexpr int cardInset = 5;
    static constexpr const char* visibilityParameterId = "graph_inspector_active";

    GraphDetailsPanel (juce::AudioProcessorValueTreeState& parameters, OVELLimiterAudioProcessor& processor);
    ~GraphDetailsPanel() override;

    /** Runs a layout pass that was put off, if any. */
    void flushPendingInspectorLayout();

    void resized() override;
    void refreshTheme() override;

    GraphPanel& getGraphPanel() noexcept { return *graphPanel; }

private:
    std::unique_ptr<GraphPanel> graphPanel;
    int layoutPending = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphDetailsPanel)
};
