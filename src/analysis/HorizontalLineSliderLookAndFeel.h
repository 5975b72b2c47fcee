#pragma once

// The thin-line slider of the level meters: a faint track, eleven tick pairs and a small thumb bar,
// drawn for horizontal and vertical sliders alike. A slider whose "hideSliderThumb" property is
// true shows track and ticks only. Message thread only.

#include "ui/widgets/DozEzoLookAndFeel.h"

class HorizontalLineSliderLookAndFeel : public DozEzoLookAndFeel
{
public:
    HorizontalLineSliderLookAndFeel() = default;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    static constexpr juce::uint8 trackAlpha = 56;
    static constexpr juce::uint8 markAlpha = 153;
    static constexpr int tickCount = 11;

    /** The slider property that hides the thumb when true. */
    static constexpr const char* hideThumbProperty = "hideSliderThumb";

    static bool isHorizontalStyle (juce::Slider::SliderStyle style) noexcept;

protected:
    /** Length across the track of a horizontal slider's thumb, for a slider box of this height. */
    virtual float horizontalThumbHeight (int sliderHeight) const noexcept;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HorizontalLineSliderLookAndFeel)
};
