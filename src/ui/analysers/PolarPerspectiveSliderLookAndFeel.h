#pragma once

// The look of the polar perspective panel's sliders: a thin track, a fill from the centre tick
// (left of it in the negative colour) or from the left end, and a ringed round thumb; everything
// faded when the slider or a parent is disabled. Message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

class PolarPerspectiveSliderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** Alpha factor of a disabled slider's colours. */
    static constexpr float disabledAlpha = 0.34f;

    /** Other panels share the look with their own fade for a disabled slider. */
    explicit PolarPerspectiveSliderLookAndFeel (float disabledAlphaToUse = disabledAlpha) noexcept
        : disabledFade (disabledAlphaToUse)
    {
    }

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;

    /** Whether the slider or one of its parents is disabled. */
    static bool isDisabled (const juce::Component& c) noexcept;

private:
    float disabledFade;
};
