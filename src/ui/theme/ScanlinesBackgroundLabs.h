#pragma once

// The "scanlines B" background: the scan lines in fixed slate greys and violet on black. No theme
// changes it. Message thread.

#include "ScanlinesBackground.h"

class ScanlinesBackgroundLabs : public ScanlinesBackground
{
public:
    explicit ScanlinesBackgroundLabs (bool startPaused);

protected:
    const Colours& colours() const noexcept override;
};
