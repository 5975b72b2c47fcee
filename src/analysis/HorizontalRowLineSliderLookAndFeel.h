#pragma once

// The meter row's slider look: the thin-line slider whose horizontal thumb spans the slider box
// but 4 px (at most 26 px). Message thread only.

#include "analysis/HorizontalLineSliderLookAndFeel.h"

class HorizontalRowLineSliderLookAndFeel : public HorizontalLineSliderLookAndFeel
{
public:
    HorizontalRowLineSliderLookAndFeel() = default;

    static constexpr float maximumThumbHeight = 26.0f;
    static constexpr float thumbShortening = 4.0f;

protected:
    float horizontalThumbHeight (int sliderHeight) const noexcept override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HorizontalRowLineSliderLookAndFeel)
};
