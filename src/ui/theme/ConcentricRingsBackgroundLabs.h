#pragma once

// The "rings B" background: the ring systems in fixed slate greys on black. No theme changes it.
// Message thread.

#include "ConcentricRingsBackground.h"

class ConcentricRingsBackgroundLabs : public ConcentricRingsBackground
{
public:
    explicit ConcentricRingsBackgroundLabs (bool startPaused);

protected:
    const Colours& colours() const noexcept override;
};
