#pragma once

// The slider of the spectrogram's view controls: a press never jumps the value, a horizontal drag
// moves it by the travel since the press (one whole range per 180 px, Shift for fine steps) and
// vertical travel does nothing. Values go out asynchronously. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

class SpectrogramRelativeDragSlider : public juce::Slider
{
public:
    static constexpr double pixelsPerRange = 180.0;
    static constexpr double fineFactor = 0.22;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;

private:
    juce::Point<float> dragOrigin;
    double valueAtDragStart = 0.0;
};
