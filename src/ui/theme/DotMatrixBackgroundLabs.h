#pragma once

// The "matrix B" background: the dot grid in fixed slate greys on black. No theme changes it.
// Message thread.

#include "DotMatrixBackground.h"

class DotMatrixBackgroundLabs : public DotMatrixBackground
{
public:
    explicit DotMatrixBackgroundLabs (bool startPaused);

protected:
    const Colours& colours() const noexcept override;
};
