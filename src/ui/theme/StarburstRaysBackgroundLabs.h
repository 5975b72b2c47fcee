#pragma once

// The "starburst B" background: the rays in fixed slate greys and violet on black. No theme changes
// it. Message thread.

#include "StarburstRaysBackground.h"

class StarburstRaysBackgroundLabs : public StarburstRaysBackground
{
public:
    explicit StarburstRaysBackgroundLabs (bool startPaused);

protected:
    const Colours& colours() const noexcept override;
};
