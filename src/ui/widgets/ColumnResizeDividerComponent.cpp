/*
 * Draws the grip and turns mouse events into the three drag callbacks. A press sets the dragging
 * flag, which the other handlers check: moves are reported only while it is set, and the release
 * clears it. The flag also selects the stronger line colour, hence the repaint at both ends of a
 * drag.
 */
#include "ColumnResizeDividerComponent.h"

#include "ui/theme/PaletteColours.h"

namespace
{
    constexpr float endGap = 14.0f;       // the line stops this far short of each end
    constexpr float lineThickness = 2.0f;
    constexpr float lineRadius = 1.0f;
    constexpr float idleAlpha = 0.16f;
    constexpr float draggingAlpha = 0.32f;
} // namespace

ColumnResizeDividerComponent::ColumnResizeDividerComponent()
{
    setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
}

void ColumnResizeDividerComponent::updateMouseCursor()
{
    setMouseCursor (orientation == vertical ? juce::MouseCursor::LeftRightResizeCursor : juce::MouseCursor::UpDownResizeCursor);
}

juce::Rectangle<float> ColumnResizeDividerComponent::lineBounds (float w, float h, int orientation) noexcept
{
    // A 10 px wide, 100 px high bar gives x = 6 / 2 + 1 = 4, so the 2 px line covers 4 to 6, and
    // runs from 14 for 72 px. Below 28 px of height the length is 0, not negative.
    if (orientation == vertical)
        return { juce::jmax (w - 4.0f, 0.0f) / 2.0f + 1.0f, endGap, lineThickness, juce::jmax (h - 2.0f * endGap, 0.0f) };
    return { endGap, juce::jmax (h - 4.0f, 0.0f) / 2.0f + 1.0f, juce::jmax (w - 2.0f * endGap, 0.0f), lineThickness };
}

void ColumnResizeDividerComponent::mouseExit (const juce::MouseEvent&)
{
    // A fast drag can leave the narrow bar, and the resize cursor must stay as it is until the
    // release.
    if (! dragging)
        updateMouseCursor();
}

void ColumnResizeDividerComponent::mouseDown (const juce::MouseEvent&)
{
    dragging = true;
    if (onDragStart)
        onDragStart();
    repaint();
}

void ColumnResizeDividerComponent::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging || ! onDrag)
        return;

    // The total movement since the press, in the divider's current coordinates, so it stays
    // right while the owner moves the divider during the drag.
    const auto delta = e.position - e.mouseDownPosition;
    onDrag (juce::roundToInt (orientation == vertical ? delta.x : delta.y));
}

void ColumnResizeDividerComponent::mouseUp (const juce::MouseEvent&)
{
    if (! dragging)
        return;
    // Cleared before the callback, so isDragging() is already false inside onDragEnd.
    dragging = false;
    if (onDragEnd)
        onDragEnd();
    repaint();
}

void ColumnResizeDividerComponent::paint (juce::Graphics& g)
{
    g.setColour (Palette::get (Palette::textPrimary).withAlpha (dragging ? draggingAlpha : idleAlpha));
    g.fillRoundedRectangle (lineBounds ((float) getWidth(), (float) getHeight(), orientation), lineRadius);
}
