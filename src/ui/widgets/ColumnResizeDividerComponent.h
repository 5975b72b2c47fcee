#pragma once

// The thin grip between two areas that the user drags to resize them. It knows nothing of the
// areas: it draws a short rounded line, shows a resize cursor and reports a drag as a start,
// offsets from the press point and an end. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class ColumnResizeDividerComponent : public juce::Component
{
public:
    ColumnResizeDividerComponent();

    /** Re-applies the cursor for the current orientation; call after changing it. */
    void updateMouseCursor();

    bool isDragging() const noexcept { return dragging; }

    /** The grip line for a divider of this size and orientation. */
    static juce::Rectangle<float> lineBounds (float width, float height, int orientation) noexcept;

    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    std::function<void()> onDragStart;
    std::function<void (int)> onDrag;
    std::function<void()> onDragEnd;
    int orientation = vertical; // vertical: a bar between columns, dragged sideways

    static constexpr int vertical = 0;
    static constexpr int horizontal = 1;

private:
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColumnResizeDividerComponent)
};
