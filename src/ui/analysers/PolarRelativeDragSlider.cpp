#include "PolarRelativeDragSlider.h"

void PolarRelativeDragSlider::mouseDown (const juce::MouseEvent& e)
{
    // The base slider's press handling is left out on purpose: it would jump to the pointer.
    if (!isEnabled())
        return;

    mouseDownPosition = e.position;
    valueAtMouseDown = getValue();
    pressed = true;
    if (onRelativeDragStart)
        onRelativeDragStart();
}

void PolarRelativeDragSlider::mouseDrag (const juce::MouseEvent& e)
{
    const auto span = getMaximum() - getMinimum();
    if (!pressed || !isEnabled() || span <= 0.0)
        return;

    const auto factor = e.mods.isShiftDown() ? fineFactor : 1.0;
    const auto value = valueAtMouseDown + (double) (e.position.x - mouseDownPosition.x) * factor / pixelsPerRange * span;
    // Sent at once, so every value of the drag reaches the owner inside the drag's gesture.
    setValue (juce::jlimit (getMinimum(), getMaximum(), value), juce::sendNotificationSync);
}

void PolarRelativeDragSlider::mouseUp (const juce::MouseEvent& e)
{
    juce::Slider::mouseUp (e);
    if (!pressed)
        return;
    pressed = false;
    if (onRelativeDragEnd)
        onRelativeDragEnd();
}
