#pragma once

// The "stripes B" background: the diagonal stripes in fixed slate greys and violet on black. No
// theme changes it. Message thread.

#include "DiagonalStripesBackground.h"

class DiagonalStripesBackgroundLabs : public DiagonalStripesBackground
{
public:
    explicit DiagonalStripesBackgroundLabs (bool startPaused);

protected:
    const Colours& colours() const noexcept override;
};
