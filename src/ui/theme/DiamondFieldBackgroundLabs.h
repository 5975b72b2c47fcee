#pragma once

// The "diamonds B" background: the diamond field in fixed slate greys and violet on black, with
// neither shadows nor lift. No theme changes it. Message thread.

#include "DiamondFieldBackground.h"

class DiamondFieldBackgroundLabs : public DiamondFieldBackground
{
public:
    explicit DiamondFieldBackgroundLabs (bool startPaused);

protected:
    const Colours& colours() const noexcept override;
};
