#pragma once

// A viewport that scrolls up and down only: its content is put back to the left edge whenever it
// drifts sideways. While it scrolls, a drag in it must not also scroll an enclosing viewport, so
// that one's drag-to-scroll is switched off until scrolling has rested for 200 ms, then given back
// the mode it had. Message thread.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class VerticalOnlyViewport : public juce::Viewport, private juce::Timer
{
public:
    VerticalOnlyViewport();
    ~VerticalOnlyViewport() override;

    /** Called with the vertical offset whenever the visible area moves. */
    std::function<void (int)> onScrolled;
    /** Called with the vertical offset once scrolling has rested. */
    std::function<void (int)> onScrollSettled;

    static constexpr int settleDelayMs = 200;

    void visibleAreaChanged (const juce::Rectangle<int>& newVisibleArea) override;

    bool isOuterDragSuppressed() const noexcept { return outerDragSuppressed; }

private:
    void timerCallback() override;
    juce::Viewport* findOuterViewport() const;

    bool reporting = false;
    bool outerDragSuppressed = false;
    juce::Component::SafePointer<juce::Viewport> suppressedOuter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VerticalOnlyViewport)
};
