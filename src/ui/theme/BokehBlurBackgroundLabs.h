#pragma once

// The "bokeh B" background: the drifting discs in fixed slate greys and violet on black, under a
// slate vignette. No theme changes it. Message thread.

#include "BokehBlurBackground.h"

class BokehBlurBackgroundLabs : public BokehBlurBackground
{
public:
    explicit BokehBlurBackgroundLabs (bool startPaused);

protected:
    const Colours& colours() const noexcept override;
};
