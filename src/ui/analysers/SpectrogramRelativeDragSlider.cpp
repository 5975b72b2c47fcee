#include "SpectrogramRelativeDragSlider.h"

void SpectrogramRelativeDragSlider::mouseDown (const juce::MouseEvent& e)
{
    // The base press is left out on purpose: it would jump to the pointer or open a popup.
    dragOrigin = e.position;
    valueAtDragStart = getValue();
}

void SpectrogramRelativeDragSlider::mouseDrag (const juce::MouseEvent& e)
{
    const auto minimum = getMinimum();
    const auto maximum = getMaximum();
    if (maximum - minimum <= 0.0)
        return;

    const auto k = e.mods.isShiftDown() ? fineFactor : 1.0;
    const auto value = valueAtDragStart + (double) (e.position.x - dragOrigin.x) / (pixelsPerRange / k) * (maximum - minimum);
    setValue (juce::jlimit (minimum, maximum, value), juce::sendNotificationAsync);
}

void SpectrogramRelativeDragSlider::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (isEnabled())
        juce::Slider::mouseDoubleClick (e);
}
