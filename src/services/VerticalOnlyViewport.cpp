/*
 * Keeps scrolling vertical and stops the enclosing viewport from being dragged along. The first
 * movement suspends the outer viewport's dragging, each further one restarts the settle timer, and
 * the timer or the destructor resumes it. The outer viewport is held by a safe pointer because it
 * may go first.
 */
#include "services/VerticalOnlyViewport.h"

#include "ui/widgets/ViewportDragScroll.h"

VerticalOnlyViewport::VerticalOnlyViewport() = default;

VerticalOnlyViewport::~VerticalOnlyViewport()
{
    stopTimer();
    // Give the enclosing viewport its dragging back if this one goes mid-scroll.
    if (auto* outer = suppressedOuter.getComponent(); outer != nullptr && outerDragSuppressed)
        ViewportDragScroll::resume (*outer);
}

juce::Viewport* VerticalOnlyViewport::findOuterViewport() const
{
    for (auto* parent = getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        if (auto* viewport = dynamic_cast<juce::Viewport*> (parent); viewport != nullptr && dynamic_cast<VerticalOnlyViewport*> (viewport) == nullptr)
            return viewport;
    return nullptr;
}

void VerticalOnlyViewport::visibleAreaChanged (const juce::Rectangle<int>& newVisibleArea)
{
    if (newVisibleArea.getX() != 0)
        if (auto* content = getViewedComponent())
        {
            // With a view 200 high and content 500 high, y stays between -300 and 0; content
            // shorter than the view is held at 0.
            const auto lowest = juce::jmin (0, getHeight() - content->getHeight());
            content->setTopLeftPosition (0, juce::jlimit (lowest, 0, content->getY()));
        }

    if (!outerDragSuppressed)
        if (auto* outer = findOuterViewport())
        {
            ViewportDragScroll::suspend (*outer);
            suppressedOuter = outer;
            outerDragSuppressed = true;
        }

    startTimer (settleDelayMs);

    // The guard keeps a callback that scrolls this viewport itself from being called again from
    // within.
    if (onScrolled && !reporting)
    {
        const juce::ScopedValueSetter<bool> guard (reporting, true);
        onScrolled (getViewPositionY());
    }
}

void VerticalOnlyViewport::timerCallback()
{
    stopTimer();
    if (auto* outer = suppressedOuter.getComponent(); outer != nullptr && outerDragSuppressed)
        ViewportDragScroll::resume (*outer);
    suppressedOuter = nullptr;
    outerDragSuppressed = false;

    if (onScrollSettled)
        onScrollSettled (getViewPositionY());
}
