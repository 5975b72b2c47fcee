/*
 * Hosts a second graph panel inside a rounded card and passes size and theme changes on to it. The
 * constructor creates the child in split mode under the card's own visibility parameter, and the
 * layout and theme code dereferences it without a check.
 */
#include "ui/graphs/GraphDetailsPanel.h"

#include "ui/graphs/GraphPanel.h"

namespace
{
constexpr float inspectorCornerRadius = 15.0f;
constexpr float inspectorOutlineWidth = 1.4f;
} // namespace

GraphDetailsPanel::GraphDetailsPanel (juce::AudioProcessorValueTreeState& parameters, OVELLimiterAudioProcessor& processor)
    : RoundedPanelBase (inspectorCornerRadius)
{
    setBorderThickness (inspectorOutlineWidth);
    repaint();
    graphPanel = std::make_unique<GraphPanel> (parameters, processor, visibilityParameterId, (int) GraphLayoutMode::split);
    addAndMakeVisible (*graphPanel);
    graphPanel->refreshTheme();
    repaint();
}

GraphDetailsPanel::~GraphDetailsPanel()
{
    graphPanel.reset();
}

void GraphDetailsPanel::flushPendingInspectorLayout()
{
    if (layoutPending == 0)
        return;
    layoutPending = 0;
    resized();
    repaint();
}

void GraphDetailsPanel::resized()
{
    // A card under 10 px wide or high gives the child 0 instead of a negative size; 300 px leaves
    // 290.
    graphPanel->setBounds (cardInset, cardInset, juce::jmax (0, getWidth() - 2 * cardInset), juce::jmax (0, getHeight() - 2 * cardInset));
}

void GraphDetailsPanel::refreshTheme()
{
    graphPanel->refreshTheme();
    repaint();
}
