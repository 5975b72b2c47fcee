#pragma once

// The slider of the polar perspective panel: a press never jumps the value; dragging moves it by
// the horizontal travel since the press, one whole range per 180 px whatever the slider's width
// (Shift for fine steps). The press and release report themselves, so the owner can wrap the
// drag in one parameter gesture. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class PolarRelativeDragSlider : public juce::Slider
{
public:
    /** Horizontal travel for the whole range, and the factor while Shift is held. */
    static constexpr double pixelsPerRange = 180.0;
    static constexpr double fineFactor = 0.22;

    std::function<void()> onRelativeDragStart;
    std::function<void()> onRelativeDragEnd;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    juce::Point<float> mouseDownPosition;
    double valueAtMouseDown = 0.0;
    bool pressed = false;
};
