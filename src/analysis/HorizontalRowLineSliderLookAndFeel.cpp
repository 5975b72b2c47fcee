/*
 * Clamps the thumb length: box 20 gives 16, box 40 gives 26, box 3 gives 0.
 */
#include "analysis/HorizontalRowLineSliderLookAndFeel.h"

float HorizontalRowLineSliderLookAndFeel::horizontalThumbHeight (int sliderHeight) const noexcept
{
    return juce::jlimit (0.0f, maximumThumbHeight, (float) sliderHeight - thumbShortening);
}
