#pragma once

// The thin-track look of the spectrogram's view-control sliders: the polar panel's slider look
// (track, optional fill either side of a centre value, ringed thumb), faded to 45 % when the
// slider or a parent is disabled. Message thread only.

#include "PolarPerspectiveSliderLookAndFeel.h"

class SpectrogramMiniSliderLookAndFeel : public PolarPerspectiveSliderLookAndFeel
{
public:
    static constexpr float disabledAlpha = 0.45f;

    SpectrogramMiniSliderLookAndFeel() noexcept
        : PolarPerspectiveSliderLookAndFeel (disabledAlpha)
    {
    }
};
