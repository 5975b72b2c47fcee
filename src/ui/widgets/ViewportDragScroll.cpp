/*
 * Keeps one count per viewport: the first suspend saves the drag mode, the last resume restores
 * it, and the calls between only move the count.
 */
#include "ui/widgets/ViewportDragScroll.h"

namespace
{
const juce::Identifier suspensionsProperty{ "dragScrollSuspensions" };
const juce::Identifier savedModeProperty{ "normalScrollOnDragMode" };
} // namespace

juce::Viewport* ViewportDragScroll::enclosingViewport (juce::Component& component)
{
    return component.findParentComponentOfClass<juce::Viewport>();
}

void ViewportDragScroll::suspend (juce::Viewport& viewport)
{
    auto& state = viewport.getProperties();
    // A property that was never set reads as 0.
    const auto suspensions = (int) state[suspensionsProperty];
    if (suspensions <= 0)
    {
        // Saved only by the first suspension; a nested one would store never and lose the real
        // mode.
        state.set (savedModeProperty, (int) viewport.getScrollOnDragMode());
        viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::never);
    }
    state.set (suspensionsProperty, juce::jmax (0, suspensions) + 1);
}

void ViewportDragScroll::resume (juce::Viewport& viewport)
{
    auto& state = viewport.getProperties();
    const auto suspensions = (int) state[suspensionsProperty];
    // A resume with no suspension open changes nothing.
    if (suspensions <= 0)
        return;

    state.set (suspensionsProperty, suspensions - 1);
    if (suspensions == 1)
        viewport.setScrollOnDragMode ((juce::Viewport::ScrollOnDragMode) (int) state[savedModeProperty]);
}
